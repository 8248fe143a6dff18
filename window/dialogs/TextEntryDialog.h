// A small dialog that asks for one line of text without a modal loop: the caller
// disables its window, shows the dialog and hands it a completion callback, which OK
// runs for a text that the entry field's validator accepts; every close re-enables the
// dialog's parent window and destroys the dialog.
#pragma once

#include <functional>

#include <wx/arrstr.h>
#include <wx/dialog.h>

class Application;
class wxButtonEx;
class wxStaticText;
class wxTextCtrl;

class TextEntryDialog : public wxDialog {
public:
    using Callback = std::function<void(wxCommandEvent&)>;

    TextEntryDialog(Application* application, wxWindow* parent, const wxString& title,
                    const wxPoint& pos, const wxSize& size);
    ~TextEntryDialog() override;

    // Shows the dialog, then takes over the caller's callback (leaving it empty).
    static void ShowWithCallback(TextEntryDialog* dialog, Callback& callback);
    static void ShowWithCallback(TextEntryDialog* dialog, Callback&& callback);

    wxStaticText* GetPrompt() const { return prompt; }
    wxTextCtrl* GetEntry() const { return entry; }
    wxButtonEx* GetOkButton() const { return okButton; }

private:
    void OnOK(wxCommandEvent& event);
    void OnCancel(wxCommandEvent& event);
    void OnCloseWindow(wxCloseEvent& event);
    void OnText(wxCommandEvent& event);

    wxStaticText* prompt = nullptr;
    wxTextCtrl* entry = nullptr;
    wxButtonEx* okButton = nullptr;
    Callback completion;

    wxDECLARE_EVENT_TABLE();
};

// Asks for the name of a new or duplicated strategy, as the panel's New and Duplicate
// commands do: a "Please entry the new strategy name : " dialog on the holding window,
// which is disabled until the dialog closes. OK runs onName with the typed name, while
// the dialog is still open, only for a name that StrategyNameProblem
// (commands/StrategyName.h) accepts; any other name is refused with its message and the
// dialog stays open.
TextEntryDialog* AskStrategyName(Application* application, wxWindow* holder,
                                 const wxString& title, const wxArrayString& takenNames,
                                 std::function<void(const wxString& name)> onName);
