/*
 * Hosts the plug-in's panels for the terminal. CreatePanel builds each panel through the factory
 * and files it under its parent window, where SavePanel and ClosePanel find it again.
 * BroadcastEvent queues events to the filed panels. A separate set of every created panel outlives
 * the parent map, so the destructor can detach them all. Construction takes a hold on the shared
 * IO thread and starts a keep-alive on it, and destruction gives both back.
 */
#include "shell/Application.h"

#include <wx/sizer.h>
#include <wx/window.h>

#include "shell/HostEvents.h"
#include "shell/HostLogger.h"
#include "shell/IoService.h"
#include "shell/KeepAliveTimer.h"
#include "shell/WidgetPanel.h"

Application::Application(HostApi* hostApi, PanelFactory makePanel)
    : makePanel(std::move(makePanel)) {
    host = hostApi;
    // The keep-alive is put on the IO context before the thread that runs the context is started.
    keepAlive = KeepAliveTimer::Start(IoService);
    AcquireIoThread();
}

Application::~Application() {
    ReleaseIoThread();
    // The IO hold is given up first, so with the last hold the context has already stopped when
    // the keep-alive is cancelled.
    keepAlive->Cancel();
    // Panels that the host left open stay with their parent windows; cut their link to
    // this object so that neither side reaches the other once it is gone.
    for (WidgetPanel* panel : livePanels)
        panel->DetachApplication();
    livePanels.clear();
    panels.clear();
}

const char* Application::GetName() { return "Strategy"; }

const char* Application::GetIconPath() { return "./icon/strategy.png"; }

wxWindow* Application::CreatePanel(wxWindow* frame, wxWindow* parent, Ptree* layout,
                                   Ptree* settings, int flags) {
    WidgetPanel* panel = makePanel(this, frame, parent, layout, settings, flags);
    livePanels.insert(panel);
    // A second panel for the same parent replaces the first in the map; the first stays in
    // livePanels until it dies.
    panels[parent] = panel;

    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(panel, 1, wxEXPAND | wxALL, 0);
    parent->SetSizer(sizer, true);
    parent->Layout();

    parent->SetMinSize(wxSize(22, 22));
    parent->SetMaxSize(wxSize(INT_MAX, INT_MAX));

    // A holding window without a parent of its own is centred on the screen.
    if (flags & PANEL_FLAG_CENTRE)
        if (wxWindow* holder = parent->GetParent())
            holder->CentreOnParent(wxBOTH);
    return panel;
}

void Application::SavePanel(wxWindow* parent, Ptree* layout, Ptree* settings) {
    if (auto found = panels.find(parent); found != panels.end())
        found->second->save(layout, settings);
}

void Application::ClosePanel(wxWindow* parent, bool destroy) {
    auto found = panels.find(parent);
    if (found == panels.end())
        return;
    WidgetPanel* panel = found->second;
    panels.erase(found);
    // Without destroy the panel lives on, out of the map but still in livePanels.
    if (destroy)
        panel->Destroy();
}

void Application::BroadcastEvent(wxEvent& event, wxWindow* frame, wxWindow* target) {
    auto* command = dynamic_cast<wxCommandEvent*>(&event);
    // The sender is skipped. With no frame every panel gets a queued copy; with a frame only that
    // frame's panels do; with a target as well only that panel does, and the loop ends there.
    const void* sender = command ? EventTag(*command) : nullptr;

    for (auto& [parent, panel] : panels) {
        if (panel == sender)
            continue;
        if (!frame) {
            panel->GetEventHandler()->AddPendingEvent(event);
            continue;
        }
        if (panel->GetFrame() != frame)
            continue;
        if (!target) {
            panel->GetEventHandler()->AddPendingEvent(event);
        } else if (panel == target) {
            panel->GetEventHandler()->AddPendingEvent(event);
            return;
        }
    }
}

void Application::SetLogger(std::shared_ptr<spdlog::logger> logger) {
    HostLogger = std::move(logger);
}

bool Application::Accepts(int rights) {
    // Either strategy right is enough: rights 0x20010 passes (0x20010 & 0x60000 is 0x20000), while
    // 0x10 alone gives 0.
    return (rights & (RIGHT_EDIT_STRATEGY | RIGHT_START_STRATEGY)) != 0;
}

void Application::Reserved2() {}

void Application::ForgetPanel(WidgetPanel* panel) {
    livePanels.erase(panel);
    // Only the first entry mapping to this panel is erased.
    for (auto entry = panels.begin(); entry != panels.end(); ++entry) {
        if (entry->second == panel) {
            panels.erase(entry);
            return;
        }
    }
}
