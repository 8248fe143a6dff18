// The widget's operations in real windows: panel map, broadcast rules, rights.
#include <gtest/gtest.h>
#include <wx/display.h>
#include <wx/frame.h>
#include <wx/panel.h>
#include <wx/sizer.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "WxTestSupport.h"
#include "host/StandInHost.h"
#include "shell/Application.h"
#include "shell/HostEvents.h"
#include "shell/WidgetPanel.h"

namespace {

// The command id that each RecordingPanel binds its recorder to and that Broadcast sends, so only
// these test broadcasts land in deliveries.
constexpr int TEST_EVENT_ID = 7100;

// Panels record the broadcasts they receive, in one sequence shared by all of them.
std::vector<wxWindow*> deliveries;

// A WidgetPanel that appends itself to deliveries for each test broadcast it handles, can report
// its own lifetime through a flag, and leaves its address in the layout when saved, so a test can
// tell which panel the application reached, saved or destroyed.
class RecordingPanel : public WidgetPanel {
public:
    // alive may be null. When it is given, the flag is set here and cleared in the destructor, so
    // a test can see whether the application destroyed this panel.
    RecordingPanel(Application* application, wxWindow* frame, wxWindow* parent, bool* alive)
        : WidgetPanel(application, frame, parent), alive(alive) {
        if (alive)
            *alive = true;
        // Bound only for TEST_EVENT_ID. Each delivery appends this panel once, so deliveries lists
        // the recipients in the order the application dispatched to them.
        Bind(wxEVT_COMMAND_MENU_SELECTED, [this](wxCommandEvent&) { deliveries.push_back(this); },
             TEST_EVENT_ID);
    }
    ~RecordingPanel() override {
        if (alive)
            *alive = false;
    }
    // Stores this panel's address under saved.by, so a test can compare the stored value with the
    // panel the application should have saved.
    void save(Ptree* layout, Ptree*) override { layout->put("saved.by", reinterpret_cast<long>(this)); }

    // Not owned. It is null when the test did not ask to watch this panel.
    bool* alive;
};

// Each test gets a fresh Application whose panel factory always builds RecordingPanels, and two
// top-level frames to create them in.
class ApplicationTest : public ::testing::Test {
protected:
    void SetUp() override {
        // deliveries is a global shared by every test, so records from an earlier test would
        // otherwise count in this one.
        deliveries.clear();
        // The factory reads nextAlive at the moment CreatePanel calls it. Whatever nextAlive holds
        // just before a CreatePanel call decides which flag that panel reports to. The factory
        // ignores the layout, the settings and the flags.
        app = std::make_unique<Application>(
            &host, [this](Application* application, wxWindow* frame, wxWindow* parent, Ptree*,
                          Ptree*, int) -> WidgetPanel* {
                return new RecordingPanel(application, frame, parent, nextAlive);
            });
        frameA = new wxFrame(nullptr, wxID_ANY, "A");
        frameB = new wxFrame(nullptr, wxID_ANY, "B");
    }
    void TearDown() override {
        // The application goes first. As PanelOutlivingTheApplicationIsDetached shows, the panels
        // still in its map are then detached before the frames take them down.
        app.reset();
        frameA->Destroy();
        frameB->Destroy();
        // Destroy on a top-level frame only schedules its deletion. Processing pending events here
        // lets the frames and their panels go before the next test.
        ProcessPendingEvents();
    }

    // Each call makes a new wxPanel parent, so every panel gets its own key in the application's
    // parent-keyed map. nextAlive is set first because the factory reads it during CreatePanel.
    // The cast holds because the fixture's factory only builds RecordingPanels.
    RecordingPanel* Create(wxWindow* frame, bool* alive = nullptr) {
        nextAlive = alive;
        auto* parent = new wxPanel(frame);
        return static_cast<RecordingPanel*>(app->CreatePanel(frame, parent, &layout, &settings, 0));
    }

    // The sender is tagged on the event so the application can skip it. Pending events are
    // processed before returning, so deliveries is complete when the test reads it.
    void Broadcast(wxWindow* sender, wxWindow* frame, wxWindow* target) {
        wxCommandEvent event(wxEVT_COMMAND_MENU_SELECTED, TEST_EVENT_ID);
        SetEventTag(event, sender);
        app->BroadcastEvent(event, frame, target);
        ProcessPendingEvents();
    }

