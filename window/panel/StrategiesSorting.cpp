// Sorting the three lists: a header click sorts by that column, ascending first and
// then alternating; new signals and events are put in place once per idle event, each
// where a stable sort of all rows would put it, without sorting the rows already shown;
// the few strategies are sorted again whenever the list gains one.
#include <algorithm>
#include <optional>
#include <type_traits>

#include <wx/toolbar.h>

#include "engine/Strategy.h"
#include "platform/wxDataViewCtrlEx.h"
#include "window/lists/EventModel.h"
#include "window/lists/KeptSelection.h"
#include "window/lists/KeptView.h"
#include "window/lists/OrderModel.h"
#include "window/lists/RowPlacement.h"
#include "window/lists/StrategyModel.h"
#include "window/panel/Strategies.h"

namespace {

// Stable in both directions: rows that compare equal keep their relative order. A column
// outside the list's model has no order (its comparator is not a strict weak order), so
// the rows stay as they are.
template <class Rows, class Less>
void SortRows(Rows& rows, unsigned int column, unsigned int columnCount, bool ascending,
              Less less) {
    if (column >= columnCount)
        return;
    using Row = std::remove_pointer_t<typename Rows::value_type>;
    std::stable_sort(rows.begin(), rows.end(), ColumnOrder<Row>(column, ascending, less));
}

// The Events columns compare texts and times: every comparison reads the events.
using EventSortKey = double StrategyEvent::*;
EventSortKey NoEventKey(unsigned int) { return nullptr; }

// The order that a click on the header of the column asks for: the other direction when
// the list is already sorted by it, otherwise ascending.
bool AscendingAfterClick(const wxDataViewCtrl* list, const wxDataViewColumn* clicked) {
    const wxDataViewColumn* sortColumn = list->GetSortingColumn();
    if (sortColumn && sortColumn == clicked)
        return !sortColumn->IsSortOrderAscending();
    return true;
}

// The list's sort column, or null when it has none or when it names a column outside
// the model, which has no order.
const wxDataViewColumn* OrderedSortColumn(const wxDataViewCtrl* list, unsigned int columnCount) {
    const wxDataViewColumn* sortColumn = list->GetSortingColumn();
    return sortColumn && sortColumn->GetModelColumn() < columnCount ? sortColumn : nullptr;
}

// Sorts every row by the clicked column; the Signals and Events models also learn that
// their rows now stand in that order, so that new rows can be placed among them.
template <class Rows, class Less>
void SortOnHeaderClick(wxDataViewCtrl* list, wxDataViewVirtualListModel* model, Rows& rows,
                       unsigned int columnCount, wxDataViewEvent& event, Less less,
                       RowOrderWatch* watch = nullptr) {
    // The click goes on to the list, which moves its sort indicator the same way.
    event.Skip();
    const wxDataViewColumn* clicked = event.GetDataViewColumn();
    if (!clicked)
        return;
    const unsigned int column = clicked->GetModelColumn();
    const bool ascending = AscendingAfterClick(list, clicked);
    using Row = std::remove_pointer_t<typename Rows::value_type>;
    KeptSelection<Row> selection(list, model, rows);
    SortRows(rows, column, columnCount, ascending, less);
    selection.Restore(rows);
    if (watch && column < columnCount)
        watch->RowsSorted(column, ascending, watch->Listed());
    list->Refresh();
}

}  // namespace

void Strategies::OnStrategyHeaderClick(wxDataViewEvent& event) {
    SortOnHeaderClick(strategyList, strategyModel, strategyModel->rows, STRATEGY_COLUMNS, event,
                      StrategyColumnLess);
}

void Strategies::OnSignalHeaderClick(wxDataViewEvent& event) {
    SortOnHeaderClick(signalList, orderModel, orderModel->rows, ORDER_COLUMNS, event, OrderColumnLess,
                      orderModel->rowOrder);
}

void Strategies::OnEventHeaderClick(wxDataViewEvent& event) {
    SortOnHeaderClick(eventList, eventModel, eventModel->rows, EVENT_COLUMNS, event, EventColumnLess,
                      eventModel->rowOrder);
}

void Strategies::SortStrategyRows() {
    const wxDataViewColumn* sortColumn = OrderedSortColumn(strategyList, STRATEGY_COLUMNS);
    if (!sortColumn)
        return;
    auto& rows = strategyModel->rows;
    KeptSelection<Strategy> selection(strategyList, strategyModel, rows);
    SortRows(rows, sortColumn->GetModelColumn(), STRATEGY_COLUMNS,
             sortColumn->IsSortOrderAscending(), StrategyColumnLess);
    selection.Restore(rows);
    RefreshStrategyList();
}

// Rows announced one by one leave the control's selection on the rows it was on; only a
// reset loses it, and only then is it kept by hand: reading the selection walks every
// row of the control, which in a long list costs far more than placing a row.
void Strategies::SortSignalRows() {
    const wxDataViewColumn* sortColumn = OrderedSortColumn(signalList, ORDER_COLUMNS);
    auto& rows = orderModel->rows;
    std::optional<KeptSelection<Order>> selection;
    if (PlacementResets(rows, *orderModel->rowOrder, sortColumn))
        selection.emplace(signalList, orderModel, rows);
    PlaceNewRows(orderModel, rows, *orderModel->rowOrder, sortColumn, OrderColumnLess,
                 OrderColumnKey);
    if (selection)
        selection->Restore(rows);
}

void Strategies::SortEventRows() {
    const wxDataViewColumn* sortColumn = OrderedSortColumn(eventList, EVENT_COLUMNS);
    auto& rows = eventModel->rows;
    std::optional<KeptSelection<StrategyEvent>> selection;
    if (PlacementResets(rows, *eventModel->rowOrder, sortColumn))
        selection.emplace(eventList, eventModel, rows);
    KeptView<StrategyEvent> view(eventList, eventModel, rows);
    PlaceNewRows(eventModel, rows, *eventModel->rowOrder, sortColumn, EventColumnLess,
                 NoEventKey);
    if (selection)
        selection->Restore(rows);
    view.Restore(rows);
}

void Strategies::OnIdle(wxIdleEvent& event) {
    event.Skip();
    if (released)
        return;
    if (signalsDirty) {
        signalsDirty = false;
        SortSignalRows();
    }
    if (eventsDirty) {
        eventsDirty = false;
        SortEventRows();
    }
    if (strategyCellsDirty) {
        strategyCellsDirty = false;
        for (unsigned int row = 0; row < strategyModel->rows.size(); ++row)
            strategyModel->RowChanged(row);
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
