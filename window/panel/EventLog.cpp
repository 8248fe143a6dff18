// The event log: every event a strategy reports is kept for its strategy and, when it
// passes the Events filters, appended to the Events rows; the list is told once per
// idle event, not once per event (StrategiesSorting.cpp).
#include <algorithm>

#include <wx/toolbar.h>

#include "engine/Strategy.h"
#include "engine/StrategyEvent.h"
#include "platform/wxDataViewCtrlEx.h"
#include "window/lists/EventModel.h"
#include "window/lists/OrderModel.h"
#include "window/lists/StrategyModel.h"
#include "window/panel/Strategies.h"

void Strategies::AddEvent(StrategyEvent* event) {
    if (event)
        AddEvent(event->strategy, event);
}

void Strategies::AddEvent(Strategy* strategy, StrategyEvent* event) {
    std::unique_ptr<StrategyEvent> owned(event);
    // A panel that has let go of its records keeps nothing more: the event is freed.
    if (!owned || released)
        return;
    events[strategy].push_back(std::move(owned));
    eventModel->arrivals.Arrived(event);

    if (!EventPassesFilters(eventFilters, event))
        return;  // kept, not shown
    eventModel->rows.push_back(event);
    eventsDirty = true;
}
