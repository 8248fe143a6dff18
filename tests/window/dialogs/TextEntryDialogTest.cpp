// The text entry dialog: built in the host's colours, OK enabled by the first change,
// the completion callback run once for an accepted text, every close re-enabling the
// holding window, and the name question of the New and Duplicate commands.
#include <gtest/gtest.h>

#include <wx/msgdlg.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/valtext.h>
#include <wx/weakref.h>

#include "DialogExpectations.h"

#include "PanelFixture.h"
#include "platform/wxButtonEx.h"
#include "platform/wxStaticLineEx.h"
#include "window/commands/StrategyName.h"
#include "window/dialogs/TextEntryDialog.h"

namespace {

// Builds a wxEVT_BUTTON event with the button's id and the button as its object, then processes it
// synchronously through the button's own handler, so the dialog's OK or Cancel handling has
// finished when Press returns.
void Press(wxWindow* button) {
    wxCommandEvent event(wxEVT_BUTTON, button->GetId());
    event.SetEventObject(button);
    button->GetEventHandler()->ProcessEvent(event);
}

class TextEntryDialogTest : public PanelFixture {
protected:
    void SetUp() override {
        PanelFixture::SetUp();
        // The frame is shown before any dialog is made, so each dialog below has a shown parent.
        frame->Show();
    }

    // The weak reference in `dialog` turns null once wx destroys the dialog, and the tests use
    // that to see it gone.
    TextEntryDialog* Make() {
        dialog = new TextEntryDialog(application.get(), frame, "New Strategy",
                                     wxDefaultPosition, wxSize(300, 170));
        return dialog;
    }

    // Shows the dialog as the commands do, with a callback that counts its runs and
    // keeps the text it saw.
    void ShowCounting() {
        // The frame is disabled first, so a later IsEnabled() proves that closing the dialog
        // re-enabled it.
        frame->Disable();
        TextEntryDialog::Callback callback = [this](wxCommandEvent& event) {
            ++runs;
            seenText = dialog->GetEntry()->GetValue();
            EXPECT_EQ(event.GetId(), wxID_OK);
            EXPECT_TRUE(dialog->IsShown());  // it runs before the dialog closes
        };
        TextEntryDialog::ShowWithCallback(dialog, callback);
        EXPECT_FALSE(callback);  // taken over by the dialog
    }

