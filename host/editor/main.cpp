// The script editor that the panel's New, Edit and Duplicate commands start: it opens
// the script named last on its command line and lets a person edit and save it.
#include <string>

#include <wx/app.h>
#include <wx/msgdlg.h>

#include "host/editor/EditorCommandLine.h"
#include "host/editor/EditorFrame.h"
#include "host/editor/ScriptDocument.h"

namespace {

// The command line is read byte for byte before the toolkit starts, so the key reaches
// the cipher exactly as the panel handed it over.
EditorCommandLine commandLine;
std::string startError;

class EditorApp : public wxApp {
public:
    bool OnInit() override {
        // No base OnInit: the toolkit's own option parser knows none of the editor's.
        std::string text;
        if (startError.empty())
            script_document::Load(commandLine.script, commandLine.keyText, text, startError);
        if (!startError.empty()) {
            wxMessageBox(wxString::FromUTF8(startError), "Script editor", wxOK | wxICON_ERROR);
            return false;
        }
        auto* frame = new EditorFrame(commandLine.word, commandLine.script,
                                      commandLine.keyText, text);
        frame->Show();
        return true;
    }
};

}  // namespace

int main(int argc, char** argv) {
    ParseEditorCommandLine(argc, argv, commandLine, startError);
    wxApp::SetInstance(new EditorApp());
    // The toolkit sees none of the editor's arguments: a path or a key that looked like
    // one of its own options must not change what it does.
    int toolkitArgc = 1;
    return wxEntry(toolkitArgc, argv);
}
