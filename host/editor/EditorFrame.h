// The editor's one window: the script's text in a plain text area, with Save and Close.
// The key it was given is used to save an enciphered script and never shown.
#pragma once

#include <string>

#include <wx/frame.h>

class wxTextCtrl;

class EditorFrame : public wxFrame {
public:
    // Shows the text of `scriptPath`, already loaded by the caller.
    EditorFrame(const std::string& word, const std::string& scriptPath, std::string keyText,
                const std::string& text);

    // Writes the text area back to the script; false after telling the user why.
    bool SaveScript();
    wxTextCtrl* GetTextArea() const { return textArea; }

private:
    void OnSave(wxCommandEvent& event);
    void OnCloseCommand(wxCommandEvent& event);
    void OnClose(wxCloseEvent& event);

    std::string scriptPath;
    std::string keyText;
    // Texts that are not UTF-8 are shown and written back as Latin-1, byte for byte.
    bool utf8 = true;
    wxTextCtrl* textArea = nullptr;
};
