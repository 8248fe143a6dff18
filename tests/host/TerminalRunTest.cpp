// The stand-in terminal as a user runs it: the program starts headless with a seed,
// starts two sample strategies through the panel (one of them in Order mode), lets the
// simulated market make a fixed number of events, and leaves its state and a picture of
// its window behind. Runs are bounded by event counts, never by the clock.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <signal.h>
#include <unistd.h>

#include <wx/filename.h>
#include <wx/image.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

using Rows = std::vector<std::vector<std::string>>;

struct State {
    std::map<std::string, Rows> sections;  // first row: the column titles

    // The cells of a column, by title, of every row after the titles.
    std::vector<std::string> Column(const std::string& section, const std::string& title) const {
        std::vector<std::string> cells;
        auto found = sections.find(section);
        if (found == sections.end() || found->second.empty())
            return cells;
        const auto& titles = found->second.front();
        const auto at = std::find(titles.begin(), titles.end(), title) - titles.begin();
        for (std::size_t row = 1; row < found->second.size(); ++row)
            cells.push_back(static_cast<std::size_t>(at) < found->second[row].size()
                                ? found->second[row][at]
                                : std::string());
        return cells;
    }

    std::size_t RowCount(const std::string& section) const {
        auto found = sections.find(section);
        return found == sections.end() || found->second.empty() ? 0 : found->second.size() - 1;
    }
};

State ReadState(const std::string& path) {
    State state;
    std::ifstream in(path);
    std::string line, section;
    while (std::getline(in, line)) {
        if (line.size() > 2 && line.front() == '[' && line.back() == ']') {
            section = line.substr(1, line.size() - 2);
            state.sections[section];
            continue;
        }
        std::vector<std::string> cells;
        std::stringstream stream(line);
        std::string cell;
        while (std::getline(stream, cell, '\t'))
            cells.push_back(cell);
        state.sections[section].push_back(cells);
    }
    return state;
}

