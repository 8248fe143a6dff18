// Loading scripts, plain and enciphered, into a strategy's Lua state.
#include <gtest/gtest.h>
#include <lua.hpp>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <wx/filename.h>
#include <wx/stdpaths.h>

#include <csignal>
#include <cstdio>
#include <iterator>
#include <string>
#include <vector>

#include "LogJournal.h"
#include "SocketFile.h"
#include "TempFolder.h"
#include "TestOwner.h"
#include "engine/ScriptCipher.h"
#include "engine/Strategy.h"

namespace {

// Fixture for loading scripts into one Strategy. The temp folder, journal and owner are declared
// before the strategy, so they are built before it and destroyed after it. The strategy is given
// the owner's address when it is built and must not outlive it. Each test reuses the one strategy,
// so a test can load several scripts in a row.
class StrategyLoadTest : public ::testing::Test {
protected:
    // Pointing the owner's journal at journal.lines gathers event records and log lines in one
    // list, in the order they were made, so tests can check that order as well as the text.
    StrategyLoadTest() : strategy(&owner) { owner.journal = &journal.lines; }

    // Load reads whatever scriptPath holds, so the path must be set first; the result is Load's
    // own success flag.
    bool LoadFile(const std::string& path) {
        strategy.scriptPath = path;
        return strategy.Load();
    }

    // Writes the plain source as name + ".src" and enciphers it with the host's current script
    // key. For "Secret.elua" the plain file is <folder>/Secret.elua.src and the returned path is
    // <folder>/Secret.elua. A failed encipher is recorded as a test failure with its error text,
    // and the path is returned all the same.
    std::string Enciphered(const std::string& name, const std::string& source) {
        const std::string plainPath = folder.Write(name + ".src", source);
        const std::string path = folder.path + "/" + name;
        std::string error;
        EXPECT_TRUE(script_cipher::WriteEncipheredFile(plainPath, path, owner.host.scriptKey, error))
            << error;
        return path;
    }

    std::string Global(const char* name) {
        lua_getglobal(strategy.luaState, name);
        std::string value = lua_isstring(strategy.luaState, -1) ? lua_tostring(strategy.luaState, -1)
                                                                : "<none>";
        lua_pop(strategy.luaState, 1);
        return value;
    }

