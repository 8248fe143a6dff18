// The editor as a person uses it: its real window under the display server, typed into
// and saved with Ctrl+S through real key events. Whatever it writes is the text it shows;
// a script it cannot show as it is stays untouched on disk.
#include <gtest/gtest.h>
#include <wx/frame.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>

#include <string>
#include <vector>

#include "DialogExpectations.h"
#include "TempDir.h"
#include "ToolkitWarnings.h"
#include "WindowManager.h"
#include "WxTestSupport.h"
#include "host/editor/EditorFrame.h"
#include "host/editor/ScriptDocument.h"

namespace {

// The editor's frame is decorated, placed and focused by a window manager, as on a
// user's desktop.
const ::testing::Environment* const windowManager =
    ::testing::AddGlobalTestEnvironment(new WindowManager);

const std::string KEY = "0123456789abcdef-key";

class EditorWindowTest : public ::testing::Test {
protected:
    void TearDown() override {
        if (frame)
            frame->Destroy();
        ProcessPendingEvents();
    }

    // Writes the file as it is on disk, then opens it the way the editor program does.
    void Open(const std::string& name, const std::string& bytes) {
        path = folder.File(name);
        if (script_document::IsEnciphered(path)) {
            std::string error;
            ASSERT_TRUE(script_document::Save(path, KEY, bytes, error)) << error;
        } else {
            TempDir::Write(path, bytes);
        }
        onDisk = TempDir::Read(path);
        std::string text, error;
        ASSERT_TRUE(script_document::Load(path, KEY, text, error)) << error;
        frame = new EditorFrame("Strategy", path, KEY, text);
        // Shown as the editor program shows it: the window manager places it, raises
        // it and gives it the keyboard.
        frame->Show();
        // On screen, given the keyboard by the window manager, and laid out at its size.
        ASSERT_TRUE(WaitUntil([this] {
            return frame->IsShownOnScreen() && frame->IsActive() &&
                   frame->GetTextArea()->GetSize().y > frame->GetSize().y / 2;
        }));
        ProcessPendingEvents();
    }

    // Clicks at the very start of the text area and gives it the keyboard.
    void ClickIntoText() {
        wxTextCtrl* area = frame->GetTextArea();
        simulator.MouseMove(area->ClientToScreen(wxPoint(2, 2)));
        simulator.MouseClick();
        ASSERT_TRUE(WaitUntil([area] { return wxWindow::FindFocus() == area; }));
    }

    void PressCtrlS() { simulator.Char('s', wxMOD_CONTROL); }

    std::string TextShown() const {
        return frame->GetTextArea()->GetValue().utf8_string();
    }

    TempDir folder;
    std::string path, onDisk;
    EditorFrame* frame = nullptr;
    wxUIActionSimulator simulator;
};

// Also while the window manager takes the frame through a tiny size, nothing in it is
// laid out smaller than it can be drawn: GTK would report negative sizes of the text
// area's scroll bars, or a menu bar narrower than its items, on standard error. GTK
// reports nothing at all.
TEST_F(EditorWindowTest, OpensAtTheStartOfTheText) {
    std::string script;
    for (int line = 1; line <= 200; ++line)
        script += "-- line " + std::to_string(line) + " of a script long enough to scroll " +
                  std::string(150, '=') + "\n";
    ToolkitWarnings warnings;
    ASSERT_TRUE(warnings.Listening());
    Open("Long.lua", script);
    wxTextCtrl* area = frame->GetTextArea();
    EXPECT_EQ(area->GetInsertionPoint(), 0);
    // The character at the top left corner of the text area is the first one.
    long atCorner = -1;
    ASSERT_NE(area->HitTest(wxPoint(3, 3), &atCorner), wxTE_HT_UNKNOWN);
    EXPECT_EQ(atCorner, 0);
    EXPECT_EQ(warnings.Texts(), std::vector<std::string>{}) << "GTK saw nothing amiss";
}

TEST_F(EditorWindowTest, SavesWhatItShows) {
    Open("Plain.elua", "function Initialize(s) return true end -- \xE2\x82\xAC 5\n");
    EXPECT_FALSE(frame->IsReadOnly());
    ClickIntoText();
    simulator.Text("x1 ");
    ASSERT_TRUE(WaitUntil([this] { return TextShown().rfind("x1 function", 0) == 0; }))
        << TextShown();
    PressCtrlS();
    ASSERT_TRUE(WaitUntil([this] { return !frame->GetTextArea()->IsModified(); }));

    std::string saved, error;
    ASSERT_TRUE(script_document::Load(path, KEY, saved, error)) << error;
    EXPECT_EQ(saved, TextShown());
    EXPECT_EQ(saved, "x1 function Initialize(s) return true end -- \xE2\x82\xAC 5\n");
}

// Texts the text area cannot hold as they are: shown read-only with the reason, and
// neither typing nor Ctrl+S changes the file.
TEST_F(EditorWindowTest, ATextItCannotShowAsItIsStaysUntouched) {
    struct Case {
        const char* name;
        std::string bytes;
        const char* reason;
    };
    const char nul[] = "-- a\0b\nfunction Initialize(s) return true end\n";
    const Case cases[] = {
        {"Latin.elua", "-- caf\xE9 na\xEFve\nfunction Initialize(s) return true end\n",
         "not UTF-8"},
        {"Latin.lua", std::string("-- \xA4 price\n"), "not UTF-8"},
        {"Nul.lua", std::string(nul, sizeof nul - 1), "NUL"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Open(c.name, c.bytes);
        EXPECT_TRUE(frame->IsReadOnly());
        EXPECT_NE(frame->GetNote().find("Read-only"), wxString::npos) << frame->GetNote();
        EXPECT_NE(frame->GetNote().find(c.reason), wxString::npos) << frame->GetNote();
        EXPECT_FALSE(frame->GetTextArea()->GetValue().empty());

        ClickIntoText();
        const std::string before = TextShown();
        simulator.Text("zz");
        wxTEST_DIALOG(
            {
                PressCtrlS();
                EXPECT_TRUE(
                    WaitUntil([this] { return frame->GetNote().StartsWith("Not saved"); }));
            },
            wxExpectModal<wxMessageDialog>(wxID_OK));
        EXPECT_EQ(TextShown(), before) << "nothing could be typed";
        EXPECT_EQ(TempDir::Read(path), onDisk);
        frame->Destroy();
        frame = nullptr;
        ProcessPendingEvents();
    }
}

}  // namespace
