// The "Strategy" panel that the host places into one of its windows. One object is both
// the window (toolbar, strategies list, Events and Signals lists) and the services hub
// that its strategies reach through StrategyOwner: it owns the strategies of the two
// strategy folders, the records they produce and the timers they start.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <wx/string.h>
#include <wx/weakref.h>

#include "engine/StrategyOwner.h"
#include "services/ServicesHost.h"
#include "shell/WidgetPanel.h"
#include "window/lists/ColumnFilter.h"

class wxDataViewColumn;
class wxDataViewEvent;
class wxMenu;
class wxSplitterWindow;
class wxTimer;
class wxToolBar;
class wxDataViewCtrlEx;
class wxFlatNotebook;
class wxStaticTextEx;
class HostTheme;
class Strategy;
class StrategyEvent;
class StrategyModel;
class OrderModel;
class EventModel;
class ServicesHub;
class wxTimerEvent;
class PopupFilterDialog;
class SettingDialog;
class TextEntryDialog;
class SpreadsheetAutomation;
class wxKeyEvent;
struct Order;
struct Position;

// Window and command ids of the panel.
enum StrategiesId : int {
    ID_SETTING = 7160,
    ID_CLEAR_FILTER = 7161,
    ID_NEW_STRATEGY = 7162,
    ID_STRATEGY_LIST = 7163,
    ID_SIGNAL_LIST = 7164,
    ID_EXPORT_SIGNALS = 7166,
    ID_EVENT_LIST = 7167,
    ID_CLEAR_EVENTS = 7168,
    ID_EXPORT_EVENTS = 7169,
    ID_EDIT = 7170,
    ID_REFRESH = 7171,
    ID_DUPLICATE = 7172,
    ID_DELETE = 7173,
    ID_START = 7174,
    ID_BACK_TESTING = 7175,
    ID_STOP = 7176,
    ID_STOP_ALL = 7177,
    ID_TERMINATED = 7178,
    ID_MODE_SIGNAL = 7179,
    ID_MODE_ORDER = 7180,
    ID_FIT_COLUMNS = 7181,
    ID_FIRE_ORDER = 7182,
};

// Creation flag: the panel has a frame of its own (the parent of its parent window).
constexpr int PANEL_FLAG_OWN_FRAME = 0x1;

class Strategies : public WidgetPanel, public StrategyOwner, public ServicesHost {
public:
    Strategies(Application* application, wxWindow* frame, wxWindow* parent, Ptree* layout,
               Ptree* settings, int flags);
    ~Strategies() override;

    // Lays the controls out in the panel, never smaller than the tool bar can be drawn.
    bool Layout() override;

    static WidgetPanel* Create(Application* application, wxWindow* frame, wxWindow* parent,
                               Ptree* layout, Ptree* settings, int flags);

    void save(Ptree* layout, Ptree* settings) override;

    // StrategyOwner and ServicesHost.
    HostApi* Host() override;
    void AddEvent(StrategyEvent* event) override;
    void AddEvent(Strategy* strategy, StrategyEvent* event);

    // The services the panel gives its strategies (StrategiesServices.cpp).
    wxEvtHandler* EventHandler() override;
    StrategyServices& Services() override;
    ServicesHub& Hub() { return *services; }
    void RefreshStrategyList() override;
    void SetToolsDirty() override;
    bool RestoreOrder() const override;
    RiskLimits Risk() const override;
    void ShowSignal(Order* order) override;

    // Shows a title: on the toolbar label, or else as the title of the own frame.
    void SetTitle(const wxString& text);

    // The window that holds the panel: the frame of its own when it has one, otherwise
    // the frame it was created in. Dialogs of the panel are its children. May be null.
    wxWindow* HoldingWindow() const;
    // Enables or disables the holding window while a dialog of the panel is open;
    // nothing happens when there is none.
    void EnableHoldingWindow(bool enable);

    // Turned false when the panel lets go of its strategies (its window is being
    // destroyed). Anything that may call back later (host subscription callbacks)
    // keeps a copy and does nothing once it reads false.
    std::shared_ptr<const bool> AliveToken() const { return alive; }

