// The scan of the two strategy folders: the one beside the executable (here, beside this
// test program) and the one under the host's user-data folder.
#include <sys/stat.h>
#include <unistd.h>

#include <set>
#include <tuple>

#include "PanelFixture.h"
#include "engine/Strategy.h"
#include "shell/TextConversion.h"
#include "window/lists/StrategyModel.h"

namespace {

struct Listed {
    std::string name;
    std::string path;
    bool readOnly;
    bool operator<(const Listed& other) const {
        return std::tie(name, path, readOnly) < std::tie(other.name, other.path, other.readOnly);
    }
    bool operator==(const Listed& other) const {
        return !(*this < other) && !(other < *this);
    }
};

void PrintTo(const Listed& listed, std::ostream* out) {
    *out << listed.name << " " << listed.path << (listed.readOnly ? " read-only" : "");
}

class FolderScanTest : public PanelFixture {
protected:
    void SetUp() override {
        wxFileName::Rmdir(exeFolder, wxPATH_RMDIR_RECURSIVE);
        PanelFixture::SetUp();
    }
    void TearDown() override {
        PanelFixture::TearDown();
        wxFileName::Rmdir(exeFolder, wxPATH_RMDIR_RECURSIVE);
    }

    std::multiset<Listed> ListedStrategies() const {
        std::multiset<Listed> listed;
        for (const Strategy* strategy : panel->GetStrategyModel()->rows)
            listed.insert({strategy->name.ToStdString(), strategy->scriptPath.ToStdString(),
                           strategy->readOnly});
        return listed;
    }

