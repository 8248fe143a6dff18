// The panel in a real frame, driven with real mouse moves, clicks and key presses
// through the X server: what a person does, and then what the panel shows and does.
#include <wx/combobox.h>
#include <wx/modalhook.h>
#include <wx/sizer.h>
#include <wx/toolbar.h>

#include <algorithm>
#include <climits>
#include <string>
#include <vector>

#include "ListPanelFixture.h"
#include "RealInput.h"
#include "ToolkitWarnings.h"
#include "WindowManager.h"
#include "platform/wxBitmapButtonEx.h"
#include "window/dialogs/PopupFilterDialog.h"
#include "window/dialogs/TextEntryDialog.h"

namespace {

// The windows here are decorated, placed and focused by a window manager, as on a
// user's desktop.
const ::testing::Environment* const windowManager =
    ::testing::AddGlobalTestEnvironment(new WindowManager);

// A window manager takes a new frame through a size of a pixel or two while it
// decorates it, before the frame's own size arrives: the panel's controls must be laid
// out no smaller than the toolkit can draw them even then. The toolkit remembers the
// decorations of the first frame of each kind and shows later ones of that kind at their
// size at once, so these tests come first, and their frame is of a kind (a tool window)
// that no other test here makes.
class FirstWindowsTest : public PanelFixture {
protected:
    void SetUp() override {
        PanelFixture::SetUp();
        frame->Destroy();
        frame = new wxFrame(nullptr, wxID_ANY, "host frame", wxDefaultPosition, wxSize(900, 500),
                            wxDEFAULT_FRAME_STYLE | wxFRAME_TOOL_WINDOW);
        parent = new wxPanel(frame);
    }

    // Keeps in `smallest` the least width and height the window is given from now on.
    static void WatchSmallest(wxWindow* window, wxSize& smallest) {
        smallest = wxSize(INT_MAX, INT_MAX);
        window->Bind(wxEVT_SIZE, [&smallest](wxSizeEvent& event) {
            event.Skip();
            smallest.x = std::min(smallest.x, event.GetSize().x);
            smallest.y = std::min(smallest.y, event.GetSize().y);
        });
    }

    static void ExpectNoNegativeSizes(const ToolkitWarnings& warnings) {
        for (const std::string& text : warnings.Texts())
            EXPECT_EQ(text.find("Negative content"), std::string::npos) << text;
    }

    // Shown, decorated (larger than its client area by its borders), and laid out in
    // its own size (the client area all but the borders).
    void WaitUntilFrameSettled() {
        ASSERT_TRUE(RealInput::WaitFor([this] {
            const wxSize client = frame->GetClientSize();
            return frame->IsShownOnScreen() && frame->GetSize().y > client.y &&
                   client.y > frame->GetSize().y / 2 && panel->GetSize() == client &&
                   panel->GetToolBar()->GetSize().x == client.x;
        })) << "the window manager did not decorate the frame";
        ProcessPendingEvents();
    }
};

TEST_F(FirstWindowsTest, ThePanelOpensWithoutNegativeSizeWarnings) {
    ToolkitWarnings warnings;
    ASSERT_TRUE(warnings.Listening());
    wxSize smallest;
    WatchSmallest(parent, smallest);
    Create();
    WaitUntilFrameSettled();
    ASSERT_LT(smallest.y, panel->GetToolBar()->GetSize().y)
        << "the frame never passed through a size smaller than the panel's tool bar";
    ExpectNoNegativeSizes(warnings);
}

class RealInputTest : public ListPanelFixture {
protected:
    void SetUp() override {
        ListPanelFixture::SetUp();
        frame->SetPosition(wxPoint(20, 20));
        RealInput::FocusWindow(panel);
    }

    Strategy* SelectedStrategy() const {
        wxDataViewCtrlEx* list = panel->GetStrategyList();
        wxDataViewItemArray selected;
        if (list->GetSelections(selected) != 1)
            return nullptr;
        const unsigned int row = panel->GetStrategyModel()->GetRow(selected[0]);
        return panel->GetStrategyModel()->rows[row];
    }

