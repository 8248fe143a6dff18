/*
 * Builds a themed dialog with a prompt, a one-line entry, a separator and a centred Ok/Cancel row;
 * AskStrategyName sets it up for naming a strategy. Typing enables Ok. OnOK runs the entry's
 * validator, then runs the stored callback once, then closes. Every close passes through
 * OnCloseWindow, which re-enables the parent and destroys the dialog. The callback that
 * AskStrategyName passes reads the entry while the dialog still exists.
 */
#include "window/dialogs/TextEntryDialog.h"

#include <utility>

#include <wx/frame.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "platform/CentredOnParent.h"
#include "platform/wxButtonEx.h"
#include "platform/wxStaticLineEx.h"
#include "window/commands/StrategyName.h"
#include "window/dialogs/DialogTheme.h"

namespace {
constexpr long DIALOG_STYLE =
    wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxFRAME_FLOAT_ON_PARENT | wxFRAME_NO_TASKBAR;
}

wxBEGIN_EVENT_TABLE(TextEntryDialog, wxDialog)
    EVT_BUTTON(wxID_OK, TextEntryDialog::OnOK)
    EVT_BUTTON(wxID_CANCEL, TextEntryDialog::OnCancel)
    EVT_CLOSE(TextEntryDialog::OnCloseWindow)
    EVT_TEXT(wxID_ANY, TextEntryDialog::OnText)
wxEND_EVENT_TABLE()

TextEntryDialog::TextEntryDialog(Application* application, wxWindow* parent,
                                 const wxString& title, const wxPoint& pos, const wxSize& size)
    : wxDialog(parent, wxID_ANY, title, pos, size, DIALOG_STYLE) {
    PrepareHostDialog(application, this);
    HostTheme* theme = DialogTheme(application);
    SetBackgroundColour(DialogColour(theme, &HostTheme::GetBackgroundColour));

    auto* column = new wxBoxSizer(wxVERTICAL);
    prompt = new wxStaticText(this, wxID_ANY, wxEmptyString);
    // -1 turns wrapping off, so the prompt stays on one line.
    prompt->Wrap(-1);
    prompt->SetForegroundColour(DialogColour(theme, &HostTheme::GetTextColour));
    column->Add(prompt, 0, wxALL | wxEXPAND, 5);
    entry = new wxTextCtrl(this, wxID_ANY, wxEmptyString);
    column->Add(entry, 0, wxALL | wxEXPAND, 5);
    auto* line = new wxStaticLineEx(this, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                                    wxLI_HORIZONTAL);
    line->SetBackgroundColour(DialogColour(theme, &HostTheme::GetBorderColour));
    column->Add(line, 0, wxALL | wxEXPAND, 5);

    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    okButton = new wxButtonEx(this, wxID_OK, wxGetTranslation("Ok"));
    auto* cancelButton = new wxButtonEx(this, wxID_CANCEL, wxGetTranslation("Cancel"));
    for (wxButtonEx* button : {okButton, cancelButton}) {
        ColourDialogButton(button, theme);
        // A row centres its items across, not along: the row itself is centred below.
        buttons->Add(button, 0, wxALL, 5);
    }
    okButton->Disable();
    cancelButton->SetFocus();

    // A proportion of 1 in the vertical column gives this row all the spare height of the
    // fixed-size dialog.
    column->Add(buttons, 1, wxALL | wxALIGN_CENTER_HORIZONTAL, 5);
    SetSizer(column);
    // Layout rather than Fit keeps the size the caller gave, such as 300 by 170 from
    // AskStrategyName.
    Layout();
    CentreOnParentBeforeShowing(this);
}

TextEntryDialog::~TextEntryDialog() = default;

void TextEntryDialog::ShowWithCallback(TextEntryDialog* dialog, Callback& callback) {
    dialog->Show(true);
    dialog->completion = std::move(callback);
    callback = nullptr;
}

void TextEntryDialog::ShowWithCallback(TextEntryDialog* dialog, Callback&& callback) {
    Callback taken = std::move(callback);
    ShowWithCallback(dialog, taken);
}

void TextEntryDialog::OnOK(wxCommandEvent& event) {
    if (!Validate())
        return;  // the validator has told the user why; the dialog stays open
    // Taken out before the call: the callback runs at most once, even if OK is pressed
    // again before the deferred destruction.
    Callback callback = std::move(completion);
    completion = nullptr;
    if (callback)
        callback(event);
    // The callback has already run, so it sees the entry before the dialog goes.
    Close();
}

void TextEntryDialog::OnCancel(wxCommandEvent&) {
    Close();
}

void TextEntryDialog::OnCloseWindow(wxCloseEvent&) {
    if (wxWindow* parent = GetParent())
        parent->Enable();
    // As in SettingDialog, the parent is enabled before the dialog hides and is destroyed.
    EndDialog(wxID_CANCEL);
    Destroy();
}

// Emptying the field also enables Ok; whether empty text is accepted is up to the validator.
void TextEntryDialog::OnText(wxCommandEvent&) {
    okButton->Enable();
    okButton->Refresh();
}

TextEntryDialog* AskStrategyName(Application* application, wxWindow* holder,
                                 const wxString& title, const wxArrayString& takenNames,
                                 std::function<void(const wxString& name)> onName) {
    // The holder becomes the parent, so OnCloseWindow is what re-enables it.
    auto* dialog = new TextEntryDialog(application, holder, title, wxDefaultPosition,
                                       wxSize(300, 170));
    // With a null holder, no window is disabled and the dialog has no parent.
    if (holder)
        holder->Disable();
    dialog->GetPrompt()->SetLabel("Please entry the new strategy name : ");

    // The name becomes a file name in the user folder: see StrategyNameProblem.
    StrategyNameValidator validator(takenNames);
    // SetValidator clones the validator, so the local copy may go out of scope.
    dialog->GetEntry()->SetValidator(validator);

    TextEntryDialog::ShowWithCallback(
        dialog, [dialog, onName = std::move(onName)](wxCommandEvent&) {
            if (onName)
                onName(dialog->GetEntry()->GetValue());
        });
    // The dialog deletes itself after it closes, so the returned pointer is valid only until then.
    return dialog;
}
