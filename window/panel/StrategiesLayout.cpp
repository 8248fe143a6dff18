// The panel's controls: toolbar and title, the three lists and the notebook, in the
// host's colours and fonts.
#include <wx/dcclient.h>
#include <wx/frame.h>
#include <wx/splitter.h>
#include <wx/toolbar.h>

#include "platform/LayoutNoSmallerThan.h"
#include "platform/ToolkitSize.h"
#include "platform/ToolkitStyle.h"
#include "platform/wxDataViewCtrlEx.h"
#include "platform/wxFlatNotebook.h"
#include "platform/wxStaticTextEx.h"
#include "window/lists/EventModel.h"
#include "window/lists/OrderModel.h"
#include "window/lists/Pictures.h"
#include "window/lists/StrategyModel.h"
#include "window/lists/WholeTextTips.h"
#include "window/panel/Strategies.h"

namespace {

constexpr long LIST_STYLE = wxDV_MULTIPLE | wxDV_HORIZ_RULES | wxDV_VERT_RULES | wxDV_ROW_LINES |
                            wxBORDER_NONE | wxHSCROLL | wxVSCROLL;
constexpr long NOTEBOOK_STYLE = wxFNB_BOTTOM | wxFNB_NO_NAV_BUTTONS | wxFNB_NO_X_BUTTON;
constexpr int FONT_WEIGHT_BOLD = 700;
constexpr int FONT_STYLE_NORMAL = 90;

}  // namespace

HostTheme* Strategies::Theme() {
    HostApi* host = Host();
    return host ? host->GetTheme() : nullptr;
}

// Each colour is asked of the theme anew, as the host may switch themes at any time.
wxColour Strategies::ThemeColour(wxColour (HostTheme::*getter)()) {
    HostTheme* theme = Theme();
    return theme ? (theme->*getter)() : wxColour();
}

void Strategies::PaintSash(wxPaintEvent&) {
    // The toolkit's own sash ignores the theme; the panes cover everything but the sash.
    wxPaintDC dc(splitter);
    dc.SetBackground(wxBrush(splitter->GetBackgroundColour()));
    dc.Clear();
}

// The toolkit cannot draw the tool bar smaller than its own least size.
bool Strategies::Layout() {
    return (toolbar && LayoutNoSmallerThan(this, ToolkitMinimumSize(toolbar))) ||
           WidgetPanel::Layout();
}

void Strategies::BuildToolBar() {
    toolbar = new wxToolBar(this, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                            wxTB_HORIZONTAL | wxTB_FLAT | wxTB_NODIVIDER);
    ColourToolBar();
    toolbar->Bind(wxEVT_ERASE_BACKGROUND, [](wxEraseEvent&) {});

    BuildTitle();

    struct Tool {
        int id;
        const char* picture;
        const char* disabledPicture;
        const char* help;
        bool enabled;
    };
    const Tool tools[] = {
        {ID_STOP_ALL, "./icon/stop.png", "./icon/stop_disabled.png", "", false},
        {ID_NEW_STRATEGY, "./icon/add.png", nullptr, "", true},
        {ID_REFRESH, "./icon/refresh.png", nullptr, "", true},
        {ID_CLEAR_FILTER, "./icon/filter_enabled.png", "./icon/filter_disabled.png", "Alt+C",
         false},
        {ID_FIT_COLUMNS, "./icon/fit.png", nullptr, "", true},
        {ID_SETTING, "./icon/setting.png", nullptr, "", true},
    };
    toolbar->AddStretchableSpace();
    for (const Tool& tool : tools) {
        const wxBitmap disabled = tool.disabledPicture ? LoadPicture(tool.disabledPicture)
                                                       : wxNullBitmap;
        toolbar->AddTool(tool.id, wxEmptyString, LoadPicture(tool.picture), disabled,
                         wxITEM_NORMAL, tool.help, tool.help);
        toolbar->EnableTool(tool.id, tool.enabled);
    }
    toolbar->Realize();
}

void Strategies::BuildTitle() {
    if (flags & PANEL_FLAG_OWN_FRAME) {
        if (auto* ownFrame = wxDynamicCast(GetParent()->GetParent(), wxFrame)) {
            ownFrame->SetIcon(LoadPictureIcon("./icon/strategy.png"));
            ownFrame->SetTitle(wxGetTranslation("Strategy"));
        }
        return;
    }
    titleLabel = new wxStaticTextEx(toolbar, wxID_ANY, wxGetTranslation("Strategy"));
    // The host's windows above the panel offer their own menu on a right click.
    titleLabel->Bind(wxEVT_RIGHT_UP, [](wxMouseEvent& event) {
        event.ResumePropagation(999);
        event.Skip();
    });
    ColourTitleLabel();
    toolbar->AddControl(titleLabel, wxEmptyString);
}

