/*
 * Builds the settings dialog: a themed flat notebook holding the General, Controls and Risk pages,
 * then a separator line and an OK/Cancel row, sized to its contents and centred on the parent
 * before it is shown. The pages bind their controls to OnChanged, and the event table routes check
 * box and text events there too, so any edit enables OK. ShowWithCallback stores the completion
 * callback, which OnOK takes out and runs once. OK, Cancel and the close box all end in
 * OnCloseWindow, which re-enables the parent and destroys the dialog.
 */
#include "window/dialogs/SettingDialog.h"

#include <utility>

#include <wx/filefn.h>
#include <wx/frame.h>
#include <wx/textctrl.h>
#include <wx/sizer.h>

#include "platform/CentredOnParent.h"
#include "platform/wxButtonEx.h"
#include "platform/wxFlatNotebook.h"
#include "platform/wxStaticLineEx.h"
#include "window/dialogs/DialogTheme.h"
#include "window/dialogs/SettingPages.h"
#include "window/lists/Pictures.h"

namespace {

// There is no resize border, so the size that Fit sets in the constructor is the one the user
// keeps.
constexpr long DIALOG_STYLE =
    wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxFRAME_FLOAT_ON_PARENT | wxFRAME_NO_TASKBAR;
// The tabs have no arrow buttons and no close button, so the user cannot remove a page.
constexpr long NOTEBOOK_STYLE = wxFNB_NO_NAV_BUTTONS | wxFNB_NO_X_BUTTON;
// A relative path, resolved against the process's working directory.
const char* const ICON_PATH = "./icon/setting.png";

}  // namespace

// Command events travel up from the child controls to the dialog, so these entries catch edits
// from any page. Radio buttons have no entry here; GeneralSetting binds them itself.
wxBEGIN_EVENT_TABLE(SettingDialog, wxDialog)
    EVT_BUTTON(wxID_OK, SettingDialog::OnOK)
    EVT_BUTTON(wxID_CANCEL, SettingDialog::OnCancel)
    EVT_CLOSE(SettingDialog::OnCloseWindow)
    EVT_CHECKBOX(wxID_ANY, SettingDialog::OnChanged)
    EVT_TEXT(wxID_ANY, SettingDialog::OnChanged)
wxEND_EVENT_TABLE()

SettingDialog::SettingDialog(Application* application, wxWindow* parent, const wxString& title,
                             const wxPoint& pos, const wxSize& size)
    : wxDialog(parent, wxID_ANY, title, pos, size, DIALOG_STYLE) {
    PrepareHostDialog(application, this);
    HostTheme* theme = DialogTheme(application);
    SetBackgroundColour(DialogColour(theme, &HostTheme::GetBackgroundColour));
    // Without its picture the dialog simply has no icon.
    if (wxFileExists(ICON_PATH))
        SetIcon(LoadPictureIcon(ICON_PATH));

    auto* column = new wxBoxSizer(wxVERTICAL);
    notebook = new wxFlatNotebook(this, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                                  NOTEBOOK_STYLE, "Flat Notebook");
    notebook->SetPadding(wxSize(10, 10));
    notebook->SetGradientColorBorder(DialogColour(theme, &HostTheme::GetBorderColour));
    notebook->SetBackgroundColour(DialogColour(theme, &HostTheme::GetBackgroundColour));
    notebook->SetForegroundColour(DialogColour(theme, &HostTheme::GetTextColour));
    notebook->SetTabAreaColour(DialogColour(theme, &HostTheme::GetBackgroundColour));
    // The active tab takes the page colour that each page paints its own background with.
    notebook->SetActiveTabColour(DialogColour(theme, &HostTheme::GetPageColour));
    notebook->SetActiveTabTextColour(DialogColour(theme, &HostTheme::GetTextColour));
    notebook->SetNonActiveTabTextColour(DialogColour(theme, &HostTheme::GetDisabledTextColour));

    general = new GeneralSetting(this, notebook, theme, wxSize(500, 300));
    notebook->AddPage(general, wxGetTranslation("General"), true);
    controls = new ControlSetting(this, notebook, theme, wxSize(500, 360));
    notebook->AddPage(controls, wxGetTranslation("Controls"), true);
    risk = new RiskSetting(this, notebook, theme, wxSize(500, 360));
    notebook->AddPage(risk, wxGetTranslation("Risk"), true);
    // Each AddPage above passes true and so selects its page, which leaves Risk in front; this
    // brings General back to the front.
    notebook->SetSelection(0);
    column->Add(notebook, 1, wxALL | wxEXPAND, 5);

    auto* line = new wxStaticLineEx(this, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                                    wxLI_HORIZONTAL);
    line->SetBackgroundColour(DialogColour(theme, &HostTheme::GetBorderColour));
    column->Add(line, 0, wxALL | wxEXPAND, 5);

    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    okButton = new wxButtonEx(this, wxID_OK, wxGetTranslation("OK"));
    auto* cancelButton = new wxButtonEx(this, wxID_CANCEL, wxGetTranslation("Cancel"));
    for (wxButtonEx* button : {okButton, cancelButton}) {
        ColourDialogButton(button, theme);
        buttons->Add(button, 0, wxALL, 5);
    }
    // OK stays disabled until OnChanged runs, so the focus starts on Cancel.
    okButton->Disable();
    cancelButton->SetFocus();
    column->Add(buttons, 0, wxALL | wxALIGN_RIGHT, 10);

    SetSizer(column);
    // Fit replaces the size the caller passed with the size the sizers need.
    Fit();
    // This comes after Fit, so the dialog is centred at its final size.
    CentreOnParentBeforeShowing(this);
}

SettingDialog::~SettingDialog() = default;

// Moving from a std::function leaves it valid but unspecified, so it is emptied explicitly
// afterwards.
void SettingDialog::ShowWithCallback(SettingDialog* dialog, Callback& callback) {
    dialog->Show(true);
    dialog->completion = std::move(callback);
    callback = nullptr;
}

// The callback is moved into a local so the overload above can empty it.
void SettingDialog::ShowWithCallback(SettingDialog* dialog, Callback&& callback) {
    Callback taken = std::move(callback);
    ShowWithCallback(dialog, taken);
}

wxString SettingDialog::GetTitleText() const {
    return general->GetTitle();
}

void SettingDialog::OnChanged(wxCommandEvent&) {
    okButton->Enable();
    // Refresh asks for a repaint, so the enabled look shows at once.
    okButton->Refresh();
}

void SettingDialog::OnOK(wxCommandEvent& event) {
    // Taken out before the call: the callback runs at most once, even if OK is pressed
    // again before the deferred destruction.
    Callback callback = std::move(completion);
    completion = nullptr;
    if (callback)
        callback(event);
    // Close raises the close event, which OnCloseWindow handles.
    Close();
}

void SettingDialog::OnCancel(wxCommandEvent&) {
    Close();
}

// The close is never vetoed. The parent is enabled first so it can take the activation back when
// the dialog goes, and Destroy defers the deletion until the pending events are done.
void SettingDialog::OnCloseWindow(wxCloseEvent&) {
    if (wxWindow* parent = GetParent())
        parent->Enable();
    EndDialog(wxID_CANCEL);
    Destroy();
}
