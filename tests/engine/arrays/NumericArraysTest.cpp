/*
 * Runs the same size and bounds checks on the double and integer arrays through a typed suite,
 * then tests what differs. The double array stores values exactly. The integer array converts each
 * double by truncating toward zero, clamping to the int range and storing NaN as zero. A bad index
 * throws out_of_range and a negative size throws length_error with a fixed message, and both leave
 * the size and contents unchanged.
 */
#include <climits>
#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/arrays/DoubleArray.h"
#include "engine/arrays/Integer.h"
#include "engine/arrays/IntegerArray.h"

namespace {

template <typename Array>
class NumericArray : public ::testing::Test {};

using NumericArrayTypes = ::testing::Types<DoubleArray, IntegerArray>;
TYPED_TEST_SUITE(NumericArray, NumericArrayTypes);

TYPED_TEST(NumericArray, StartsEmpty) {
    const TypeParam array;
    EXPECT_EQ(array.size(), 0);
    // An empty array has no valid index, so even get(0) throws.
    EXPECT_THROW(array.get(0), std::out_of_range);
}

TYPED_TEST(NumericArray, ResizeKeepsOldValuesAndZeroesNewOnes) {
    TypeParam array;
    array.resize(3);
    ASSERT_EQ(array.size(), 3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(array.get(i), 0) << i;
    }
    array.set(0, 4);
    array.set(1, 5);
    array.set(2, 6);

    // Shrinking discards the 6 at index 2, so growing again must bring in zeros.
    array.resize(2);
    ASSERT_EQ(array.size(), 2);
    EXPECT_EQ(array.get(0), 4);
    EXPECT_EQ(array.get(1), 5);

    array.resize(4);
    ASSERT_EQ(array.size(), 4);
    EXPECT_EQ(array.get(0), 4);
    EXPECT_EQ(array.get(1), 5);
    EXPECT_EQ(array.get(2), 0);  // not the 6 that was dropped
    EXPECT_EQ(array.get(3), 0);

    array.resize(0);
    EXPECT_EQ(array.size(), 0);
}

TYPED_TEST(NumericArray, IndexOutsideTheArrayThrowsAndTouchesNothing) {
    TypeParam array;
    array.resize(3);
    array.set(2, 9);
    // INT_MIN and INT_MAX check that the bounds test does not wrap around.
    for (int index : {-1, 3, 4, INT_MIN, INT_MAX}) {
        EXPECT_THROW(array.get(index), std::out_of_range) << index;
        EXPECT_THROW(array.set(index, 1), std::out_of_range) << index;
    }
    EXPECT_EQ(array.size(), 3);
    EXPECT_EQ(array.get(2), 9);
}

TYPED_TEST(NumericArray, NegativeSizeThrowsOurLengthError) {
    TypeParam array;
    array.resize(2);
    array.set(1, 8);
    for (int size : {-1, INT_MIN}) {
        try {
            array.resize(size);
            ADD_FAILURE() << "no error for size " << size;
        } catch (const std::length_error& error) {
            // The message is compared exactly, so a change to its wording fails this test.
            EXPECT_EQ(std::string(error.what()), "array size must not be negative");
        }
    }
    EXPECT_EQ(array.size(), 2);
    EXPECT_EQ(array.get(1), 8);
}

TEST(DoubleArray, StoresValuesExactly) {
    DoubleArray array;
    array.resize(3);
    array.set(1, 2.5);
    array.set(2, -1e300);
    EXPECT_EQ(array.get(1), 2.5);
    EXPECT_EQ(array.get(2), -1e300);
    EXPECT_EQ(array.values(), (std::vector<double>{0.0, 2.5, -1e300}));
}

struct Conversion {
    double given;
    int stored;
};

const Conversion kConversions[] = {
    {7.9, 7},
    {2.9, 2},
    {-2.9, -2},
    {-0.5, 0},
    {2147483647.0, INT_MAX},
    {2147483647.9, INT_MAX},
    {2147483648.0, INT_MAX},
    {1e10, INT_MAX},
    {std::numeric_limits<double>::infinity(), INT_MAX},
    {-2147483648.0, INT_MIN},
    {-2147483648.9, INT_MIN},
    {-1e10, INT_MIN},
    {-std::numeric_limits<double>::infinity(), INT_MIN},
    {std::nan(""), 0},
};

TEST(IntegerArray, SetTruncatesTowardZeroAndSaturates) {
    IntegerArray array;
    array.resize(1);
    for (const Conversion& c : kConversions) {
        // Every conversion writes into the same element, so each result also shows that the
        // previous value was overwritten.
        array.set(0, c.given);
        EXPECT_EQ(array.get(0), c.stored) << c.given;
    }
}

TEST(Integer, HoldsOneValue) {
    Integer integer;
    EXPECT_EQ(integer.get(), 0);
    integer.set(-42);
    EXPECT_EQ(integer.get(), -42);
}

}  // namespace
