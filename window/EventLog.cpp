// The event log: every event a strategy reports is kept for its strategy and, when it
// passes the Events filters, appended to the Events rows; the list is told once per
// idle event, not once per event.
#include <algorithm>

#include <wx/toolbar.h>

#include "engine/Strategy.h"
#include "engine/StrategyEvent.h"
#include "platform/wxDataViewCtrlEx.h"
#include "window/EventModel.h"
#include "window/OrderModel.h"
#include "window/Strategies.h"
#include "window/StrategyModel.h"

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

    for (const auto& [column, conditions] : eventFilters)
        if (!EventFilterPass(event, column, conditions))
            return;  // kept, not shown
    eventModel->rows.push_back(event);
    eventsDirty = true;
}

void Strategies::OnIdle(wxIdleEvent& event) {
    event.Skip();
    if (released)
        return;
    if (signalsDirty) {
        signalsDirty = false;
        orderModel->Reset(orderModel->GetCount());
    }
    if (eventsDirty) {
        eventsDirty = false;
        SortEventRows();
        eventModel->Reset(eventModel->GetCount());
    }
    if (toolsDirty) {
        toolsDirty = false;
        const auto& rows = strategyModel->rows;
        const bool anyRunning = std::any_of(rows.begin(), rows.end(), [](const Strategy* s) {
            return s->status == STATUS_RUNNING;
        });
        toolbar->EnableTool(ID_STOP_ALL, anyRunning);
    }
}

void Strategies::SortEventRows() {
    const wxDataViewColumn* sortColumn = eventList->GetSortingColumn();
    if (!sortColumn)
        return;
    const unsigned int column = sortColumn->GetModelColumn();
    const bool ascending = sortColumn->IsSortOrderAscending();
    std::stable_sort(eventModel->rows.begin(), eventModel->rows.end(),
                     [column, ascending](const StrategyEvent* a, const StrategyEvent* b) {
                         return ascending ? EventColumnLess(column, a, b)
                                          : EventColumnLess(column, b, a);
                     });
}
