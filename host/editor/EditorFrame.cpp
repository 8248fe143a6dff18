#include "host/editor/EditorFrame.h"

#include <utility>

#include <wx/filename.h>
#include <wx/menu.h>
#include <wx/msgdlg.h>
#include <wx/sizer.h>
#include <wx/textctrl.h>

#include "host/editor/ScriptDocument.h"

namespace {

wxString ShownText(const std::string& bytes, bool& utf8) {
    const wxString text = wxString::FromUTF8(bytes.data(), bytes.size());
    utf8 = bytes.empty() || !text.empty();
    return utf8 ? text : wxString(bytes.data(), wxConvISO8859_1, bytes.size());
}

std::string StoredText(const wxString& text, bool utf8) {
    if (utf8) {
        const wxScopedCharBuffer bytes = text.utf8_str();
        return std::string(bytes.data(), bytes.length());
    }
    const wxScopedCharBuffer bytes = text.mb_str(wxConvISO8859_1);
    return std::string(bytes.data(), bytes.length());
}

}  // namespace

EditorFrame::EditorFrame(const std::string& word, const std::string& scriptPath,
                         std::string keyText, const std::string& text)
    : wxFrame(nullptr, wxID_ANY, wxString(), wxDefaultPosition, wxSize(760, 560)),
      scriptPath(scriptPath),
      keyText(std::move(keyText)) {
    SetTitle(wxFileName(wxString::FromUTF8(scriptPath)).GetFullName() + " - " +
             wxString::FromUTF8(word));

    auto* file = new wxMenu;
    file->Append(wxID_SAVE, "&Save\tCtrl+S");
    file->AppendSeparator();
    file->Append(wxID_CLOSE, "&Close\tCtrl+W");
    auto* menus = new wxMenuBar;
    menus->Append(file, "&File");
    SetMenuBar(menus);

    textArea = new wxTextCtrl(this, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize,
                              wxTE_MULTILINE | wxTE_DONTWRAP);
    textArea->SetFont(wxFont(wxFontInfo(10).Family(wxFONTFAMILY_TELETYPE)));
    textArea->ChangeValue(ShownText(text, utf8));
    textArea->SetModified(false);
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(textArea, 1, wxEXPAND);
    SetSizer(sizer);

    Bind(wxEVT_MENU, &EditorFrame::OnSave, this, wxID_SAVE);
    Bind(wxEVT_MENU, &EditorFrame::OnCloseCommand, this, wxID_CLOSE);
    Bind(wxEVT_CLOSE_WINDOW, &EditorFrame::OnClose, this);
}

bool EditorFrame::SaveScript() {
    std::string error;
    if (!script_document::Save(scriptPath, keyText, StoredText(textArea->GetValue(), utf8),
                               error)) {
        wxMessageBox(wxString::FromUTF8(error), "Save", wxOK | wxICON_ERROR, this);
        return false;
    }
    textArea->SetModified(false);
    return true;
}

void EditorFrame::OnSave(wxCommandEvent&) {
    SaveScript();
}

void EditorFrame::OnCloseCommand(wxCommandEvent&) {
    Close();
}

void EditorFrame::OnClose(wxCloseEvent& event) {
    if (event.CanVeto() && textArea->IsModified()) {
        const int answer = wxMessageBox("Save the changes to the script?", "Close",
                                        wxYES_NO | wxCANCEL | wxICON_QUESTION, this);
        if (answer == wxCANCEL || (answer == wxYES && !SaveScript())) {
            event.Veto();
            return;
        }
    }
    Destroy();
}
