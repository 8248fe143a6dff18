// The settings dialog as the settings command opens it: its pages, labels and colours,
// the values it shows, and what OK, Cancel and the close box do.
#include <wx/checkbox.h>
#include <wx/numformatter.h>
#include <wx/radiobut.h>
#include <wx/splitter.h>
#include <wx/textctrl.h>
#include <wx/weakref.h>

#include "PanelFixture.h"
#include "platform/wxButtonEx.h"
#include "platform/wxDataViewCtrlEx.h"
#include "platform/wxFlatNotebook.h"
#include "platform/wxStaticTextEx.h"
#include "window/dialogs/SettingDialog.h"
#include "window/dialogs/SettingPages.h"

namespace {

// A number stored in a tree, read the way a test wants to compare it.
int IntAt(const Ptree& tree, const std::string& key) {
    // Read as text and converted by stoi, so the value compares the same whether it was stored as
    // a number or as a string; text that is not a number throws.
    return std::stoi(tree.get<std::string>(key));
}

// Sends the control's own command event synchronously, carrying its id, itself as the source and
// the given int, much as a real click would.
void Click(wxWindow* control, wxEventType type, int value = 0) {
    wxCommandEvent event(type, control->GetId());
    event.SetEventObject(control);
    event.SetInt(value);
    control->GetEventHandler()->ProcessEvent(event);
}

// SetValue on a check box sends no event, so the event the dialog reacts to is sent afterwards.
void Tick(wxCheckBox* check, bool value) {
    check->SetValue(value);
    Click(check, wxEVT_CHECKBOX, value);
}

class SettingDialogTest : public PanelFixture {
protected:
    // The settings command opens the dialog; it is null if the panel did not open one.
    SettingDialog* Open() {
        wxCommandEvent command(wxEVT_MENU, ID_SETTING);
        panel->GetEventHandler()->ProcessEvent(command);
        dialog = panel->GetSettingDialog();
        return dialog;
    }

    // Saves the panel into an empty tree, so only what the panel writes is present.
    Ptree Saved() {
        Ptree out;
        panel->save(nullptr, &out);
        return out;
    }

    GeneralSetting* General() { return dialog->GetGeneral(); }
    RiskSetting* Risk() { return dialog->GetRisk(); }

