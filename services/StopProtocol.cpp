#include "services/StopProtocol.h"

#include "engine/Strategy.h"
#include "engine/StrategyEvent.h"
#include "services/ServicesHost.h"

void StopWithError(Strategy* strategy, ServicesHost& panel) {
    // A strategy that failed twice in one event is stopped by its first failure; one
    // whose Destroy is running is being stopped already.
    if (!strategy->InRun() || strategy->Stopping())
        return;
    strategy->status = STATUS_ERROR;
    strategy->Destroy();
    panel.AddEvent(new StrategyEvent(strategy, EVENT_ERROR, "strategy stopped with error"));
}

void StopFailedStrategies(const std::vector<Strategy*>& stopList, ServicesHost& panel,
                          bool markTools) {
    for (Strategy* strategy : stopList)
        StopWithError(strategy, panel);
    if (markTools && !stopList.empty())
        panel.SetToolsDirty();
}
