// Checks that a comparator is a strict weak order over a set of values, which is what a
// sort needs: never a < a; a < b excludes b < a; < is transitive; and so is "neither is
// before the other".
#pragma once

#include <gtest/gtest.h>

#include <vector>

template <class T, class Less>
void ExpectStrictWeakOrder(const std::vector<T*>& values, Less less) {
    const size_t n = values.size();
    for (size_t i = 0; i < n; ++i) {
        EXPECT_FALSE(less(values[i], values[i])) << "irreflexive at " << i;
        for (size_t j = 0; j < n; ++j) {
            if (less(values[i], values[j])) {
                EXPECT_FALSE(less(values[j], values[i])) << "asymmetric at " << i << "," << j;
            }
            for (size_t k = 0; k < n; ++k) {
                if (less(values[i], values[j]) && less(values[j], values[k])) {
                    EXPECT_TRUE(less(values[i], values[k]))
                        << "transitive at " << i << "," << j << "," << k;
                }
                const auto equal = [&](size_t x, size_t y) {
                    return !less(values[x], values[y]) && !less(values[y], values[x]);
                };
                if (equal(i, j) && equal(j, k)) {
                    EXPECT_TRUE(equal(i, k)) << "equivalence at " << i << "," << j << "," << k;
                }
            }
        }
    }
}
