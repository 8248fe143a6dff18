#include "host/editor/EditorFrame.h"

#include <algorithm>
#include <utility>

#include <wx/filename.h>
#include <wx/menu.h>
#include <wx/msgdlg.h>
#include <wx/settings.h>
#include <wx/sizer.h>
#include <wx/textctrl.h>

#include "host/editor/ScriptDocument.h"
#include "platform/LayoutNoSmallerThan.h"
#include "platform/ToolkitSize.h"

namespace {

// The script as UTF-8 bytes, and whether they read back as exactly the shown text.
bool StoredText(const wxString& shown, std::string& bytes) {
    const wxScopedCharBuffer utf8 = shown.utf8_str();
    bytes.assign(utf8.data(), utf8.length());
    return bytes.find('\0') == std::string::npos &&
           wxString::FromUTF8(bytes.data(), bytes.size()) == shown;
}

// A rendering of bytes that the text area cannot hold as they are, to be read only:
// Latin-1 for what is not UTF-8, and the sign for NUL where a NUL is.
wxString Rendering(const std::string& bytes) {
    wxString text = wxString::FromUTF8(bytes.data(), bytes.size());
    if (text.empty() && !bytes.empty())
        text = wxString(bytes.data(), wxConvISO8859_1, bytes.size());
    text.Replace(wxString(wxUniChar(0)), wxString(wxUniChar(0x2400)));
    return text;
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
    pendingMenus = new wxMenuBar;
    pendingMenus->Append(file, "&File");
    // The menu bar joins the frame once the frame is shown. The first frame of a program
    // is shown while the toolkit still learns the window manager's decoration sizes, and
    // is laid out a couple of pixels wide meanwhile: a menu bar in it would ask for the
    // width of its items, more than there is, and GTK would report the shortfall.
    Bind(wxEVT_SHOW, &EditorFrame::OnShown, this);

    textArea = new wxTextCtrl(this, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize,
                              wxTE_MULTILINE | wxTE_DONTWRAP);
    textArea->SetFont(wxFont(wxFontInfo(10).Family(wxFONTFAMILY_TELETYPE)));
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(textArea, 1, wxEXPAND);
    SetSizer(sizer);
    CreateStatusBar();

    // The text area must hand back exactly the script's text, or it is not edited here.
    const wxString shown = wxString::FromUTF8(text.data(), text.size());
    wxString why;
    if (text.find('\0') != std::string::npos)
        why = "it holds a NUL character";
    else if (shown.empty() && !text.empty())
        why = "it is not UTF-8 text";
    if (why.empty()) {
        textArea->ChangeValue(shown);
        std::string readBack;
        if (!StoredText(textArea->GetValue(), readBack) || readBack != text)
            why = "the text area cannot show it as it is";
    }
    if (!why.empty())
        ShowReadOnly(Rendering(text), why);
    textArea->SetModified(false);
    textArea->SetInsertionPoint(0);

    Bind(wxEVT_MENU, &EditorFrame::OnSave, this, wxID_SAVE);
    Bind(wxEVT_MENU, &EditorFrame::OnCloseCommand, this, wxID_CLOSE);
    Bind(wxEVT_CLOSE_WINDOW, &EditorFrame::OnClose, this);
}

EditorFrame::~EditorFrame() {
    delete pendingMenus;  // never shown, so never the frame's
}

void EditorFrame::OnShown(wxShowEvent& event) {
    event.Skip();
    if (event.IsShown() && pendingMenus)
        SetMenuBar(std::exchange(pendingMenus, nullptr));
}

// A text area laid out smaller than a few lines and characters with its scroll bars
// scrolls to keep the insertion point in view, and would open a line down and a
// character right; below the toolkit's own least size its scroll bars get negative
// sizes, which GTK reports on standard error.
bool EditorFrame::Layout() {
    if (!textArea)
        return wxFrame::Layout();
    const wxSize toolkitLeast = ToolkitMinimumSize(textArea);
    const wxSize least(
        std::max(toolkitLeast.x, textArea->GetCharWidth() * 4 +
                                     wxSystemSettings::GetMetric(wxSYS_VSCROLL_X, textArea)),
        std::max(toolkitLeast.y, textArea->GetCharHeight() * 2 +
                                     wxSystemSettings::GetMetric(wxSYS_HSCROLL_Y, textArea)));
    return LayoutNoSmallerThan(this, least) || wxFrame::Layout();
}

void EditorFrame::ShowReadOnly(const wxString& shown, const wxString& why) {
    readOnly = true;
    textArea->ChangeValue(shown);
    textArea->SetEditable(false);
    SetStatusText("Read-only: " + why + ", so it cannot be edited and saved here unchanged.");
}

wxString EditorFrame::GetNote() const {
    return GetStatusBar()->GetStatusText();
}

void EditorFrame::Refuse(const wxString& why) {
    SetStatusText("Not saved: " + why);
    wxMessageBox("The script was not saved: " + why, "Save", wxOK | wxICON_ERROR, this);
}

bool EditorFrame::SaveScript() {
    if (readOnly) {
        Refuse("it is shown read-only and the file stays as it is.");
        return false;
    }
    std::string bytes;
    if (!StoredText(textArea->GetValue(), bytes)) {
        Refuse("the text cannot be written as UTF-8 exactly as it is shown.");
        return false;
    }
    std::string error;
    if (!script_document::Save(scriptPath, keyText, bytes, error)) {
        Refuse(wxString::FromUTF8(error));
        return false;
    }
    textArea->SetModified(false);
    SetStatusText(wxEmptyString);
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