    // Read access for the rest of the window code and for tests.
    wxToolBar* GetToolBar() const { return toolbar; }
    wxDataViewCtrlEx* GetStrategyList() const { return strategyList; }
    wxDataViewCtrlEx* GetSignalList() const { return signalList; }
    wxDataViewCtrlEx* GetEventList() const { return eventList; }
    StrategyModel* GetStrategyModel() const { return strategyModel; }
    OrderModel* GetOrderModel() const { return orderModel; }
    EventModel* GetEventModel() const { return eventModel; }
    wxFlatNotebook* GetNotebook() const { return notebook; }
    wxStaticTextEx* GetTitleLabel() const { return titleLabel; }
    wxSplitterWindow* GetSplitter() const { return splitter; }
    int GetFlags() const { return flags; }
    bool EventsDirty() const { return eventsDirty; }
    FilterMap& EventFilters() { return eventFilters; }
    FilterMap& SignalFilters() { return signalFilters; }
    const std::map<Strategy*, std::vector<std::unique_ptr<StrategyEvent>>>& Events() const {
        return events;
    }

private:
    // Construction (StrategiesLayout.cpp).
    void BuildToolBar();
    void PaintSash(wxPaintEvent& event);
    void BuildTitle();
    void BuildLists();
    wxDataViewCtrlEx* MakeList(wxWindow* parent, int id);
    void ColourList(wxDataViewCtrlEx* list);
    void ColourStrategyModel();
    void ColourOrderModel();
    HostTheme* Theme();
    wxColour ThemeColour(wxColour (HostTheme::*getter)());

    // Folder scan (StrategiesScan.cpp).
    void ScanFolder(const wxString& folder, bool readOnly);
    void ScanUserFolder(const wxString& folder);
    // A new strategy of this panel for the script, appended to the rows; the caller
    // tells the list.
    Strategy* AddStrategy(const wxString& scriptPath, const wxString& name, bool readOnly);

    // Services (StrategiesServices.cpp).
    void CreateServices();
    void OnHostDataEvent(wxCommandEvent& event);
    void OnTimerEvent(wxTimerEvent& event);

    // Destruction (StrategiesDestroy.cpp).
    void OnWindowDestroy(wxWindowDestroyEvent& event);
    void ReleaseAll();

    wxToolBar* toolbar = nullptr;
    wxDataViewCtrlEx* strategyList = nullptr;
    StrategyModel* strategyModel = nullptr;
    wxFlatNotebook* notebook = nullptr;
    wxDataViewCtrlEx* signalList = nullptr;
    OrderModel* orderModel = nullptr;
    wxDataViewCtrlEx* eventList = nullptr;
    EventModel* eventModel = nullptr;
    wxStaticTextEx* titleLabel = nullptr;
    wxString title;
    int flags;
    wxSplitterWindow* splitter = nullptr;
    bool direct_order_to_market = false;
    bool double_confirm_when_fire_order = true;
    bool control_instrument = true;
    bool restore_order = false;
    bool list_on_right = false;
    FilterMap signalFilters;
    FilterMap eventFilters;
    bool signalsDirty = false;
    bool eventsDirty = false;
    bool toolsDirty = false;
    // The strategies list was asked to repaint: its cells are fetched afresh on idle.
    bool strategyCellsDirty = false;
    bool maxorder = false;
    int maxorder_number = 0;
    bool maxrate = false;
    int maxrate_number = 0;
    bool maxordervolume = false;
    int maxordervolume_number = 0;
    bool maxordervalue = false;
    int maxordervalue_number = 0;
    std::map<Strategy*, std::vector<std::unique_ptr<StrategyEvent>>> events;
    // The services' tables: subscriptions and bar series, timers, recorded orders and
    // simulated positions with the risk history.
    std::unique_ptr<ServicesHub> services;

    // Every strategy this panel made, listed or not: the rows only refer to them.
    std::vector<std::unique_ptr<Strategy>> ownedStrategies;
    std::shared_ptr<bool> alive = std::make_shared<bool>(true);
    bool released = false;

