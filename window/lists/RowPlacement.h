// Puts the rows that arrived since the last idle event in their places and tells the
// list control of them, keeping the order a stable sort of all rows gives: a newcomer
// goes after every row it does not sort before, so rows that compare equal keep the
// order in which they arrived.
#pragma once

#include <algorithm>
#include <cstddef>
#include <type_traits>
#include <utility>
#include <vector>

#include <wx/dataview.h>

#include "window/lists/CellNumbers.h"
#include "window/lists/KeySequence.h"
#include "window/lists/RowOrderWatch.h"
#include "window/lists/RowSequence.h"

// The ascending comparator of a column (less(column, a, b)), or its reverse for a
// descending sort: descending order is ascending read from the other end, with equal
// rows still in their previous order.
template <class Row, class Less>
auto ColumnOrder(unsigned int column, bool ascending, Less less) {
    return [column, ascending, less](const Row* a, const Row* b) {
        return ascending ? less(column, a, b) : less(column, b, a);
    };
}

// The sort key of a column: a field of the row, a number whose ascending order by
// FigureLess is the column's ascending order of the rows; a column without keys has a
// null field. In a long list the records lie far apart in memory, so a search that
// reads each record it compares with waits for memory at nearly every step; the keys
// stand in a compact sequence beside the rows, one per row, and the search reads them
// instead.
template <class Row>
struct SortKeys {
    double Row::*field = nullptr;
    bool ascending = true;

    double Of(const Row* row) const { return row->*field; }
    bool Before(double a, double b) const {
        return ascending ? FigureLess(a, b) : FigureLess(b, a);
    }
    template <class Rows>
    void Read(const Rows& rows, size_t count, KeySequence& keys) const {
        std::vector<double> read(count);
        for (size_t row = 0; row < count; ++row)
            read[row] = Of(rows[row]);
        keys = KeySequence(read);
    }
    // Asks for the key of the row to be fetched from memory, for a comparison soon.
    void Prefetch(const Row* row) const { __builtin_prefetch(&(row->*field)); }
};

// Where a row goes among rows [first, last), which stand sorted by `order`: after every
// row it does not sort before, as std::upper_bound finds it.
template <class Rows, class Order, class Row>
size_t RowPlace(const Rows& rows, size_t first, size_t last, const Row* row, Order order) {
    const auto begin = rows.cbegin();
    return static_cast<size_t>(std::upper_bound(begin + static_cast<std::ptrdiff_t>(first),
                                                begin + static_cast<std::ptrdiff_t>(last), row,
                                                order) -
                               begin);
}

// The same place found among the keys of those rows.
template <class Row>
size_t KeyPlace(const KeySequence& keys, size_t first, size_t last, double key,
                const SortKeys<Row>& sortKeys) {
    return keys.UpperBound(first, last, key,
                           [&sortKeys](double a, double b) { return sortKeys.Before(a, b); });
}

// True when `row` may stand between rows[before] and rows[after] (either of them may be
// missing): in rows sorted by `order` only its place found as above passes this test.
// A place found among the keys is confirmed by it: a record that changed without the
// list being told leaves a stale key, which fails the test when it misplaces the row.
template <class Rows, class Order, class Row>
bool FitsBetween(const Rows& rows, bool hasBefore, size_t before, bool hasAfter, size_t after,
                 const Row* row, Order order) {
    return (!hasBefore || !order(row, rows[before])) && (!hasAfter || order(row, rows[after]));
}

