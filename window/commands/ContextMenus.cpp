// The context menus of the strategies, Signals and Events lists. Each is built anew from
// the selection, the panel's settings and the user's rights whenever a list asks for
// one, and shown once; its items send the panel's commands (or the host's, for the
// "Window" and "Widget" submenus). The "Columns" submenus show and hide the lists'
// columns; what they change is kept with the column layout when the panel is saved.
#include "window/commands/ContextMenus.h"

#include <algorithm>
#include <memory>

#include <wx/dataview.h>
#include <wx/intl.h>
#include <wx/menu.h>
#include <wx/utils.h>

#include "engine/Strategy.h"
#include "platform/wxDataViewCtrlEx.h"
#include "shell/HostEvents.h"
#include "shell/Widget.h"
#include "window/lists/EventColumns.h"
#include "window/lists/EventModel.h"
#include "window/lists/OrderModel.h"
#include "window/lists/Pictures.h"
#include "window/lists/SignalColumns.h"
#include "window/lists/StrategyColumns.h"
#include "window/lists/StrategyModel.h"
#include "window/panel/Strategies.h"

namespace {

// An item with its translated label and, when given, its picture.
wxMenuItem* AddItem(wxMenu& menu, int id, const char* label, const char* picture = nullptr,
                    bool enabled = true) {
    // The menu takes the item over once it is appended; enabling comes after Append, so a disabled
    // item still shows, only greyed.
    auto* item = new wxMenuItem(&menu, id, wxGetTranslation(label));
    if (picture)
        item->SetBitmap(LoadPicture(picture));
    menu.Append(item);
    item->Enable(enabled);
    return item;
}

wxMenuItem* AddRadioItem(wxMenu& menu, int id, const char* label, bool enabled, bool checked) {
    wxMenuItem* item = menu.AppendRadioItem(id, wxGetTranslation(label));
    item->Enable(enabled);
    // A radio item cannot be unchecked; the first of a group starts checked.
    if (checked)
        item->Check(true);
    return item;
}

// How many of the list's columns can be offered: one that the list has and the model
// describes.
unsigned int UsableColumns(const wxDataViewCtrl& list, unsigned int modelColumns) {
    // Example: 13 model columns in a list that made 5 give 5, and the Columns menu then offers
    // positions 1 to 4.
    return std::min(modelColumns, list.GetColumnCount());
}

wxString TextOf(const char* hostText) {
    // A null text from the host becomes an empty string; other text is read as UTF-8.
    return wxString::FromUTF8(hostText ? hostText : "");
}

}  // namespace

wxMenu* MakeColumnsMenu(wxDataViewCtrl& list, unsigned int modelColumns,
                        wxString (*title)(unsigned int), int base) {
    auto* menu = new wxMenu();
    const unsigned int usable = UsableColumns(list, modelColumns);
    // Positions run from 1, so the ids run from base + 1 to base + usable - 1, inside the range
    // that BindMenuCommands binds.
    for (unsigned int index = 1; index < usable; ++index) {
        const wxDataViewColumn* column = list.GetColumn(index);
        if (!column)
            continue;
        // The id carries the list position while the title comes from the model column the list
        // column shows, and the toggle looks the column up by that same position. Example:
        // position 2 of the strategies list gets id 7183 + 2 = 7185.
        wxMenuItem* item = menu->AppendCheckItem(base + static_cast<int>(index),
                                                 title(column->GetModelColumn()));
        item->Check(!column->IsHidden());
    }
    return menu;
}

bool ToggleListColumn(wxDataViewCtrl& list, unsigned int modelColumns, int index) {
    // The index is the menu id minus the base, so an id below the base gives a negative index that
    // the first test refuses, along with column 0; the second test repeats the menu's upper bound.
    // Example: index 7 with 5 usable columns is refused.
    if (index < 1 || static_cast<unsigned int>(index) >= UsableColumns(list, modelColumns))
        return false;
    wxDataViewColumn* column = list.GetColumn(static_cast<unsigned int>(index));
    if (!column)
        return false;
    // Flipping the present state means a menu built before another toggle still turns the column
    // to the other state, not to the state its check mark showed.
    column->SetHidden(!column->IsHidden());
    return true;
}

wxMenu* MakeWindowMenu() {
    auto* menu = new wxMenu();
    // These ids are the host's; BindMenuCommands binds none of them.
    AddItem(*menu, ID_HOST_MENU_FIRST, "Split Verctical", "./icon/vertical.png");
    AddItem(*menu, ID_HOST_MENU_SECOND, "Split Horizental", "./icon/horizontal.png");
    menu->AppendSeparator();
    AddItem(*menu, ID_HOST_MENU_THIRD, "Close Window");
    return menu;
}