    // Settings and layout (StrategiesSettings.cpp) and the settings command
    // (commands/SettingsCommand.cpp).
public:
    // Reads the settings, splitter position, own frame size and column layout; called
    // once, at the end of construction.
    void Load(Ptree* layout, Ptree* settings);
    void OnSetting(wxCommandEvent& event);
    // The settings dialog's OK: its values become the panel's settings at once.
    void ApplySettings(SettingDialog& dialog);
    SettingDialog* GetSettingDialog() const { return settingDialog; }

private:
    wxWindow* OwnFrame() const;  // the parent of the parent window
    void SwapPanes();            // exchanges the splitter's panes, keeping the sash
    SettingDialog* settingDialog = nullptr;  // the last one opened; valid while it is open
    wxWeakRef<wxWindow> nameDialog;          // the same for the New and Duplicate names

    // Sorting and filtering the lists (StrategiesSorting.cpp, StrategiesFilters.cpp).
public:
    // Replaces the column's conditions on the list of the current notebook page (an
    // empty list removes the column's filter) and re-filters that list.
    void ApplyFilter(int column, FilterConditions conditions);
    // Rebuild the Signals or Events rows from the stored records and the filters.
    void RefilterSignals();
    void RefilterEvents();
    bool SignalsDirty() const { return signalsDirty; }
    // The filter popup last opened while it is open; null once it is closed.
    PopupFilterDialog* GetFilterPopup() const;

private:
    void OnStrategyHeaderClick(wxDataViewEvent& event);
    void OnSignalHeaderClick(wxDataViewEvent& event);
    void OnEventHeaderClick(wxDataViewEvent& event);
    void OnSignalHeaderRightClick(wxDataViewEvent& event);
    void OnEventHeaderRightClick(wxDataViewEvent& event);
    void OnStrategySelected(wxDataViewEvent& event);
    void OnClearFilter(wxCommandEvent& event);
    void OnIdle(wxIdleEvent& event);
    // The strategies in the order of the list's sort column, if it has one.
    void SortStrategyRows();
    void SortSignalRows();
    void SortEventRows();
    void OpenFilterPopup(wxDataViewCtrlEx* list, const FilterMap& filters,
                         wxDataViewEvent& event);
    void UpdateClearFilterTool();
    wxWeakRef<wxWindow> filterPopup;

    // Running strategies (StrategiesRun.cpp): start, back test, stop, stop all, a
    // strategy's end request and the firing mode.
public:
    void OnStart(wxCommandEvent& event);
    void OnBackTesting(wxCommandEvent& event);
    void OnStop(wxCommandEvent& event);
    void OnStopAll(wxCommandEvent& event);
    void OnTerminated(wxCommandEvent& event);
    void OnModeSignal(wxCommandEvent& event);
    void OnModeOrder(wxCommandEvent& event);
    // Asked before a strategy in Order mode starts, true to go on; null asks the user
    // with a Yes/No box. Tests answer in its place.
    bool (*askOrderStart)() = nullptr;

private:
    void BindRunCommands();
    Strategy* SelectedStrategy() const;  // null unless exactly one strategy is selected
    void ForgetPreviousRun(Strategy* strategy);
    void RunStrategy(Strategy* strategy);
    void StopStrategy(Strategy* strategy, const wxString& message);
    void StrategyRowChanged(Strategy* strategy);
    void UpdateStopTool();
    bool OwnsStrategy(const Strategy* strategy) const;