class TerminalRun : public ::testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/terminal-run-XXXXXX";
        folder = mkdtemp(pattern);
    }
    void TearDown() override { wxFileName::Rmdir(folder, wxPATH_RMDIR_RECURSIVE); }

    // Runs the terminal to the end of its events; the exit status.
    int Run(long seed, const std::string& name, long events = 700) {
        const std::string state = folder + "/" + name + ".txt";
        const std::string picture = folder + "/" + name + ".png";
        return Launch({"--plugin", PLUGIN_LIBRARY, "--user-data", folder + "/userdata",
                       "--seed", std::to_string(seed), "--speed", "1000", "--events",
                       std::to_string(events), "--start", "MaCrossover,OrderMomentum",
                       "--order", "OrderMomentum", "--state", state, "--picture", picture});
    }

    // Starts the terminal with these options and waits for it to end; its exit status
    // (-1 when it did not exit by itself). Its standard error is kept in `errors`. Its
    // desktop data folder is one of the test's own, so that no run ever writes into the
    // real home folder, with --user-data or without.
    int Launch(const std::vector<std::string>& options) {
        const std::string errorFile = folder + "/stderr.txt";
        std::vector<std::string> arguments{TERMINAL_PROGRAM};
        arguments.insert(arguments.end(), options.begin(), options.end());
        const pid_t child = fork();
        if (child == 0) {
            // The program finds its pictures and the plug-in's relative to where it runs.
            if (chdir(TERMINAL_FOLDER) != 0)
                _exit(126);
            setenv("XDG_DATA_HOME", (folder + "/xdg").c_str(), 1);
            std::vector<char*> argv;
            for (auto& argument : arguments)
                argv.push_back(argument.data());
            argv.push_back(nullptr);
            const int quiet = open("/dev/null", O_WRONLY);
            dup2(quiet, STDOUT_FILENO);
            const int errors = open(errorFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
            dup2(errors, STDERR_FILENO);
            execv(argv[0], argv.data());
            _exit(127);
        }
        // A run that waits for a person (a message box nobody can answer) is ended, far
        // later than any run takes, so that the test fails instead of hanging.
        int status = 0;
        for (int waited = 0; waitpid(child, &status, WNOHANG) == 0; ++waited) {
            if (waited == 3000) {
                kill(child, SIGKILL);
                waitpid(child, &status, 0);
                break;
            }
            usleep(100000);
        }
        errors = ReadText(errorFile);
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    static std::string ReadText(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }

    State Load(const std::string& name) const { return ReadState(folder + "/" + name + ".txt"); }

    std::string folder;
    std::string errors;  // what the last run wrote to standard error
};

bool Contains(const std::vector<std::string>& cells, const std::string& text) {
    return std::any_of(cells.begin(), cells.end(),
                       [&](const std::string& cell) { return cell.find(text) != std::string::npos; });
}

// The events of one strategy, in the order the list shows them.
std::vector<std::string> EventsOf(const State& state, const std::string& strategy) {
    const auto names = state.Column("events", "Strategy");
    const auto texts = state.Column("events", "Event");
    std::vector<std::string> found;
    for (std::size_t i = 0; i < names.size() && i < texts.size(); ++i)
        if (names[i] == strategy)
            found.push_back(texts[i]);
    return found;
}

TEST_F(TerminalRun, StrategiesGetPricesComputeIndicatorsAndTradeThroughTheSession) {
    ASSERT_EQ(Run(7, "run"), 0);
    const State state = Load("run");

    const auto crossover = EventsOf(state, "MaCrossover");
    const auto momentum = EventsOf(state, "OrderMomentum");
    EXPECT_TRUE(Contains(crossover, "strategy started successfully"));
    EXPECT_TRUE(Contains(momentum, "strategy started successfully"));

    // Prices reached the script and its moving averages came out near them.
    int averages = 0;
    for (const std::string& text : crossover) {
        double last = 0, fast = 0, slow = 0;
        if (std::sscanf(text.c_str(), "EURUSD %lf SMA(5) %lf SMA(20) %lf", &last, &fast, &slow) ==
            3) {
            ++averages;
            EXPECT_NEAR(fast, last, last * 0.01) << text;
            EXPECT_NEAR(slow, last, last * 0.01) << text;
        }
    }
    EXPECT_GT(averages, 0);

    // The Order-mode strategy's orders went to the session, were filled there, and the
    // fills came back to the script as order updates.
    const auto what = state.Column("session", "what");
    const auto strategy = state.Column("session", "strategy");
    const auto orderIds = state.Column("session", "orderid");
    std::vector<std::string> sent, filled;
    for (std::size_t i = 0; i < what.size(); ++i) {
        EXPECT_EQ(strategy[i], "OrderMomentum");
        if (what[i] == "new")
            sent.push_back(orderIds[i]);
        if (what[i] == "fill")
            filled.push_back(orderIds[i]);
    }
    ASSERT_FALSE(sent.empty());
    ASSERT_FALSE(filled.empty());
    for (const std::string& id : filled) {
        EXPECT_NE(std::find(sent.begin(), sent.end(), id), sent.end()) << id;
        EXPECT_TRUE(Contains(momentum, "filled " + id)) << id;
    }

    // Both strategies' orders are listed under Signals.
    const auto signalNames = state.Column("signals", "Strategy");
    EXPECT_NE(std::find(signalNames.begin(), signalNames.end(), "MaCrossover"),
              signalNames.end());
    EXPECT_NE(std::find(signalNames.begin(), signalNames.end(), "OrderMomentum"),
              signalNames.end());
}

// The Order-mode sample as a new user tries it: a fresh folder (whose settings hold the
// risk limits, 60 orders a run among them), the default seed, and an hour's worth of
// market events at the default 20 a second. Runs are the same at any speed, so this one
// goes as fast as the machine allows.
TEST_F(TerminalRun, TheOrderModeSampleTradesForAnHourWithinTheRiskLimits) {
    const std::string userData = folder + "/userdata";
    ASSERT_EQ(Launch({"--plugin", PLUGIN_LIBRARY, "--user-data", userData, "--speed", "1000000",
                      "--events", "72000", "--start", "OrderMomentum", "--order",
                      "OrderMomentum", "--state", folder + "/hour.txt"}),
              0)
        << errors;
    const std::string layout = ReadText(userData + "/layout.xml");
    ASSERT_NE(layout.find("maxorder=\"true\" maxorder_number=\"60\""), std::string::npos)
        << layout;
    const State state = Load("hour");

    // Still running at the end, never stopped by a limit.
    const auto names = state.Column("strategies", "Strategy");
    const auto statuses = state.Column("strategies", "Status");
    const auto row = std::find(names.begin(), names.end(), "OrderMomentum") - names.begin();
    ASSERT_LT(static_cast<std::size_t>(row), statuses.size());
    EXPECT_EQ(statuses[row], "R");
    const auto events = EventsOf(state, "OrderMomentum");
    EXPECT_FALSE(Contains(events, "terminated")) << ::testing::PrintToString(events);

    // It bought and sold through the session, and its orders were filled.
    const auto what = state.Column("session", "what");
    const auto sides = state.Column("session", "side");
    std::map<std::string, int> sent, filled;  // by side
    for (std::size_t i = 0; i < what.size(); ++i) {
        if (what[i] == "new")
            ++sent[sides[i]];
        if (what[i] == "fill")
            ++filled[sides[i]];
    }
    EXPECT_GT(filled["1"], 0) << "no buy was filled";
    EXPECT_GT(filled["2"], 0) << "no sale was filled";
    EXPECT_LE(sent["1"] + sent["2"], 60);
    EXPECT_GE(filled["1"] + filled["2"], sent["1"] + sent["2"] - 1)
        << "more than the last order is still waiting";
    EXPECT_TRUE(Contains(events, "filled SIM")) << ::testing::PrintToString(events);
}

TEST_F(TerminalRun, TheSameSeedGivesTheSameOrders) {
    ASSERT_EQ(Run(11, "first"), 0);
    ASSERT_EQ(Run(11, "again"), 0);
    ASSERT_EQ(Run(12, "other"), 0);
    const auto first = Load("first").sections["session"];
    ASSERT_GT(first.size(), 1u);
    EXPECT_EQ(Load("again").sections["session"], first);
    EXPECT_NE(Load("other").sections["session"], first);
}

// Counts the pixels of a colour within a part of the picture.
int CountColour(const wxImage& image, const wxRect& area, unsigned char r, unsigned char g,
                unsigned char b) {
    int count = 0;
    for (int y = area.GetTop(); y <= area.GetBottom(); ++y)
        for (int x = area.GetLeft(); x <= area.GetRight(); ++x)
            if (image.GetRed(x, y) == r && image.GetGreen(x, y) == g && image.GetBlue(x, y) == b)
                ++count;
    return count;
}

TEST_F(TerminalRun, ThePictureShowsTheListsWithRowsInTheThemesColours) {
    ASSERT_EQ(Run(7, "picture"), 0);
    const State state = Load("picture");
    EXPECT_GT(state.RowCount("strategies"), 0u);
    EXPECT_GT(state.RowCount("events"), 0u);
    EXPECT_GT(state.RowCount("signals"), 0u);

    if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG))
        wxImage::AddHandler(new wxPNGHandler);
    wxImage picture;
    ASSERT_TRUE(picture.LoadFile(folder + "/picture.png", wxBITMAP_TYPE_PNG));
    ASSERT_GT(picture.GetWidth(), 600);
    ASSERT_GT(picture.GetHeight(), 400);

    // The terminal's theme: list background 1c2025, text e8e8e8. The strategies list
    // is on the left of the sash, the Events list on the right; each shows rows of text
    // on the list background.
    const int sash = 520;
    const wxRect strategies(0, 60, sash - 10, picture.GetHeight() - 120);
    const wxRect events(sash + 10, 60, picture.GetWidth() - sash - 20, picture.GetHeight() - 120);
    for (const wxRect& list : {strategies, events}) {
        EXPECT_GT(CountColour(picture, list, 0x1c, 0x20, 0x25), list.width * list.height / 10);
        EXPECT_GT(CountColour(picture, list, 0xe8, 0xe8, 0xe8), 50);
    }
}

