// Filtering the Signals and Events lists: the filter popup on a header's right click,
// applying and clearing filters, re-filtering from the stored records, and the filter
// on the "Strategy" column that selecting strategies sets.
#include <wx/toolbar.h>

#include "engine/Strategy.h"
#include "engine/StrategyEvent.h"
#include "engine/records/Order.h"
#include "platform/wxDataViewCtrlEx.h"
#include "platform/wxFlatNotebook.h"
#include "services/ServicesHub.h"
#include "window/dialogs/PopupFilterDialog.h"
#include "window/lists/EventModel.h"
#include "window/lists/KeptSelection.h"
#include "window/lists/OrderModel.h"
#include "window/lists/Pictures.h"
#include "window/lists/StrategyModel.h"
#include "window/panel/Strategies.h"

namespace {

constexpr int POPUP_WIDTH = 365;
constexpr int POPUP_HEIGHT = 40;
// The popup stands at least this far left of the list's right edge.
constexpr int POPUP_ROOM = 310;
constexpr int POPUP_TOP = 24;  // just under the header
constexpr int STRATEGY_COLUMN = 0;
constexpr int IN_OPERATOR = 5;

// Marks the headers of the columns showing the model column as filtered, or unmarks them.
void ShowFilterPicture(wxDataViewCtrl* list, int modelColumn, bool filtered) {
    for (unsigned int index = 0; index < list->GetColumnCount(); ++index) {
        wxDataViewColumn* column = list->GetColumn(index);
        if (static_cast<int>(column->GetModelColumn()) != modelColumn)
            continue;
        column->SetBitmap(filtered ? wxBitmapBundle(LoadPicture("./icon/tick.png"))
                                   : wxBitmapBundle());
    }
}

// Adds the strategy's name to the "in" condition of the "Strategy" column, making it when
// the column has none.
void AddStrategyToFilter(FilterMap& filters, const wxString& name) {
    auto entry = filters.find(STRATEGY_COLUMN);
    if (entry == filters.end() || entry->second.empty()) {
        FilterConditions conditions;
        conditions.push_back(std::make_unique<FilterCondition>(FilterCondition{IN_OPERATOR, name}));
        filters[STRATEGY_COLUMN] = std::move(conditions);
        return;
    }
    entry->second.front()->operand += "," + name;
}

}  // namespace

PopupFilterDialog* Strategies::GetFilterPopup() const {
    auto* popup = static_cast<PopupFilterDialog*>(filterPopup.get());
    return popup && !popup->IsClosing() ? popup : nullptr;
}

void Strategies::OnSignalHeaderRightClick(wxDataViewEvent& event) {
    OpenFilterPopup(signalList, signalFilters, event);
}

void Strategies::OnEventHeaderRightClick(wxDataViewEvent& event) {
    OpenFilterPopup(eventList, eventFilters, event);
}

void Strategies::OpenFilterPopup(wxDataViewCtrlEx* list, const FilterMap& filters,
                                 wxDataViewEvent& event) {
    wxDataViewColumn* clicked = event.GetDataViewColumn();
    if (!clicked || released)
        return;
    // One popup at a time: a popup still open is closed without applying.
    if (PopupFilterDialog* previous = GetFilterPopup())
        previous->Dismiss();

    int x = list->GetHeaderLeft(clicked);
    const int listWidth = list->GetSize().x;
    if (x + POPUP_ROOM > listWidth)
        x = listWidth - POPUP_ROOM;
    const int modelColumn = static_cast<int>(clicked->GetModelColumn());
    auto* popup = new PopupFilterDialog(application, modelColumn, this, nullptr, wxEmptyString,
                                        list->ClientToScreen(wxPoint(x, POPUP_TOP)),
                                        wxSize(POPUP_WIDTH, POPUP_HEIGHT));
    filterPopup = popup;
    const auto stored = filters.find(modelColumn);
    if (stored != filters.end())
        for (const auto& condition : stored->second)
            popup->BuildRows(condition.get());
    popup->ShowWithoutModalLoop();
}

void Strategies::ApplyFilter(int column, FilterConditions conditions) {
    if (released)
        return;
    const bool signals = notebook->GetCurrentPage() == signalList;
    FilterMap& filters = signals ? signalFilters : eventFilters;
    filters.erase(column);
    const bool filtered = !conditions.empty();
    if (filtered)
        filters[column] = std::move(conditions);
    ShowFilterPicture(signals ? signalList : eventList, column, filtered);
    UpdateClearFilterTool();
    if (signals)
        RefilterSignals();
    else
        RefilterEvents();
}