    // The script commands (commands/ScriptCommands.cpp): New, Edit, Duplicate, Delete,
    // Refresh.
public:
    void OnNewStrategy(wxCommandEvent& event);
    void OnEdit(wxCommandEvent& event);
    void OnDuplicate(wxCommandEvent& event);
    void OnDelete(wxCommandEvent& event);
    void OnRefresh(wxCommandEvent& event);
    // The name question of New or Duplicate while it is open; null otherwise.
    TextEntryDialog* GetNameDialog() const;

private:
    void BindScriptCommands();
    bool MayChangeScripts();  // the user's rights allow editing strategies
    // Asks for the name of a new script; onName runs for an accepted name while the
    // panel is still there.
    void AskScriptName(const wxString& title, std::function<void(const wxString& name)> onName);
    void CreateStrategy(const wxString& name);
    void DuplicateStrategy(Strategy* source, const wxString& name);
    bool NewScriptTarget(const wxString& name, wxString& target, std::string& error);
    // A new script of the user's folder: listed last and opened in the editor.
    void ListNewScript(const wxString& path, const wxString& name);
    std::string ScriptKey();  // the host's whole key text
    void OpenInEditor(Strategy* strategy);
    void ReportScriptProblem(Strategy* strategy, const std::string& message);
    // The context menus of the three lists with their "Columns" submenus
    // (commands/ContextMenus.cpp), and firing signals from the Signals list
    // (commands/SignalFire.cpp).
public:
    // The menus as they would pop up now, built from the selection, the settings and the
    // user's rights. ctrlDown offers "Back Testing" in place of "Start".
    std::unique_ptr<wxMenu> BuildStrategyMenu(bool ctrlDown);
    std::unique_ptr<wxMenu> BuildSignalMenu();
    std::unique_ptr<wxMenu> BuildEventMenu();
    void OnStrategyColumnToggle(wxCommandEvent& event);
    void OnSignalColumnToggle(wxCommandEvent& event);
    void OnEventColumnToggle(wxCommandEvent& event);
    // Fires the selected signals; the event is not read (the Enter key sends none).
    void OnFireOrder(wxCommandEvent& event);
    // Asked before a signal that was fired already is loaded into the order entry again,
    // true to go on; null asks the user with a Yes/No box. Tests answer in its place.
    bool (*askRefire)() = nullptr;

private:
    void BindMenuCommands();
    void OnStrategyContextMenu(wxDataViewEvent& event);
    void OnSignalContextMenu(wxDataViewEvent& event);
    void OnEventContextMenu(wxDataViewEvent& event);
    void AppendCommonItems(wxMenu& menu, wxDataViewCtrlEx* list, unsigned int modelColumns,
                           wxString (*title)(unsigned int), int columnBase);
    void PopUp(wxDataViewCtrlEx* list, std::unique_ptr<wxMenu> menu);
    int UserRights();
    std::vector<Order*> SelectedSignals() const;
    bool IsRecorded(const Order* order) const;
    void LoadIntoOrderEntry(Order* signal);
    // Keys and copy of the Signals list, clearing and exporting the lists, fitting their
    // columns, and the host's theme applied anew (commands/ListKeys.cpp,
    // commands/ListExport.cpp, commands/ListFit.cpp, PanelTheme.cpp).
public:
    void OnSignalsKeyDown(wxKeyEvent& event);
    // Puts the selected signals on the clipboard as tab-separated lines under a header.
    void CopySignals();
    void OnClearEvents(wxCommandEvent& event);
    void OnExportSignals(wxCommandEvent& event);
    void OnExportEvents(wxCommandEvent& event);
    void OnFitColumns(wxCommandEvent& event);
    void OnThemeChanged(wxCommandEvent& event);
    // Makes the spreadsheet that an export fills; null saves a workbook file in the
    // user's data folder and opens it with openWorkbook. Tests put their own here.
    std::function<std::unique_ptr<SpreadsheetAutomation>()> makeSpreadsheet;
    // Shows a saved workbook file, true when an application took it; null asks the
    // desktop's default application.
    std::function<bool(const wxString& path)> openWorkbook;
    // Tells the user that no spreadsheet could be reached; null shows a message box.
    std::function<void()> reportSpreadsheetFailure;

private:
    void BindListCommands();
    void ExportList(wxDataViewCtrlEx* list, const wxString& sheetName);
    void ThemeList(wxDataViewCtrlEx* list, wxString (*title)(unsigned int));
    void ColourNotebook();
    void ColourToolBar();
    void ColourTitleLabel();
    // The title setting, translated, on the toolbar label or the own frame.
    void ShowTranslatedTitle();

    wxDECLARE_EVENT_TABLE();
};