    // A weak reference becomes null once the dialog is destroyed, which is how the tests detect
    // that it closed.
    wxWeakRef<SettingDialog> dialog;
};

TEST_F(SettingDialogTest, BuiltWithItsPagesLabelsAndThemeColours) {
    Create();
    ASSERT_NE(Open(), nullptr);
    const StandInTheme& theme = host.theme;

    // The host was asked to prepare exactly one dialog, this one.
    ASSERT_EQ(host.preparedDialogs.size(), 1u);
    EXPECT_EQ(host.preparedDialogs[0], dialog.get());
    EXPECT_EQ(dialog->GetParent(), frame);
    EXPECT_EQ(dialog->wxDialog::GetTitle(), "Strategy Settings");
    EXPECT_EQ(dialog->GetBackgroundColour(), theme.background);
    EXPECT_TRUE(dialog->IsShown());
    // Shown without being modal, although the frame is disabled while it is open.
    EXPECT_FALSE(dialog->IsModal());

    wxFlatNotebook* notebook = dialog->GetNotebook();
    ASSERT_EQ(notebook->GetPageCount(), 3u);
    EXPECT_EQ(notebook->GetPageText(0), "General");
    EXPECT_EQ(notebook->GetPageText(1), "Controls");
    EXPECT_EQ(notebook->GetPageText(2), "Risk");
    EXPECT_EQ(notebook->GetSelection(), 0);
    EXPECT_EQ(notebook->GetPadding(), wxSize(10, 10));
    EXPECT_EQ(notebook->GetFlatStyle(), 24);
    EXPECT_EQ(notebook->GetGradientColorBorder(), theme.border);
    EXPECT_EQ(notebook->GetActiveTabColour(), theme.page);
    EXPECT_EQ(notebook->GetActiveTabTextColour(), theme.text);
    EXPECT_EQ(notebook->GetNonActiveTabTextColour(), theme.disabledText);
    EXPECT_EQ(notebook->GetTabAreaColour(), theme.background);

    // Each labelled control must carry its text and the page colours.
    struct Labelled { wxWindow* control; const char* label; };
    const Labelled labels[] = {
        {General()->orderMode, "Allow \"Order\" mode(direct order firing, risk high)"},
        {General()->doubleConfirm, "Enable double confirmation when firing order from signal"},
        {General()->restoreTrades, "Restore trades details (trade-by-trade) into order"},
        {General()->left, "left"},
        {General()->right, "right"},
        {dialog->GetControls()->controlInstrument, "Allowed to control other windows"},
        {Risk()->maxorder, "Max allowed number of new order :"},
        {Risk()->maxrate, "Max allowed new order rate :"},
        {Risk()->maxordervolume, "Max allowed single order volume :"},
        {Risk()->maxordervalue, "Max allowed single order value :"},
    };
    for (const Labelled& item : labels) {
        SCOPED_TRACE(item.label);
        EXPECT_EQ(item.control->GetLabel(), item.label);
        EXPECT_EQ(item.control->GetBackgroundColour(), theme.page);
        EXPECT_EQ(item.control->GetForegroundColour(), theme.text);
    }
    for (wxWindow* page : {static_cast<wxWindow*>(General()),
                           static_cast<wxWindow*>(dialog->GetControls()),
                           static_cast<wxWindow*>(Risk())})
        EXPECT_EQ(page->GetBackgroundColour(), theme.page);
    // The remaining texts of the pages, wherever they sit.
    for (const char* text : {"Change Window Title:", "Display the strategy list on ",
                             "Stop strategy when any of the following condition triggered:",
                             "orders / second",
                             "Note: this risk is to prevent coding errors, it only checks for "
                             "each execution."}) {
        SCOPED_TRACE(text);
        bool found = false;
        std::vector<wxWindow*> pending{dialog.get()};
        // Depth-first walk from the dialog, stopping at the first match.
        while (!pending.empty() && !found) {
            wxWindow* window = pending.back();
            pending.pop_back();
            // A wrapped text breaks its lines where spaces were.
            wxString label = window->GetLabel();
            label.Replace("\n", " ");
            // Both sides are stripped so that padding or a trailing space from wrapping does not
            // matter.
            found = label.Strip(wxString::both).Matches(wxString(text).Strip(wxString::both));
            for (wxWindow* child : window->GetChildren())
                pending.push_back(child);
        }
        EXPECT_TRUE(found);
    }

    auto* ok = dialog->GetOkButton();
    // The Cancel button is found by its id and must be the themed button type.
    auto* cancel = dynamic_cast<wxButtonEx*>(dialog->FindWindow(wxID_CANCEL));
    ASSERT_NE(cancel, nullptr);
    EXPECT_EQ(ok->GetId(), wxID_OK);
    EXPECT_EQ(ok->GetLabel(), "OK");
    EXPECT_EQ(cancel->GetLabel(), "Cancel");
    for (wxButtonEx* button : {ok, cancel}) {
        EXPECT_EQ(button->GetNormalColour(), theme.button);
        EXPECT_EQ(button->GetBorderColour(), theme.border);
        EXPECT_EQ(button->GetFocusedColour(), theme.focused);
        EXPECT_EQ(button->GetNormalTextColour(), theme.text);
        EXPECT_EQ(button->GetDisabledTextColour(), theme.disabledText);
    }
}

TEST_F(SettingDialogTest, RiskNoteIsWrappedWithinItsPage) {
    Create();
    ASSERT_NE(Open(), nullptr);
    // The Risk page is selected, and events processed, so the note is laid out at its real width.
    dialog->GetNotebook()->SetSelection(2);
    ProcessPendingEvents();
    wxWindow* note = nullptr;
    // The note sits two levels below the page.
    for (wxWindow* window : Risk()->GetChildren())
        for (wxWindow* child : window->GetChildren())
            if (child->GetLabel().StartsWith("Note:"))
                note = child;
    ASSERT_NE(note, nullptr);
    // Its whole text fits the width its page gives it.
    EXPECT_GE(note->GetSize().x, note->GetBestSize().x);
    // Its right edge stays inside the page.
    EXPECT_LE(note->GetScreenRect().GetRight(), Risk()->GetScreenRect().GetRight());
}

TEST_F(SettingDialogTest, FreshDialogEnablesOkOnTheFirstChangeOnly) {
    Create();
    // Built directly rather than through the panel, at a fixed size, to see the initial OK state.
    SettingDialog* fresh = new SettingDialog(application.get(), frame, "fresh",
                                             wxDefaultPosition, wxSize(480, 380));
    // OK starts disabled and turns on only after a change.
    EXPECT_FALSE(fresh->GetOkButton()->IsEnabled());
    // Filling the title without a text event is no change.
    fresh->GetGeneral()->titleField->ChangeValue("quiet");
    ProcessPendingEvents();
    EXPECT_FALSE(fresh->GetOkButton()->IsEnabled());
    // A radio click sends the change event that enables OK.
    Click(fresh->GetGeneral()->right, wxEVT_RADIOBUTTON, 1);
    EXPECT_TRUE(fresh->GetOkButton()->IsEnabled());
    fresh->Destroy();
}

TEST_F(SettingDialogTest, RiskTickEnablesItsFieldAndCountsAsAChange) {
    Create();
    auto* fresh = new SettingDialog(application.get(), frame, "fresh", wxDefaultPosition,
                                    wxSize(480, 380));
    RiskSetting* risk = fresh->GetRisk();
    EXPECT_FALSE(risk->maxrateNumber->IsEnabled());
    // Ticking a limit enables only its own field.
    Tick(risk->maxrate, true);
    EXPECT_TRUE(risk->maxrateNumber->IsEnabled());
    EXPECT_FALSE(risk->maxorderNumber->IsEnabled());
    ProcessPendingEvents();  // the tick reaches the dialog as a posted copy
    EXPECT_TRUE(fresh->GetOkButton()->IsEnabled());
    // Unticking disables the field again.
    Tick(risk->maxrate, false);
    EXPECT_FALSE(risk->maxrateNumber->IsEnabled());
    // Destroy is completed by processing events, so no half-deleted dialog outlives the test.
    fresh->Destroy();
    ProcessPendingEvents();
}

TEST_F(SettingDialogTest, OpensWithThePanelSettingsAndOkEnabled) {
    // Stored before Create, so the panel reads these values when it is made.
    settings.put("setting.general.<xmlattr>.title", "Desk");
    settings.put("setting.general.<xmlattr>.direct_order_to_market", true);
    settings.put("setting.general.<xmlattr>.restore_order", true);
    settings.put("setting.control.<xmlattr>.control_instrument", false);
    settings.put("setting.risk.<xmlattr>.maxorder", true);
    settings.put("setting.risk.<xmlattr>.maxorder_number", 5);
    settings.put("setting.risk.<xmlattr>.maxrate_number", 20);
    settings.put("setting.risk.<xmlattr>.maxordervolume_number", 300);
    settings.put("setting.risk.<xmlattr>.maxordervalue", true);
    settings.put("setting.risk.<xmlattr>.maxordervalue_number", 1000000);
    Create();
    Open();
    ASSERT_TRUE(dialog);

    // The frame is disabled while the dialog is open.
    EXPECT_FALSE(frame->IsEnabled());
    EXPECT_EQ(General()->titleField->GetValue(), "Desk");
    EXPECT_TRUE(General()->orderMode->GetValue());
    EXPECT_FALSE(General()->orderMode->IsEnabled());  // the host does not allow Order mode
    EXPECT_TRUE(General()->doubleConfirm->GetValue());
    EXPECT_TRUE(General()->restoreTrades->GetValue());
    EXPECT_TRUE(General()->left->GetValue());
    EXPECT_FALSE(General()->right->GetValue());
    EXPECT_FALSE(dialog->GetControls()->controlInstrument->GetValue());

    struct Limit { wxCheckBox* check; wxTextCtrl* field; bool on; const char* text; };
    // maxrate and maxordervolume are not ticked in the stored settings, so their fields are
    // disabled yet still show their stored numbers.
    for (const Limit& limit : {Limit{Risk()->maxorder, Risk()->maxorderNumber, true, "5"},
                               Limit{Risk()->maxrate, Risk()->maxrateNumber, false, "20"},
                               Limit{Risk()->maxordervolume, Risk()->maxordervolumeNumber,
                                     false, "300"},
                               Limit{Risk()->maxordervalue, Risk()->maxordervalueNumber, true,
                                     "1000000"}}) {
        SCOPED_TRACE(limit.text);
        EXPECT_EQ(limit.check->GetValue(), limit.on);
        EXPECT_EQ(limit.field->IsEnabled(), limit.on);
        EXPECT_EQ(limit.field->GetValue(), limit.text);
    }
    // Opened from the panel, OK is enabled at once, unlike in a fresh dialog.
    EXPECT_TRUE(dialog->GetOkButton()->IsEnabled());
}

TEST_F(SettingDialogTest, HostConfigurationAllowsTheOrderModeChoice) {
    host.config.put("application.strategy.allow_direct_order_fire_to_market", true);
    Create();
    Open();
    EXPECT_TRUE(General()->orderMode->IsEnabled());
    // Enabled by the host, yet unticked because the stored settings do not set it.
    EXPECT_FALSE(General()->orderMode->GetValue());
}

TEST_F(SettingDialogTest, OkAppliesEveryValueThenClosesAndReenables) {
    // The host option is given as the string "true" and is still accepted.
    host.config.put("application.strategy.allow_direct_order_fire_to_market", "true");
    Create();
    Open();
    General()->titleField->SetValue("Night desk");
    General()->orderMode->SetValue(true);
    General()->doubleConfirm->SetValue(false);
    General()->restoreTrades->SetValue(true);
    dialog->GetControls()->controlInstrument->SetValue(false);
    Risk()->maxorder->SetValue(true);
    Risk()->maxorderNumber->SetValue("7");
    Risk()->maxrateNumber->SetValue("1,500");  // the locale's separators are accepted
    Risk()->maxordervolumeNumber->SetValue("many");  // not a number: the limit stays
    Risk()->maxordervalue->SetValue(true);
    Risk()->maxordervalueNumber->SetValue("-3");

    Click(dialog->GetOkButton(), wxEVT_BUTTON);
    ProcessPendingEvents();
    // The weak reference is null, so the dialog was destroyed.
    EXPECT_FALSE(dialog);  // destroyed
    EXPECT_TRUE(frame->IsEnabled());
    EXPECT_EQ(panel->GetTitleLabel()->GetLabel(), "Night desk");

    const Ptree out = Saved();
    EXPECT_EQ(out.get<std::string>("setting.general.<xmlattr>.title"), "Night desk");
    EXPECT_EQ(out.get<std::string>("setting.general.<xmlattr>.direct_order_to_market"), "true");
    EXPECT_EQ(out.get<std::string>("setting.general.<xmlattr>.double_confirm_when_fire_order"),
              "false");
    EXPECT_EQ(out.get<std::string>("setting.general.<xmlattr>.restore_order"), "true");
    EXPECT_EQ(out.get<std::string>("setting.control.<xmlattr>.control_instrument"), "false");
    EXPECT_EQ(out.get<std::string>("setting.risk.<xmlattr>.maxorder"), "true");
    EXPECT_EQ(IntAt(out, "setting.risk.<xmlattr>.maxorder_number"), 7);
    EXPECT_EQ(out.get<std::string>("setting.risk.<xmlattr>.maxrate"), "false");
    wxChar separator = 0;
    const bool commaGroups =
        wxNumberFormatter::GetThousandsSeparatorIfUsed(&separator) && separator == ',';
    // "1,500" parses as 1500 where the locale groups thousands with commas; otherwise parsing
    // stops at the comma and gives 1.
    EXPECT_EQ(IntAt(out, "setting.risk.<xmlattr>.maxrate_number"), commaGroups ? 1500 : 1);
    // The text that is not a number leaves the value it had, 1 here.
    EXPECT_EQ(IntAt(out, "setting.risk.<xmlattr>.maxordervolume_number"), 1);
    EXPECT_EQ(out.get<std::string>("setting.risk.<xmlattr>.maxordervalue"), "true");
    // Negative text is stored as written.
    EXPECT_EQ(IntAt(out, "setting.risk.<xmlattr>.maxordervalue_number"), -3);
}

TEST_F(SettingDialogTest, CancelAndCloseBoxChangeNothing) {
    // The panel is created and closed in each round, so the two ways of leaving start from the
    // same state.
    for (const bool closeBox : {false, true}) {
        SCOPED_TRACE(closeBox ? "close box" : "Cancel");
        Create();
        // Snapshot of the settings before any change, for comparison afterwards.
        const Ptree before = Saved().get_child("setting");
        Open();
        General()->titleField->SetValue("Changed");
        General()->doubleConfirm->SetValue(false);
        General()->right->SetValue(true);
        Risk()->maxorder->SetValue(true);
        Risk()->maxorderNumber->SetValue("99");
        if (closeBox)
            dialog->Close();
        else
            Click(dialog->FindWindow(wxID_CANCEL), wxEVT_BUTTON);
        ProcessPendingEvents();
        EXPECT_FALSE(dialog);
        EXPECT_TRUE(frame->IsEnabled());
        // Nothing typed in the dialog reaches the saved settings.
        EXPECT_EQ(Saved().get_child("setting"), before);
        // The title label keeps its default text.
        EXPECT_EQ(panel->GetTitleLabel()->GetLabel(), "Strategy");
        Close();
    }
}

TEST_F(SettingDialogTest, ChangingTheListSideMirrorsTheSashAndSwapsThePanes) {
    // The client size is set so the splitter's width is known: 800.
    frame->SetClientSize(800, 500);
    Create();
    wxSplitterWindow* splitter = panel->GetSplitter();
    const int width = splitter->GetSize().GetWidth();
    ASSERT_EQ(width, 800);
    // The sash is at 200 from the left.
    splitter->SetSashPosition(200, true);
    ASSERT_EQ(splitter->GetSashPosition(), 200);

    Open();
    General()->right->SetValue(true);
    Click(dialog->GetOkButton(), wxEVT_BUTTON);
    ProcessPendingEvents();
    // Moving the list to the right mirrors the sash: 800 − 200 = 600.
    EXPECT_EQ(splitter->GetSashPosition(), 600);
    // The panes are swapped, so the notebook comes first.
    EXPECT_EQ(splitter->GetWindow1(), panel->GetNotebook());
    EXPECT_EQ(splitter->GetWindow2(), panel->GetStrategyList());

    Open();
    // Reopening shows the side that was just applied.
    EXPECT_TRUE(General()->right->GetValue());
    General()->left->SetValue(true);
    Click(dialog->GetOkButton(), wxEVT_BUTTON);
    ProcessPendingEvents();
    // Going back mirrors the sash again: 800 − 600 = 200.
    EXPECT_EQ(splitter->GetSashPosition(), 200);
    EXPECT_EQ(splitter->GetWindow1(), panel->GetStrategyList());
    EXPECT_EQ(splitter->GetWindow2(), panel->GetNotebook());
}

TEST_F(SettingDialogTest, OkAfterThePanelIsGoneAppliesNothing) {
    // The host may close the panel while its dialog, a child of the host's frame, is open.
    Create();
    Open();
    // Closes the panel; the dialog lives on because its parent is the frame.
    Close();
    ASSERT_TRUE(dialog);
    Click(dialog->GetOkButton(), wxEVT_BUTTON);  // must not reach the panel that is gone
    ProcessPendingEvents();
    // OK still destroys the dialog and re-enables the frame.
    EXPECT_FALSE(dialog);
    EXPECT_TRUE(frame->IsEnabled());
}

}  // namespace
