// Sorting the three lists: a header click sorts by that column, ascending first and
// then alternating; new signals and events are put in place once per idle event, so a
// burst of arrivals costs one reset and one sort.
#include <algorithm>

#include <wx/toolbar.h>

#include "engine/Strategy.h"
#include "platform/wxDataViewCtrlEx.h"
#include "window/EventModel.h"
#include "window/OrderModel.h"
#include "window/Strategies.h"
#include "window/StrategyModel.h"

namespace {

// Stable in both directions: rows that compare equal keep their relative order. A column
// outside the list's model has no order (its comparator is not a strict weak order), so
// the rows stay as they are.
template <class Row, class Less>
void SortRows(std::vector<Row*>& rows, unsigned int column, unsigned int columnCount,
              bool ascending, Less less) {
    if (column >= columnCount)
        return;
    std::stable_sort(rows.begin(), rows.end(), [&](const Row* a, const Row* b) {
        return ascending ? less(column, a, b) : less(column, b, a);
    });
}

// The order that a click on the header of the column asks for: the other direction when
// the list is already sorted by it, otherwise ascending.
bool AscendingAfterClick(const wxDataViewCtrl* list, const wxDataViewColumn* clicked) {
    const wxDataViewColumn* sortColumn = list->GetSortingColumn();
    if (sortColumn && sortColumn == clicked)
        return !sortColumn->IsSortOrderAscending();
    return true;
}

// Sorts by the list's sort column, in the order its header shows; false when the list
// has none.
template <class Row, class Less>
bool SortBySortColumn(const wxDataViewCtrl* list, std::vector<Row*>& rows,
                      unsigned int columnCount, Less less) {
    const wxDataViewColumn* sortColumn = list->GetSortingColumn();
    if (!sortColumn)
        return false;
    SortRows(rows, sortColumn->GetModelColumn(), columnCount, sortColumn->IsSortOrderAscending(),
             less);
    return true;
}

template <class Row, class Less>
void SortOnHeaderClick(wxDataViewCtrl* list, std::vector<Row*>& rows, unsigned int columnCount,
                       wxDataViewEvent& event, Less less) {
    // The click goes on to the list, which moves its sort indicator the same way.
    event.Skip();
    const wxDataViewColumn* clicked = event.GetDataViewColumn();
    if (!clicked)
        return;
    SortRows(rows, clicked->GetModelColumn(), columnCount, AscendingAfterClick(list, clicked),
             less);
    list->Refresh();
}

}  // namespace

void Strategies::OnStrategyHeaderClick(wxDataViewEvent& event) {
    SortOnHeaderClick(strategyList, strategyModel->rows, STRATEGY_COLUMNS, event, StrategyColumnLess);
}

void Strategies::OnSignalHeaderClick(wxDataViewEvent& event) {
    SortOnHeaderClick(signalList, orderModel->rows, ORDER_COLUMNS, event, OrderColumnLess);
}

void Strategies::OnEventHeaderClick(wxDataViewEvent& event) {
    SortOnHeaderClick(eventList, eventModel->rows, EVENT_COLUMNS, event, EventColumnLess);
}

void Strategies::SortSignalRows() {
    SortBySortColumn(signalList, orderModel->rows, ORDER_COLUMNS, OrderColumnLess);
}

void Strategies::SortEventRows() {
    SortBySortColumn(eventList, eventModel->rows, EVENT_COLUMNS, EventColumnLess);
}

void Strategies::OnIdle(wxIdleEvent& event) {
    event.Skip();
    if (released)
        return;
    if (signalsDirty) {
        signalsDirty = false;
        SortSignalRows();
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
