// The script commands of the panel in real windows: New, Edit, Duplicate, Delete and
// Refresh as the menus and the toolbar send them, with real script files, the real name
// question, and a recording program in the editor's place beside this test program.
#include <gtest/gtest.h>

#include <wx/textctrl.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "DialogExpectations.h"
#include "EditorArgumentsPipe.h"
#include "RealInput.h"
#include "PanelFixture.h"
#include "engine/ScriptCipher.h"
#include "engine/Strategy.h"
#include "engine/StrategyEvent.h"
#include "host/editor/ScriptDocument.h"
#include "platform/wxButtonEx.h"
#include "platform/wxDataViewCtrlEx.h"
#include "window/dialogs/TextEntryDialog.h"
#include "window/lists/EventModel.h"
#include "window/lists/StrategyModel.h"

namespace {

// This program's folder: the panel looks for the editor, the template and the
// read-only scripts here.
const std::string PROGRAM_FOLDER = SCRIPT_TEST_FOLDER;
// Template that New enciphers into each new script; SetUp writes it before every test, and the
// cases below may overwrite or remove it.
const std::string TEMPLATE = PROGRAM_FOLDER + "/template/strategy.lua";
// Folder of the read-only scripts; SetUp's System.lua there is listed as the strategy "System",
// ahead of the user's own rows.
const std::string SYSTEM_FOLDER = PROGRAM_FOLDER + "/strategy";

// Reads in binary so enciphered bytes compare exactly; a file that cannot be opened reads as an
// empty string.
std::string ReadAll(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream content;
    content << file.rdbuf();
    return content.str();
}

// Used to check that refused or cancelled commands wrote, kept or deleted nothing.
bool Exists(const std::string& path) {
    return wxFileName::Exists(path);
}

class ScriptCommandsTest : public PanelFixture {
protected:
    // The base SetUp runs first, then the template and the read-only script are written so that
    // Create() can list them. The pipe must be ready before any command, or editor launches would
    // go unrecorded.
    void SetUp() override {
        PanelFixture::SetUp();
        TempFolder::Write(TEMPLATE, "function Initialize(s) return true end\n");
        TempFolder::Write(SYSTEM_FOLDER + "/System.lua", "function Initialize(s) return true end");
        ASSERT_TRUE(pipe.Ready());
    }

    // The template and read-only folders sit in the program folder rather than the user data, so
    // they are removed here, or one test's files would be seen by the next.
    void TearDown() override {
        PanelFixture::TearDown();
        wxFileName::Rmdir(PROGRAM_FOLDER + "/template", wxPATH_RMDIR_RECURSIVE);
        wxFileName::Rmdir(SYSTEM_FOLDER, wxPATH_RMDIR_RECURSIVE);
    }

    // A script written here is listed only by a later Create() or Refresh.
    void UserScript(const std::string& fileName, const std::string& content) {
        TempFolder::Write(UserFolder() + "/" + fileName, content);
    }

    // Linear search over the model's rows; returns the first strategy with that name, or nullptr
    // when none matches.
    Strategy* Find(const std::string& name) const {
        for (Strategy* strategy : panel->GetStrategyModel()->rows)
            if (strategy->name == name)
                return strategy;
        return nullptr;
    }

    // Names in the model's row order, which is the order the sort tests compare.
    std::vector<std::string> RowNames() const {
        std::vector<std::string> names;
        for (Strategy* strategy : panel->GetStrategyModel()->rows)
            names.push_back(strategy->name.ToStdString());
        return names;
    }

    // The menu event is handled synchronously. Pending events are then processed so that work the
    // handler posts, such as opening a dialog or updating the list, is done before the caller
    // checks anything.
    void Command(int id) {
        wxCommandEvent event(wxEVT_MENU, id);
        panel->GetEventHandler()->ProcessEvent(event);
        ProcessPendingEvents();
    }

    // Clearing the selection first makes the command act on exactly this strategy; a strategy not
    // in the rows leaves nothing selected.
    void Command(int id, Strategy* strategy) {
        wxDataViewCtrlEx* list = panel->GetStrategyList();
        list->UnselectAll();
        const auto& rows = panel->GetStrategyModel()->rows;
        for (unsigned int row = 0; row < rows.size(); ++row)
            if (rows[row] == strategy)
                list->Select(panel->GetStrategyModel()->GetItem(row));
        Command(id);
    }