    // The popup is on screen where it was moved, with the focus, in its own size: a
    // window manager places and moves a new window on its own time, and takes it through
    // a size of a few pixels first, with its controls squashed.
    static bool Settled(PopupFilterDialog* popup) {
        const wxSize least = popup->GetSizer()->GetMinSize();
        const wxSize room = popup->GetClientSize();
        return popup->IsShownOnScreen() && RealInput::Settled(popup) && popup->IsActive() &&
               room.x >= least.x && room.y >= least.y;
    }

    static std::string Describe(PopupFilterDialog* popup) {
        const wxSize least = popup->GetSizer()->GetMinSize();
        const wxSize room = popup->GetClientSize();
        return wxString::Format("the popup %s the focus, is %dx%d for rows of %dx%d",
                                popup->IsActive() ? "has" : "has not", room.x, room.y,
                                least.x, least.y).ToStdString();
    }

    RealInput input;
};

TEST_F(RealInputTest, FilterPopupOpensUnderTheHeaderAndFiltersWithTheMouse) {
    for (double quantity : {50.0, 150.0, 250.0})
        ASSERT_TRUE(RecordOrder("Alpha", quantity));
    wxDataViewCtrlEx* list = panel->GetSignalList();
    ShowPage(list);
    ProcessPendingEvents();
    wxDataViewColumn* qty = ColumnFor(list, ORDER_QTY_COLUMN);
    ASSERT_TRUE(RealInput::WaitFor([list, qty] { return list->IsShownOnScreen() && qty->GetWidth() > 0; }));

    input.Click(RealInput::HeaderPoint(list, qty), wxMOUSE_BTN_RIGHT);
    ASSERT_TRUE(RealInput::WaitFor([this] { return panel->GetFilterPopup() != nullptr; }));
    PopupFilterDialog* popup = panel->GetFilterPopup();
    ASSERT_TRUE(RealInput::WaitFor([popup] { return Settled(popup); })) << Describe(popup);
    ProcessPendingEvents();

    // Under the clicked header, as tall as its row of controls.
    const wxPoint expected = list->ClientToScreen(wxPoint(
        std::min(list->GetHeaderLeft(qty), list->GetSize().x - 310), 24));
    EXPECT_TRUE(RealInput::WaitFor([&] { return popup->GetScreenPosition() == expected; }))
        << "the popup stands at " << popup->GetScreenPosition().x << ","
        << popup->GetScreenPosition().y << ", not " << expected.x << "," << expected.y;
    EXPECT_GE(popup->GetSize().y, popup->OpenRow().operatorChoice->GetSize().y);

    // The operator's drop-down opens with a click on its arrow. Under a window manager
    // the opening list takes the focus from the popup, which the popup hears as a focus
    // loss: it stays open through it, and usable.
    bool focusLost = false;
    popup->Bind(wxEVT_ACTIVATE, [&focusLost](wxActivateEvent& event) {
        event.Skip();
        focusLost = focusLost || !event.GetActive();
    });
    wxComboBox* choice = popup->OpenRow().operatorChoice;
    bool droppedDown = false;
    choice->Bind(wxEVT_COMBOBOX_DROPDOWN, [&droppedDown](wxCommandEvent& event) {
        event.Skip();
        droppedDown = true;
    });
    // A click that arrives while the window manager is still giving the new popup the
    // keyboard can be spent on that, as a person sometimes finds: then they click again.
    const wxRect arrow = choice->GetScreenRect();
    for (int click = 0; click < 3 && !droppedDown; ++click) {
        input.Click(wxPoint(arrow.GetRight() - 8, arrow.y + arrow.height / 2));
        RealInput::WaitFor([&] { return droppedDown; }, 3000);
    }
    ASSERT_TRUE(RealInput::WaitFor([&] { return droppedDown && focusLost; }))
        << (droppedDown ? "the list did not take the focus from the popup"
                        : "the list did not open");
    // Once the toolkit is done with the focus, the popup is still there.
    ProcessPendingEvents();
    ASSERT_EQ(panel->GetFilterPopup(), popup) << "the popup closed when its list opened";

    // "greater than" is two items below the empty one.
    input.Key(WXK_DOWN);
    input.Key(WXK_DOWN);
    input.Key(WXK_RETURN);
    ASSERT_TRUE(RealInput::WaitFor([popup] { return popup->CommittedRows().size() == 1; }));
    ASSERT_EQ(panel->GetFilterPopup(), popup);
    EXPECT_EQ(popup->CommittedRows()[0].operatorChoice->GetValue(), "greater than");

    wxComboBox* operand = popup->CommittedRows()[0].operand;
    input.Click(operand);
    input.Type("100");
    ASSERT_TRUE(RealInput::WaitFor([operand] { return operand->GetValue() == "100"; }));

    input.Click(popup->OpenRow().button);
    ASSERT_TRUE(RealInput::WaitFor([this] { return panel->GetFilterPopup() == nullptr; }));
    ProcessPendingEvents();
    std::vector<double> shown = SignalQuantities();
    std::sort(shown.begin(), shown.end());
    EXPECT_EQ(shown, (std::vector<double>{150.0, 250.0}));

    // A click elsewhere closes the popup, and so does Escape, both applying nothing.
    for (const bool escape : {false, true}) {
        input.Click(RealInput::HeaderPoint(list, qty), wxMOUSE_BTN_RIGHT);
        ASSERT_TRUE(RealInput::WaitFor([this] { return panel->GetFilterPopup() != nullptr; }));
        PopupFilterDialog* again = panel->GetFilterPopup();
        ASSERT_TRUE(RealInput::WaitFor([again] { return Settled(again); })) << Describe(again);
        ASSERT_EQ(again->CommittedRows().size(), 1u) << "the stored condition";
        if (escape) {
            input.Click(again->CommittedRows()[0].operand);
            input.Key(WXK_ESCAPE);
        } else {
            input.Click(panel->GetStrategyList());
        }
        EXPECT_TRUE(RealInput::WaitFor([this] { return panel->GetFilterPopup() == nullptr; }))
            << (escape ? "Escape" : "a click outside");
        EXPECT_EQ(panel->GetOrderModel()->rows.size(), 2u);
    }
}

TEST_F(RealInputTest, SortingKeepsTheSelectedStrategyAndStartRunsIt) {
    for (const char* name : {"Alpha", "Beta", "Gamma"})
        TempFolder::Write(UserFolder() + "/" + name + ".lua", "function Initialize(s) return true end\n");
    wxDataViewCtrlEx* list = panel->GetStrategyList();
    wxDataViewColumn* byName = ColumnFor(list, 0);

    // Ascending by name, then Alpha chosen with a click on its row.
    input.Click(RealInput::HeaderPoint(list, byName));
    ASSERT_TRUE(RealInput::WaitFor([this] {
        return StrategyNames() == std::vector<wxString>{"Alpha", "Beta", "Gamma"};
    }));
    input.Click(RealInput::RowPoint(list, 0));
    ASSERT_TRUE(RealInput::WaitFor([this] { return SelectedStrategy() == Named("Alpha"); }));

    // Descending: Alpha moves to the end, and the highlight goes with it.
    input.Click(RealInput::HeaderPoint(list, byName));
    ASSERT_TRUE(RealInput::WaitFor([this] {
        return StrategyNames() == std::vector<wxString>{"Gamma", "Beta", "Alpha"};
    }));
    EXPECT_EQ(SelectedStrategy(), Named("Alpha"));

    // Start from the context menu of the highlighted row: its first item.
    wxDataViewItemArray selected;
    ASSERT_EQ(list->GetSelections(selected), 1);
    ASSERT_TRUE(input.ChooseFromContextMenu(
        panel, RealInput::RowPoint(list, panel->GetStrategyModel()->GetRow(selected[0])),
        {WXK_DOWN, WXK_RETURN}));
    ASSERT_TRUE(RealInput::WaitFor([this] {
        return std::any_of(panel->GetStrategyModel()->rows.begin(),
                           panel->GetStrategyModel()->rows.end(),
                           [](const Strategy* s) { return s->status != STATUS_STOPPED; });
    }));
    EXPECT_EQ(Named("Alpha")->status, STATUS_RUNNING);
    EXPECT_EQ(Named("Beta")->status, STATUS_STOPPED);
    EXPECT_EQ(Named("Gamma")->status, STATUS_STOPPED);
    wxCommandEvent stopAll(wxEVT_MENU, ID_STOP_ALL);
    panel->ProcessWindowEvent(stopAll);
}

TEST_F(RealInputTest, DeleteLeavesNoOtherStrategySelectedNorFiltered) {
    struct AnswerYes : wxModalDialogHook {
        int Enter(wxDialog*) override { return wxID_YES; }
        void Exit(wxDialog*) override {}
    } yes;
    wxDataViewCtrlEx* list = panel->GetStrategyList();
    input.Click(RealInput::HeaderPoint(list, ColumnFor(list, 0)));
    ASSERT_TRUE(RealInput::WaitFor([this] {
        return StrategyNames() == std::vector<wxString>{"Alpha", "Beta", "Gamma"};
    }));
    input.Click(RealInput::RowPoint(list, 1));
    ASSERT_TRUE(RealInput::WaitFor([this] { return SelectedStrategy() == Named("Beta"); }));
    // The click's own filter: the Beta rows.
    ASSERT_EQ(panel->SignalFilters().count(0), 1u);
    ASSERT_EQ(panel->SignalFilters().at(0).front()->operand, "Beta");

    yes.Register();
    Command(ID_DELETE);
    yes.Unregister();
    EXPECT_EQ(StrategyNames(), (std::vector<wxString>{"Alpha", "Gamma"}));
    EXPECT_EQ(list->GetSelectedItemsCount(), 0);
    EXPECT_EQ(panel->SignalFilters().at(0).front()->operand, "Beta");
    EXPECT_EQ(panel->EventFilters().at(0).front()->operand, "Beta");
}

TEST_F(RealInputTest, RebuiltSignalsKeepTheSortTheHeaderShows) {
    // Recorded in turns, so that rows grouped by strategy would stand out of order.
    const std::vector<std::pair<const char*, double>> recorded = {
        {"Alpha", 30}, {"Beta", 10}, {"Gamma", 50}, {"Alpha", 20}, {"Beta", 40}};
    for (const auto& [strategy, quantity] : recorded)
        ASSERT_TRUE(RecordOrder(strategy, quantity));
    wxDataViewCtrlEx* list = panel->GetSignalList();
    ShowPage(list);
    wxDataViewColumn* qty = ColumnFor(list, ORDER_QTY_COLUMN);
    ASSERT_TRUE(RealInput::WaitFor([list, qty] { return list->IsShownOnScreen() && qty->GetWidth() > 0; }));

    // Twice on "Qty": descending.
    input.Click(RealInput::HeaderPoint(list, qty));
    ASSERT_TRUE(RealInput::WaitFor([&] { return SignalQuantities() == std::vector<double>{10, 20, 30, 40, 50}; }));
    input.Click(RealInput::HeaderPoint(list, qty));
    ASSERT_TRUE(RealInput::WaitFor([&] { return SignalQuantities() == std::vector<double>{50, 40, 30, 20, 10}; }));

    // Rebuilt by a filter and by the clear-filters command: still by "Qty", descending.
    panel->ApplyFilter(ORDER_QTY_COLUMN, [] {
        FilterConditions conditions;
        conditions.push_back(std::make_unique<FilterCondition>(FilterCondition{2, "15"}));
        return conditions;
    }());
    ProcessPendingEvents();
    EXPECT_EQ(SignalQuantities(), (std::vector<double>{50, 40, 30, 20}));
    Command(ID_CLEAR_FILTER);
    EXPECT_EQ(SignalQuantities(), (std::vector<double>{50, 40, 30, 20, 10}));
    EXPECT_EQ(list->GetSortingColumn(), qty);
}

TEST_F(RealInputTest, ShownShortcutsDoWhatTheirItemsDo) {
    wxDataViewCtrlEx* list = panel->GetStrategyList();
    input.Click(RealInput::HeaderPoint(list, ColumnFor(list, 0)));
    ASSERT_TRUE(RealInput::WaitFor([this] {
        return StrategyNames() == std::vector<wxString>{"Alpha", "Beta", "Gamma"};
    }));
    input.Click(RealInput::RowPoint(list, 2));
    ASSERT_TRUE(RealInput::WaitFor([this] { return SelectedStrategy() == Named("Gamma"); }));
    ASSERT_TRUE(panel->GetToolBar()->GetToolEnabled(ID_CLEAR_FILTER));

    // Alt+C, as the clear-filters tool's tip says.
    input.Key('C', wxMOD_ALT);
    ASSERT_TRUE(RealInput::WaitFor(
        [this] { return !panel->GetToolBar()->GetToolEnabled(ID_CLEAR_FILTER); }));
    EXPECT_TRUE(panel->SignalFilters().at(0).empty());
    EXPECT_TRUE(panel->EventFilters().at(0).empty());

    // Ctrl+D asks for the duplicate's name, as "Duplicate..." does.
    input.Key('D', wxMOD_CONTROL);
    ASSERT_TRUE(RealInput::WaitFor([this] { return panel->GetNameDialog() != nullptr; }));
    EXPECT_EQ(panel->GetNameDialog()->GetTitle(), "Duplicate Strategy");
    panel->GetNameDialog()->Close();
    ProcessPendingEvents();
}

class NewestEventsTest : public RealInputTest {
protected:
    void SetUp() override {
        // The Events list as the terminal lays it out: sorted by time, the newest first.
        for (int id = 0; id < 3; ++id) {
            Ptree& column = settings.add_child("events.columns.column", Ptree());
            column.put("<xmlattr>.id", id);
            column.put("<xmlattr>.size", 150);
            column.put("<xmlattr>.sort", id == 1);
            column.put("<xmlattr>.ascending", false);
        }
        RealInputTest::SetUp();
    }

