// What the terminal keeps in the user's folder: the panels' layout and settings between
// runs, the user-data folder itself with the sample scripts, and the checks of the
// option values that name files or numbers.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "TempDir.h"
#include "host/terminal/PanelStore.h"
#include "host/terminal/TerminalOptions.h"
#include "host/terminal/UserDataFolder.h"
#include "host/terminal/XmlNesting.h"

namespace {

namespace fs = std::filesystem;

std::string ReadAll(const std::string& path) { return TempDir::Read(path); }
void WriteAll(const std::string& path, const std::string& content) {
    TempDir::Write(path, content);
}

std::vector<std::string> Names(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

class TerminalFilesTest : public ::testing::Test {
protected:
    TempDir temp;
    const std::string folder = temp.path;
};

TEST_F(TerminalFilesTest, AMissingStoreGivesNoPanelsAndNoMessage) {
    PanelStore store(folder + "/layout.xml");
    std::string message = "before";
    store.Load(message);
    EXPECT_EQ(message, "");
    EXPECT_EQ(store.Find("Strategy"), nullptr);
    EXPECT_TRUE(Names(folder).empty()) << "reading makes no file";
}

TEST_F(TerminalFilesTest, WhatIsKeptComesBackExactly) {
    StoredPanel panel;
    panel.settings.put("setting.general.<xmlattr>.title", "  Desk <A> & \"B\"  ");
    panel.settings.put("setting.general.<xmlattr>.list_on_right", true);
    panel.settings.put("sash", 333);
    panel.settings.add_child("events.columns.column", Ptree()).put("<xmlattr>.id", 2);
    panel.layout.put("application.layout.default.strategies.<xmlattr>.size-x", 640);
    {
        PanelStore store(folder + "/layout.xml");
        store.Keep("Strategy", panel);
        std::string error;
        ASSERT_TRUE(store.Save(error)) << error;
    }
    EXPECT_EQ(Names(folder), std::vector<std::string>{"layout.xml"}) << "no file left behind";

    PanelStore again(folder + "/layout.xml");
    std::string message;
    again.Load(message);
    EXPECT_EQ(message, "");
    const StoredPanel* back = again.Find("Strategy");
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->settings, panel.settings);
    EXPECT_EQ(back->layout, panel.layout);
    EXPECT_EQ(again.Find("Order Entry"), nullptr);
}

// An unreadable store is moved aside under a name of its own, whatever was set aside
// before, and the next save writes a new store without touching either.
TEST_F(TerminalFilesTest, AnUnreadableStoreIsKeptAsideNeverOverwritten) {
    const std::string path = folder + "/layout.xml";
    const std::vector<std::string> broken = {
        "<panels><panel widget=\"Strategy\"><settings>",  // cut short
        "",                                               // empty
        "<other>not ours</other>",                        // another file's XML
    };
    std::vector<std::string> expectedNames;
    for (std::size_t i = 0; i < broken.size(); ++i) {
        SCOPED_TRACE(i);
        WriteAll(path, broken[i]);
        PanelStore store(path);
        std::string message;
        store.Load(message);
        const std::string aside =
            "layout.xml.unreadable" + (i == 0 ? std::string() : "-" + std::to_string(i + 1));
        EXPECT_NE(message.find(path), std::string::npos) << message;
        EXPECT_NE(message.find(aside), std::string::npos) << message;
        EXPECT_EQ(store.Find("Strategy"), nullptr);
        EXPECT_EQ(ReadAll(folder + "/" + aside), broken[i]);

        StoredPanel panel;
        panel.settings.put("sash", 200);
        store.Keep("Strategy", panel);
        std::string error;
        ASSERT_TRUE(store.Save(error)) << error;
        expectedNames.push_back(aside);
    }
    for (std::size_t i = 0; i < broken.size(); ++i)
        EXPECT_EQ(ReadAll(folder + "/" + expectedNames[i]), broken[i]);
    expectedNames.push_back("layout.xml");
    std::sort(expectedNames.begin(), expectedNames.end());
    EXPECT_EQ(Names(folder), expectedNames);
}

std::string Nested(int levels) {
    std::string text;
    for (int i = 0; i < levels; ++i)
        text += "<a>";
    for (int i = 0; i < levels; ++i)
        text += "</a>";
    return text;
}

// What is in the store's place but is no file the terminal wrote: each is moved aside
// unread (or read no further than needed to tell), with the reason, and no panel comes
// from it.
TEST_F(TerminalFilesTest, WhatIsNoStoreOfOursIsMovedAsideWithTheReason) {
    const std::string path = folder + "/layout.xml";
    const std::string valid =
        "<panels><panel widget=\"Strategy\"><settings><sash>5</sash></settings></panel>";
    struct Case {
        const char* name;
        std::function<void()> make;
        const char* reason;
        std::function<bool(const std::string& aside)> keptAside;
    };
    const auto holds = [](const std::string& text) {
        return [text](const std::string& aside) { return ReadAll(aside) == text; };
    };
    const std::string deep = "<panels>" + Nested(25000) + "</panels>";
    const std::string huge = valid + std::string(2 << 20, ' ') + "</panels>";
    const Case cases[] = {
        {"deep", [&] { WriteAll(path, deep); }, "nest deeper than 64", holds(deep)},
        {"huge", [&] { WriteAll(path, huge); }, "larger than 1048576 bytes", holds(huge)},
        {"link to a device", [&] { fs::create_symlink("/dev/zero", path); }, "a device",
         [](const std::string& aside) {
             return fs::is_symlink(aside) && fs::read_symlink(aside) == "/dev/zero";
         }},
        {"FIFO", [&] { ASSERT_EQ(mkfifo(path.c_str(), 0600), 0); }, "a FIFO",
         [](const std::string& aside) { return fs::is_fifo(fs::symlink_status(aside)); }},
        {"folder", [&] { fs::create_directory(path); }, "a folder",
         [](const std::string& aside) { return fs::is_directory(aside); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.make();
        PanelStore store(path);
        std::string message;
        store.Load(message);
        EXPECT_NE(message.find(path), std::string::npos) << message;
        EXPECT_NE(message.find(c.reason), std::string::npos) << message;
        EXPECT_NE(message.find("kept as " + path + ".unreadable"), std::string::npos) << message;
        EXPECT_EQ(store.Find("Strategy"), nullptr);
        EXPECT_FALSE(fs::exists(fs::symlink_status(path)));
        EXPECT_TRUE(c.keptAside(path + ".unreadable"));
        fs::remove_all(path + ".unreadable");
    }

    // As deep as the limit and as large as the bound are still read.
    std::string nested = valid;
    for (int depth = 2; depth <= 64; ++depth)
        nested += "<x>";
    for (int depth = 2; depth <= 64; ++depth)
        nested += "</x>";
    nested += "</panels>";
    nested += std::string((1 << 20) - nested.size(), ' ');
    WriteAll(path, nested);
    PanelStore store(path);
    std::string message;
    store.Load(message);
    EXPECT_EQ(message, "");
    ASSERT_NE(store.Find("Strategy"), nullptr);
    EXPECT_EQ(store.Find("Strategy")->settings.get<int>("sash"), 5);
}

TEST(XmlNesting, CountsElementsOnlyWhereTheyOpen) {
    const struct {
        const char* text;
        std::size_t depth;
    } cases[] = {
        {"", 0},
        {"plain text", 0},
        {"<a/>", 1},
        {"<a><b/></a>", 2},
        {"<a><b></b><c><d x='1'/></c></a>", 3},
        {"<?xml version=\"1.0\"?><a><!-- <b><c><d> --></a>", 1},
        {"<a><![CDATA[<b><c>]]></a>", 1},
        {"<!DOCTYPE a [<!ELEMENT a ANY>]><a></a>", 1},
        {"<a t=\"<b><c>\" u='/>'><d></d></a>", 2},
        {"<a><b><c>", 3},  // cut short: counted as far as it goes
    };
    for (const auto& c : cases)
        EXPECT_EQ(XmlNestingDepth(c.text, 100), c.depth) << c.text;
    EXPECT_EQ(XmlNestingDepth(Nested(25000), 64), 65u) << "stops once past the limit";
}

// A run killed while saving leaves its unfinished file beside the store: the next start
// removes such files, and only those.
TEST_F(TerminalFilesTest, UnfinishedSavesOfEarlierRunsAreRemoved) {
    const std::string path = folder + "/layout.xml";
    WriteAll(path, "<panels/>");
    WriteAll(path + ".aB3xY9", "<panels><pan");
    WriteAll(path + ".Qq0000", "");
    const std::vector<std::string> others = {
        "layout.xml.unreadable", "layout.xml.abc", "layout.xml.abcdefg", "layout.xml.ab-cde",
        "other.xml.aB3xY9", "layout.xmlXaB3xY9"};
    for (const std::string& name : others)
        WriteAll(folder + "/" + name, name);
    fs::create_directory(path + ".Dir123");
    fs::create_symlink(path, path + ".Lnk123");
    // A save running now holds its new file locked.
    WriteAll(path + ".Run123", "being written");
    const int running = open((path + ".Run123").c_str(), O_RDONLY);
    ASSERT_EQ(flock(running, LOCK_EX), 0);

    PanelStore store(path);
    std::string message;
    store.RemoveLeftBehind(message);
    EXPECT_NE(message.find("layout.xml.Qq0000 layout.xml.aB3xY9"), std::string::npos)
        << message;
    EXPECT_EQ(message.find("Run123"), std::string::npos) << message;
    std::vector<std::string> expected = others;
    expected.insert(expected.end(), {"layout.xml", "layout.xml.Dir123", "layout.xml.Lnk123",
                                     "layout.xml.Run123"});
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(Names(folder), expected);
    EXPECT_EQ(ReadAll(path), "<panels/>");

    // Once that run has ended, its file is one left behind too.
    close(running);
    store.RemoveLeftBehind(message);
    EXPECT_NE(message.find("layout.xml.Run123"), std::string::npos) << message;
    EXPECT_FALSE(fs::exists(path + ".Run123"));
    store.RemoveLeftBehind(message);
    EXPECT_EQ(message, "") << "nothing more to remove";
}

// A store that cannot even be moved aside (here a folder in its place) is never written.
TEST_F(TerminalFilesTest, AStoreThatCannotBeMovedAsideIsNotWritten) {
    const std::string path = folder + "/layout.xml";
    fs::create_directory(path);
    fs::create_directory(path + ".unreadable");
    WriteAll(path + ".unreadable/keep", "x");
    for (int i = 2; i <= 1000; ++i)
        fs::create_directory(path + ".unreadable-" + std::to_string(i));
    PanelStore store(path);
    std::string message;
    store.Load(message);
    EXPECT_NE(message.find("not written"), std::string::npos) << message;
    store.Keep("Strategy", StoredPanel());
    std::string error;
    EXPECT_FALSE(store.Save(error));
    EXPECT_TRUE(fs::is_directory(path));
}

TEST_F(TerminalFilesTest, TheDefaultUserDataFolderIsTheDesktopsPerUserDataFolder) {
    const char* savedData = std::getenv("XDG_DATA_HOME");
    const char* savedHome = std::getenv("HOME");
    const std::string keepData = savedData ? savedData : "";
    const std::string keepHome = savedHome ? savedHome : "";
    std::string error;

    setenv("XDG_DATA_HOME", "/data/u", 1);
    setenv("HOME", "/home/u", 1);
    EXPECT_EQ(DefaultUserDataFolder(error), "/data/u/strategy-host");
    setenv("XDG_DATA_HOME", "relative/data", 1);  // not usable: the home's default
    EXPECT_EQ(DefaultUserDataFolder(error), "/home/u/.local/share/strategy-host");
    unsetenv("XDG_DATA_HOME");
    EXPECT_EQ(DefaultUserDataFolder(error), "/home/u/.local/share/strategy-host");
    unsetenv("HOME");
    EXPECT_EQ(DefaultUserDataFolder(error), "");
    EXPECT_NE(error.find("--user-data"), std::string::npos) << error;

    savedData ? setenv("XDG_DATA_HOME", keepData.c_str(), 1) : unsetenv("XDG_DATA_HOME");
    savedHome ? setenv("HOME", keepHome.c_str(), 1) : unsetenv("HOME");
}

// Samples are copied once each: a sample the user changed or deleted stays so, a file of
// the same name is never replaced, and a sample new to the folder arrives.
TEST_F(TerminalFilesTest, SamplesAreCopiedOnceAndNeverOverTheUsersFiles) {
    const std::string samples = folder + "/samples";
    const std::string user = folder + "/a/b/userdata";
    fs::create_directory(samples);
    WriteAll(samples + "/One.lua", "-- one");
    WriteAll(samples + "/Two.lua", "-- two");
    WriteAll(samples + "/notes.txt", "not a script");
    std::string error;
    ASSERT_TRUE(PrepareUserData(user, samples, error)) << error;
    EXPECT_EQ(Names(user + "/strategy"), (std::vector<std::string>{"One.lua", "Two.lua"}));
    EXPECT_EQ(ReadAll(user + "/strategy/One.lua"), "-- one");
    struct stat status {};
    ASSERT_EQ(stat(user.c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 0777, 0700u) << "the user's folder is the user's alone";

    WriteAll(user + "/strategy/One.lua", "-- changed by the user");
    fs::remove(user + "/strategy/Two.lua");
    WriteAll(samples + "/Three.lua", "-- three");
    WriteAll(user + "/strategy/Three.lua", "-- the user's own Three");
    WriteAll(samples + "/Four.lua", "-- four");
    ASSERT_TRUE(PrepareUserData(user, samples, error)) << error;
    EXPECT_EQ(Names(user + "/strategy"),
              (std::vector<std::string>{"Four.lua", "One.lua", "Three.lua"}));
    EXPECT_EQ(ReadAll(user + "/strategy/One.lua"), "-- changed by the user");
    EXPECT_EQ(ReadAll(user + "/strategy/Three.lua"), "-- the user's own Three");
    EXPECT_EQ(ReadAll(user + "/strategy/Four.lua"), "-- four");

    WriteAll(folder + "/plain", "a file");
    EXPECT_FALSE(PrepareUserData(folder + "/plain/userdata", samples, error));
    EXPECT_NE(error.find(folder + "/plain"), std::string::npos) << error;
}

TEST_F(TerminalFilesTest, OptionValuesOutOfRangeAreRefused) {
    std::string error;
    EXPECT_TRUE(CheckNumber("speed", 20, 1, 100000, error));
    EXPECT_TRUE(CheckNumber("speed", 100000, 1, 100000, error));
    EXPECT_FALSE(CheckNumber("speed", 300000000, 1, 100000, error));
    EXPECT_EQ(error, "--speed 300000000 is out of range: give 1 to 100000");
    EXPECT_FALSE(CheckNumber("speed", 0, 1, 100000, error));

    WriteAll(folder + "/file", "x");
    EXPECT_TRUE(CheckOutputFile("picture", folder + "/new.png", error));
    EXPECT_TRUE(CheckOutputFile("picture", folder + "/file", error));
    EXPECT_TRUE(CheckOutputFile("picture", "relative.png", error));
    EXPECT_FALSE(CheckOutputFile("picture", folder, error));
    EXPECT_NE(error.find("is a folder"), std::string::npos) << error;
    EXPECT_FALSE(CheckOutputFile("picture", folder + "/missing/x.png", error));
    EXPECT_NE(error.find(folder + "/missing"), std::string::npos) << error;
    EXPECT_FALSE(CheckOutputFile("state", folder + "/file/x.txt", error));
    EXPECT_NE(error.find("--state"), std::string::npos) << error;
}

}  // namespace
