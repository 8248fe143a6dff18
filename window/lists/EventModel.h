// The Events list's model: one row per event that passed the Events filters, in display
// order. The rows only refer to the events (the panel owns them).
#pragma once

#include <wx/dataview.h>

#include "window/lists/ArrivalOrder.h"
#include "window/lists/RowOrderWatch.h"
#include "window/lists/RowSequence.h"

class StrategyEvent;

constexpr unsigned int EVENT_COLUMNS = 3;  // "Strategy", "Date/Time", "Event"

// The text of an Events cell; empty for a column outside the table.
wxString EventColumnText(const StrategyEvent* event, unsigned int column);
// True when a comes before b in ascending order of the column. Always true for a column
// outside the table, which has no order: the lists never sort by such a column.
bool EventColumnLess(unsigned int column, const StrategyEvent* a, const StrategyEvent* b);

class EventModel : public wxDataViewVirtualListModel {
public:
    explicit EventModel(unsigned int initialSize = 0);
    ~EventModel() override;

    unsigned int GetColumnCount() const override;
    wxString GetColumnType(unsigned int column) const override;
    void GetValueByRow(wxVariant& variant, unsigned int row, unsigned int column) const override;
    bool SetValueByRow(const wxVariant& variant, unsigned int row, unsigned int column) override;
    unsigned int GetCount() const override;

    // A new row is put among the others at the next idle event: in a long list the
    // sequence moves about the square root of their number for it, not half of them.
    RowSequence<StrategyEvent*> rows;
    // How many rows the list shows and whether they stand sorted; the model owns it.
    RowOrderWatch* rowOrder;
    // The order in which the records came, for rows rebuilt from the panel's records.
    ArrivalOrder arrivals;
};
