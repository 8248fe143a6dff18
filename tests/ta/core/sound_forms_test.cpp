// Inputs on which a naive implementation overflows or reads out of bounds.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "ta/ta.h"
#include "test_series.h"

namespace {

using ta::test::Bars;

// Period values far outside int range, NaN and infinities are clamped to the
// allowed periods instead of being converted blindly.
TEST(SoundForms, VariablePeriodsOutsideIntRangeAreClamped) {
    const Bars bars(120);
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    std::vector<double> periods(120, 5.0);
    const double extremes[] = {1e300, -1e300, 4294967296.0 + 7, -2147483649.0, nan, inf, -inf, 0.5};
    for (size_t i = 0; i < std::size(extremes); ++i) periods[40 + i] = extremes[i];

    std::vector<double> out(120), atMin(120), atMax(120);
    int b = 0, n = 0, bMin = 0, nMin = 0, bMax = 0, nMax = 0;
    const double* in = bars.close().data();
    ASSERT_EQ(ta::MAVP(0, 119, in, periods.data(), 3, 12, 0, &b, &n, out.data()), ta::Success);
    ASSERT_EQ(ta::SMA(0, 119, in, 3, &bMin, &nMin, atMin.data()), ta::Success);
    ASSERT_EQ(ta::SMA(0, 119, in, 12, &bMax, &nMax, atMax.data()), ta::Success);
    ASSERT_EQ(b, 11);
    ASSERT_EQ(n, 109);
    // Bar 40 + i: huge positive and +inf take the maximum, the rest the minimum.
    const bool takesMax[] = {true, false, true, false, false, true, false, false};
    for (size_t i = 0; i < std::size(extremes); ++i) {
        const int bar = 40 + static_cast<int>(i);
        const double expected = takesMax[i] ? atMax[bar - bMax] : atMin[bar - bMin];
        EXPECT_EQ(out[bar - b], expected) << "period value " << extremes[i];
    }
}

// The weight and x sums of these functions exceed 32 bits for long periods.
TEST(SoundForms, LongPeriodsDoNotOverflowTheirSums) {
    const int period = 100000;
    const int n = period + 50;
    std::vector<double> constant(n, 3.0), line(n), out(n);
    for (int i = 0; i < n; ++i) line[i] = 0.5 * i + 10.0;
    int b = 0, count = 0;

    ASSERT_EQ(ta::WMA(0, n - 1, constant.data(), period, &b, &count, out.data()), ta::Success);
    ASSERT_EQ(count, 51);
    EXPECT_NEAR(out[50], 3.0, 1e-9);
    ASSERT_EQ(ta::TRIMA(0, n - 1, constant.data(), period, &b, &count, out.data()), ta::Success);
    EXPECT_NEAR(out[50], 3.0, 1e-9);
    ASSERT_EQ(ta::TRIMA(0, n - 1, constant.data(), period - 1, &b, &count, out.data()),
              ta::Success);
    EXPECT_NEAR(out[50], 3.0, 1e-9);

    ASSERT_EQ(ta::LINEARREG(0, n - 1, line.data(), period, &b, &count, out.data()), ta::Success);
    EXPECT_NEAR(out[count - 1], line[n - 1], 1e-6);
    ASSERT_EQ(ta::TSF(0, n - 1, line.data(), period, &b, &count, out.data()), ta::Success);
    EXPECT_NEAR(out[count - 1], line[n - 1] + 0.5, 1e-6);
    ASSERT_EQ(ta::LINEARREG_SLOPE(0, n - 1, line.data(), period, &b, &count, out.data()),
              ta::Success);
    EXPECT_NEAR(out[0], 0.5, 1e-9);
}

// Weighted sums moved by plain sums integrate rounding errors; over a long
// series the values must still agree with the definition to full precision.
TEST(SoundForms, LongSeriesKeepFullPrecision) {
    const int n = 400000;
    std::vector<double> in(n), out(n);
    std::mt19937_64 random(3);
    std::normal_distribution<double> step(0.0, 1.0);
    double price = 100.0;
    for (double& value : in) value = price = std::max(1.0, price + step(random));

    using Weight = double (*)(int position, int period);
    const struct {
        const char* name;
        ta::RetCode (*function)(int, int, const double*, int, int*, int*, double*);
        Weight weight;
    } averages[] = {
        {"WMA", ta::WMA, [](int i, int) { return i + 1.0; }},
        {"TRIMA", ta::TRIMA, [](int i, int p) { return double(std::min(i + 1, p - i)); }},
    };
    for (const auto& average : averages) {
        for (int period : {2, 7, 31}) {
            int b = 0, count = 0;
            ASSERT_EQ(average.function(0, n - 1, in.data(), period, &b, &count, out.data()),
                      ta::Success);
            for (int k = count - 50; k < count; ++k) {
                long double sum = 0, weights = 0;
                for (int i = 0; i < period; ++i) {
                    sum += average.weight(i, period) * in[b + k - period + 1 + i];
                    weights += average.weight(i, period);
                }
                const double expected = static_cast<double>(sum / weights);
                ASSERT_NEAR(out[k], expected, 1e-11 * expected)
                    << average.name << " period " << period << " bar " << b + k;
            }
        }
    }
}

}  // namespace