    // Sends the command for the strategy; true when it asked anything in a modal dialog
    // (which is answered with Cancel).
    bool CommandAsks(int id, Strategy* strategy) {
        // While registered, any modal dialog is answered with Cancel instead of being shown, and
        // the attempt is recorded.
        struct AnyQuestion : wxModalDialogHook {
            int Enter(wxDialog*) override {
                asked = true;
                return wxID_CANCEL;
            }
            void Exit(wxDialog*) override {}
            bool asked = false;
        } hook;
        // Registered only around this one command, so dialogs from earlier steps are not counted.
        hook.Register();
        Command(id, strategy);
        hook.Unregister();
        return hook.asked;
    }

    // Types the name into the open name question and presses OK.
    void Answer(const std::string& name) {
        // The name question is still open after Command returns; the assertion ends only this
        // helper, not the calling test.
        TextEntryDialog* dialog = panel->GetNameDialog();
        ASSERT_NE(dialog, nullptr);
        // The text is converted from UTF-8 so non-ASCII names arrive unchanged.
        dialog->GetEntry()->SetValue(wxString::FromUTF8(name));
        // The press carries the OK button as its source, as a real click would, and goes to the
        // button's own handler.
        wxCommandEvent press(wxEVT_BUTTON, wxID_OK);
        press.SetEventObject(dialog->GetOkButton());
        dialog->GetOkButton()->GetEventHandler()->ProcessEvent(press);
        ProcessPendingEvents();
    }

    // Leaves the editor launch for this script as the next record in the pipe.
    void New(const std::string& name) {
        Command(ID_NEW_STRATEGY);
        Answer(name);
    }

    // Flattens every strategy's events into one list in the order panel->Events() yields them, so
    // back() is the latest event only within the last strategy.
    std::vector<std::string> EventMessages() const {
        std::vector<std::string> messages;
        for (const auto& [strategy, events] : panel->Events())
            for (const auto& event : events)
                messages.push_back(event->message.ToStdString());
        return messages;
    }

    // New and Duplicate always write to the user folder with the .elua extension, whatever the
    // source was.
    std::string Target(const std::string& name) const {
        return UserFolder() + "/" + name + ".elua";
    }

    // A failed read is reported together with its error text.
    std::string Deciphered(const std::string& path) const {
        std::string plain, error;
        EXPECT_TRUE(script_cipher::ReadEncipheredFile(path, host.scriptKey, plain, error))
            << error;
        return plain;
    }

    // Built from the user data path; each editor launch adds one record, and Next() takes the
    // oldest one not yet read.
    EditorArgumentsPipe pipe{userData.path};
};

// A template text and the size its enciphered script must have on disk.
struct TemplateCase {
    std::string text;
    std::size_t scriptBytes;
};

TEST_F(ScriptCommandsTest, NewEnciphersTheTemplateInWholeBlocksAndListsItLast) {
    // The padding always adds at least one space and ends on a 16-byte boundary: 0 bytes become
    // 16, 16 become 32, and 17 become 32.
    const std::vector<TemplateCase> cases = {
        {"", 16},                    // one block of spaces
        {"return 1 -- 16 b", 32},    // its block and a block of spaces
        {"return 1 -- 17 by", 32},   // the second block padded with 15 spaces
    };
    // An existing user script means the new row must come after an existing one, not just be the
    // only one.
    UserScript("Existing.lua", "x = 1");
    Create();
    for (std::size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases[i].scriptBytes);
        // The template is rewritten before each New, so New must read it at that moment, not when
        // the panel was made.
        TempFolder::Write(TEMPLATE, cases[i].text);
        const std::string name = "Made" + std::to_string(i);
        New(name);

        EXPECT_EQ(ReadAll(Target(name)).size(), cases[i].scriptBytes);
        // Expected plain text: for the 17-byte case, the text plus 32 − 17 = 15 spaces.
        const std::string padded =
            cases[i].text + std::string(cases[i].scriptBytes - cases[i].text.size(), ' ');
        EXPECT_EQ(Deciphered(Target(name)), padded);

        // With no stored sort, a new strategy is appended as the last row.
        Strategy* made = panel->GetStrategyModel()->rows.back();
        EXPECT_EQ(made->name, name);
        EXPECT_EQ(made->scriptPath, Target(name));
        EXPECT_EQ(made->status, STATUS_STOPPED);
        EXPECT_EQ(made->mode, MODE_SIGNAL);
        EXPECT_FALSE(made->readOnly);
        // The view's count matching the rows shows that the model announced the added row.
        EXPECT_EQ(panel->GetStrategyModel()->GetCount(), panel->GetStrategyModel()->rows.size());
        // The editor is launched on the new script, and the script path is its last argument.
        EXPECT_EQ(pipe.Next().back(), Target(name));
    }
}