// Bad option values end the run at once, headless, with the reason on standard error,
// before anything is shown or computed with them.
TEST_F(TerminalRun, BadOptionValuesAreRefusedWithAMessage) {
    struct Case {
        std::vector<std::string> options;
        const char* message;
    };
    const Case cases[] = {
        {{"--picture", folder + "/missing/run.png"}, "missing"},
        {{"--picture", folder}, "is a folder"},
        {{"--picture", ""}, "--picture : no file name"},
        {{"--state", ""}, "--state : no file name"},
        {{"--state", folder + "/missing/state.txt"}, "--state"},
        {{"--speed", "300000000"}, "--speed 300000000 is out of range"},
        {{"--speed", "0"}, "--speed 0 is out of range"},
        {{"--quit-after", "-5"}, "--quit-after -5 is out of range"},
        {{"--events", "-2"}, "--events -2 is out of range"},
        {{"--seed", "-1"}, "--seed -1 is out of range"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.options.front() + " " + c.options.back());
        std::vector<std::string> options{"--plugin", PLUGIN_LIBRARY, "--user-data",
                                         folder + "/userdata", "--events", "5"};
        options.insert(options.end(), c.options.begin(), c.options.end());
        EXPECT_NE(Launch(options), 0);
        EXPECT_NE(errors.find(c.message), std::string::npos) << errors;
    }
    EXPECT_FALSE(wxFileName::Exists(folder + "/userdata")) << "refused before it started";
}

