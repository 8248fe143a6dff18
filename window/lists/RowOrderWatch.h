// What the Signals and Events models know of their rows between two idle events: how
// many of them the list control was told of, and whether those stand in the order of a
// sort column. Rows appended after the listed ones are newcomers that the next idle
// event puts in their places, so a new row costs a search and an insertion instead of
// a sort of every row.
//
// The watch hears every notification of its model. A reset (the way the panel tells a
// list that its rows were rebuilt, cleared or thinned out), an insertion that it did not
// make itself or a changed row makes the order unknown, and the next idle event sorts
// every row again; a deleted row leaves the others in order.
//
// It also holds the sort keys that the placement keeps of the listed rows (see
// RowPlacement.h). They stay valid only while nothing but the placement moves rows: any
// notification that makes the order unknown drops them, and a deleted row takes its
// key along.
#pragma once

#include <cstddef>
#include <utility>

#include <wx/dataview.h>

#include "window/lists/KeySequence.h"

class RowOrderWatch : public wxDataViewModelNotifier {
public:
    // The number of rows the list control shows; the rows after them arrived since.
    size_t Listed() const { return listed; }
    // True when the listed rows stand as a stable sort by the model column, in that
    // direction, leaves them.
    bool SortedBy(unsigned int column, bool ascending) const {
        return sorted && sortColumn == column && sortAscending == ascending;
    }

    // Every row of the model was sorted by the column, in that direction; `listed`
    // of them are shown.
    void RowsSorted(unsigned int column, bool ascending, size_t listedRows);
    // The rows are shown in no particular order.
    void RowsListed(size_t listedRows);

    // The sort keys of the listed rows, one per row in row order, for the sort column and
    // direction that SortedBy names; empty when none are kept. The watch keeps none
    // while they are out.
    KeySequence TakeKeys() { return std::exchange(keys, {}); }
    const KeySequence& Keys() const { return keys; }
    // Keeps the keys of the rows that RowsSorted has just reported, when there is one
    // for every listed row.
    void KeepKeys(KeySequence sortKeys);

    bool ItemAdded(const wxDataViewItem& parent, const wxDataViewItem& item) override;
    bool ItemDeleted(const wxDataViewItem& parent, const wxDataViewItem& item) override;
    bool ItemChanged(const wxDataViewItem& item) override;
    bool ValueChanged(const wxDataViewItem& item, unsigned int column) override;
    bool Cleared() override;
    void Resort() override {}  // the model's rows stay as they are

private:
    size_t RowOf(const wxDataViewItem& item) const;

    size_t listed = 0;
    KeySequence keys;  // empty, or one per listed row
    bool sorted = false;
    unsigned int sortColumn = 0;
    bool sortAscending = true;
};
