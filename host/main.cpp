// The stand-in terminal: loads the plug-in like the real host does, hands it a host
// object and a logger, shows its panel in a frame of its own, and runs a simulated
// market with a trading session behind the host object, so that strategies get prices
// and their orders get filled.
#include <dlfcn.h>

#include <climits>
#include <cstdio>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <spdlog/sinks/stdout_sinks.h>
#include <spdlog/spdlog.h>
#include <wx/app.h>
#include <wx/cmdline.h>
#include <wx/filename.h>
#include <wx/frame.h>
#include <wx/log.h>
#include <wx/panel.h>
#include <wx/stdpaths.h>
#include <wx/timer.h>

#include "host/market/MarketClock.h"
#include "host/market/SimulatedMarket.h"
#include "host/market/TradingSession.h"
#include "host/terminal/FrameNotice.h"
#include "host/terminal/MarketDriver.h"
#include "host/terminal/MarketPace.h"
#include "host/terminal/OrderEntryWidget.h"
#include "host/terminal/PanelControl.h"
#include "host/terminal/PanelStore.h"
#include "host/terminal/TerminalHost.h"
#include "host/terminal/TerminalOptions.h"
#include "host/terminal/TerminalSettings.h"
#include "host/terminal/TerminalState.h"
#include "host/terminal/UserDataFolder.h"
#include "host/terminal/WindowPicture.h"
#include "shell/Widget.h"

namespace {

using LoadWidget = Widget* (*)(HostApi*, std::shared_ptr<spdlog::logger>);

std::vector<std::string> SplitNames(const wxString& list) {
    std::vector<std::string> names;
    std::stringstream stream(list.utf8_string());
    std::string name;
    while (std::getline(stream, name, ','))
        if (!name.empty())
            names.push_back(name);
    return names;
}

class HostFrame : public wxFrame {
public:
    HostFrame()
        : wxFrame(nullptr, wxID_ANY, "Strategy host", wxPoint(0, 0), wxSize(1260, 720)) {}
};

// The largest values the numeric options take: past them the market's pacing and the
// toolkit's timers would overflow.
constexpr long MOST_EVENTS_A_SECOND = MarketPace::MOST_PER_SECOND;
constexpr long LONGEST_RUN_MS = 2147483647;

// The terminal's file of panel layouts and settings, in the user-data folder.
constexpr const char* PANEL_STORE_FILE = "/layout.xml";

wxString ExecutableFolder() {
    return wxFileName(wxStandardPaths::Get().GetExecutablePath()).GetPath();
}

class StandInHostApp : public wxApp {
public:
    bool OnInit() override;
    int OnRun() override;
    int OnExit() override;
    void OnInitCmdLine(wxCmdLineParser& parser) override;
    bool OnCmdLineParsed(wxCmdLineParser& parser) override;

private:
    void StartMarket();
    void StartStrategies();
    void Finish();
    void SaveOutputs();
    bool CheckOptions() const;
    bool PrepareUserDataFolder();
    void SavePanelSettings();

    std::string pluginPath = "./libstrategy.so";
    std::string userDataDir;  // the default is the desktop's per-user data folder
    long quitAfterMs = -1;
    long seed = 1;
    long speed = 20;
    long eventLimit = -1;
    std::vector<std::string> startNames;
    std::vector<std::string> orderNames;
    // Asked for with a file name, which may be empty and is then refused.
    bool pictureAsked = false;
    bool stateAsked = false;
    std::string picturePath;
    std::string statePath;

