/*
 * Builds the panel. It makes the toolbar, a splitter with the strategies list on the left and the
 * notebook on the right, and a vertical sizer around them. It then creates the services, binds the
 * commands, scans the strategy folders and reads the stored layout and settings last. It also
 * finds the host, the window that gets the title and the window that holds the panel.
 */
#include "window/panel/Strategies.h"

#include <wx/frame.h>
#include <wx/sizer.h>
#include <wx/splitter.h>
#include <wx/toolbar.h>

#include "engine/Strategy.h"
#include "engine/StrategyEvent.h"
#include "engine/StrategyFolders.h"
#include "engine/records/Order.h"
#include "engine/records/Position.h"
#include "platform/wxDataViewCtrlEx.h"
#include "services/ServicesHub.h"
#include "platform/wxFlatNotebook.h"
#include "platform/wxStaticTextEx.h"
#include "shell/Application.h"

wxBEGIN_EVENT_TABLE(Strategies, wxPanel)
    EVT_IDLE(Strategies::OnIdle)
    EVT_DATAVIEW_COLUMN_HEADER_CLICK(ID_STRATEGY_LIST, Strategies::OnStrategyHeaderClick)
    EVT_DATAVIEW_COLUMN_HEADER_CLICK(ID_SIGNAL_LIST, Strategies::OnSignalHeaderClick)
    EVT_DATAVIEW_COLUMN_HEADER_CLICK(ID_EVENT_LIST, Strategies::OnEventHeaderClick)
    EVT_DATAVIEW_COLUMN_HEADER_RIGHT_CLICK(ID_SIGNAL_LIST, Strategies::OnSignalHeaderRightClick)
    EVT_DATAVIEW_COLUMN_HEADER_RIGHT_CLICK(ID_EVENT_LIST, Strategies::OnEventHeaderRightClick)
    EVT_DATAVIEW_SELECTION_CHANGED(ID_STRATEGY_LIST, Strategies::OnStrategySelected)
    EVT_MENU(ID_CLEAR_FILTER, Strategies::OnClearFilter)
    EVT_MENU(ID_SETTING, Strategies::OnSetting)
wxEND_EVENT_TABLE()

Strategies::Strategies(Application* application, wxWindow* frame, wxWindow* parent,
                       Ptree* layout, Ptree* settings, int flags)
    : WidgetPanel(application, frame, parent), flags(flags) {
    Bind(wxEVT_DESTROY, &Strategies::OnWindowDestroy, this);

    BuildToolBar();
    splitter = new wxSplitterWindow(this, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                                    wxSP_LIVE_UPDATE | wxCLIP_CHILDREN, "splitter");
    splitter->SetSize(GetClientSize());
    // With a gravity of 0, a resize leaves the left pane's width as it is and gives the whole
    // change to the right pane.
    splitter->SetSashGravity(0.0);
    splitter->SetBackgroundColour(ThemeColour(&HostTheme::GetBackgroundColour));
    splitter->Bind(wxEVT_PAINT, &Strategies::PaintSash, this);
    // BuildLists has to run before the split, because the split needs strategyList and notebook to
    // exist.
    BuildLists();
    // The strategies list starts 100 pixels wide. After this, neither pane can be dragged narrower
    // than 24 pixels.
    splitter->SplitVertically(strategyList, notebook, 100);
    splitter->SetMinimumPaneSize(24);

    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(toolbar, 0, wxEXPAND | wxALL, 0);
    sizer->Add(splitter, 1, wxEXPAND | wxALL, 0);
    SetSizer(sizer);
    Layout();

    CreateServices();
    BindRunCommands();
    BindScriptCommands();
    BindMenuCommands();
    BindListCommands();
    // The executable's folder is scanned read-only, before the user's folder. An empty user folder
    // path skips the second scan.
    ScanFolder(ExecutableStrategyFolder(), true);
    const wxString userFolder = UserStrategyFolder(Host());
    if (!userFolder.empty())
        ScanUserFolder(userFolder);
    Load(layout, settings);
}

WidgetPanel* Strategies::Create(Application* application, wxWindow* frame, wxWindow* parent,
                                Ptree* layout, Ptree* settings, int flags) {
    return new Strategies(application, frame, parent, layout, settings, flags);
}

HostApi* Strategies::Host() {
    // This is null when the panel was made without an application.
    return application ? application->host : nullptr;
}

void Strategies::SetTitle(const wxString& text) {
    // When there is a toolbar label, the title goes there and no frame title is touched.
    if (titleLabel) {
        titleLabel->SetLabel(text);
        return;
    }
    // Otherwise the grandparent gets the title only when it is a wxFrame; in any other case the
    // title is not shown.
    if (auto* ownFrame = wxDynamicCast(GetParent()->GetParent(), wxFrame))
        ownFrame->SetTitle(text);
}

wxWindow* Strategies::HoldingWindow() const {
    if (flags & PANEL_FLAG_OWN_FRAME)
        return GetParent()->GetParent();
    return frame;
}

void Strategies::EnableHoldingWindow(bool enable) {
    if (wxWindow* holder = HoldingWindow())
        holder->Enable(enable);
}