void Strategies::ColourToolBar() {
    toolbar->SetBackgroundColour(ThemeColour(&HostTheme::GetBackgroundColour));
    ShowToolBarBackground(toolbar, toolbar->GetBackgroundColour());
}

void Strategies::ColourTitleLabel() {
    titleLabel->SetTextColour(ThemeColour(&HostTheme::GetTextColour));
    if (HostTheme* theme = Theme())
        titleLabel->SetFont(theme->GetFontVariant(0, FONT_WEIGHT_BOLD, FONT_STYLE_NORMAL, false));
}

wxDataViewCtrlEx* Strategies::MakeList(wxWindow* parent, int id) {
    return new wxDataViewCtrlEx(parent, id, wxDefaultPosition, wxDefaultSize, LIST_STYLE,
                                wxDefaultValidator, wxASCII_STR(wxPanelNameStr));
}

void Strategies::ColourList(wxDataViewCtrlEx* list) {
    list->SetMarginColour(ThemeColour(&HostTheme::GetMarginColour));
    list->SetScrollbarColour(ThemeColour(&HostTheme::GetBackgroundColour));
    list->SetTipColour(ThemeColour(&HostTheme::GetBackgroundColour));
    list->SetBackgroundColour(ThemeColour(&HostTheme::GetListBackgroundColour));
    list->SetForegroundColour(ThemeColour(&HostTheme::GetTextColour));
    list->SetAlternateRowColour(ThemeColour(&HostTheme::GetAlternateRowColour));
    list->SetRuleColour(ThemeColour(&HostTheme::GetRuleColour));
    if (HostTheme* theme = Theme())
        list->GetItemArea()->SetFont(theme->GetFont());
}

void Strategies::ColourStrategyModel() {
    strategyModel->buyColour = ThemeColour(&HostTheme::GetBuyColour);
    strategyModel->sellColour = ThemeColour(&HostTheme::GetSellColour);
    strategyModel->textColour = ThemeColour(&HostTheme::GetTextColour);
    strategyModel->negativeColour = ThemeColour(&HostTheme::GetNegativeColour);
    strategyModel->orderModeColour = ThemeColour(&HostTheme::GetOrderModeColour);
}

void Strategies::ColourOrderModel() {
    orderModel->buyColour = ThemeColour(&HostTheme::GetBuyColour);
    orderModel->sellColour = ThemeColour(&HostTheme::GetSellColour);
    orderModel->textColour = ThemeColour(&HostTheme::GetTextColour);
}

void Strategies::ColourNotebook() {
    notebook->SetGradientColorBorder(ThemeColour(&HostTheme::GetBorderColour));
    notebook->SetBackgroundColour(ThemeColour(&HostTheme::GetBackgroundColour));
    notebook->SetTabAreaColour(ThemeColour(&HostTheme::GetBackgroundColour));
    notebook->SetActiveTabColour(ThemeColour(&HostTheme::GetPageColour));
    notebook->SetActiveTabTextColour(ThemeColour(&HostTheme::GetTextColour));
    notebook->SetNonActiveTabTextColour(ThemeColour(&HostTheme::GetDisabledTextColour));
}

void Strategies::BuildLists() {
    // Each list holds the only reference to its model and frees it with itself; the
    // panel keeps a plain pointer for as long as the list lives.
    strategyList = MakeList(splitter, ID_STRATEGY_LIST);
    strategyModel = new StrategyModel();
    strategyList->AssociateModel(strategyModel);
    strategyModel->DecRef();
    ColourStrategyModel();
    ColourList(strategyList);

    notebook = new wxFlatNotebook(splitter, wxID_ANY, wxDefaultPosition, wxSize(200, 23),
                                  NOTEBOOK_STYLE, "Flat Notebook");
    // The size it is made with is where it starts, not a least width: only the
    // splitter's least pane size limits the sash, so moving the list to the other side
    // and back keeps the sash where it was.
    notebook->SetMinSize(wxDefaultSize);
    notebook->SetPadding(wxSize(10, 0));
    ColourNotebook();

    eventList = MakeList(notebook, ID_EVENT_LIST);
    eventModel = new EventModel(0);
    eventList->AssociateModel(eventModel);
    eventModel->DecRef();
    ColourList(eventList);
    // An event of several lines is drawn on one line, and a long one is cut at the
    // column's edge: the pointer over it shows its whole text.
    ShowWholeTextTips(eventList);

    signalList = MakeList(notebook, ID_SIGNAL_LIST);
    orderModel = new OrderModel();
    signalList->AssociateModel(orderModel);
    orderModel->DecRef();
    ColourOrderModel();
    ColourList(signalList);

    notebook->AddPage(eventList, wxGetTranslation("Events"), false);
    notebook->AddPage(signalList, wxGetTranslation("Signals"), false);
}