    TempFolder folder;
    LogJournal journal;
    TestOwner owner;
    Strategy strategy;
};

TEST_F(StrategyLoadTest, PlainAndEncipheredScriptsRun) {
    ASSERT_TRUE(LoadFile(folder.Write("Plain.lua", "answer = 'plain'\nreturn 1, 2, 3")));
    ASSERT_NE(strategy.luaState, nullptr);
    EXPECT_EQ(Global("answer"), "plain");
    // The chunk returns three values; a stack top of zero shows Load leaves none of them behind.
    EXPECT_EQ(lua_gettop(strategy.luaState), 0);

    // The same strategy now loads a second script, enciphered with the owner's key, and the global
    // holds the second script's value.
    ASSERT_TRUE(LoadFile(Enciphered("Secret.elua", "answer = 'enciphered'")));
    EXPECT_EQ(Global("answer"), "enciphered");
    EXPECT_TRUE(owner.events.empty());
    EXPECT_TRUE(journal.lines.empty());
}

TEST_F(StrategyLoadTest, EmptyEncipheredFileIsAnEmptyScript) {
    // The file is written as plain empty text, not through Enciphered: zero bytes under an
    // enciphered-script name still load as an empty script and leave a state open.
    const std::string path = folder.Write("Empty.elua", "");
    EXPECT_TRUE(LoadFile(path));
    EXPECT_NE(strategy.luaState, nullptr);
}

TEST_F(StrategyLoadTest, StandardLibrariesAndNoOthers) {
    // The script builds "name=type " for each candidate library in a fixed order. Reading that one
    // global afterwards shows which tables the state opened and that bit32 is absent.
    ASSERT_TRUE(LoadFile(folder.Write("Libs.lua",
        "libs = ''\n"
        "for _, name in ipairs{'coroutine','table','io','os','string','math','utf8','debug',"
        "'package','bit32'} do libs = libs .. name .. '=' .. type(_G[name]) .. ' ' end")));
    EXPECT_EQ(Global("libs"),
              "coroutine=table table=table io=table os=table string=table math=table "
              "utf8=table debug=table package=table bit32=nil ");
}

TEST_F(StrategyLoadTest, FailuresReportAndCloseTheState) {
    // The cases fail in different ways: a syntax error, an error raised with a position, a number
    // raised at level 0 so that no position is added, a table raised as the error value, whose
    // message comes out empty, and a plain script under a capital extension.
    const struct {
        const char* name;
        const char* source;
        const char* message;  // Lua's message, or a part of it
    } cases[] = {
        {"Syntax.lua", "function (", "Syntax.lua:1:"},
        {"Raises.lua", "error('broken at start')", "Raises.lua:1: broken at start"},
        {"RaisesNumber.lua", "error(42, 0)", "42"},
        {"RaisesTable.lua", "error({code = 1})", ""},
        // Taken as enciphered: its plain text deciphers into garbage.
        {"Capital.LUA", "answer = 1 -- a plain script under a capital extension", ":1:"},
    };
    // The journal is cleared on each pass, so only the current case's lines are counted.
    for (const auto& c : cases) {
        journal.lines.clear();
        ASSERT_FALSE(LoadFile(folder.Write(c.name, c.source))) << c.name;
        // A failed load leaves no state open, whatever the failure.
        EXPECT_EQ(strategy.luaState, nullptr) << c.name;
        // A failure while compiling or running gives exactly two lines: the log line first and the
        // event second. This is the reverse of the order in the missing-file case checked further
        // down.
        ASSERT_EQ(journal.lines.size(), 2u) << c.name;
        const std::string logLine = journal.lines[0];
        const std::string event = journal.lines[1];
        // rfind from position 0 can only match at the start, so a result of 0 works as a
        // starts-with test.
        ASSERT_EQ(logLine.rfind("critical|[Strategy] failed to local lua script ", 0), 0u) << logLine;
        // Script failures are recorded as events of level -1.
        ASSERT_EQ(event.rfind("event|-1 ", 0), 0u) << event;
        // Everything after the fixed prefix is the message as Lua gave it.
        const std::string logged = logLine.substr(std::string("critical|[Strategy] failed to local lua script ").size());
        // Garbage bytes do not survive the trip through a wide string unchanged.
        if (std::string(c.name) != "Capital.LUA") {
            // The event prefix "event|-1 " is nine characters long, so substr(9) leaves just the
            // event's message to compare with the logged one.
            EXPECT_EQ(event.substr(9), logged) << c.name;
        }
        // An empty expected part is found in any text, so for the table case only the check below
        // constrains the message.
        EXPECT_NE(logged.find(c.message), std::string::npos) << c.name << ": " << logged;
        if (std::string(c.name) == "RaisesTable.lua") {
            EXPECT_EQ(logged, "");
        }
    }
}

TEST_F(StrategyLoadTest, MissingFileRecordsTheEventBeforeTheLogLine) {
    // A first load that succeeds leaves a state open, so the check below can see the failed load
    // close it.
    ASSERT_TRUE(LoadFile(folder.Write("Earlier.lua", "x = 1")));
    EXPECT_FALSE(LoadFile(folder.path + "/Gone.lua"));
    EXPECT_EQ(strategy.luaState, nullptr);
    // Here the event, of level 1, comes before the log line. The earlier successful load added
    // nothing to the journal.
    EXPECT_EQ(journal.lines,
              (std::vector<std::string>{
                  "event|1 failed to load lua script: file not exist",
                  "critical|[Strategy] failed to load lua script: file not exist"}));
}

TEST_F(StrategyLoadTest, UnreadableEncipheredScriptAndShortKeyFailAsLoadErrors) {
    // A directory under an enciphered-script name cannot be read as a script; the load fails with
    // one event saying it is not a regular file.
    wxFileName::Mkdir(folder.path + "/Folder.elua");
    EXPECT_FALSE(LoadFile(folder.path + "/Folder.elua"));
    ASSERT_EQ(owner.events.size(), 1u);
    EXPECT_NE(owner.events[0]->message.Find("not a regular file"), wxNOT_FOUND);

    // The script is enciphered with the valid key first. Only then is the key cut to nine bytes,
    // so the load fails on the key's length and not on the file.
    const std::string script = Enciphered("Keyed.elua", "x = 1");
    owner.host.scriptKey = "too short";
    EXPECT_FALSE(LoadFile(script));
    EXPECT_EQ(strategy.luaState, nullptr);
    ASSERT_EQ(owner.events.size(), 2u);
    // The message names the 16-byte minimum without quoting the key.
    EXPECT_EQ(owner.events[1]->message, "the script key is shorter than 16 bytes");
    // The key's text appears in no journal line.
    for (const auto& line : journal.lines)
        EXPECT_EQ(line.find("too short"), std::string::npos) << line;
}

// Stock Lua's message for a module that require found nowhere, listing the files tried.
std::string NotFound(const std::string& name, const std::vector<std::string>& files) {
    // For NotFound("m", {"/a/m.lua"}) the result is "module 'm' not found:", then a tab-indented
    // preload line, then one "no file '/a/m.lua'" line. Each line starts after a newline, and the
    // files appear in the order given.
    std::string message =
        "module '" + name + "' not found:\n\tno field package.preload['" + name + "']";
    for (const std::string& file : files)
        message += "\n\tno file '" + file + "'";
    return message;
}

TEST_F(StrategyLoadTest, ModulesAreFoundInTheTwoStrategyFoldersOnly) {
    // This is the folder holding the test executable. Its "strategy" subfolder is one of the two
    // folders that require searches.
    const std::string exeFolder =
        wxFileName(wxStandardPaths::Get().GetExecutablePath()).GetPath().ToStdString();
    // The process id in the module's name keeps runs that share the executable's folder from using
    // one another's file.
    const std::string exeModule = "exe_module_" + std::to_string(getpid());
    const std::string exeModulePath = exeFolder + "/strategy/" + exeModule + ".lua";
    // wxPATH_MKDIR_FULL creates any missing parent folders as well.
    wxFileName::Mkdir(exeFolder + "/strategy", 0755, wxPATH_MKDIR_FULL);
    // The module beside the executable returns the fixed text that the global a must hold.
    std::ofstream(exeModulePath) << "return 'beside the executable'";

    // The user's own strategy folder is inside the user-data folder, with or without a
    // trailing separator; the "strategy" folder beside the user-data folder is not one
    // of the two, so a module there stays unknown.
    folder.Write("data/strategy/inside.lua", "return 'inside'");
    folder.Write("strategy/beside.lua", "return 'beside'");
    // a must load, or the whole script fails. b and c go through pcall, so a missing module gives
    // its error message as a value, which c turns into text.
    const std::string script = folder.Write(
        "Uses.lua", "a = require('" + exeModule + "')\n"
                    "b = select(2, pcall(require, 'inside'))\n"
                    "c = tostring(select(2, pcall(require, 'beside')))\n"
                    "path = package.path");
    // The executable's folder is always tried first, so every expected message lists this file
    // before the user's.
    const std::string inExe = exeFolder + "/strategy/beside.lua";
    // The user's folder is named as the panel names it, trailing separators and all.
    const std::string data = folder.path + "/data";
    // The user's folder is joined to "/strategy/" as given: "data/" makes "data//strategy" and
    // "data//" makes "data///strategy". With an empty user folder only the executable's folder is
    // tried.
    const struct {
        std::string userData;
        std::string notFound;
    } cases[] = {
        {data + "/", NotFound("beside", {inExe, data + "//strategy/beside.lua"})},
        {data, NotFound("beside", {inExe, data + "/strategy/beside.lua"})},
        {data + "//", NotFound("beside", {inExe, data + "///strategy/beside.lua"})},
        {"", NotFound("beside", {inExe})},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.userData);
        // Each pass reloads the same script under a new user-data folder.
        owner.host.userDataDir = c.userData;
        ASSERT_TRUE(LoadFile(script));
        EXPECT_EQ(Global("a"), "beside the executable");
        // b holds "inside" exactly when a user-data folder is set.
        EXPECT_EQ(Global("b") == "inside", !c.userData.empty());
        EXPECT_EQ(Global("c"), c.notFound);
        EXPECT_EQ(Global("path"), "") << "no folder of any other name is searched";
    }
    // Only the module file is removed; the strategy folder beside the executable stays.
    std::remove(exeModulePath.c_str());
}