    StrategyEvent* AddTimedEvent(int second) {
        auto* event = new StrategyEvent(Named("Alpha"), EVENT_NOTE, "");
        event->time = wxString::Format("20261214-10:%02d:%02d.000000", second / 60, second % 60);
        event->message = event->time;
        panel->AddEvent(event);
        return event;
    }

    unsigned int TopRow() const {
        const wxDataViewItem top = panel->GetEventList()->GetTopItem();
        return top.IsOk() ? panel->GetEventModel()->GetRow(top) : 9999;
    }
};

TEST_F(NewestEventsTest, ANewEventIsSeenAtTheTopWhileTheViewIsThere) {
    wxDataViewCtrlEx* list = panel->GetEventList();
    ShowPage(list);
    // They arrive one by one, as a running strategy reports them.
    for (int second = 0; second < 200; ++second) {
        AddTimedEvent(second);
        ProcessPendingEvents();
    }
    ASSERT_TRUE(RealInput::WaitFor([list] { return list->GetTopItem().IsOk(); }));
    EXPECT_EQ(TopRow(), 0u);

    const StrategyEvent* newest = AddTimedEvent(200);
    ASSERT_TRUE(RealInput::WaitFor([this, newest] {
        return !panel->GetEventModel()->rows.empty() && panel->GetEventModel()->rows[0] == newest;
    }));
    ASSERT_TRUE(RealInput::WaitFor([this] { return TopRow() == 0u; }))
        << "the view shows row " << TopRow();
    // The whole row is in view, not cut at the top.
    const wxRect cell = list->GetItemRect(panel->GetEventModel()->GetItem(0), list->GetColumn(0));
    EXPECT_GE(cell.y, 0);

    // Scrolled down to read older events, the rows read stay where they are.
    list->EnsureVisible(panel->GetEventModel()->GetItem(150));
    ASSERT_TRUE(RealInput::WaitFor([this] { return TopRow() > 0u; }));
    const StrategyEvent* read = panel->GetEventModel()->rows[TopRow()];
    AddTimedEvent(201);
    ASSERT_TRUE(RealInput::WaitFor([this] { return panel->GetEventModel()->rows.size() == 202; }));
    ProcessPendingEvents();
    EXPECT_EQ(panel->GetEventModel()->rows[TopRow()], read);
}

}  // namespace
