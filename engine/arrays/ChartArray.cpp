/*
 * Keeps a chart's bars as shared pointers in a list that set grows with empty entries, and copies
 * one numeric field at a time between a range of bars and a DoubleArray. fieldOf maps a field code
 * to an Item member. barsWithin clips a requested range to the bars that exist, so the range forms
 * read and write only inside the list. Sizes and negative indexes go through array_checks, so
 * these failures reach scripts as length errors.
 */
#include "engine/arrays/ChartArray.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

#include "engine/arrays/ArrayChecks.h"
#include "engine/arrays/DoubleArray.h"
#include "engine/records/Instrument.h"

const char* ChartArray::code() const {
    return instrument ? instrument->code.c_str() : "";
}

const char* ChartArray::exchange() const {
    return instrument ? instrument->exchange.c_str() : "";
}

int ChartArray::size() const {
    return array_checks::countOf(items.size());
}

void ChartArray::resize(int n) {
    items.resize(array_checks::checkedSize(n, sizeof(std::shared_ptr<Item>)));
}

ChartArray::Item* ChartArray::get(int i) const {
    if (i < 0 || static_cast<std::size_t>(i) >= items.size()) {
        return nullptr;
    }
    return items[static_cast<std::size_t>(i)].get();
}

void ChartArray::set(int i, Item* item) {
    std::shared_ptr<Item> shared;
    if (item != nullptr) {
        // lock yields a share only for a bar already held by a shared_ptr, such as one filed in a
        // series; a bar held by none gives null and is refused.
        shared = item->weak_from_this().lock();
        if (!shared) {
            throw std::invalid_argument("chart bar is not held by any chart series");
        }
    }
    set(i, std::move(shared));
}

void ChartArray::set(int i, std::shared_ptr<Item> item) {
    // An index is an element count minus one, so a negative one is a
    // length failure, as for resize.
    if (i < 0) {
        array_checks::checkedSize(i, sizeof(std::shared_ptr<Item>));
    }
    const std::size_t index = static_cast<std::size_t>(i);
    if (index >= items.size()) {
        // i + 1 is formed in long long, so i = INT_MAX cannot overflow before the check.
        items.resize(array_checks::checkedSize(static_cast<long long>(i) + 1,
                                               sizeof(std::shared_ptr<Item>)));
    }
    items[index] = std::move(item);
}

double ChartArray::Item::*ChartArray::fieldOf(int code) {
    switch (code) {
        case FieldOpen: return &Item::open;
        case FieldHigh: return &Item::high;
        case FieldLow: return &Item::low;
        case FieldClose: return &Item::close;
        case FieldVolume: return &Item::volume;
        case FieldValue: return &Item::value;
        // Codes must match exactly: FieldHigh | FieldLow (0xC00) matches no case and selects
        // nothing.
        default: return nullptr;
    }
}

namespace {

// The bar indexes of from..to that exist in a series of `count` bars, as a
// half-open range [first, last); empty when none do.
std::pair<long long, long long> barsWithin(long long from, long long to, std::size_t count) {
    // Example: from -2 and to 3 over 2 bars gives [0, 2); from 5 and to 7 over 3 bars gives first
    // 5 and last 3, which clamps to the empty [5, 5).
    const long long first = std::max(from, 0LL);
    const long long last = std::min(to + 1, static_cast<long long>(count));
    return {first, std::max(first, last)};
}

}  // namespace

void ChartArray::get(DoubleArray* out, int code, int from, int to) const {
    if (out == nullptr) {
        throw std::invalid_argument("no array to copy the bars into");
    }
    // Computed in long long so it cannot overflow int; to = from - 1 gives 0, and anything lower
    // is negative and makes checkedSize throw.
    const long long wanted = static_cast<long long>(to) - from + 1;
    out->resize(static_cast<int>(array_checks::checkedSize(wanted, sizeof(double))));
    double Item::*field = fieldOf(code);
    // out has already been resized, so an unknown code still leaves it at the requested size.
    if (field == nullptr) {
        return;
    }
    const auto [first, last] = barsWithin(from, to, items.size());
    for (long long i = first; i < last; ++i) {
        const Item* bar = items[static_cast<std::size_t>(i)].get();
        if (bar != nullptr) {
            // i - from puts bar i at its offset in the requested range: with from -2, bar 0 lands
            // in out[2].
            out->values()[static_cast<std::size_t>(i - from)] = bar->*field;
        }
    }
}

void ChartArray::set(const DoubleArray* values, int code, int from, int to) {
    if (values == nullptr) {
        throw std::invalid_argument("no array to take the bar values from");
    }
    double Item::*field = fieldOf(code);
    if (field == nullptr) {
        return;
    }
    const auto [first, last] = barsWithin(from, to, items.size());
    const std::vector<double>& source = values->values();
    for (long long i = first; i < last; ++i) {
        Item* bar = items[static_cast<std::size_t>(i)].get();
        const std::size_t at = static_cast<std::size_t>(i - from);
        // A values array shorter than the range leaves the later bars as they are: 4 values for
        // bars 0..9 write bars 0..3 only.
        if (bar != nullptr && at < source.size()) {
            bar->*field = source[at];
        }
    }
}

void ChartArray::clear() {
    // Swapping with an empty vector releases the list's storage, which items.clear() alone would
    // keep.
    std::vector<std::shared_ptr<Item>>().swap(items);
    source.clear();
}