// A folder's name is taken as it is: a ';' or '?' in it, which in package.path would
// split the folder's template or stand for the module's name, changes nothing.
TEST_F(StrategyLoadTest, ModulesAreFoundInStrategyFoldersWhateverTheirNames) {
    // The names hold Lua's path separator, its name mark and pattern characters.
    for (const std::string name : {"a;b", "c?d", ";?;", "e%s[f]"}) {
        SCOPED_TRACE(name);
        const std::string userData = folder.path + "/" + name;
        folder.Write(name + "/strategy/helper.lua", "return 'helper of " + name + "'");
        // In 'tools.numbers' the dot becomes a folder separator, so tools/numbers.lua is found.
        // Its `...` yields the module's name, which require passes as the first argument.
        folder.Write(name + "/strategy/tools/numbers.lua", "return ...");
        const std::string script = folder.Write(
            name + "/strategy/Uses.lua",
            "helper = require('helper')\n"
            "numbers = require('tools.numbers')\n"
            "missing = tostring(select(2, pcall(require, 'missing')))");
        owner.host.userDataDir = userData;
        // If the load fails, the last event's message is shown, since it names the reason.
        ASSERT_TRUE(LoadFile(script)) << (owner.events.empty() ? std::string()
                                          : owner.events.back()->message.ToStdString());
        EXPECT_EQ(Global("helper"), "helper of " + name);
        EXPECT_EQ(Global("numbers"), "tools.numbers") << "the module's name, as stock Lua gives it";
        const std::string exeFolder =
            wxFileName(wxStandardPaths::Get().GetExecutablePath()).GetPath().ToStdString();
        // A missing module is sought in the executable's strategy folder and then in the user's,
        // with the folder's name written out unchanged.
        EXPECT_EQ(Global("missing"), NotFound("missing", {exeFolder + "/strategy/missing.lua",
                                                          userData + "/strategy/missing.lua"}));
    }
}