// A picture that cannot be written when the run ends (here its name is longer than the
// file system takes) is told on standard error and in the exit status, never in a box
// that nobody can answer.
TEST_F(TerminalRun, APictureThatCannotBeSavedEndsTheRunWithAnError) {
    const std::string picture = folder + "/" + std::string(300, 'p') + ".png";
    EXPECT_EQ(Launch({"--plugin", PLUGIN_LIBRARY, "--user-data", folder + "/userdata",
                      "--events", "5", "--speed", "1000", "--picture", picture}),
              1);
    EXPECT_NE(errors.find("could not save the picture"), std::string::npos) << errors;
}

// Without --user-data the user's things go to the desktop's per-user data folder, never
// beside the program; the samples are copied there once.
TEST_F(TerminalRun, UserDataDefaultsToTheDesktopsDataFolder) {
    ASSERT_EQ(Launch({"--plugin", PLUGIN_LIBRARY, "--events", "5", "--speed", "1000"}), 0)
        << errors;
    const std::string userData = folder + "/xdg/strategy-host";
    for (const char* sample : {"MaCrossover.lua", "OrderMomentum.lua", "RsiReversion.lua",
                               "BarBreakout.lua"})
        EXPECT_TRUE(wxFileName::FileExists(userData + "/strategy/" + sample)) << sample;
    EXPECT_TRUE(wxFileName::FileExists(userData + "/layout.xml"));
    EXPECT_FALSE(wxFileName::DirExists(std::string(TERMINAL_FOLDER) + "/userdata"));
}

// What the panel's save gave the terminal at close is handed back at the next start and
// saved again at the next close; an unreadable file is kept aside and the panel starts
// from the defaults.
TEST_F(TerminalRun, PanelSettingsAreKeptBetweenRuns) {
    const std::string userData = folder + "/userdata";
    const std::vector<std::string> options{"--plugin", PLUGIN_LIBRARY, "--user-data", userData,
                                           "--events", "5", "--speed", "1000"};
    const std::string store = userData + "/layout.xml";
    ASSERT_EQ(Launch(options), 0) << errors;
    std::string kept = ReadText(store);
    ASSERT_NE(kept.find("title=\"Strategy\""), std::string::npos) << kept;
    ASSERT_NE(kept.find("list_on_right=\"false\""), std::string::npos) << kept;

    // As if the user had changed the title and the list's side in the settings dialog.
    const auto replace = [&kept](const std::string& from, const std::string& to) {
        kept.replace(kept.find(from), from.size(), to);
    };
    // Character references and text beyond Latin in the title, as a person may type them.
    replace("title=\"Strategy\"",
            "title=\" Desk &amp; A &#233;t&#xE9; \xE6\x88\xA6\xE7\x95\xA5 \"");
    replace("list_on_right=\"false\"", "list_on_right=\"true\"");
    std::ofstream(store, std::ios::binary | std::ios::trunc) << kept;
    ASSERT_EQ(Launch(options), 0) << errors;
    const std::string again = ReadText(store);
    EXPECT_NE(again.find("title=\" Desk &amp; A \xC3\xA9t\xC3\xA9 \xE6\x88\xA6\xE7\x95\xA5 \""),
              std::string::npos)
        << again;
    EXPECT_NE(again.find("list_on_right=\"true\""), std::string::npos) << again;
    EXPECT_EQ(errors, "");
    // What the terminal wrote, it reads back the same and writes again unchanged.
    ASSERT_EQ(Launch(options), 0) << errors;
    EXPECT_EQ(ReadText(store), again);
    EXPECT_EQ(errors, "");

    std::ofstream(store, std::ios::binary | std::ios::trunc) << "<panels><panel";
    ASSERT_EQ(Launch(options), 0) << errors;
    EXPECT_NE(errors.find("cannot read the panel settings " + store), std::string::npos)
        << errors;
    EXPECT_EQ(ReadText(store + ".unreadable"), "<panels><panel");
    EXPECT_NE(ReadText(store).find("title=\"Strategy\""), std::string::npos);
}

