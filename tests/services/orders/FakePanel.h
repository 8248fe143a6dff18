// The panel as the services see it, without a window: a stand-in host, a plain event
// handler that owns the timers and receives queued end requests, and records of
// everything the services ask of the panel. Strategies made with it report their events
// here too.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <wx/event.h>
#include <wx/timer.h>

#include "engine/StrategyEvent.h"
#include "engine/StrategyOwner.h"
#include "services/ServicesHub.h"
#include "engine/records/Order.h"
#include "host/StandInHost.h"
#include "services/ServicesHost.h"

class FakePanel : public StrategyOwner, public ServicesHost {
public:
    // The command id of a strategy's end request.
    static constexpr int ID_END_REQUEST = 7178;

    struct EndRequest {
        Strategy* strategy;
        std::string reason;
    };

    FakePanel() {
        handler.Bind(wxEVT_TIMER, [this](wxTimerEvent& event) {
            if (onTimer)
                onTimer(event);
        });
        handler.Bind(
            wxEVT_MENU,
            [this](wxCommandEvent& event) {
                endRequests.push_back({static_cast<Strategy*>(event.GetClientData()),
                                       event.GetString().ToStdString()});
            },
            ID_END_REQUEST);
    }

    HostApi* Host() override { return &host; }
    // Scripts' own service calls go to services of this fake panel.
    StrategyServices& Services() override {
        if (!hub)
            hub = std::make_unique<ServicesHub>(*this);
        return *hub;
    }
    wxEvtHandler* EventHandler() override { return &handler; }
    void AddEvent(StrategyEvent* event) override { events.emplace_back(event); }
    void RefreshStrategyList() override { ++listRefreshes; }
    void SetToolsDirty() override { toolsDirty = true; }
    bool RestoreOrder() const override { return false; }
    RiskLimits Risk() const override { return risk; }
    void ShowSignal(Order* order) override {
        if (!signalFilter || signalFilter(*order))
            signals.push_back(order);
    }

    // "level message" of every event so far, in arrival order.
    std::vector<std::string> EventTexts() const {
        std::vector<std::string> texts;
        for (const auto& event : events)
            texts.push_back(std::to_string(event->level) + " " + event->message.ToStdString());
        return texts;
    }

    // Delivers the end requests queued so far.
    void DeliverQueued() { handler.ProcessPendingEvents(); }

    StandInHost host;
    std::unique_ptr<ServicesHub> hub;
    wxEvtHandler handler;
    std::function<void(wxTimerEvent&)> onTimer;  // where timer events go
    RiskLimits risk;
    std::function<bool(const Order&)> signalFilter;  // none: every signal is shown
    std::vector<Order*> signals;
    std::vector<std::unique_ptr<StrategyEvent>> events;
    std::vector<EndRequest> endRequests;
    int listRefreshes = 0;
    bool toolsDirty = false;
};