// A script that sets package.path finds its modules along it as under stock Lua, after
// the strategy folders, and a module that is nowhere is told with every file tried.
TEST_F(StrategyLoadTest, AScriptsOwnPackagePathIsFollowedAfterTheStrategyFolders) {
    // With the user folder set to the temp folder, <folder>/strategy is the user's strategy
    // folder, where the script itself lives.
    owner.host.userDataDir = folder.path;
    folder.Write("strategy/shared.lua", "return 'from the strategy folder'");
    folder.Write("lib/shared.lua", "return 'from the library'");
    // own.lua returns its second argument, which require sets to the file it loaded from, so the
    // check shows which file was used.
    folder.Write("lib/own.lua", "return 'own ' .. select(2, ...)");
    const std::string script = folder.Write(
        "strategy/Uses.lua",
        "package.path = '" + folder.path + "/lib/?.lua;" + folder.path + "/other/?.lua'\n"
        "own = require('own')\n"
        "shared = require('shared')\n"
        "missing = tostring(select(2, pcall(require, 'missing')))\n"
        "package.path = {}\n"
        "broken = tostring(select(2, pcall(require, 'elsewhere')))");
    ASSERT_TRUE(LoadFile(script));
    EXPECT_EQ(Global("own"), "own " + folder.path + "/lib/own.lua");
    // shared.lua exists in both places. The strategy folder wins because it is searched before
    // package.path.
    EXPECT_EQ(Global("shared"), "from the strategy folder");
    const std::string exeFolder =
        wxFileName(wxStandardPaths::Get().GetExecutablePath()).GetPath().ToStdString();
    // The error lists the two strategy folders first, then each template of package.path, in that
    // order.
    EXPECT_EQ(Global("missing"),
              NotFound("missing", {exeFolder + "/strategy/missing.lua",
                                   folder.path + "/strategy/missing.lua",
                                   folder.path + "/lib/missing.lua",
                                   folder.path + "/other/missing.lua"}));
    // With package.path set to a table, the next require fails with this message instead of
    // searching.
    EXPECT_NE(Global("broken").find("'package.path' must be a string"), std::string::npos)
        << Global("broken");
}