TEST_F(ScriptCommandsTest, TheEditorGetsItsArgumentsOneByOneWhateverTheyHold) {
    // Quotes and spaces in the user folder, the name and the key.
    const std::string userDataDir = userData.path + "/my \"data\" dir";
    wxFileName::Mkdir(userDataDir, wxS_DIR_DEFAULT);
    host.userDataDir = userDataDir;
    host.scriptKey = "0123456789ab\"cd ef\" -x";
    Create();

    New("Alpha beta");
    const std::string script = userDataDir + "/strategy/Alpha beta.elua";
    ASSERT_TRUE(Exists(script));
    // The exact argument vector and its order, with the script path always last.
    const std::vector<std::string> expected = {
        PROGRAM_FOLDER + "/Quillpad.exe",
        "-n", "Strategy",
        "-d", PROGRAM_FOLDER + "\\strategy",
        "-c", userDataDir + "/strategy",
        "-s", PROGRAM_FOLDER + "/template/strategy.lua",
        "-k", host.scriptKey,
        script,
    };
    EXPECT_EQ(pipe.Next(), expected);

    // Edit hands over the same line for the selected script.
    Command(ID_EDIT, Find("System"));
    // Edit sends the same arguments, and only the script path changes.
    std::vector<std::string> edited = expected;
    edited.back() = SYSTEM_FOLDER + "/System.lua";
    EXPECT_EQ(pipe.Next(), edited);
}

TEST_F(ScriptCommandsTest, ListedNamesOfBothFoldersAreRefusedAndNothingIsWritten) {
    UserScript("Alpha.lua", "x = 1");
    Create();
    // A name already listed is refused whether it comes from the user folder or the read-only
    // folder.
    for (const char* listed : {"Alpha", "System"}) {
        SCOPED_TRACE(listed);
        Command(ID_NEW_STRATEGY);
        TextEntryDialog* dialog = panel->GetNameDialog();
        ASSERT_NE(dialog, nullptr);
        dialog->GetEntry()->SetValue(listed);
        wxCommandEvent press(wxEVT_BUTTON, wxID_OK);
        // The refusal appears as a modal message box during the OK press, and it is answered with
        // OK.
        wxTEST_DIALOG(dialog->GetOkButton()->GetEventHandler()->ProcessEvent(press),
                      wxExpectModal<wxMessageDialog>(wxID_OK));
        ProcessPendingEvents();
        EXPECT_EQ(panel->GetNameDialog(), dialog) << "the question stays open";
        EXPECT_FALSE(Exists(Target(listed)));
        // The question is closed, so the next round opens a fresh one.
        dialog->Close();
        ProcessPendingEvents();
    }
    // Both refusals leave the list unchanged, with the read-only script first.
    EXPECT_EQ(RowNames(), (std::vector<std::string>{"System", "Alpha"}));
}

// Each case breaks one precondition of New; "what" labels the failure trace.
struct RefusalCase {
    const char* what;
    std::function<void()> arrange;
};