wxMenu* MakeWidgetMenu(HostApi* host, int rights) {
    auto* menu = new wxMenu();
    if (!host)
        return menu;
    // A null entry in the host's list asks for a separator. The flag turns a run of them into one
    // separator, put only before the next widget that is shown: A, null, null, B, null gives A,
    // separator, B. A widget the rights refuse leaves the flag set, so the separator moves on to
    // the next accepted one.
    bool separatorDue = false;
    for (Widget* widget : host->GetWidgets()) {
        if (!widget) {
            separatorDue = true;
            continue;
        }
        if (!widget->Accepts(rights))
            continue;
        if (separatorDue)
            menu->AppendSeparator();
        separatorDue = false;
        // The item's id is the widget's own command id, not one of the ids bound in this panel.
        auto* item = new wxMenuItem(menu, widget->commandId,
                                    wxGetTranslation(TextOf(widget->GetName())));
        item->SetBitmap(LoadPicture(TextOf(widget->GetIconPath())));
        menu->Append(item);
    }
    return menu;
}

void Strategies::BindMenuCommands() {
    // Each list's context-menu event is told apart by the list's window id.
    Bind(wxEVT_DATAVIEW_ITEM_CONTEXT_MENU, &Strategies::OnStrategyContextMenu, this,
         ID_STRATEGY_LIST);
    Bind(wxEVT_DATAVIEW_ITEM_CONTEXT_MENU, &Strategies::OnSignalContextMenu, this,
         ID_SIGNAL_LIST);
    Bind(wxEVT_DATAVIEW_ITEM_CONTEXT_MENU, &Strategies::OnEventContextMenu, this,
         ID_EVENT_LIST);
    // One binding per range, made once: the menus are built anew for every popup.
    const auto columnRange = [this](auto handler, int base, unsigned int modelColumns) {
        // The range includes base + modelColumns, one past the last id a Columns menu makes.
        // Example: 13 strategy columns bind 7183 to 7196, well below the signal base 7384.
        Bind(wxEVT_MENU, handler, this, base, base + static_cast<int>(modelColumns));
    };
    columnRange(&Strategies::OnStrategyColumnToggle, ID_STRATEGY_COLUMN_BASE,
                strategyModel->GetColumnCount());
    columnRange(&Strategies::OnSignalColumnToggle, ID_SIGNAL_COLUMN_BASE,
                orderModel->GetColumnCount());
    columnRange(&Strategies::OnEventColumnToggle, ID_EVENT_COLUMN_BASE,
                eventModel->GetColumnCount());
    Bind(wxEVT_MENU, &Strategies::OnFireOrder, this, ID_FIRE_ORDER);
}

int Strategies::UserRights() {
    HostApi* host = Host();
    // Without a host or a session the rights are 0, and every item that needs a right shows
    // disabled.
    const SessionInfo* info = host ? host->GetSessionInfo() : nullptr;
    return info ? info->rights : 0;
}

std::unique_ptr<wxMenu> Strategies::BuildStrategyMenu(bool ctrlDown) {
    auto menu = std::make_unique<wxMenu>();
    // A released panel gets an empty menu, and PopUp then shows nothing.
    if (released)
        return menu;
    const int rights = UserRights();
    // Without a selected strategy the menu holds only the common items.
    if (const Strategy* strategy = SelectedStrategy()) {
        const bool running = strategy->status == STATUS_RUNNING;
        // Exactly one first item: Stop while running; otherwise Back Testing if Ctrl was held and
        // the strategy is in Signal mode, with no rights test; otherwise Start, enabled only with
        // the start right.
        if (running)
            AddItem(*menu, ID_STOP, "Stop", "./icon/stop.png");
        else if (ctrlDown && strategy->mode == MODE_SIGNAL)
            AddItem(*menu, ID_BACK_TESTING, "Back Testing", "./icon/start.png");
        else
            AddItem(*menu, ID_START, "Start", "./icon/start.png",
                    (rights & RIGHT_START_STRATEGY) != 0);
        menu->AppendSeparator();

        auto* mode = new wxMenu();
        const bool signalMode = strategy->mode == MODE_SIGNAL;
        // With direct orders off only Signal is offered; with them on, Signal and Order form one
        // radio group and the strategy's mode picks the checked one. The mode cannot change while
        // running, and Order also needs the direct-order right.
        if (direct_order_to_market || signalMode) {
            AddRadioItem(*mode, ID_MODE_SIGNAL, "Signal", !running, signalMode);
        } else {
            // A radio item alone in its group always shows checked, which would show an
            // Order-mode strategy as being in Signal mode.
            mode->AppendCheckItem(ID_MODE_SIGNAL, wxGetTranslation("Signal"))->Enable(!running);
        }
        if (direct_order_to_market)
            AddRadioItem(*mode, ID_MODE_ORDER, "Order",
                         !running && (rights & RIGHT_DIRECT_ORDER) != 0,
                         strategy->mode == MODE_ORDER);
        menu->AppendSubMenu(mode, wxGetTranslation("Order firing mode"));
        menu->AppendSeparator();

        // Duplicate needs only the edit right; Edit also needs a stopped strategy, and Delete
        // further needs one not marked read-only, a flag ScanFolder copies from its argument.
        const bool mayEdit = (rights & RIGHT_EDIT_STRATEGY) != 0;
        AddItem(*menu, ID_EDIT, "Edit...\tCtrl+E", "./icon/edit.png", !running && mayEdit);
        AddItem(*menu, ID_DUPLICATE, "Duplicate...\tCtrl+D", nullptr, mayEdit);
        AddItem(*menu, ID_DELETE, "Delete...", "./icon/remove.png",
                !running && !strategy->readOnly && mayEdit);
        menu->AppendSeparator();
    }
    AppendCommonItems(*menu, strategyList, strategyModel->GetColumnCount(),
                      &StrategyColumnTitle, ID_STRATEGY_COLUMN_BASE);
    return menu;
}