void Strategies::UpdateClearFilterTool() {
    toolbar->EnableTool(ID_CLEAR_FILTER, !signalFilters.empty() || !eventFilters.empty());
}

void Strategies::RefilterSignals() {
    auto& rows = orderModel->rows;
    KeptSelection<Order> selection(signalList, orderModel, rows);
    rows.clear();
    orderModel->Reset(0);
    std::size_t recordCount = 0;
    for (const auto& [strategy, recorded] : services->Route().Orders()) {
        recordCount += recorded.size();
        for (const auto& order : recorded)
            if (OrderPassesFilters(signalFilters, orderModel, order.get()))
                rows.push_back(order.get());
    }
    // The store keeps them per strategy: back in the order they came. Gone records are
    // forgotten first, so that the log is read at its shortest to sort the rows.
    orderModel->arrivals.ForgetGone(recordCount, [this](auto keep) {
        for (const auto& [strategy, recorded] : services->Route().Orders())
            for (const auto& order : recorded)
                keep(order.get());
    });
    orderModel->arrivals.Sort(rows);
    orderModel->Reset(static_cast<unsigned int>(rows.size()));
    selection.Restore(rows);
    signalList->Refresh();
    signalsDirty = true;  // the idle handler sorts the new rows
}

void Strategies::RefilterEvents() {
    auto& rows = eventModel->rows;
    KeptSelection<StrategyEvent> selection(eventList, eventModel, rows);
    rows.clear();
    eventModel->Reset(0);
    std::size_t recordCount = 0;
    for (const auto& [strategy, recorded] : events) {
        recordCount += recorded.size();
        for (const auto& event : recorded)
            if (EventPassesFilters(eventFilters, event.get()))
                rows.push_back(event.get());
    }
    eventModel->arrivals.ForgetGone(recordCount, [this](auto keep) {
        for (const auto& [strategy, recorded] : events)
            for (const auto& event : recorded)
                keep(event.get());
    });
    eventModel->arrivals.Sort(rows);
    eventModel->Reset(static_cast<unsigned int>(rows.size()));
    selection.Restore(rows);
    eventList->Refresh();
    eventsDirty = true;
}

void Strategies::OnClearFilter(wxCommandEvent&) {
    // The key Alt+C comes here as the tool does, and only does what the tool may do.
    if (released || !toolbar->GetToolEnabled(ID_CLEAR_FILTER))
        return;
    // The entries stay, empty: every row passes them.
    for (auto& [column, conditions] : signalFilters) {
        conditions.clear();
        ShowFilterPicture(signalList, column, false);
    }
    RefilterSignals();
    for (auto& [column, conditions] : eventFilters) {
        conditions.clear();
        ShowFilterPicture(eventList, column, false);
    }
    RefilterEvents();
    toolbar->EnableTool(ID_CLEAR_FILTER, false);
}

void Strategies::OnStrategySelected(wxDataViewEvent&) {
    if (released)
        return;
    wxDataViewItemArray selected;
    strategyList->GetSelections(selected);
    if (selected.empty())
        return;  // clearing the selection keeps the filters

    // The rows are emptied and rebuilt by the refilters below, which keep the selected
    // signals and events selected.
    signalFilters.erase(STRATEGY_COLUMN);
    eventFilters.erase(STRATEGY_COLUMN);

    const auto& strategies = strategyModel->rows;
    for (const wxDataViewItem& item : selected) {
        const unsigned int row = strategyModel->GetRow(item);
        if (row >= strategies.size())
            continue;
        const wxString& name = strategies[row]->name;
        AddStrategyToFilter(signalFilters, name);
        AddStrategyToFilter(eventFilters, name);
    }
    ShowFilterPicture(signalList, STRATEGY_COLUMN, signalFilters.count(STRATEGY_COLUMN) > 0);
    ShowFilterPicture(eventList, STRATEGY_COLUMN, eventFilters.count(STRATEGY_COLUMN) > 0);
    // Only the result after the last selected strategy is seen: the lists are rebuilt
    // once per selection change.
    RefilterSignals();
    RefilterEvents();
    UpdateClearFilterTool();
}