// Whatever lies in the layout's place, the terminal starts, runs and closes with the
// panel's defaults, the thing set aside or removed, and the reason on standard error.
TEST_F(TerminalRun, ALayoutNotOfOursGivesTheDefaultsAndIsSetAside) {
    namespace fs = std::filesystem;
    struct Case {
        const char* name;
        std::function<void(const std::string& store)> make;
        const char* message;
        std::function<bool(const std::string& store)> setAside;
    };
    std::string deep = "<panels>";
    for (int i = 0; i < 25000; ++i)
        deep += "<panel>";
    const std::string huge = "<panels>" + std::string(8 << 20, ' ') + "</panels>";
    // Elements behind a comment, a processing instruction and a CDATA section that hold
    // brackets and tags of their own.
    std::string hiddenDeep = "<panels><!-- [ <x> --><?x [ <x> ?><![CDATA[ [ <x> ]]>";
    for (int i = 0; i < 25000; ++i)
        hiddenDeep += "<panel>";
    hiddenDeep += "]></panels>";
    // An unknown declaration among the elements is no XML.
    std::string declared = "<panels><!x [ >";
    for (int i = 0; i < 25000; ++i)
        declared += "<panel>";
    declared += "]></panels>";
    const Case cases[] = {
        {"deep", [&](const std::string& store) { std::ofstream(store) << deep; },
         "nest deeper",
         [&](const std::string& store) { return ReadText(store + ".unreadable") == deep; }},
        {"huge", [&](const std::string& store) { std::ofstream(store) << huge; },
         "larger than",
         [&](const std::string& store) { return fs::file_size(store + ".unreadable") == huge.size(); }},
        {"link to a device",
         [](const std::string& store) { fs::create_symlink("/dev/zero", store); }, "a device",
         [](const std::string& store) { return fs::is_symlink(store + ".unreadable"); }},
        {"FIFO", [](const std::string& store) { mkfifo(store.c_str(), 0600); }, "a FIFO",
         [](const std::string& store) {
             return fs::is_fifo(fs::symlink_status(store + ".unreadable"));
         }},
        {"deep behind a comment, an instruction and a section",
         [&](const std::string& store) { std::ofstream(store) << hiddenDeep; }, "nest deeper",
         [&](const std::string& store) {
             return ReadText(store + ".unreadable") == hiddenDeep;
         }},
        {"deep behind a declaration",
         [&](const std::string& store) { std::ofstream(store) << declared; }, "not well-formed",
         [&](const std::string& store) { return ReadText(store + ".unreadable") == declared; }},
        // What a killed save left is removed; the user's own copies stay.
        {"unfinished save",
         [](const std::string& store) {
             std::ofstream(store) << "<panels><panel widget=\"Strategy\"><settings><setting>"
                                     "<general title=\"Kept\"/></setting></settings></panel>"
                                     "</panels>";
             std::ofstream(store + ".unfinished-save-k3Tz0q") << "<panels><pan";
             std::ofstream(store + ".backup") << "<panels/>";
             std::ofstream(store + ".orig01") << "<panels/>";
         },
         "layout.xml.unfinished-save-k3Tz0q",
         [](const std::string& store) {
             return !fs::exists(store + ".unfinished-save-k3Tz0q") &&
                    ReadText(store).find("title=\"Kept\"") != std::string::npos &&
                    ReadText(store + ".backup") == "<panels/>" &&
                    ReadText(store + ".orig01") == "<panels/>";
         }},
    };
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.name);
        const std::string userData = folder + "/userdata-" + std::to_string(i);
        const std::string store = userData + "/layout.xml";
        fs::create_directory(userData);
        c.make(store);
        ASSERT_EQ(Launch({"--plugin", PLUGIN_LIBRARY, "--user-data", userData, "--events", "5",
                          "--speed", "1000"}),
                  0)
            << errors;
        EXPECT_NE(errors.find(c.message), std::string::npos) << errors;
        EXPECT_TRUE(c.setAside(store));
        EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(store)));
        EXPECT_NE(ReadText(store).find("<panels>"), std::string::npos) << "saved at close";
    }
}

// A script that subscribes to one price a thousand times at its start, and tells how
// many snapshot calls it had once they pass a thousand.
const char* const BURST_SCRIPT = R"(
local snapshots = 0
function Initialize(s)
  for i = 1, 1000 do
    if not s:subscribePrice("FX", "EURUSD") then return false end
  end
  return true
