// The stand-in terminal: loads the plug-in like the real host does, hands it a host
// object and a logger, and shows its panel in a frame of its own.
#include <dlfcn.h>

#include <cstdio>
#include <memory>
#include <string>

#include <spdlog/sinks/stdout_sinks.h>
#include <spdlog/spdlog.h>
#include <wx/app.h>
#include <wx/cmdline.h>
#include <wx/frame.h>
#include <wx/panel.h>
#include <wx/timer.h>

#include "host/StandInHost.h"
#include "shell/Widget.h"

namespace {

using LoadWidget = Widget* (*)(HostApi*, std::shared_ptr<spdlog::logger>);

class HostFrame : public wxFrame {
public:
    HostFrame() : wxFrame(nullptr, wxID_ANY, "Strategy host", wxDefaultPosition, wxSize(1000, 640)) {}
};

class StandInHostApp : public wxApp {
public:
    bool OnInit() override;
    int OnExit() override;
    void OnInitCmdLine(wxCmdLineParser& parser) override;
    bool OnCmdLineParsed(wxCmdLineParser& parser) override;

private:
    std::string pluginPath = "./libstrategy.so";
    std::string userDataDir = "./userdata";
    long quitAfterMs = -1;
    void* library = nullptr;
    Widget* widget = nullptr;
    StandInHost host;
    HostFrame* frame = nullptr;
    wxPanel* parent = nullptr;
    wxTimer quitTimer;
};

void StandInHostApp::OnInitCmdLine(wxCmdLineParser& parser) {
    wxApp::OnInitCmdLine(parser);
    parser.AddOption("p", "plugin", "path of the plug-in library");
    parser.AddOption("u", "user-data", "the host's user-data folder");
    parser.AddOption("q", "quit-after", "close after this many milliseconds",
                     wxCMD_LINE_VAL_NUMBER);
}

bool StandInHostApp::OnCmdLineParsed(wxCmdLineParser& parser) {
    wxString value;
    if (parser.Found("p", &value))
        pluginPath = value.ToStdString();
    if (parser.Found("u", &value))
        userDataDir = value.ToStdString();
    parser.Found("q", &quitAfterMs);
    return wxApp::OnCmdLineParsed(parser);
}

bool StandInHostApp::OnInit() {
    if (!wxApp::OnInit())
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
    logger->set_level(spdlog::level::debug);
    host.userDataDir = userDataDir;
    // Signals fired with double confirmation on are loaded into this widget.
    host.AddOrderEntry();

    widget = loadWidget(&host, logger);
    std::printf("widget \"%s\" with icon %s; accepts the stand-in user: %s\n", widget->GetName(),
                widget->GetIconPath(), widget->Accepts(host.sessionInfo.rights) ? "yes" : "no");

    frame = new HostFrame();
    parent = new wxPanel(frame);
    Ptree layout, settings;
    wxWindow* panel = widget->CreatePanel(frame, parent, &layout, &settings, 0);
    if (!panel) {
        std::fprintf(stderr, "the plug-in created no panel\n");
        return false;
    }
    frame->Show();
    frame->Layout();
    std::printf("created a panel of %dx%d in the host frame\n", panel->GetSize().x,
                panel->GetSize().y);

    if (quitAfterMs >= 0) {
        quitTimer.Bind(wxEVT_TIMER, [this](wxTimerEvent&) { frame->Close(); });
        quitTimer.StartOnce(static_cast<int>(quitAfterMs));
    }
    frame->Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent& event) {
        if (widget) {
            widget->ClosePanel(parent, true);
            std::printf("closed the panel\n");
        }
        event.Skip();
    });
    return true;
}

int StandInHostApp::OnExit() {
    delete widget;
    widget = nullptr;
    std::printf("unloaded the plug-in\n");
    std::fflush(stdout);
    spdlog::drop_all();
    return wxApp::OnExit();
}

}  // namespace

wxIMPLEMENT_APP(StandInHostApp);