// Merges the newcomers (the rows after the first `listed`) into the listed rows, which
// stand sorted by `order`. Returns the newcomers' new indices, ascending. `Rows` is a
// sequence with cheap insertion in the middle (RowSequence): a few newcomers are each
// inserted at their place, which moves about sqrt(n) rows apiece; more of them are merged
// with the listed rows into a new sequence, which moves every row once. With sort keys,
// `keys` holds one per listed row on entry (or is empty, and then they are read) and
// one per row on return; each place is searched among them and confirmed by the rows on
// either side, and where these disagree every key is read anew and the place searched
// among the rows.
template <class Rows, class Order, class Row>
std::vector<size_t> MergeNewRows(Rows& rows, size_t listed, Order order,
                                 const SortKeys<Row>& sortKeys, KeySequence& keys) {
    const auto listedEnd = rows.begin() + static_cast<std::ptrdiff_t>(listed);
    std::vector<Row*> newcomers(listedEnd, rows.end());
    std::stable_sort(newcomers.begin(), newcomers.end(), order);
    const bool keyed = sortKeys.field != nullptr;
    std::vector<double> newKeys(newcomers.size());
    if (keyed) {
        if (keys.size() != listed)
            sortKeys.Read(rows, listed, keys);
        for (size_t index = 0; index < newcomers.size(); ++index)
            newKeys[index] = sortKeys.Of(newcomers[index]);
    }
    std::vector<size_t> places(newcomers.size());
    if (newcomers.size() * newcomers.size() <= rows.size()) {
        rows.erase(listedEnd, rows.end());
        const auto insert = [&](size_t place, size_t index) {
            rows.insert(rows.begin() + static_cast<std::ptrdiff_t>(place), newcomers[index]);
            if (keyed)
                keys.insert(place, newKeys[index]);
        };
        // The newcomers are in order: each one goes after the one placed before it and
        // after every listed row it does not sort before.
        size_t from = 0;
        for (size_t index = 0; index < newcomers.size(); ++index) {
            Row* const row = newcomers[index];
            const size_t last = rows.size();
            if (!keyed) {
                const size_t place = RowPlace(rows, from, last, row, order);
                insert(place, index);
                places[index] = place;
                from = place + 1;
                continue;
            }
            size_t place = KeyPlace(keys, from, last, newKeys[index], sortKeys);
            // The rows that confirm the place are fetched while the row goes in.
            if (place > from)
                sortKeys.Prefetch(rows[place - 1]);
            if (place < last)
                sortKeys.Prefetch(rows[place]);
            insert(place, index);
            if (!FitsBetween(rows, place > from, place - 1, place < last, place + 1, row, order)) {
                rows.erase(rows.begin() + static_cast<std::ptrdiff_t>(place));
                keys.erase(place);
                sortKeys.Read(rows, rows.size(), keys);
                place = RowPlace(rows, from, last, row, order);
                insert(place, index);
            }
            places[index] = place;
            from = place + 1;
        }
        return places;
    }
    std::vector<Row*> merged;
    std::vector<double> mergedKeys;
    merged.reserve(rows.size());
    if (keyed)
        mergedKeys.reserve(rows.size());
    const auto take = [&](size_t from, size_t to) {
        merged.insert(merged.end(), rows.begin() + static_cast<std::ptrdiff_t>(from),
                      rows.begin() + static_cast<std::ptrdiff_t>(to));
        if (keyed)
            keys.CopyTo(from, to, mergedKeys);
    };
    size_t from = 0;
    for (size_t index = 0; index < newcomers.size(); ++index) {
        // The newcomers are in order, so each one's place is at or after the last one's.
        Row* const row = newcomers[index];
        size_t to = listed;
        if (keyed) {
            to = KeyPlace(keys, from, listed, newKeys[index], sortKeys);
            if (!FitsBetween(rows, to > from, to - 1, to < listed, to, row, order)) {
                sortKeys.Read(rows, listed, keys);
                to = RowPlace(rows, from, listed, row, order);
            }
        } else {
            to = RowPlace(rows, from, listed, row, order);
        }
        take(from, to);
        places[index] = merged.size();
        merged.push_back(row);
        if (keyed)
            mergedKeys.push_back(newKeys[index]);
        from = to;
    }
    take(from, listed);
    rows = std::move(merged);
    keys = KeySequence(mergedKeys);
    return places;
}

// True when PlaceNewRows will reset the model rather than announce each newcomer: rows
// went without a word, the listed rows are not in the sort column's order, or the
// newcomers outnumber them. Only then does the control lose its selection; a row
// announced on its own leaves it on the rows it was on.
template <class Rows>
bool PlacementResets(const Rows& rows, const RowOrderWatch& watch,
                     const wxDataViewColumn* sortColumn) {
    const size_t listed = watch.Listed();
    if (listed > rows.size())
        return true;
    if (sortColumn &&
        !watch.SortedBy(sortColumn->GetModelColumn(), sortColumn->IsSortOrderAscending()))
        return true;
    return rows.size() - listed > listed;
}

// Brings the list up to date with its model's rows. With a sort column, rows appended
// since the last call go to their sorted places, and every row is sorted when the order
// of the listed rows is unknown or by another column or direction; without one, the
// newcomers stay at the end. A few newcomers are announced one by one, so the control
// keeps its selection and scroll position and lays out only them; when they outnumber
// the rows it shows, or the listed rows moved, the model is reset. `keyOf(column)` is
// the field that is the sort key of a column (see SortKeys), or null; the watch keeps
// the keys of the placed rows for the next call.
template <class Rows, class Less, class KeyOf>
void PlaceNewRows(wxDataViewVirtualListModel* model, Rows& rows, RowOrderWatch& watch,
                  const wxDataViewColumn* sortColumn, Less less, KeyOf keyOf) {
    using Row = std::remove_pointer_t<typename Rows::value_type>;
    const size_t listed = watch.Listed();
    const bool reset = PlacementResets(rows, watch, sortColumn);
    std::vector<size_t> places;  // where the newcomers stand, ascending
    const unsigned int column = sortColumn ? sortColumn->GetModelColumn() : 0;
    const bool ascending = sortColumn ? sortColumn->IsSortOrderAscending() : true;
    KeySequence keys = watch.TakeKeys();
    if (sortColumn) {
        const auto order = ColumnOrder<Row>(column, ascending, less);
        if (listed <= rows.size() && watch.SortedBy(column, ascending)) {
            const SortKeys<Row> sortKeys{keyOf(column), ascending};
            places = MergeNewRows(rows, listed, order, sortKeys, keys);
        } else {
            std::stable_sort(rows.begin(), rows.end(), order);
            // Read now, while the sort has just read every record: the next newcomer
            // then finds them ready.
            keys.clear();
            if (const SortKeys<Row> sortKeys{keyOf(column), ascending}; sortKeys.field)
                sortKeys.Read(rows, rows.size(), keys);
        }
    } else if (!reset) {
        for (size_t row = listed; row < rows.size(); ++row)
            places.push_back(row);
    }

    if (reset) {
        model->Reset(static_cast<unsigned int>(rows.size()));
    } else {
        for (const size_t place : places)
            model->RowInserted(static_cast<unsigned int>(place));
    }
    if (sortColumn) {
        watch.RowsSorted(column, ascending, rows.size());
        watch.KeepKeys(std::move(keys));
    } else {
        watch.RowsListed(rows.size());
    }
}