    // The folder beside this test program, as the build placed it.
    const std::string exeFolder = std::string(SCAN_TEST_FOLDER) + "/strategy";
};

TEST_F(FolderScanTest, ListsScriptsOfBothFoldersExecutableSideReadOnly) {
    for (const char* name : {"Trend.lua", "Trend.elua", "HeaderCommon.lua", "Header.elua",
                             "MyHeader.lua", "header.lua", "Trend.LUA", "Trend.Lua",
                             "Trend.lua.bak", ".Hidden.lua", "notes.txt", "sub/Inner.lua",
                             "Alpha.lua"})
        TempFolder::Write(exeFolder + "/" + name, "-- script");
    for (const char* name : {"Alpha.lua", "Beta.elua", "HeaderMine.lua", "deep/Deep.lua"})
        TempFolder::Write(UserFolder() + "/" + name, "-- script");

    Create();

    const std::string user = UserFolder();
    const std::multiset<Listed> expected = {
        {"Trend", exeFolder + "/Trend.lua", true},
        {"Trend", exeFolder + "/Trend.elua", true},
        {"MyHeader", exeFolder + "/MyHeader.lua", true},
        {"header", exeFolder + "/header.lua", true},
        {"Alpha", exeFolder + "/Alpha.lua", true},
        {"Alpha", user + "/Alpha.lua", false},
        {"Beta", user + "/Beta.elua", false},
    };
    EXPECT_EQ(ListedStrategies(), expected);

    // The executable side comes first, and every row is told to the list.
    const auto& rows = panel->GetStrategyModel()->rows;
    ASSERT_EQ(rows.size(), 7u);
    for (size_t i = 0; i < rows.size(); ++i)
        EXPECT_EQ(rows[i]->readOnly, i < 5) << i;
    EXPECT_EQ(panel->GetStrategyModel()->GetCount(), 7u);
}

TEST_F(FolderScanTest, OnlyRegularFilesAreListed) {
    const std::string user = UserFolder();
    TempFolder::Write(user + "/Plain.lua", "-- script");
    ASSERT_EQ(mkfifo((user + "/Piped.lua").c_str(), 0600), 0);
    ASSERT_EQ(mkfifo((user + "/Piped.elua").c_str(), 0600), 0);
    ASSERT_EQ(symlink("/dev/zero", (user + "/Endless.lua").c_str()), 0);
    ASSERT_EQ(symlink((user + "/Plain.lua").c_str(), (user + "/Linked.lua").c_str()), 0);

    Create();

    const std::multiset<Listed> expected = {{"Plain", user + "/Plain.lua", false},
                                            {"Linked", user + "/Linked.lua", false}};
    EXPECT_EQ(ListedStrategies(), expected);
}

// A name that is not valid UTF-8 (here Latin-1 bytes) is listed all the same, and the
// listed path opens the very file: its script runs.
TEST_F(FolderScanTest, NamesThatAreNotUtf8AreListedAndOpen) {
    const std::string latin1Name = "Caf\xE9";
    // The plain one first: it makes the folder, which a path that is not text cannot.
    TempFolder::Write(UserFolder() + "/Plain.lua", "function Initialize(s) return true end\n");
    TempFolder::Write(UserFolder() + "/" + latin1Name + ".lua",
                      "function Initialize(s) return true end\n");
    Create();

    const auto& rows = panel->GetStrategyModel()->rows;
    ASSERT_EQ(rows.size(), 2u);
    Strategy* odd = rows[0]->name == "Plain" ? rows[1] : rows[0];
    EXPECT_TRUE(odd->name.StartsWith("Caf"));
    EXPECT_EQ(odd->name.length(), 4u) << "one shown character for the byte it cannot show";
    EXPECT_EQ(PathBytes(odd->scriptPath), UserFolder() + "/" + latin1Name + ".lua");
    EXPECT_TRUE(odd->Load());
    EXPECT_TRUE(odd->Initialize());
}

// require takes modules from the very folder that the panel lists scripts from, whatever
// the user-data folder's name ends with: never from the folder that its name without the
// trailing separators would give, where anyone who can write beside it could plant one.
TEST_F(FolderScanTest, ModulesComeFromTheListedUserFolderWhateverItsNameEndsWith) {
    for (const std::string ending : {"\\", "\\\\", "/", "//"}) {
        SCOPED_TRACE(ending);
        TempFolder base;
        host.userDataDir = base.path + "/data" + ending;
        const std::string listed = host.userDataDir + "/strategy";
        // Written first: with a trailing '/' the two are one folder, and the listed
        // module takes its place.
        TempFolder::Write(base.path + "/data/strategy/helper.lua", "return 'decoy'");
        // The module tells the file it was loaded from.
        TempFolder::Write(listed + "/helper.lua", "return 'listed ' .. select(2, ...)");
        TempFolder::Write(listed + "/Uses.lua", "helper = require('helper')\n");
        Create();

        const std::multiset<Listed> expected = {
            {"Uses", listed + "/Uses.lua", false},
            {"helper", listed + "/helper.lua", false},
        };
        EXPECT_EQ(ListedStrategies(), expected);
        Strategy* uses = Find("Uses");
        ASSERT_NE(uses, nullptr);
        ASSERT_TRUE(uses->Load());
        EXPECT_EQ(Global(uses, "helper"), "listed " + listed + "/helper.lua");
        Close();
    }
}

TEST_F(FolderScanTest, MissingUserFolderIsCreatedAndListsNothing) {
    TempFolder::Write(exeFolder + "/Trend.lua");
    ASSERT_FALSE(wxDirExists(UserFolder()));

    Create();

    EXPECT_TRUE(wxDirExists(UserFolder()));
    const std::multiset<Listed> expected = {{"Trend", exeFolder + "/Trend.lua", true}};
    EXPECT_EQ(ListedStrategies(), expected);
}

TEST_F(FolderScanTest, MissingExecutableFolderListsTheUserSideOnly) {
    TempFolder::Write(UserFolder() + "/Beta.lua");
    Create();
    const std::multiset<Listed> expected = {{"Beta", UserFolder() + "/Beta.lua", false}};
    EXPECT_EQ(ListedStrategies(), expected);
}

TEST_F(FolderScanTest, NoUserDataFolderMakesNoFolderAtTheRoot) {
    const bool rootFolderExisted = wxDirExists("/strategy");
    host.userDataDir.clear();
    Create();
    EXPECT_TRUE(panel->GetStrategyModel()->rows.empty());
    if (!rootFolderExisted) {
        EXPECT_FALSE(wxDirExists("/strategy"));
    }
}

}  // namespace