    void* library = nullptr;
    Widget* widget = nullptr;
    // Declared before the market so that they outlive the panel's use of them; the
    // market owns the data objects that the panel's strategies hold on to.
    TerminalHost host;
    std::unique_ptr<PanelStore> panelStore;
    std::unique_ptr<MarketClock> clock;
    std::unique_ptr<SimulatedMarket> market;
    std::unique_ptr<TradingSession> session;
    std::unique_ptr<MarketDriver> driver;
    std::unique_ptr<PanelControl> control;
    std::unique_ptr<OrderEntryWidget> orderEntry;
    HostFrame* frame = nullptr;
    wxPanel* parent = nullptr;
    wxWindow* panel = nullptr;
    wxTimer quitTimer;
    bool finishing = false;
    bool saved = false;
    bool outputFailed = false;  // a picture or state asked for was not written
};

void StandInHostApp::OnInitCmdLine(wxCmdLineParser& parser) {
    wxApp::OnInitCmdLine(parser);
    parser.AddOption("p", "plugin", "path of the plug-in library");
    parser.AddOption("u", "user-data",
                     "the user's folder of scripts, settings and workbooks (default "
                     "~/.local/share/strategy-host)");
    parser.AddOption("q", "quit-after", "close after this many milliseconds",
                     wxCMD_LINE_VAL_NUMBER);
    parser.AddOption("", "seed", "seed of the simulated market (default 1)",
                     wxCMD_LINE_VAL_NUMBER);
    parser.AddOption("", "speed", "market events a second (default 20)", wxCMD_LINE_VAL_NUMBER);
    parser.AddOption("", "events", "close after this many market events",
                     wxCMD_LINE_VAL_NUMBER);
    parser.AddOption("", "start", "strategies to start at launch, separated by commas");
    parser.AddOption("", "order", "of those, the ones to start in Order mode");
    parser.AddOption("", "picture", "save a PNG picture of the window before closing");
    parser.AddOption("", "state", "write the lists and the trading record before closing");
}

bool StandInHostApp::OnCmdLineParsed(wxCmdLineParser& parser) {
    wxString value;
    if (parser.Found("p", &value))
        pluginPath = value.utf8_string();
    if (parser.Found("u", &value))
        userDataDir = value.utf8_string();
    parser.Found("q", &quitAfterMs);
    parser.Found("seed", &seed);
    parser.Found("speed", &speed);
    parser.Found("events", &eventLimit);
    if (parser.Found("start", &value))
        startNames = SplitNames(value);
    if (parser.Found("order", &value))
        orderNames = SplitNames(value);
    pictureAsked = parser.Found("picture", &value);
    if (pictureAsked)
        picturePath = value.utf8_string();
    stateAsked = parser.Found("state", &value);
    if (stateAsked)
        statePath = value.utf8_string();
    return wxApp::OnCmdLineParsed(parser) && CheckOptions();
}

// Every refusal goes to standard error and ends the run before a window is made.
bool StandInHostApp::CheckOptions() const {
    std::string error;
    const bool usable =
        CheckNumber("speed", speed, 1, MOST_EVENTS_A_SECOND, error) &&
        (quitAfterMs == -1 || CheckNumber("quit-after", quitAfterMs, 0, LONGEST_RUN_MS, error)) &&
        (eventLimit == -1 || CheckNumber("events", eventLimit, 0, LONG_MAX, error)) &&
        CheckNumber("seed", seed, 0, LONG_MAX, error) &&
        (!pictureAsked || CheckOutputFile("picture", picturePath, error)) &&
        (!stateAsked || CheckOutputFile("state", statePath, error));
    if (!usable)
        std::fprintf(stderr, "%s\n", error.c_str());
    return usable;
}

bool StandInHostApp::PrepareUserDataFolder() {
    std::string error;
    if (userDataDir.empty())
        userDataDir = DefaultUserDataFolder(error);
    if (userDataDir.empty() ||
        !PrepareUserData(userDataDir, (ExecutableFolder() + "/samples").utf8_string(), error)) {
        std::fprintf(stderr, "no user-data folder: %s\n", error.c_str());
        return false;
    }
    std::printf("user data in %s\n", userDataDir.c_str());
    return true;
}

bool StandInHostApp::OnInit() {
    if (!wxApp::OnInit() || !PrepareUserDataFolder())
        return false;

    library = dlopen(pluginPath.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!library) {
        std::fprintf(stderr, "cannot load %s: %s\n", pluginPath.c_str(), dlerror());
        return false;
    }
    auto loadWidget = reinterpret_cast<LoadWidget>(dlsym(library, "loadWidget"));
    if (!loadWidget) {
        std::fprintf(stderr, "%s exports no loadWidget\n", pluginPath.c_str());
        return false;
    }
    std::printf("loaded %s\n", pluginPath.c_str());

    auto logger = spdlog::stdout_logger_mt("host");
    logger->set_level(spdlog::level::info);
    host.userDataDir = userDataDir;
    StartMarket();
    // Signals fired with double confirmation on are loaded into this widget's window.
    orderEntry = std::make_unique<OrderEntryWidget>(host, *session);
    host.widgets.push_back(orderEntry.get());
    host.orderEntry = orderEntry.get();

    widget = loadWidget(&host, logger);
    std::printf("widget \"%s\" with icon %s; accepts the stand-in user: %s\n", widget->GetName(),
                widget->GetIconPath(), widget->Accepts(host.sessionInfo.rights) ? "yes" : "no");

    frame = new HostFrame();
    parent = new wxPanel(frame);
    orderEntry->AnswerMenuCommandsOf(frame);
    // The panel gets back what it had when the terminal last closed.
    panelStore = std::make_unique<PanelStore>(userDataDir + PANEL_STORE_FILE);
    std::string storeMessage;
    panelStore->RemoveLeftBehind(storeMessage);
    if (!storeMessage.empty())
        std::fprintf(stderr, "%s\n", storeMessage.c_str());
    std::string unreadableMessage;
    panelStore->Load(unreadableMessage);
    if (!unreadableMessage.empty())
        std::fprintf(stderr, "%s\n", unreadableMessage.c_str());
    const StoredPanel* stored = panelStore->Find(widget->GetName());
    Ptree layout = stored ? stored->layout : Ptree();
    Ptree settings = stored ? stored->settings : TerminalSettings();
    panel = widget->CreatePanel(frame, parent, &layout, &settings, 0);
    if (!panel) {
        std::fprintf(stderr, "the plug-in created no panel\n");
        return false;
    }
    control = std::make_unique<PanelControl>(panel);
    // Told in the window too, for a person who started the terminal from a desktop and
    // sees no standard error; the notice waits for nobody.
    if (!unreadableMessage.empty())
        ShowFrameNotice(frame, parent, wxString::FromUTF8(unreadableMessage));
    frame->Show();
    frame->Layout();
    std::printf("created a panel of %dx%d in the host frame\n", panel->GetSize().x,
                panel->GetSize().y);

    StartStrategies();
    driver = std::make_unique<MarketDriver>(*market, static_cast<int>(speed), eventLimit,
                                            [this] { CallAfter([this] { Finish(); }); });
    driver->Start();

    if (quitAfterMs >= 0) {
        quitTimer.Bind(wxEVT_TIMER, [this](wxTimerEvent&) { Finish(); });
        quitTimer.StartOnce(static_cast<int>(quitAfterMs));
    }
    frame->Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent& event) {
        if (driver)
            driver->Stop();
        SaveOutputs();  // also when the user closes the window
        if (widget) {
            SavePanelSettings();
            widget->ClosePanel(parent, true);
            std::printf("closed the panel\n");
        }
        event.Skip();
    });
    return true;
}