// Runs `script` in a child process and gives back the text of its global `result`. A
// load that waits for good ends the child by an alarm, and the test fails instead of
// holding up the whole run.
std::string ResultOfChildLoad(Strategy& strategy, const std::string& script) {
    // The child writes to channel[1] and the parent reads channel[0].
    int channel[2];
    if (pipe(channel) != 0) {
        ADD_FAILURE() << "no pipe";
        return std::string();
    }
    // After fork the load runs only in the child's copy of the process, so the caller's strategy
    // keeps the state it had.
    const pid_t child = fork();
    if (child < 0) {
        ADD_FAILURE() << "no child process";
        close(channel[0]);
        close(channel[1]);
        return std::string();
    }
    if (child == 0) {
        close(channel[0]);
        // If the load blocks, SIGALRM ends the child after 60 seconds, and the parent reports that
        // as a wait.
        alarm(60);  // far beyond a load that does not wait
        strategy.scriptPath = script;
        std::string result = "<not loaded>";
        if (strategy.Load()) {
            lua_getglobal(strategy.luaState, "result");
            result = lua_isstring(strategy.luaState, -1) ? lua_tostring(strategy.luaState, -1)
                                                         : "<none>";
        }
        // A short write counts as a failure and gives exit status 1.
        const bool written = write(channel[1], result.data(), result.size()) ==
                             static_cast<ssize_t>(result.size());
        // _exit leaves at once, without running the exit handlers or test framework teardown that
        // the child shares with the parent.
        _exit(written ? 0 : 1);
    }
    // The parent closes its write end so that read sees end of file once the child's end is
    // closed; with it left open, read would wait forever.
    close(channel[1]);
    std::string result;
    char buffer[4096];
    ssize_t got;
    // Reads until end of file or an error, appending each chunk it gets.
    while ((got = read(channel[0], buffer, sizeof buffer)) > 0)
        result.append(buffer, static_cast<std::size_t>(got));
    close(channel[0]);
    int status = 0;
    waitpid(child, &status, 0);
    // The child must exit with status 0. An end by SIGALRM is reported as a load that waited.
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
        << (WIFSIGNALED(status) && WTERMSIG(status) == SIGALRM ? "the load waited for good"
                                                                : "the load did not end well");
    return result;
}

// A module's name that stands for anything but a regular file is no file, as a name that
// stands for nothing is: require says so at once, and never opens a FIFO (which waits for
// a writer) or reads a device. So in the strategy folders and along package.path alike.
TEST_F(StrategyLoadTest, OnlyRegularFilesAreModules) {
    owner.host.userDataDir = folder.path;
    const std::string modules = folder.path + "/strategy/";
    const std::string library = folder.path + "/lib/";
    wxFileName::Mkdir(modules, 0755, wxPATH_MKDIR_FULL);
    wxFileName::Mkdir(library, 0755, wxPATH_MKDIR_FULL);
    // Each of these names could be a module's, but none is a regular file: a FIFO, a directory, a
    // socket, and links to two character devices.
    ASSERT_EQ(mkfifo((modules + "piped.lua").c_str(), 0600), 0);
    ASSERT_TRUE(wxFileName::Mkdir(modules + "folder.lua"));
    ASSERT_TRUE(MakeSocketFile(modules + "socket.lua"));
    ASSERT_EQ(symlink("/dev/null", (modules + "device.lua").c_str()), 0);
    ASSERT_EQ(symlink("/dev/zero", (modules + "endless.lua").c_str()), 0);
    // A FIFO along package.path checks the same rule for the script's own path.
    ASSERT_EQ(mkfifo((library + "piped.lua").c_str(), 0600), 0);

    // Each require is wrapped in pcall, so every module's error is collected, one per line.
    const std::string script = folder.Write(
        "Uses.lua",
        "result = ''\n"
        "for _, name in ipairs{'piped', 'folder', 'socket', 'device', 'endless'} do\n"
        "  result = result .. tostring(select(2, pcall(require, name))) .. '\\n'\n"
        "end\n"
        "package.path = '" + library + "?.lua'\n"
        "result = result .. tostring(select(2, pcall(require, 'piped')))");
    const std::string exeModules =
        wxFileName(wxStandardPaths::Get().GetExecutablePath()).GetPath().ToStdString() +
        "/strategy/";
    std::string expected;
    // Each non-regular file is reported exactly like an absent one, with both strategy folders
    // listed.
    for (const std::string name : {"piped", "folder", "socket", "device", "endless"})
        expected += NotFound(name, {exeModules + name + ".lua", modules + name + ".lua"}) + "\n";
    // The FIFO along package.path is also listed as a file not found, after the two strategy
    // folders.
    expected += NotFound("piped", {exeModules + "piped.lua", modules + "piped.lua",
                                   library + "piped.lua"});
    // The load runs in a child, so a require that opened the FIFO and waited would end by alarm
    // rather than hold up the run.
    EXPECT_EQ(ResultOfChildLoad(strategy, script), expected);
}

