/*
 * Reads the order-by-order book: side '1' selects bids and any other value selects asks. An index
 * outside the chosen side gives null instead of throwing, and the returned entries stay owned by
 * their side's list.
 */
#include "engine/arrays/OrderDepthArray.h"

#include "engine/arrays/ArrayChecks.h"
#include "engine/records/Instrument.h"

const char* OrderDepthArray::code() const {
    return instrument ? instrument->code.c_str() : "";
}

const char* OrderDepthArray::exchange() const {
    return instrument ? instrument->exchange.c_str() : "";
}

int OrderDepthArray::size(int side) const {
    return array_checks::countOf(side == '1' ? bids.size() : asks.size());
}

OrderDepthArray::Item* OrderDepthArray::get(int side, int level) const {
    const auto& entries = side == '1' ? bids : asks;
    if (level < 0 || static_cast<std::size_t>(level) >= entries.size()) {
        return nullptr;
    }
    return entries[static_cast<std::size_t>(level)].get();
}
