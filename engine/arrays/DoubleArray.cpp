#include "engine/arrays/DoubleArray.h"

#include "engine/arrays/ArrayChecks.h"

int DoubleArray::size() const {
    return array_checks::countOf(values_.size());
}

void DoubleArray::resize(int n) {
    values_.resize(array_checks::checkedSize(n), 0.0);
}

double DoubleArray::get(int i) const {
    return values_[array_checks::checkedIndex(i, values_.size())];
}

void DoubleArray::set(int i, double v) {
    values_[array_checks::checkedIndex(i, values_.size())] = v;
}