// The precompiled form of a chunk, as luac or string.dump writes it.
std::string Precompiled(const char* source) {
    // A fresh state with no libraries opened is enough to compile and dump.
    lua_State* L = luaL_newstate();
    std::string binary;
    EXPECT_EQ(luaL_loadstring(L, source), LUA_OK);
    // The writer appends each piece to the string and returns 0 so the dump goes on. A strip flag
    // of 0 keeps debug information.
    lua_dump(
        L,
        [](lua_State*, const void* bytes, size_t size, void* out) {
            static_cast<std::string*>(out)->append(static_cast<const char*>(bytes), size);
            return 0;
        },
        &binary, 0);
    lua_close(L);
    return binary;
}

TEST_F(StrategyLoadTest, PrecompiledScriptIsALoadError) {
    // A plain .lua name holding a precompiled chunk fails the load, closes the state and reports
    // Lua's binary-chunk message as one event.
    EXPECT_FALSE(LoadFile(folder.Write("x.lua", Precompiled("answer = 'ran'"))));
    EXPECT_EQ(strategy.luaState, nullptr);
    ASSERT_EQ(owner.events.size(), 1u);
    EXPECT_NE(owner.events[0]->message.Find("attempt to load a binary chunk"), wxNOT_FOUND)
        << owner.events[0]->message;
}