    // The panels sorted by their parents' addresses: the map's order.
    static std::vector<wxWindow*> InParentOrder(std::vector<RecordingPanel*> panels) {
        // Sorting by parent pointer reproduces the map's order. For parents at 0x20 and 0x10, the
        // panel under 0x10 comes first.
        std::sort(panels.begin(), panels.end(),
                  [](wxWindow* a, wxWindow* b) { return a->GetParent() < b->GetParent(); });
        // Converts the pointers to wxWindow* so the result compares directly with deliveries.
        return {panels.begin(), panels.end()};
    }

    StandInHost host;
    std::unique_ptr<Application> app;
    wxFrame* frameA = nullptr;
    wxFrame* frameB = nullptr;
    Ptree layout, settings;
    // Create overwrites this on every call. A test that calls CreatePanel itself must set it by
    // hand.
    bool* nextAlive = nullptr;
};

TEST_F(ApplicationTest, NameIconSizesAndHost) {
    EXPECT_STREQ(app->GetName(), "Strategy");
    EXPECT_STREQ(app->GetIconPath(), "./icon/strategy.png");
    // 2147483647 is the largest int, so the maximum size sets no practical bound.
    EXPECT_EQ(app->GetMaxSize(), wxSize(2147483647, 2147483647));
    EXPECT_EQ(app->GetMinSize(), wxSize(24, 24));
    EXPECT_EQ(app->host, &host);
}

TEST_F(ApplicationTest, AcceptsEditOrStartRights) {
    const struct { int rights; bool accepted; } cases[] = {
        {0x20000, true}, {0x40000, true}, {0x60000, true}, {0x60010, true},
        {0x10, false},   {0, false},      {0x10000, false}, {0x80000, false},
    };
    // Going by the table, a value passes when 0x20000 or 0x40000 is set, whatever the other bits
    // are. So 0x60010 passes, while 0x10000 and 0x80000 fail.
    for (const auto& c : cases)
        EXPECT_EQ(app->Accepts(c.rights), c.accepted) << std::hex << c.rights;
}

TEST_F(ApplicationTest, CreatePanelFillsParentAndSetsItsSizes) {
    RecordingPanel* panel = Create(frameA);
    wxWindow* parent = panel->GetParent();
    ASSERT_NE(parent->GetSizer(), nullptr);
    EXPECT_NE(parent->GetSizer()->GetItem(panel), nullptr);
    // The parent gets a minimum of 22 by 22, which differs from the 24 by 24 that GetMinSize
    // reports.
    EXPECT_EQ(parent->GetMinSize(), wxSize(22, 22));
    // at() throws when the parent has no entry, so a missing entry fails the test rather than
    // comparing against null.
    EXPECT_EQ(app->Panels().at(parent), panel);
    EXPECT_EQ(panel->GetFrame(), frameA);
}

// The centre flag centres the window that holds the parent window: on its own parent,
// or, for a window without one, on the screen, as the GUI library's centring does.
TEST_F(ApplicationTest, CentreFlagCentresTheHoldingWindowOnTheScreen) {
    auto* holder = new wxFrame(nullptr, wxID_ANY, "holder", wxPoint(0, 0), wxSize(400, 300));
    auto* parent = new wxPanel(holder);
    ASSERT_NE(app->CreatePanel(nullptr, parent, &layout, &settings, PANEL_FLAG_CENTRE), nullptr);
    const wxRect screen = wxDisplay(holder).GetClientArea();
    const wxRect placed = holder->GetRect();
    EXPECT_NEAR(placed.x, screen.x + (screen.width - placed.width) / 2, 1);
    EXPECT_NEAR(placed.y, screen.y + (screen.height - placed.height) / 2, 1);
    // The frame started at (0, 0), so a positive x shows that the centring really moved it.
    EXPECT_GT(placed.x, 0);
    app->ClosePanel(parent, true);
    holder->Destroy();
}

TEST_F(ApplicationTest, CentreFlagWithoutAHoldingWindowDoesNothing) {
    // This parent is itself a top-level frame with no window holding it, so nothing is centred and
    // it must stay at (0, 0).
    auto* parent = new wxFrame(nullptr, wxID_ANY, "no holder", wxPoint(0, 0), wxSize(300, 200));
    EXPECT_NE(app->CreatePanel(nullptr, parent, &layout, &settings, PANEL_FLAG_CENTRE), nullptr);
    EXPECT_EQ(parent->GetPosition(), wxPoint(0, 0));
    app->ClosePanel(parent, true);
    parent->Destroy();
}

TEST_F(ApplicationTest, SecondPanelForAParentReplacesTheEntryOnly) {
    bool firstAlive = false, secondAlive = false;
    RecordingPanel* first = Create(frameA, &firstAlive);
    wxWindow* parent = first->GetParent();
    // Set by hand because CreatePanel is called directly, reusing the first panel's parent so both
    // panels claim the same map key.
    nextAlive = &secondAlive;
    auto* second =
        static_cast<RecordingPanel*>(app->CreatePanel(frameA, parent, &layout, &settings, 0));

    // The replaced panel is not destroyed. The map only stops naming it.
    EXPECT_TRUE(firstAlive);
    EXPECT_EQ(app->Panels().at(parent), second);

    // SavePanel finds the panel through the map, so the stored address shows which panel the entry
    // now names.
    app->SavePanel(parent, &layout, &settings);
    EXPECT_EQ(layout.get<long>("saved.by"), reinterpret_cast<long>(second));

    // Closing with destroy removes only the panel the map names. first stays alive but can no
    // longer be reached through the application.
    app->ClosePanel(parent, true);
    EXPECT_FALSE(secondAlive);
    EXPECT_TRUE(firstAlive);
    EXPECT_TRUE(app->Panels().empty());
}

TEST_F(ApplicationTest, SaveAndCloseOfUnknownParentDoNothing) {
    RecordingPanel* panel = Create(frameA);
    wxPanel stranger(frameA);
    app->SavePanel(&stranger, &layout, &settings);
    // The layout stays empty, which shows that no panel's save ran for a parent missing from the
    // map.
    EXPECT_TRUE(layout.empty());
    app->ClosePanel(&stranger, true);
    EXPECT_EQ(app->Panels().size(), 1u);
    EXPECT_EQ(app->Panels().begin()->second, panel);
}

TEST_F(ApplicationTest, CloseWithoutDestroyForgetsButKeepsThePanel) {
    bool alive = false;
    RecordingPanel* panel = Create(frameA, &alive);
    // With false, the panel leaves the map but stays a child of its parent, and it dies with
    // frameA in TearDown.
    app->ClosePanel(panel->GetParent(), false);
    EXPECT_TRUE(alive);
    EXPECT_TRUE(app->Panels().empty());
}

TEST_F(ApplicationTest, PanelDestroyedWithItsParentLeavesTheMap) {
    RecordingPanel* panel = Create(frameA);
    // The map is read right after Destroy without processing pending events. The panel's removal
    // must therefore happen within that call, with no ClosePanel.
    panel->GetParent()->Destroy();
    EXPECT_TRUE(app->Panels().empty());
}

TEST_F(ApplicationTest, PanelOutlivingTheApplicationIsDetached) {
    bool alive = false;
    RecordingPanel* panel = Create(frameA, &alive);
    // After the application is gone, the panel is still alive and no longer points at it.
    app.reset();
    EXPECT_TRUE(alive);
    EXPECT_EQ(panel->GetApplication(), nullptr);
}

TEST_F(ApplicationTest, BroadcastWithoutFrameReachesAllButTheSender) {
    RecordingPanel* a1 = Create(frameA);
    RecordingPanel* a2 = Create(frameA);
    RecordingPanel* b1 = Create(frameB);

    // With no frame, every panel but the sender gets the event, whichever frame holds it.
    Broadcast(a1, nullptr, b1);  // the target is not consulted without a frame
    EXPECT_EQ(deliveries, InParentOrder({a2, b1}));
}

TEST_F(ApplicationTest, BroadcastToAFrameReachesItsPanelsInParentOrder) {
    RecordingPanel* a1 = Create(frameA);
    RecordingPanel* a2 = Create(frameA);
    RecordingPanel* a3 = Create(frameA);
    Create(frameB);

    // a2 sends into frameA. a1 and a3 get the event, while frameB's panel and the sender do not.
    Broadcast(a2, frameA, nullptr);
    EXPECT_EQ(deliveries, InParentOrder({a1, a3}));
}

TEST_F(ApplicationTest, BroadcastToATargetReachesOnlyThatPanelOfTheFrame) {
    RecordingPanel* a1 = Create(frameA);
    RecordingPanel* a2 = Create(frameA);
    RecordingPanel* b1 = Create(frameB);

    Broadcast(a1, frameA, a2);
    EXPECT_EQ(deliveries, std::vector<wxWindow*>{a2});

    deliveries.clear();
    // The target lives in frameB, so a broadcast to frameA reaches nobody. It does not fall back
    // to the rest of the frame.
    Broadcast(a1, frameA, b1);  // target created in another frame
    EXPECT_TRUE(deliveries.empty());

    deliveries.clear();
    // The target is the sender, and skipping the sender wins, so nobody gets the event.
    Broadcast(a1, frameA, a1);  // target is the sender
    EXPECT_TRUE(deliveries.empty());
}

}  // namespace