end
function OnPrice(s, price, n, live)
  if live then return end
  snapshots = snapshots + 1
  if snapshots == 1000 or snapshots == 1001 then
    s:logEvent(0, "snapshot calls " .. snapshots)
  end
end
function Destroy(s) end
function OnOrders(s, order, flag) end
function OnPositions(s, position, flag) end
)";

// Each subscribe call is a filing of its own and is called once per event: a thousand
// subscriptions of a price cost a thousand calls for its snapshot, not a million.
TEST_F(TerminalRun, APriceSubscribedOftenCostsOneCallPerSubscriptionAnEvent) {
    const std::string userData = folder + "/userdata";
    ASSERT_TRUE(wxFileName::Mkdir(userData + "/strategy", wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL));
    std::ofstream(userData + "/strategy/Burst.lua") << BURST_SCRIPT;
    ASSERT_EQ(Launch({"--plugin", PLUGIN_LIBRARY, "--user-data", userData, "--events", "40",
                      "--speed", "1000", "--start", "Burst", "--state", folder + "/burst.txt"}),
              0)
        << errors;
    const auto events = EventsOf(Load("burst"), "Burst");
    EXPECT_TRUE(Contains(events, "snapshot calls 1000")) << ::testing::PrintToString(events);
    EXPECT_FALSE(Contains(events, "snapshot calls 1001")) << ::testing::PrintToString(events);
}

// Makes the list's column `id` its only sort column in the stored layout, as a click on
// its header before the last close would have.
void SortInLayout(std::string& layout, const std::string& list, int id, bool ascending) {
    const std::string::size_type begin = layout.find("<" + list + "><columns>");
    const std::string::size_type end = layout.find("</" + list + ">", begin);
    ASSERT_NE(begin, std::string::npos) << list;
    std::string columns = layout.substr(begin, end - begin);
    for (std::string::size_type at = 0; (at = columns.find("sort=\"true\"", at)) !=
                                         std::string::npos;)
        columns.replace(at, 11, "sort=\"false\"");
    const std::string column = "<column id=\"" + std::to_string(id) + "\"";
    const std::string::size_type start = columns.find(column);
    ASSERT_NE(start, std::string::npos) << list << " " << id;
    const std::string::size_type close = columns.find("/>", start);
    std::string entry = columns.substr(start, close - start);
    entry.replace(entry.find("sort=\"false\""), 12, "sort=\"true\"");
    const std::string::size_type order = entry.find("ascending=\"");
    entry.replace(order, entry.find('"', order + 11) + 1 - order,
                  ascending ? "ascending=\"true\"" : "ascending=\"false\"");
    columns.replace(start, close - start, entry);
    layout.replace(begin, end - begin, columns);
}

// A sort kept at close sorts after the next start: the three lists show their rows in
// the order their stored sort columns give, those there at the start and those that
// came later.
TEST_F(TerminalRun, ARestoredSortSortsTheListsAfterARestart) {
    const std::string userData = folder + "/userdata";
    const std::string store = userData + "/layout.xml";
    ASSERT_EQ(Launch({"--plugin", PLUGIN_LIBRARY, "--user-data", userData, "--events", "5",
                      "--speed", "1000"}),
              0)
        << errors;
    std::string layout = ReadText(store);
    SortInLayout(layout, "strategy", 0, false);  // by name, descending
    SortInLayout(layout, "orders", 0, false);    // by strategy, descending
    SortInLayout(layout, "events", 2, true);     // by the event's text
    std::ofstream(store, std::ios::binary | std::ios::trunc) << layout;

    ASSERT_EQ(Run(7, "sorted", 300), 0) << errors;
    const State state = Load("sorted");
    const auto descending = [](std::vector<std::string> cells) {
        return std::is_sorted(cells.rbegin(), cells.rend());
    };
    const auto strategies = state.Column("strategies", "Strategy");
    ASSERT_GE(strategies.size(), 4u);
    EXPECT_TRUE(descending(strategies)) << ::testing::PrintToString(strategies);
    const auto signalNames = state.Column("signals", "Strategy");
    ASSERT_TRUE(Contains(signalNames, "MaCrossover") && Contains(signalNames, "OrderMomentum"));
    EXPECT_TRUE(descending(signalNames)) << ::testing::PrintToString(signalNames);
    const auto events = state.Column("events", "Event");
    ASSERT_GT(events.size(), 3u);
    EXPECT_TRUE(std::is_sorted(events.begin(), events.end()))
        << ::testing::PrintToString(events);
}

}  // namespace
