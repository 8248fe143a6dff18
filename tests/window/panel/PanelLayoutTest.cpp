// The panel as built: toolbar, title, splitter, lists and notebook, in the host's colours.
#include <wx/splitter.h>
#include <wx/toolbar.h>

#include "ModelColours.h"
#include "PanelFixture.h"
#include "platform/wxDataViewCtrlEx.h"
#include "platform/wxFlatNotebook.h"
#include "platform/wxStaticTextEx.h"
#include "window/lists/EventModel.h"
#include "window/lists/OrderModel.h"
#include "window/lists/StrategyModel.h"

namespace {

using PanelLayoutTest = PanelFixture;

// The three lists are reached through the panel's getters, and their ids are fixed numbers that
// this test pins down as they stand.
TEST_F(PanelLayoutTest, ListsHaveTheirIdsAndSitInSplitterAndNotebook) {
    Strategies* strategies = Create();
    EXPECT_EQ(strategies->GetStrategyList()->GetId(), 7163);
    EXPECT_EQ(strategies->GetSignalList()->GetId(), 7164);
    EXPECT_EQ(strategies->GetEventList()->GetId(), 7167);

    wxSplitterWindow* splitter = strategies->GetSplitter();
    EXPECT_TRUE(splitter->IsSplit());
    EXPECT_EQ(splitter->GetSplitMode(), wxSPLIT_VERTICAL);
    EXPECT_EQ(splitter->GetWindow1(), strategies->GetStrategyList());
    EXPECT_EQ(splitter->GetWindow2(), strategies->GetNotebook());

    wxFlatNotebook* notebook = strategies->GetNotebook();
    // An assertion rather than an expectation, so the GetPage(1) checks below never run on a
    // notebook with fewer than two pages.
    ASSERT_EQ(notebook->GetPageCount(), 2u);
    EXPECT_EQ(notebook->GetPageText(0), "Events");
    EXPECT_EQ(notebook->GetPage(0), strategies->GetEventList());
    EXPECT_EQ(notebook->GetPageText(1), "Signals");
    EXPECT_EQ(notebook->GetPage(1), strategies->GetSignalList());
    EXPECT_TRUE(notebook->TabsAtBottom());
    EXPECT_EQ(notebook->GetName(), "Flat Notebook");

    // The stored layout makes the columns: an empty settings tree gives every column.
    EXPECT_EQ(strategies->GetStrategyList()->GetColumnCount(), 13u);
    // The Signals list has no model of its own: it shows the order model, while the other two
    // lists show their namesake models.
    EXPECT_EQ(strategies->GetStrategyList()->GetModel(), strategies->GetStrategyModel());
    EXPECT_EQ(strategies->GetEventList()->GetModel(), strategies->GetEventModel());
    EXPECT_EQ(strategies->GetSignalList()->GetModel(), strategies->GetOrderModel());
}

TEST_F(PanelLayoutTest, ToolsStartInTheirStatesAfterTheTitle) {
    Strategies* strategies = Create();
    wxToolBar* toolbar = strategies->GetToolBar();
    struct Expected { int id; bool enabled; };
    // The array order is also the toolbar order checked below from position 2 on; two of the six
    // tools start disabled.
    const Expected tools[] = {{7177, false}, {7162, true}, {7171, true},
                              {7161, false}, {7181, true}, {7160, true}};
    for (const Expected& tool : tools) {
        SCOPED_TRACE(tool.id);
        // Stops this tool's checks before GetToolEnabled is asked about an id the toolbar lacks.
        ASSERT_NE(toolbar->FindById(tool.id), nullptr);
        EXPECT_EQ(toolbar->GetToolEnabled(tool.id), tool.enabled);
    }
    EXPECT_EQ(toolbar->GetToolShortHelp(7161), "Alt+C");
    EXPECT_EQ(toolbar->GetToolLongHelp(7161), "Alt+C");
    // Title, stretchable space, then the six tools in order.
    ASSERT_EQ(toolbar->GetToolsCount(), 8u);
    EXPECT_TRUE(toolbar->GetToolByPos(0)->IsControl());
    EXPECT_TRUE(toolbar->GetToolByPos(1)->IsStretchableSpace());
    // The offset of two skips the title control and the stretchable space.
    for (size_t i = 0; i < 6; ++i)
        EXPECT_EQ(toolbar->GetToolByPos(i + 2)->GetId(), tools[i].id);
}

TEST_F(PanelLayoutTest, ToolbarTitleIsBoldInTheThemeTextColour) {
    Strategies* strategies = Create();
    wxStaticTextEx* title = strategies->GetTitleLabel();
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->GetParent(), strategies->GetToolBar());
    EXPECT_EQ(title->GetLabel(), "Strategy");
    EXPECT_EQ(title->GetTextColour(), host.theme.text);
    // A numeric weight of 700 is what wxWidgets gives a bold font.
    EXPECT_EQ(title->GetFont().GetNumericWeight(), 700);
    EXPECT_EQ(title->GetFont().GetStyle(), wxFONTSTYLE_NORMAL);