TEST_F(StrategyLoadTest, ScriptsLoadTextOnly) {
    folder.Write("strategy/compiled.lua", Precompiled("return 'ran'"));
    folder.Write("strategy/plain.lua", "return 'text'");
    owner.host.userDataDir = folder.path;  // modules: <folder>/strategy
    const std::string modules = folder.path + "/strategy/";
    // Eight attempts reach binary code: load in each mode, load with a reader function, loadfile,
    // dofile and require. An attempt counts as refused when it raised an error or returned nil,
    // and its message names a binary chunk.
    ASSERT_TRUE(LoadFile(folder.Write("Loader.lua", "local binaryFile, textFile = '" + modules +
                                                        "compiled.lua', '" + modules + "plain.lua'\n" + R"(
local binary = string.dump(function() return 'ran' end)
local attempts = {
  function() return load(binary) end,
  function() return load(binary, 'b', 'b') end,
  function() return load(binary, 'b', 'bt', {}) end,
  function() local parts = {binary} return load(function() return table.remove(parts) end) end,
  function() return loadfile(binaryFile) end,
  function() return loadfile(binaryFile, 'b') end,
  function() return dofile(binaryFile) end,
  function() return require('compiled') end,
}
outcomes = ''
for _, attempt in ipairs(attempts) do
  local ok, chunk, message = pcall(attempt)
  local text = tostring(ok and message or chunk)
  local refused = (not ok or chunk == nil) and text:find('attempt to load a binary chunk', 1, true)
  outcomes = outcomes .. (refused and 'refused ' or 'loaded ')
end
texts = load('return 1')() .. ' ' .. load('return x', 'env', 't', {x = 2})() .. ' ' ..
        loadfile(textFile)() .. ' ' .. dofile(textFile) .. ' ' .. require('plain')
)")));
    // Every route refuses, even load and loadfile when they ask for mode 'b'.
    EXPECT_EQ(Global("outcomes"), "refused refused refused refused refused refused refused refused ");
    // Text still loads on each route, including load with its own environment table.
    EXPECT_EQ(Global("texts"), "1 2 text text text");
}

// SetPackagePath sets package.path, which require follows after the strategy folders,
// and leaves the stack as it was. A table of the script's making in place of the package
// library runs none of its metamethods; with no table, no state or no text nothing is set.
TEST_F(StrategyLoadTest, SetPackagePathSetsThePathAndKeepsTheStack) {
    folder.Write("lib/along.lua", "return 'along the path'");
    // An empty script is enough to get an open state.
    ASSERT_TRUE(LoadFile(folder.Write("S.lua", "")));
    lua_State* L = strategy.luaState;
    // Three values of different types are left on the stack and the table's address is noted, so
    // the checks below can see that none is moved or replaced.
    lua_pushinteger(L, 7);
    lua_pushliteral(L, "kept");
    lua_newtable(L);
    const void* table = lua_topointer(L, -1);
    const std::string path = folder.path + "/lib/?.lua;" + folder.path + "/other/?.lua";
    EXPECT_TRUE(strategy.SetPackagePath(path.c_str()));
    ASSERT_EQ(lua_gettop(L), 3);
    EXPECT_EQ(lua_tointeger(L, 1), 7);
    EXPECT_STREQ(lua_tostring(L, 2), "kept");
    EXPECT_EQ(lua_topointer(L, 3), table);
    lua_settop(L, 0);
    // require follows the path just set and finds lib/along.lua.
    ASSERT_EQ(luaL_dostring(L, "path = package.path\n"
                               "along = require('along')"), LUA_OK) << lua_tostring(L, -1);
    EXPECT_EQ(Global("path"), path);
    EXPECT_EQ(Global("along"), "along the path");

    // The script swaps the package global for its own table, whose __newindex counts writes.
    ASSERT_EQ(luaL_dostring(L, "calls = 0\n"
                               "package = setmetatable({}, {__newindex = function(t, k, v)\n"
                               "  calls = calls + 1 end})"), LUA_OK);
    // The path is written without calling metamethods, so rawget finds it and the counter stays at
    // 0.
    EXPECT_TRUE(strategy.SetPackagePath("mine"));
    ASSERT_EQ(luaL_dostring(L, "own = rawget(package, 'path')"), LUA_OK);
    EXPECT_EQ(Global("own"), "mine");
    EXPECT_EQ(Global("calls"), "0");

    // When package is not a table, the call fails and leaves the global as it was.
    ASSERT_EQ(luaL_dostring(L, "package = 'not a table'"), LUA_OK);
    EXPECT_FALSE(strategy.SetPackagePath("unset"));
    EXPECT_EQ(Global("package"), "not a table");
    EXPECT_FALSE(strategy.SetPackagePath(nullptr));
    // The failed calls leave nothing on the stack.
    EXPECT_EQ(lua_gettop(L), 0);

    // Once the state is closed there is nothing to set.
    strategy.CloseLuaState();
    EXPECT_FALSE(strategy.SetPackagePath("no state"));
}

// A module file is read as Lua's own file loader reads it: a byte order mark and a first
// line that starts with '#' are skipped, line numbers count the skipped line, and a file
// longer than one read comes whole. Binary chunks, which stock Lua loads, are refused
// with Lua's message for the text-only mode.
TEST_F(StrategyLoadTest, ModuleFilesAreReadAsLuasOwnLoaderReadsThem) {
    owner.host.userDataDir = folder.path;
    // This is Lua's message for a binary chunk under text-only mode, and it ends every refused
    // module's error.
    const std::string refused = "attempt to load a binary chunk (mode is 't')";
    const struct {
        const char* name;
        std::string text;
        bool binary;
    } files[] = {
        {"plain", "return 'plain'", false},
        {"marked", "\xEF\xBB\xBFreturn 'marked'", false},
        {"halfmarked", "\xEF\xBBreturn 1", false},
        {"hashed", "#!/usr/bin/lua\nreturn 'hashed'", false},
        {"markhashed", "\xEF\xBB\xBF# comment\nreturn 'markhashed'", false},
        {"hashonly", "# nothing but this line", false},
        {"empty", "", false},
        {"lined", "#!/usr/bin/lua\n\nerror('here')", false},
        {"long", "return '" + std::string(3 * BUFSIZ, 'x') + "'", false},
        {"binary", Precompiled("return 'ran'"), true},
        {"hashbinary", "# first line\n" + Precompiled("return 'ran'"), true},
        {"markbinary", "\xEF\xBB\xBF" + Precompiled("return 'ran'"), true},
    };
    // The same script text runs in both states, and each require's result or error is kept in
    // order in results.
    std::string requires = "results = {}\n";
    for (const auto& file : files) {
        folder.Write(std::string("strategy/") + file.name + ".lua", file.text);
        requires += std::string("results[#results + 1] = tostring(select(2, pcall(require, '") +
                    file.name + "')))\n";
    }
    ASSERT_TRUE(LoadFile(folder.Write("Uses.lua", requires)));

    // The same files through stock Lua.
    lua_State* stock = luaL_newstate();
    // The stock state opens all standard libraries.
    luaL_openlibs(stock);
    // Stock Lua gets only the user's strategy folder on package.path, so both states look up the
    // same files and their messages name the same paths.
    const std::string stockRequires =
        "package.path = '" + folder.path + "/strategy/?.lua'\n" + requires;
    ASSERT_EQ(luaL_dostring(stock, stockRequires.c_str()), LUA_OK) << lua_tostring(stock, -1);

    lua_getglobal(strategy.luaState, "results");
    lua_getglobal(stock, "results");
    // Row i of both results tables belongs to files[i - 1].
    for (int row = 1; row <= static_cast<int>(std::size(files)); ++row) {
        const auto& file = files[row - 1];
        SCOPED_TRACE(file.name);
        lua_rawgeti(strategy.luaState, -1, row);
        lua_rawgeti(stock, -1, row);
        const std::string ours = lua_tostring(strategy.luaState, -1);
        const std::string theirs = lua_tostring(stock, -1);
        lua_pop(strategy.luaState, 1);
        lua_pop(stock, 1);
        // Stock Lua runs the binary code and returns 'ran'. Here the same file is refused, with
        // require's "error loading module" wrapper around the text-only message.
        if (file.binary) {
            EXPECT_EQ(theirs, "ran");
            EXPECT_EQ(ours, "error loading module '" + std::string(file.name) + "' from file '" +
                                folder.path + "/strategy/" + file.name + ".lua':\n\t" + refused);
        } else {
            // Text files give the same value or message as stock Lua, line numbers included.
            EXPECT_EQ(ours, theirs);
        }
    }
    // Pops the results table; the stock state is closed whole.
    lua_pop(strategy.luaState, 1);
    lua_close(stock);
}

TEST_F(StrategyLoadTest, PopLuaErrorTakesStringsAndNumbersOnly) {
    ASSERT_TRUE(LoadFile(folder.Write("S.lua", "")));
    lua_State* L = strategy.luaState;
    lua_pushstring(L, "text");
    EXPECT_EQ(strategy.PopLuaError(), "text");
    lua_pushinteger(L, 7);
    // Integers keep integer form, giving "7". Floats show a decimal part, so 7 gives "7.0", and
    // very large floats use an exponent.
    EXPECT_EQ(strategy.PopLuaError(), "7");
    lua_pushnumber(L, 7);
    EXPECT_EQ(strategy.PopLuaError(), "7.0");
    lua_pushnumber(L, -0.5);
    EXPECT_EQ(strategy.PopLuaError(), "-0.5");
    lua_pushnumber(L, 1e300);
    EXPECT_EQ(strategy.PopLuaError(), "1e+300");
    // A table is neither text nor a number: the result is empty, but the table is still popped.
    lua_newtable(L);
    EXPECT_EQ(strategy.PopLuaError(), "");
    EXPECT_EQ(lua_gettop(L), 0);
    EXPECT_EQ(strategy.PopLuaError(), "");  // empty stack: nothing popped
    EXPECT_EQ(lua_gettop(L), 0);
}

}  // namespace
