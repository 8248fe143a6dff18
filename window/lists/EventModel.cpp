/*
 * Turns events into Events list cells and serves them by row from the rows sequence. The model
 * reports a fixed three-column table of strings and ignores edits.
 */
#include "window/lists/EventModel.h"

#include "engine/Strategy.h"
#include "engine/StrategyEvent.h"

wxString EventColumnText(const StrategyEvent* event, unsigned int column) {
    switch (column) {
    case 0:
        // An event without a strategy shows an empty name instead of dereferencing null.
        return event->strategy ? event->strategy->name : wxString();
    case 1:
        return event->time;
    case 2:
        return event->message;
    default:
        return wxString();
    }
}

bool EventColumnLess(unsigned int column, const StrategyEvent* a, const StrategyEvent* b) {
    if (column >= EVENT_COLUMNS)
        return true;  // no order to keep: the sort leaves such columns alone
    return EventColumnText(a, column).Cmp(EventColumnText(b, column)) < 0;
}

EventModel::EventModel(unsigned int initialSize)
    : wxDataViewVirtualListModel(initialSize), rowOrder(new RowOrderWatch) {
    // AddNotifier hands rowOrder to the model, which deletes its notifiers when it is destroyed.
    AddNotifier(rowOrder);
}

EventModel::~EventModel() = default;

unsigned int EventModel::GetColumnCount() const { return EVENT_COLUMNS; }

wxString EventModel::GetColumnType(unsigned int) const { return "string"; }

void EventModel::GetValueByRow(wxVariant& variant, unsigned int row, unsigned int column) const {
    // A row past the sequence's end or a column past the table leaves the variant as it came.
    if (row >= rows.size() || column >= EVENT_COLUMNS)
        return;
    variant = EventColumnText(rows[row], column);
}

bool EventModel::SetValueByRow(const wxVariant&, unsigned int, unsigned int) {
    return true;  // the list is read-only
}

unsigned int EventModel::GetCount() const { return static_cast<unsigned int>(rows.size()); }
