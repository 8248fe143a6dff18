// Puts the rows that arrived since the last idle event in their places and tells the
// list control of them, keeping the order a stable sort of all rows gives: a newcomer
// goes after every row it does not sort before, so rows that compare equal keep the
// order in which they arrived.
#pragma once

#include <algorithm>
#include <cstddef>
#include <type_traits>
#include <vector>

#include <wx/dataview.h>

#include "window/RowOrderWatch.h"

// The ascending comparator of a column (less(column, a, b)), or its reverse for a
// descending sort: descending order is ascending read from the other end, with equal
// rows still in their previous order.
template <class Row, class Less>
auto ColumnOrder(unsigned int column, bool ascending, Less less) {
    return [column, ascending, less](const Row* a, const Row* b) {
        return ascending ? less(column, a, b) : less(column, b, a);
    };
}

// Merges the newcomers (the rows after the first `listed`) into the listed rows, which
// stand sorted by `order`. Returns the newcomers' new indices, ascending. `Rows` is a
// sequence with cheap insertion in the middle (RowSequence): a few newcomers are each
// inserted at their place, which moves about sqrt(n) rows apiece; more of them are merged
// with the listed rows into a new sequence, which moves every row once.
template <class Rows, class Order>
std::vector<size_t> MergeNewRows(Rows& rows, size_t listed, Order order) {
    using Row = typename Rows::value_type;
    const auto listedEnd = rows.begin() + static_cast<std::ptrdiff_t>(listed);
    std::vector<Row> newcomers(listedEnd, rows.end());
    std::stable_sort(newcomers.begin(), newcomers.end(), order);
    std::vector<size_t> places(newcomers.size());
    if (newcomers.size() * newcomers.size() <= rows.size()) {
        rows.erase(listedEnd, rows.end());
        // The newcomers are in order: each one goes after the one placed before it and
        // after every listed row it does not sort before.
        auto from = rows.begin();
        for (size_t index = 0; index < newcomers.size(); ++index) {
            from = std::upper_bound(from, rows.end(), newcomers[index], order);
            from = rows.insert(from, newcomers[index]);
            places[index] = static_cast<size_t>(from - rows.begin());
            ++from;
        }
        return places;
    }
    std::vector<Row> merged;
    merged.reserve(rows.size());
    auto from = rows.begin();
    for (size_t index = 0; index < newcomers.size(); ++index) {
        // The newcomers are in order, so each one's place is at or after the last one's.
        const auto to = std::upper_bound(from, listedEnd, newcomers[index], order);
        merged.insert(merged.end(), from, to);
        places[index] = merged.size();
        merged.push_back(newcomers[index]);
        from = to;
    }
    merged.insert(merged.end(), from, listedEnd);
    rows = std::move(merged);
    return places;
}

// Brings the list up to date with its model's rows. With a sort column, rows appended
// since the last call go to their sorted places, and every row is sorted when the order
// of the listed rows is unknown or by another column or direction; without one, the
// newcomers stay at the end. A few newcomers are announced one by one, so the control
// keeps its selection and scroll position and lays out only them; when they outnumber
// the rows it shows, or the listed rows moved, the model is reset.
template <class Rows, class Less>
void PlaceNewRows(wxDataViewVirtualListModel* model, Rows& rows,
                  RowOrderWatch& watch, const wxDataViewColumn* sortColumn, Less less) {
    const size_t listed = watch.Listed();
    bool reset = listed > rows.size();  // rows went without a word
    std::vector<size_t> places;         // where the newcomers stand, ascending
    const unsigned int column = sortColumn ? sortColumn->GetModelColumn() : 0;
    const bool ascending = sortColumn ? sortColumn->IsSortOrderAscending() : true;
    if (sortColumn) {
        using Row = std::remove_pointer_t<typename Rows::value_type>;
        const auto order = ColumnOrder<Row>(column, ascending, less);
        if (!reset && watch.SortedBy(column, ascending)) {
            places = MergeNewRows(rows, listed, order);
        } else {
            std::stable_sort(rows.begin(), rows.end(), order);
            reset = true;
        }
    } else if (!reset) {
        for (size_t row = listed; row < rows.size(); ++row)
            places.push_back(row);
    }

    if (reset || places.size() > listed) {
        model->Reset(static_cast<unsigned int>(rows.size()));
    } else {
        for (const size_t place : places)
            model->RowInserted(static_cast<unsigned int>(place));
    }
    if (sortColumn)
        watch.RowsSorted(column, ascending, rows.size());
    else
        watch.RowsListed(rows.size());
}
