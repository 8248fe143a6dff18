/*
 * Bounds every size and index through array_checks before touching the vector, and charges resizes
 * to the making script's memory through charge_.
 */
#include "engine/arrays/DoubleArray.h"

#include "engine/arrays/ArrayChecks.h"

int DoubleArray::size() const {
    return array_checks::countOf(values_.size());
}

void DoubleArray::resize(int n) {
    ResizeCharged(values_, array_checks::checkedSize(n, sizeof(double)), 0.0, charge_);
}

double DoubleArray::get(int i) const {
    return values_[array_checks::checkedIndex(i, values_.size())];
}

void DoubleArray::set(int i, double v) {
    values_[array_checks::checkedIndex(i, values_.size())] = v;
}
