// The host's theme changes while the panel is open: every part that took the host's
// colours, fonts and texts takes the new ones.
#include <wx/splitter.h>
#include <wx/toolbar.h>

#include "ModelColours.h"
#include "PanelFixture.h"
#include "platform/wxDataViewCtrlEx.h"
#include "platform/wxFlatNotebook.h"
#include "platform/wxStaticTextEx.h"
#include "shell/HostEvents.h"
#include "window/lists/OrderModel.h"
#include "window/lists/StrategyModel.h"

namespace {

// Adds a theme switch and the host's theme notice to the plain fixture; the tests call SwitchTheme
// before SendThemeChanged, so the panel reads the new values when it hears the notice.
class PanelThemeTest : public PanelFixture {
protected:
    // A theme in which no colour is the same as before, and larger fonts.
    void SwitchTheme() {
        StandInTheme& theme = host.theme;
        // Each channel is inverted, so (30, 40, 50) becomes (225, 215, 205); since no integer x
        // equals 255 minus x, every listed colour differs from its old value.
        for (wxColour* colour :
             {&theme.background, &theme.page, &theme.margin, &theme.border, &theme.rule,
              &theme.listBackground, &theme.alternateRow, &theme.focused, &theme.orderMode,
              &theme.negative, &theme.buy, &theme.sell, &theme.disabledText, &theme.text,
              &theme.button})
            *colour = wxColour(255 - colour->Red(), 255 - colour->Green(), 255 - colour->Blue());
        // Both fonts change size, to 13 and 14 points, and the header font is also bold, so the
        // font checks can only pass if the panel picked up the new fonts.
        theme.font = wxFont(wxFontInfo(13).Family(wxFONTFAMILY_SWISS));
        theme.headerFont = wxFont(wxFontInfo(14).Family(wxFONTFAMILY_SWISS).Bold());
    }

    void SendThemeChanged() {
        // ProcessWindowEvent handles the notice at once, and the pending events that follow let
        // any work the handler queues finish before the checks.
        wxCommandEvent changed(wxEVT_MENU, ID_HOST_THEME_CHANGED);
        panel->ProcessWindowEvent(changed);
        ProcessPendingEvents();
    }
};

TEST_F(PanelThemeTest, EveryThemedPartTakesTheNewTheme) {
    // The stored title is the text the toolbar label is expected to get back after the theme
    // change.
    settings.put("setting.general.<xmlattr>.title", "Momentum desk");
    Create();
    wxDataViewCtrlEx* lists[] = {panel->GetStrategyList(), panel->GetSignalList(),
                                 panel->GetEventList()};
    // Titles that went astray come back from the models.
    for (wxDataViewCtrlEx* list : lists)
        list->GetColumn(1)->SetTitle("stale");
    // Together with the "stale" column titles, this shows that the theme change writes the texts
    // again rather than leaving them as they are.
    panel->GetTitleLabel()->SetLabel("stale");

    SwitchTheme();
    SendThemeChanged();
    // The reference is taken after the switch, so every comparison below is against the new
    // values.
    const StandInTheme& theme = host.theme;

    EXPECT_EQ(panel->GetToolBar()->GetBackgroundColour(), theme.background);
    EXPECT_EQ(panel->GetSplitter()->GetBackgroundColour(), theme.background);
    wxStaticTextEx* title = panel->GetTitleLabel();
    EXPECT_EQ(title->GetLabel(), "Momentum desk");
    EXPECT_EQ(title->GetTextColour(), theme.text);
    // The title font is compared with the variant the switched theme builds for these arguments,
    // so it must come from the new theme and not from the old one.
    EXPECT_EQ(title->GetFont(), host.theme.GetFontVariant(0, 700, 90, false));

    wxFlatNotebook* notebook = panel->GetNotebook();
    EXPECT_EQ(notebook->GetGradientColorBorder(), theme.border);
    EXPECT_EQ(notebook->GetBackgroundColour(), theme.background);
    EXPECT_EQ(notebook->GetTabAreaColour(), theme.background);
    EXPECT_EQ(notebook->GetActiveTabColour(), theme.page);
    EXPECT_EQ(notebook->GetActiveTabTextColour(), theme.text);
    EXPECT_EQ(notebook->GetNonActiveTabTextColour(), theme.disabledText);
    // The notebook's tabs use the header font, not the list font.
    EXPECT_EQ(notebook->GetFont(), theme.headerFont);

    // Expected second-column titles, in the order of lists: the strategy and signal lists both
    // show "Mode", and the Events list shows "Date/Time".
    const char* secondTitles[] = {"Mode", "Mode", "Date/Time"};
    for (size_t index = 0; index < std::size(lists); ++index) {
        wxDataViewCtrlEx* list = lists[index];
        SCOPED_TRACE(list->GetId());
        EXPECT_EQ(list->GetMarginColour(), theme.margin);
        EXPECT_EQ(list->GetScrollbarColour(), theme.background);
        EXPECT_EQ(list->GetTipColour(), theme.background);
        EXPECT_EQ(list->GetBackgroundColour(), theme.listBackground);
        EXPECT_EQ(list->GetForegroundColour(), theme.text);
        EXPECT_EQ(list->GetAlternateRowColour(), theme.alternateRow);
        EXPECT_EQ(list->GetRuleColour(), theme.rule);
        EXPECT_EQ(list->GetItemArea()->GetFont(), theme.font);
        EXPECT_EQ(list->GetHeaderFont(), theme.headerFont);
        EXPECT_EQ(list->GetColumn(1)->GetTitle(), secondTitles[index]);
    }

    ExpectModelsColouredBy(*panel, theme);
}

TEST_F(PanelThemeTest, OwnFrameTakesTheTitleAgain) {
    auto* ownFrame = new wxFrame(nullptr, wxID_ANY, "untitled");
    parent->Reparent(ownFrame);
    settings.put("setting.general.<xmlattr>.title", "Desk two");
    Create(PANEL_FLAG_OWN_FRAME);
    // The caption is spoiled first, so the check below proves that the theme change sets it again
    // from the stored title.
    ownFrame->SetTitle("stale");
    SwitchTheme();
    SendThemeChanged();
    EXPECT_EQ(ownFrame->GetTitle(), "Desk two");
    EXPECT_EQ(panel->GetToolBar()->GetBackgroundColour(), host.theme.background);
    // The panel is closed before its frame is destroyed, and pending events are processed so that
    // the frame goes before the test ends.
    Close();
    ownFrame->Destroy();
    ProcessPendingEvents();
}

}  // namespace
