// A panel without a window for the benchmarks: the stand-in host and the panel's real
// services.
#pragma once

#include <memory>
#include <vector>

#include <wx/event.h>

#include "engine/StrategyEvent.h"
#include "engine/StrategyOwner.h"
#include "host/StandInHost.h"
#include "services/ServicesHost.h"
#include "services/ServicesHub.h"

class BenchPanel : public ServicesHost, public StrategyOwner {
public:
    HostApi* Host() override { return &host; }
    StrategyServices& Services() override { return hub; }
    wxEvtHandler* EventHandler() override { return &handler; }
    void AddEvent(StrategyEvent* event) override { events.emplace_back(event); }
    void RefreshStrategyList() override {}
    void SetToolsDirty() override {}
    bool RestoreOrder() const override { return false; }
    RiskLimits Risk() const override { return {}; }
    void ShowSignal(Order*) override {}

    StandInHost host;
    wxEvtHandler handler;
    std::vector<std::unique_ptr<StrategyEvent>> events;
    ServicesHub hub{*this};
};
