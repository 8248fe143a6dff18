// The end of a panel: running strategies get their Destroy call, then everything the
// panel owns is freed, and nothing the panel armed may call it back afterwards.
#include "engine/Strategy.h"
#include "engine/StrategyEvent.h"
#include "services/ServicesHub.h"
#include "window/lists/EventModel.h"
#include "window/lists/OrderModel.h"
#include "window/lists/StrategyModel.h"
#include "window/panel/Strategies.h"

void Strategies::OnWindowDestroy(wxWindowDestroyEvent& event) {
    event.Skip();
    // Destroy events of child windows are of no concern here.
    if (event.GetEventObject() == this)
        ReleaseAll();
}

Strategies::~Strategies() {
    // The destroy event normally did this already; a panel deleted without it (or one
    // whose window never got that far) is released here, and the destroy event that the
    // window base sends later must not reach this half-destroyed object.
    ReleaseAll();
    Unbind(wxEVT_DESTROY, &Strategies::OnWindowDestroy, this);
}

void Strategies::ReleaseAll() {
    if (released)
        return;
    released = true;
    *alive = false;

    // Scripts may still release what they hold (timers, subscriptions) in Destroy, so
    // every running strategy is called while everything is still in place.
    for (Strategy* strategy : strategyModel->rows)
        if (strategy->status == STATUS_RUNNING)
            strategy->Destroy();

    // The lists may paint once more before they go: they must see no rows.
    strategyModel->rows.clear();
    eventModel->rows.clear();
    orderModel->rows.clear();

    // The scripts' finalizers run as their states close and may still reach the
    // services, the records and other strategies: all of them still stand here.
    for (std::size_t i = 0; i < ownedStrategies.size(); ++i)
        ownedStrategies[i]->CloseLuaState();

    // No timer may fire and no host callback may arrive once the panel is gone: the
    // services stop their timers (also those the finalizers started), cancel what still
    // stands at the host without touching any strategy, and free the orders and
    // positions, which point to their strategies.
    services.reset();
    events.clear();
    for (auto& [column, conditions] : signalFilters)
        conditions.clear();
    for (auto& [column, conditions] : eventFilters)
        conditions.clear();

    // Every strategy the panel made, also those no longer listed.
    ownedStrategies.clear();
}