TEST_F(ScriptCommandsTest, WhatCannotBeCreatedIsReportedWithNothingWrittenListedOrStarted) {
    UserScript("Listed.lua", "x = 1");
    Create();
    const std::string unlisted = Target("Unlisted");
    // The cases are an unlisted file already holding the name, a missing template, a key one byte
    // short of the accepted length, and a missing user folder.
    const std::vector<RefusalCase> cases = {
        {"an unlisted file of that name", [this] { UserScript("Unlisted.elua", "keep me"); }},
        {"no template", [] { std::remove(TEMPLATE.c_str()); }},
        {"a key of 15 bytes", [this] { host.scriptKey = "0123456789abcde"; }},
        {"no user strategy folder",
         [this] { wxFileName::Rmdir(UserFolder(), wxPATH_RMDIR_RECURSIVE); }},
    };
    for (const RefusalCase& refusal : cases) {
        SCOPED_TRACE(refusal.what);
        refusal.arrange();
        // Snapshots taken before the attempt, so each case is judged only by what it added.
        const std::size_t reported = EventMessages().size();
        const std::vector<std::string> rows = RowNames();
        New("Unlisted");

        EXPECT_EQ(RowNames(), rows);
        ASSERT_EQ(EventMessages().size(), reported + 1);
        // An rfind from position 0 returning 0 means the message starts with this prefix.
        EXPECT_EQ(EventMessages().back().rfind("cannot create strategy Unlisted: ", 0), 0u)
            << EventMessages().back();
        // The rejected key's text must not appear in the report.
        EXPECT_EQ(EventMessages().back().find("0123456789abcde"), std::string::npos);
        // The file exists only in the first case, and it must still hold what the case wrote.
        if (Exists(unlisted)) {
            EXPECT_EQ(ReadAll(unlisted), "keep me");
            std::remove(unlisted.c_str());
        }
        // Put back what the case took away.
        TempFolder::Write(TEMPLATE, "function Initialize(s) return true end\n");
        host.scriptKey = "0123456789abcdef0123";
        wxFileName::Mkdir(UserFolder(), wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
    }
    // No editor was started for any refusal: the next one is for this script.
    New("Started");
    EXPECT_EQ(pipe.Next().back(), Target("Started"));
}

// A sort of the strategies list that the stored settings name sorts the list when the
// panel is made, and scripts listed later (New, Duplicate, Refresh) take their places
// in it. The editor opened for a new script is left to the recorder.
TEST_F(ScriptCommandsTest, AStoredSortOrdersTheStrategiesAndTheirNewcomers) {
    // A stored column entry: column 0, sorted, descending, read when the panel is created.
    Ptree& byName = settings.add_child("strategy.columns.column", Ptree());
    byName.put("<xmlattr>.id", 0);
    byName.put("<xmlattr>.sort", true);
    byName.put("<xmlattr>.ascending", false);
    UserScript("Bravo.lua", "return 1");
    UserScript("Delta.lua", "return 1");
    Create();
    const wxDataViewColumn* sortColumn = panel->GetStrategyList()->GetSortingColumn();
    ASSERT_NE(sortColumn, nullptr);
    EXPECT_EQ(sortColumn->GetModelColumn(), 0u);
    // Under the sort, System stays on top and the user's scripts follow in descending name order.
    EXPECT_EQ(RowNames(), (std::vector<std::string>{"System", "Delta", "Bravo"}));

    New("Charlie");
    // A new script is placed by the sort rather than appended.
    EXPECT_EQ(RowNames(), (std::vector<std::string>{"System", "Delta", "Charlie", "Bravo"}));
    // A duplicate likewise takes its sorted place, whatever its source's position.
    Command(ID_DUPLICATE, Find("Bravo"));
    Answer("Echo");
    EXPECT_EQ(RowNames(),
              (std::vector<std::string>{"System", "Echo", "Delta", "Charlie", "Bravo"}));
    UserScript("Alpha.lua", "return 1");
    UserScript("Foxtrot.lua", "return 1");
    // Scripts found by Refresh are also placed by the sort, at both ends here.
    Command(ID_REFRESH);
    EXPECT_EQ(RowNames(), (std::vector<std::string>{"System", "Foxtrot", "Echo", "Delta",
                                                    "Charlie", "Bravo", "Alpha"}));
}

TEST_F(ScriptCommandsTest, DuplicateEnciphersPlainScriptsAndCopiesEncipheredOnes) {
    // 17 plain bytes, so the copy must become 32 enciphered bytes, as in the template cases.
    UserScript("Plain.lua", "return 1 -- 17 by");
    // Already enciphered with the host key, so its copy can be compared byte for byte.
    UserScript("Secret.elua", script_cipher::Encipher("return 2", host.scriptKey));
    Create();

    Command(ID_DUPLICATE, Find("Plain"));
    // The name question is shared with New; only its title tells the two apart.
    EXPECT_EQ(panel->GetNameDialog()->GetTitle(), "Duplicate Strategy");
    Answer("PlainCopy");
    EXPECT_EQ(ReadAll(Target("PlainCopy")).size(), 32u);
    EXPECT_EQ(Deciphered(Target("PlainCopy")), "return 1 -- 17 by" + std::string(15, ' '));
    EXPECT_EQ(pipe.Next().back(), Target("PlainCopy"));

    Command(ID_DUPLICATE, Find("Secret"));
    Answer("SecretCopy");
    // An enciphered source is copied unchanged rather than deciphered and enciphered again.
    EXPECT_EQ(ReadAll(Target("SecretCopy")), ReadAll(UserFolder() + "/Secret.elua"));
    EXPECT_EQ(pipe.Next().back(), Target("SecretCopy"));

    // A read-only script's copy lands in the user's folder and is the user's own.
    Command(ID_DUPLICATE, Find("System"));
    Answer("SystemCopy");
    Strategy* copy = Find("SystemCopy");
    ASSERT_NE(copy, nullptr);
    EXPECT_FALSE(copy->readOnly);
    EXPECT_EQ(copy->scriptPath, Target("SystemCopy"));
    EXPECT_EQ(pipe.Next().back(), Target("SystemCopy"));

    // An unlisted file of the chosen name is kept, and nothing is listed.
    UserScript("Taken.elua", "keep me");
    const std::size_t rows = RowNames().size();
    Command(ID_DUPLICATE, Find("Secret"));
    Answer("Taken");
    EXPECT_EQ(ReadAll(Target("Taken")), "keep me");
    EXPECT_EQ(RowNames().size(), rows);
    EXPECT_EQ(EventMessages().back().rfind("cannot duplicate as Taken: ", 0), 0u);
}

TEST_F(ScriptCommandsTest, CommandsCheckRightsAndRunningAgainThemselves) {
    UserScript("Alpha.lua", "function Initialize(s) return true end");
    Create();
    Strategy* alpha = Find("Alpha");

    // With only the start right, Edit, Duplicate and Delete do nothing and ask nothing.
    host.sessionInfo.rights = RIGHT_START_STRATEGY;
    for (const int id : {ID_EDIT, ID_DUPLICATE, ID_DELETE}) {
        EXPECT_FALSE(CommandAsks(id, alpha));
        EXPECT_EQ(panel->GetNameDialog(), nullptr);
    }
    // With the edit right but the strategy running, they still do nothing.
    host.sessionInfo.rights = RIGHT_START_STRATEGY | RIGHT_EDIT_STRATEGY;
    Command(ID_START, alpha);
    ASSERT_EQ(alpha->status, STATUS_RUNNING);
    for (const int id : {ID_EDIT, ID_DUPLICATE, ID_DELETE}) {
        EXPECT_FALSE(CommandAsks(id, alpha));
        EXPECT_EQ(panel->GetNameDialog(), nullptr);
    }
    // The running strategy's file survived the Delete attempt.
    EXPECT_TRUE(Exists(UserFolder() + "/Alpha.lua"));
    // Stopped first, so the Edit below is allowed.
    Command(ID_STOP, alpha);

    // No editor was started above: the next one is this edit's.
    Command(ID_EDIT, alpha);
    EXPECT_EQ(pipe.Next().back(), UserFolder() + "/Alpha.lua");
}

TEST_F(ScriptCommandsTest, DeleteRemovesRowAndFileOnYesOnly) {
    UserScript("Alpha.lua", "x = 1");
    UserScript("Beta.lua", "x = 2");
    Create();
    const std::string alphaPath = UserFolder() + "/Alpha.lua";

    // Cancel keeps both the file and the row.
    wxTEST_DIALOG(Command(ID_DELETE, Find("Alpha")), wxExpectModal<wxMessageDialog>(wxID_CANCEL));
    EXPECT_TRUE(Exists(alphaPath));
    EXPECT_NE(Find("Alpha"), nullptr);

    // OK, which the test takes as the yes answer, removes the file and the row.
    wxTEST_DIALOG(Command(ID_DELETE, Find("Alpha")), wxExpectModal<wxMessageDialog>(wxID_OK));
    EXPECT_FALSE(Exists(alphaPath));
    EXPECT_EQ(RowNames(), (std::vector<std::string>{"System", "Beta"}));
    // The view count dropping to 2 shows that the removal reached the view.
    EXPECT_EQ(panel->GetStrategyModel()->GetCount(), 2u);

    // A script of the program's folder is never deleted, and nobody is asked.
    EXPECT_FALSE(CommandAsks(ID_DELETE, Find("System")));
    EXPECT_TRUE(Exists(SYSTEM_FOLDER + "/System.lua"));
    EXPECT_NE(Find("System"), nullptr);
}

TEST_F(ScriptCommandsTest, RefreshListsAddedScriptsAndDropsRemovedOnesUnlessRunning) {
    UserScript("Kept.lua", "x = 1");
    UserScript("Removed.lua", "x = 2");
    // A script whose Initialize returns true, so Start succeeds and Running stays listed after its
    // file is gone.
    UserScript("Running.lua", "function Initialize(s) return true end");
    Create();
    Command(ID_START, Find("Running"));
    ASSERT_EQ(Find("Running")->status, STATUS_RUNNING);

    // Of the three new files, only Added.elua is expected to be listed.
    UserScript("Added.elua", "x");
    UserScript("Header.lua", "x");
    UserScript("Upper.LUA", "x");
    // Removed.lua leaves the list, but Running.lua stays because its strategy is running.
    std::remove((UserFolder() + "/Removed.lua").c_str());
    std::remove((UserFolder() + "/Running.lua").c_str());
    // Kept after Refresh must be the same object, not a new strategy of the same name.
    Strategy* kept = Find("Kept");
    Command(ID_REFRESH);

    EXPECT_EQ(Find("Kept"), kept) << "a listed script keeps its strategy";
    EXPECT_EQ(Find("Removed"), nullptr);
    EXPECT_NE(Find("Running"), nullptr);
    ASSERT_NE(Find("Added"), nullptr);
    EXPECT_FALSE(Find("Added")->readOnly);
    EXPECT_EQ(Find("Header"), nullptr);
    EXPECT_EQ(Find("Upper"), nullptr);
    EXPECT_EQ(panel->GetStrategyModel()->GetCount(), panel->GetStrategyModel()->rows.size());
    // Stopped before teardown.
    Command(ID_STOP, Find("Running"));
}

TEST_F(ScriptCommandsTest, AScriptSavedByTheEditorRunsChangedOnTheNextStart) {
    Create();
    New("Edited");
    ASSERT_EQ(pipe.Next().back(), Target("Edited"));

    // The editor opens the script with the key it was given, as its window shows it.
    std::string text, error;
    // The script is loaded the way the editor would load it, with the key it receives; the result
    // is the template New enciphered.
    ASSERT_TRUE(script_document::Load(Target("Edited"), host.scriptKey, text, error)) << error;
    EXPECT_EQ(text, ReadAll(TEMPLATE));
    // The new text logs an event when Start calls Initialize, which proves the saved script is the
    // one that runs.
    text = "function Initialize(s) s:logEvent(0, 'the edited script') return true end\n";
    ASSERT_TRUE(script_document::Save(Target("Edited"), host.scriptKey, text, error)) << error;

    Command(ID_START, Find("Edited"));
    EXPECT_EQ(Find("Edited")->status, STATUS_RUNNING);
    const std::vector<std::string> messages = EventMessages();
    // The edited script's message appears among the events.
    EXPECT_NE(std::find(messages.begin(), messages.end(), "the edited script"), messages.end());
    Command(ID_STOP, Find("Edited"));
}

TEST_F(ScriptCommandsTest, CtrlEOpensTheEditorForTheStrategyClickedInTheList) {
    UserScript("Mine.lua", "x = 1");
    Create();
    // An on-screen position is set so that real mouse clicks can reach the list.
    frame->SetPosition(wxPoint(20, 20));
    RealInput::FocusWindow(panel);
    RealInput input;
    wxDataViewCtrlEx* list = panel->GetStrategyList();
    const auto& rows = panel->GetStrategyModel()->rows;
    // The row index of Mine, needed to compute where to click.
    const unsigned int row = static_cast<unsigned int>(
        std::find(rows.begin(), rows.end(), Find("Mine")) - rows.begin());
    // Clicks are sent only once the list is visible on screen.
    ASSERT_TRUE(RealInput::WaitFor([list] { return list->IsShownOnScreen(); }));

    input.Click(RealInput::RowPoint(list, row));
    // The click must select exactly one row before the key is sent.
    ASSERT_TRUE(RealInput::WaitFor([list] { return list->GetSelectedItemsCount() == 1; }));
    input.Key('E', wxMOD_CONTROL);
    // The launch arrives asynchronously after a real key press, so the test waits for the pipe
    // record.
    ASSERT_TRUE(pipe.WaitForRecord()) << "no editor was started";
    EXPECT_EQ(pipe.Next().back(), UserFolder() + "/Mine.lua");
}

}  // namespace