void StandInHostApp::StartMarket() {
    clock = std::make_unique<MarketClock>();
    market = std::make_unique<SimulatedMarket>(host, *clock, static_cast<std::uint64_t>(seed));
    session = std::make_unique<TradingSession>(host, *market);
    host.onSend = [this](const StandInHost::SentMessage& sent) { session->Receive(sent); };
    market->afterTrade = [this](MarketInstrument& data) { session->Match(data); };
}

void StandInHostApp::StartStrategies() {
    for (const std::string& name : startNames) {
        bool orderMode = false;
        for (const std::string& order : orderNames)
            orderMode = orderMode || order == name;
        if (control->Start(name, orderMode))
            std::printf("started %s%s\n", name.c_str(), orderMode ? " in Order mode" : "");
        else
            std::fprintf(stderr, "no strategy named %s\n", name.c_str());
    }
}

// Ends a run: the last events are handled and the lists brought up to date, then the
// picture and the state are saved and the window closes.
void StandInHostApp::Finish() {
    if (finishing || !frame)
        return;
    finishing = true;
    driver->Stop();
    MarketDriver::Settle();
    ProcessIdle();
    ProcessIdle();
    SaveOutputs();
    frame->Close();
}

void StandInHostApp::SaveOutputs() {
    if (saved || !control)
        return;
    saved = true;
    std::printf("ran %ld market events\n", market->Steps());
    // Failures are reported here, on standard error, and in the exit status: the toolkit's
    // own message boxes would keep a headless run from ending.
    wxLogNull quiet;
    const auto report = [this](bool done, const char* what, const std::string& path) {
        if (done) {
            std::printf("saved the %s %s\n", what, path.c_str());
            return;
        }
        std::fprintf(stderr, "could not save the %s %s\n", what, path.c_str());
        outputFailed = true;
    };
    if (pictureAsked)
        report(SaveWindowPicture(frame, picturePath), "picture", picturePath);
    if (stateAsked)
        report(SaveTerminalState(*control, *session, statePath), "state", statePath);
    std::fflush(stdout);
}

// What the panel's save gives is kept for the next start.
void StandInHostApp::SavePanelSettings() {
    if (!panelStore || !panel)
        return;
    StoredPanel stored;
    widget->SavePanel(parent, &stored.layout, &stored.settings);
    panelStore->Keep(widget->GetName(), std::move(stored));
    std::string error;
    if (!panelStore->Save(error))
        std::fprintf(stderr, "the panel settings were not kept: %s\n", error.c_str());
}

int StandInHostApp::OnRun() {
    const int status = wxApp::OnRun();
    return outputFailed ? 1 : status;
}

int StandInHostApp::OnExit() {
    delete widget;
    widget = nullptr;
    host.onSend = nullptr;
    std::printf("unloaded the plug-in\n");
    std::fflush(stdout);
    spdlog::drop_all();
    return wxApp::OnExit();
}

}  // namespace

wxIMPLEMENT_APP(StandInHostApp);
