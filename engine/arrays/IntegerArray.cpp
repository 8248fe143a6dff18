/*
 * Stores script numbers as clamped 32-bit integers, checking sizes and indexes through
 * array_checks as DoubleArray does.
 */
#include "engine/arrays/IntegerArray.h"

#include <cmath>
#include <limits>

#include "engine/arrays/ArrayChecks.h"

int IntegerArray::size() const {
    return array_checks::countOf(values_.size());
}

void IntegerArray::resize(int n) {
    ResizeCharged(values_, array_checks::checkedSize(n, sizeof(int)), 0, charge_);
}

int IntegerArray::get(int i) const {
    return values_[array_checks::checkedIndex(i, values_.size())];
}

void IntegerArray::set(int i, double v) {
    values_[array_checks::checkedIndex(i, values_.size())] = toInteger(v);
}

int IntegerArray::toInteger(double v) {
    // Converting an out-of-range double to int is undefined behaviour, so
    // the limits are applied before the cast.
    constexpr int lowest = std::numeric_limits<int>::min();
    constexpr int highest = std::numeric_limits<int>::max();
    if (std::isnan(v)) {
        return 0;
    }
    // Both limits convert to double exactly, so -3e10 gives the minimum, and 2147483647.0 itself
    // returns the maximum at the next check.
    if (v <= static_cast<double>(lowest)) {
        return lowest;
    }
    if (v >= static_cast<double>(highest)) {
        return highest;
    }
    // Strictly inside the range the cast truncates toward zero: 3.9 gives 3 and -3.9 gives -3.
    return static_cast<int>(v);
}