    // Top-level windows are destroyed only after pending events are processed, so the tests call
    // ProcessPendingEvents before expecting this reference to be null.
    wxWeakRef<TextEntryDialog> dialog;
    int runs = 0;
    wxString seenText;
};

TEST_F(TextEntryDialogTest, BuiltInTheThemeWithOkDisabled) {
    Make();
    const StandInTheme& theme = host.theme;
    // The host records each dialog it prepares; one entry, equal to this dialog, shows the
    // constructor hands itself over exactly once.
    ASSERT_EQ(host.preparedDialogs.size(), 1u);
    EXPECT_EQ(host.preparedDialogs[0], dialog.get());
    EXPECT_EQ(dialog->GetTitle(), "New Strategy");
    EXPECT_EQ(dialog->GetParent(), frame);
    EXPECT_EQ(dialog->GetBackgroundColour(), theme.background);
    EXPECT_EQ(dialog->GetPrompt()->GetLabel(), "");
    EXPECT_EQ(dialog->GetPrompt()->GetForegroundColour(), theme.text);
    EXPECT_EQ(dialog->GetEntry()->GetValue(), "");

    // The separator is found by type among the children; if there were several, the last would be
    // the one checked.
    wxStaticLineEx* line = nullptr;
    for (wxWindow* child : dialog->GetChildren())
        if (auto* found = dynamic_cast<wxStaticLineEx*>(child))
            line = found;
    ASSERT_NE(line, nullptr);
    EXPECT_TRUE(line->IsVertical() == false);
    EXPECT_EQ(line->GetLineColour(), theme.border);

    wxButtonEx* ok = dialog->GetOkButton();
    auto* cancel = dynamic_cast<wxButtonEx*>(dialog->FindWindow(wxID_CANCEL));
    ASSERT_NE(cancel, nullptr);
    EXPECT_EQ(ok->GetLabel(), "Ok");
    EXPECT_EQ(cancel->GetLabel(), "Cancel");
    // OK stays disabled until the entry first changes, while Cancel is usable from the start.
    EXPECT_FALSE(ok->IsEnabled());
    EXPECT_TRUE(cancel->IsEnabled());
    for (wxButtonEx* button : {ok, cancel}) {
        EXPECT_EQ(button->GetNormalColour(), theme.button);
        EXPECT_EQ(button->GetBorderColour(), theme.border);
        EXPECT_EQ(button->GetFocusedColour(), theme.focused);
        EXPECT_EQ(button->GetNormalTextColour(), theme.text);
        EXPECT_EQ(button->GetDisabledTextColour(), theme.disabledText);
    }
    dialog->Destroy();
}

TEST_F(TextEntryDialogTest, FirstChangeEnablesOkAndEmptyingKeepsIt) {
    Make();
    dialog->GetEntry()->SetValue("A");
    EXPECT_TRUE(dialog->GetOkButton()->IsEnabled());
    dialog->GetEntry()->SetValue("");
    // Enabling is one-way: emptying the entry again does not disable OK.
    EXPECT_TRUE(dialog->GetOkButton()->IsEnabled());
    dialog->Destroy();
}

TEST_F(TextEntryDialogTest, OkRunsTheCallbackOnceThenClosesAndReenables) {
    Make();
    ShowCounting();
    EXPECT_TRUE(dialog->IsShown());
    // ShowWithCallback shows the dialog modeless, so Press returns at once and the test can check
    // the callback's count and text, then the frame, before the deferred destruction.
    EXPECT_FALSE(dialog->IsModal());
    dialog->GetEntry()->SetValue("Gamma");
    Press(dialog->GetOkButton());
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(seenText, "Gamma");
    EXPECT_TRUE(frame->IsEnabled());
    ProcessPendingEvents();
    EXPECT_FALSE(dialog);
}

TEST_F(TextEntryDialogTest, CancelAndCloseBoxOnlyReenable) {
    // `runs` is not reset between the two passes, so a callback run in the first pass also fails
    // the second.
    for (const bool closeBox : {false, true}) {
        SCOPED_TRACE(closeBox ? "close box" : "Cancel");
        Make();
        ShowCounting();
        dialog->GetEntry()->SetValue("Gamma");
        if (closeBox)
            dialog->Close();
        else
            Press(dialog->FindWindow(wxID_CANCEL));
        EXPECT_TRUE(frame->IsEnabled());
        ProcessPendingEvents();
        EXPECT_FALSE(dialog);
        EXPECT_EQ(runs, 0);
    }
}

TEST_F(TextEntryDialogTest, ExcludedTextKeepsTheDialogOpenWithTheLibraryMessage) {
    Make();
    wxTextValidator validator(wxFILTER_EXCLUDE_LIST);
    // The array is built from a count and a pointer to two strings; the exclude filter refuses the
    // entry when its text equals one of them.
    validator.SetExcludes(wxArrayString{2, std::vector<wxString>{"Alpha", "Beta"}.data()});
    dialog->GetEntry()->SetValidator(validator);
    ShowCounting();
    dialog->GetEntry()->SetValue("Beta");
    // wxTEST_DIALOG requires exactly one modal message box during the press and answers it with
    // OK; the refused text leaves the dialog open and the frame still disabled.
    wxTEST_DIALOG(Press(dialog->GetOkButton()), wxExpectModal<wxMessageDialog>(wxID_OK));
    EXPECT_EQ(runs, 0);
    EXPECT_TRUE(dialog);
    EXPECT_TRUE(dialog->IsShown());
    EXPECT_FALSE(frame->IsEnabled());

    dialog->GetEntry()->SetValue("beta");  // letter case counts
    Press(dialog->GetOkButton());
    EXPECT_EQ(runs, 1);
    ProcessPendingEvents();
    EXPECT_FALSE(dialog);
}

// Answers the validation message box and keeps the message it showed.
class ExpectMessage : public wxExpectModalBase<wxMessageDialog> {
public:
    // Keeps a pointer to the test's string, which must outlive the wxTEST_DIALOG call that uses
    // this expectation.
    explicit ExpectMessage(wxString* shown) : shown(shown) {}

protected:
    // Copies the box's message out and answers OK, which closes only the message box.
    int OnInvoked(wxMessageDialog* dialog) const override {
        *shown = dialog->GetMessage();
        return wxID_OK;
    }

private:
    wxString* shown;
};

TEST_F(TextEntryDialogTest, StrategyNameQuestionRefusesWithTheRulesMessageAndStaysOpen) {
    std::vector<wxString> names;
    wxArrayString taken;
    taken.Add("Alpha");
    taken.Add("Trend");
    // AskStrategyName itself disables the frame and shows the dialog; `taken` lists names already
    // in use.
    dialog = AskStrategyName(application.get(), frame, "Duplicate Strategy", taken,
                             [&names](const wxString& name) { names.push_back(name); });
    ASSERT_TRUE(dialog);
    EXPECT_FALSE(frame->IsEnabled());
    EXPECT_TRUE(dialog->IsShown());
    EXPECT_EQ(dialog->GetTitle(), "Duplicate Strategy");
    EXPECT_EQ(dialog->GetPrompt()->GetLabel(), "Please entry the new strategy name : ");
    EXPECT_EQ(dialog->GetSize(), wxSize(300, 170));

    // A taken name, empty text, dot-led names, path separators, quotes, control characters and a
    // 300-character name; each must show exactly the message StrategyNameProblem gives for it.
    const wxString refused[] = {"Alpha", "", "..", ".hidden", "../Escape", "a\\b",
                                "say \"hi\"", "tab\there", "two\nlines", wxString('x', 300)};
    for (const wxString& name : refused) {
        SCOPED_TRACE(name.ToStdString());
        dialog->GetEntry()->SetValue(name);
        wxString shown;
        wxTEST_DIALOG(Press(dialog->GetOkButton()), ExpectMessage(&shown));
        EXPECT_EQ(shown, StrategyNameProblem(name, taken));
        EXPECT_FALSE(shown.empty());
        ASSERT_TRUE(dialog);
        EXPECT_TRUE(dialog->IsShown());
        EXPECT_FALSE(frame->IsEnabled());
    }
    EXPECT_TRUE(names.empty());

    // Differing from the taken "Alpha" only in letter case, this name is accepted and reaches the
    // callback once.
    dialog->GetEntry()->SetValue("alpha");
    Press(dialog->GetOkButton());
    EXPECT_EQ(names, std::vector<wxString>{"alpha"});
    EXPECT_TRUE(frame->IsEnabled());
    ProcessPendingEvents();
    EXPECT_FALSE(dialog);
}

}  // namespace