    // SetTitle rewrites the label already on the toolbar rather than adding a new one.
    strategies->SetTitle("Momentum desk");
    EXPECT_EQ(title->GetLabel(), "Momentum desk");
}

TEST_F(PanelLayoutTest, OwnFrameGetsTitleAndNoToolbarLabel) {
    // The host's floating window: a frame holding the parent window of the panel.
    auto* ownFrame = new wxFrame(nullptr, wxID_ANY, "untitled");
    // The parent window is moved into the frame before Create, so the panel built with
    // PANEL_FLAG_OWN_FRAME finds that frame as its holding window.
    parent->Reparent(ownFrame);
    Strategies* strategies = Create(PANEL_FLAG_OWN_FRAME);
    // With its own frame the panel puts the title in the frame's caption instead of a toolbar
    // label, so there is no label to return.
    EXPECT_EQ(strategies->GetTitleLabel(), nullptr);
    EXPECT_EQ(ownFrame->GetTitle(), "Strategy");
    EXPECT_EQ(strategies->HoldingWindow(), ownFrame);
    EXPECT_EQ(strategies->GetToolBar()->GetToolsCount(), 7u);  // space and six tools

    strategies->SetTitle("Desk two");
    EXPECT_EQ(ownFrame->GetTitle(), "Desk two");

    // The panel is closed before the frame that holds it is destroyed, and pending events are then
    // processed so that the frame's destruction is carried through before the test ends.
    Close();
    ownFrame->Destroy();
    ProcessPendingEvents();
}

TEST_F(PanelLayoutTest, HoldingWindowIsTheFrameAndMayBeMissing) {
    Strategies* strategies = Create();
    EXPECT_EQ(strategies->HoldingWindow(), frame);
    // Disabling goes to the holding window, here the fixture's frame, and enabling restores it.
    strategies->EnableHoldingWindow(false);
    EXPECT_FALSE(frame->IsEnabled());
    strategies->EnableHoldingWindow(true);
    EXPECT_TRUE(frame->IsEnabled());

    // A panel created without a frame has no window to disable.
    Close();
    // A null first argument makes a panel that has no frame above it, built on the same parent,
    // layout and settings.
    auto* bare = static_cast<Strategies*>(
        application->CreatePanel(nullptr, parent, &layout, &settings, 0));
    // The fixture's member now points at this live panel instead of the one just closed.
    panel = bare;
    EXPECT_EQ(bare->HoldingWindow(), nullptr);
    bare->EnableHoldingWindow(false);  // nothing to do, and no crash
}

TEST_F(PanelLayoutTest, ControlsTakeTheThemeColours) {
    Strategies* strategies = Create();
    const StandInTheme& theme = host.theme;
    // The toolbar takes the plain background, while the lists below take listBackground as their
    // own background.
    EXPECT_EQ(strategies->GetToolBar()->GetBackgroundColour(), theme.background);

    for (wxDataViewCtrlEx* list : {strategies->GetStrategyList(), strategies->GetSignalList(),
                                   strategies->GetEventList()}) {
        SCOPED_TRACE(list->GetId());
        EXPECT_EQ(list->GetMarginColour(), theme.margin);
        // The scrollbar and tip colours follow the panel background, not the list background.
        EXPECT_EQ(list->GetScrollbarColour(), theme.background);
        EXPECT_EQ(list->GetTipColour(), theme.background);
        EXPECT_EQ(list->GetBackgroundColour(), theme.listBackground);
        EXPECT_EQ(list->GetForegroundColour(), theme.text);
        EXPECT_EQ(list->GetAlternateRowColour(), theme.alternateRow);
        EXPECT_EQ(list->GetRuleColour(), theme.rule);
        // The font is read from the item area, where the rows are drawn, not from the list control
        // itself.
        EXPECT_EQ(list->GetItemArea()->GetFont(), theme.font);
    }

    wxFlatNotebook* notebook = strategies->GetNotebook();
    EXPECT_EQ(notebook->GetGradientColorBorder(), theme.border);
    EXPECT_EQ(notebook->GetBackgroundColour(), theme.background);
    EXPECT_EQ(notebook->GetTabAreaColour(), theme.background);
    EXPECT_EQ(notebook->GetActiveTabColour(), theme.page);
    EXPECT_EQ(notebook->GetActiveTabTextColour(), theme.text);
    EXPECT_EQ(notebook->GetNonActiveTabTextColour(), theme.disabledText);
    // Tabs are padded ten pixels across and none down.
    EXPECT_EQ(notebook->GetPadding(), wxSize(10, 0));

    // The models' own colours are checked by a shared helper that the theme test also uses after a
    // switch.
    ExpectModelsColouredBy(*strategies, theme);
}

}  // namespace