std::unique_ptr<wxMenu> Strategies::BuildSignalMenu() {
    auto menu = std::make_unique<wxMenu>();
    if (released)
        return menu;
    // Fire order is offered only while at least one signal row is selected.
    if (signalList->GetSelectedItemsCount() > 0) {
        AddItem(*menu, ID_FIRE_ORDER, "Fire order to market\tEnter", "./icon/orderentry.png");
        menu->AppendSeparator();
    }
    AddItem(*menu, ID_EXPORT_SIGNALS, "Export to Excel", "./icon/excel.png");
    AppendCommonItems(*menu, signalList, orderModel->GetColumnCount(), &OrderColumnTitle,
                      ID_SIGNAL_COLUMN_BASE);
    return menu;
}

std::unique_ptr<wxMenu> Strategies::BuildEventMenu() {
    auto menu = std::make_unique<wxMenu>();
    if (released)
        return menu;
    AddItem(*menu, ID_CLEAR_EVENTS, "Clear", "./icon/remove.png");
    menu->AppendSeparator();
    AddItem(*menu, ID_EXPORT_EVENTS, "Export to Excel", "./icon/excel.png");
    AppendCommonItems(*menu, eventList, eventModel->GetColumnCount(), &EventColumnTitle,
                      ID_EVENT_COLUMN_BASE);
    return menu;
}

// "Setting...", a separator and the "Columns", "Window" and "Widget" submenus: the end
// of every list's menu.
void Strategies::AppendCommonItems(wxMenu& menu, wxDataViewCtrlEx* list,
                                   unsigned int modelColumns, wxString (*title)(unsigned int),
                                   int columnBase) {
    AddItem(menu, ID_SETTING, "Setting...", "./icon/setting.png");
    menu.AppendSeparator();
    // Built from the columns' present hidden states on every popup, so the check marks follow
    // earlier toggles.
    menu.AppendSubMenu(MakeColumnsMenu(*list, modelColumns, title, columnBase),
                       wxGetTranslation("Columns"));
    menu.AppendSubMenu(MakeWindowMenu(), wxGetTranslation("Window"));
    menu.AppendSubMenu(MakeWidgetMenu(Host(), UserRights()), wxGetTranslation("Widget"));
}

// The menus use the lists' selections, not the item under the mouse.
void Strategies::OnStrategyContextMenu(wxDataViewEvent&) {
    // The Ctrl key is read when the menu is asked for, and it decides between Start and Back
    // Testing.
    PopUp(strategyList, BuildStrategyMenu(wxGetKeyState(WXK_CONTROL)));
}

void Strategies::OnSignalContextMenu(wxDataViewEvent&) {
    PopUp(signalList, BuildSignalMenu());
}

void Strategies::OnEventContextMenu(wxDataViewEvent&) {
    PopUp(eventList, BuildEventMenu());
}

// The host sees the menu last and may change it.
void Strategies::PopUp(wxDataViewCtrlEx* list, std::unique_ptr<wxMenu> menu) {
    if (released)
        return;
    // The list takes the focus first and the host gets the finished menu just before it shows; the
    // menu is freed when PopupMenu has returned and PopUp ends.
    list->SetFocus();
    if (HostApi* host = Host())
        host->PrepareMenu(menu.get());
    PopupMenu(menu.get());
}

void Strategies::OnStrategyColumnToggle(wxCommandEvent& event) {
    // The id minus the base is the column position; ToggleListColumn's result is dropped, so an id
    // it refuses does nothing.
    if (!released)
        ToggleListColumn(*strategyList, strategyModel->GetColumnCount(),
                         event.GetId() - ID_STRATEGY_COLUMN_BASE);
}

void Strategies::OnSignalColumnToggle(wxCommandEvent& event) {
    if (!released)
        ToggleListColumn(*signalList, orderModel->GetColumnCount(),
                         event.GetId() - ID_SIGNAL_COLUMN_BASE);
}

void Strategies::OnEventColumnToggle(wxCommandEvent& event) {
    if (!released)
        ToggleListColumn(*eventList, eventModel->GetColumnCount(),
                         event.GetId() - ID_EVENT_COLUMN_BASE);
}
