// The editor's one window: the script's text in a plain text area, with Save and Close.
// The key it was given is used to save an enciphered script and never shown. What Save
// writes is always the text shown: a script that the text area cannot show as it is (not
// UTF-8 text, or holding a NUL) is shown read-only with a note and never saved, and a
// save whose text would not read back as shown writes nothing.
#pragma once

#include <string>

#include <wx/frame.h>

class wxMenuBar;
class wxShowEvent;
class wxTextCtrl;

class EditorFrame : public wxFrame {
public:
    // Shows the text of `scriptPath`, already loaded by the caller.
    EditorFrame(const std::string& word, const std::string& scriptPath, std::string keyText,
                const std::string& text);
    ~EditorFrame() override;

    // Writes the text area back to the script; false after telling the user why.
    bool SaveScript();
    wxTextCtrl* GetTextArea() const { return textArea; }
    // Lays the text area out in the frame, never smaller than a few lines of it.
    bool Layout() override;
    bool IsReadOnly() const { return readOnly; }
    // The note under the text: why the script is read-only, or why a save was refused.
    wxString GetNote() const;

private:
    void ShowReadOnly(const wxString& shown, const wxString& why);
    void Refuse(const wxString& why);
    void OnSave(wxCommandEvent& event);
    void OnCloseCommand(wxCommandEvent& event);
    void OnClose(wxCloseEvent& event);
    void OnShown(wxShowEvent& event);

    std::string scriptPath;
    std::string keyText;
    bool readOnly = false;
    wxTextCtrl* textArea = nullptr;
    wxMenuBar* pendingMenus = nullptr;  // the menu bar until the frame is first shown
};
