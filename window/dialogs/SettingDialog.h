// The "Strategy Settings" dialog: the panel's settings on the pages "General",
// "Controls" and "Risk". It is shown without a modal loop; the caller fills the
// controls, disables its window and hands over a completion callback, which OK runs
// before the dialog closes. OK stays disabled until something changes. Every close
// re-enables the parent window and destroys the dialog.
#pragma once

#include <functional>

#include <wx/dialog.h>

class Application;
class ControlSetting;
class GeneralSetting;
class RiskSetting;
class wxButtonEx;
class wxFlatNotebook;

class SettingDialog : public wxDialog {
public:
    using Callback = std::function<void(wxCommandEvent&)>;

    SettingDialog(Application* application, wxWindow* parent, const wxString& title,
                  const wxPoint& pos, const wxSize& size);
    ~SettingDialog() override;

    // Shows the dialog, then takes over the caller's callback (leaving it empty).
    static void ShowWithCallback(SettingDialog* dialog, Callback& callback);
    static void ShowWithCallback(SettingDialog* dialog, Callback&& callback);

    // The text of the General page's title field. (The dialog's own title stays what
    // GetTitle of the window reports.)
    wxString GetTitleText() const;

    wxFlatNotebook* GetNotebook() const { return notebook; }
    GeneralSetting* GetGeneral() const { return general; }
    ControlSetting* GetControls() const { return controls; }
    RiskSetting* GetRisk() const { return risk; }
    wxButtonEx* GetOkButton() const { return okButton; }

    // Any change of a field, a check box or a radio button: OK may now be pressed.
    void OnChanged(wxCommandEvent& event);

private:
    void OnOK(wxCommandEvent& event);
    void OnCancel(wxCommandEvent& event);
    void OnCloseWindow(wxCloseEvent& event);

    wxFlatNotebook* notebook = nullptr;
    GeneralSetting* general = nullptr;
    ControlSetting* controls = nullptr;
    RiskSetting* risk = nullptr;
    wxButtonEx* okButton = nullptr;
    Callback completion;

    wxDECLARE_EVENT_TABLE();
};
