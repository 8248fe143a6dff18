// The windowed functions against straightforward implementations of their
// definitions, over long and short periods and with a start index past the
// look-back (which must give the same values as the full run at those bars).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "ta/ta.h"
#include "test_series.h"

namespace {

using ta::test::Bars;

using Window = std::vector<double>;  // oldest first
using Definition = std::function<double(const Window&)>;
using Function = std::function<ta::RetCode(int, int, const double*, int, int*, int*, double*)>;

// Compares each windowed function with a direct computation over its window, for many periods and
// for start indices 0 and 150. It also checks the min and max index functions against a scanning
// rule, and the recursive moving averages against a run on a cut input. Each Reference pairs a
// library function, adapted to one signature, with a Definition. The Definition maps the period
// bars ending at an output bar, oldest first, to the expected value, using the helpers mean,
// weighted, variance and fit.
double mean(const Window& w) {
    double sum = 0.0;
    for (double v : w) sum += v;
    return sum / w.size();
}

// Normalized weighted mean: weight(i) scales the i-th oldest value and the sum is divided by the
// total weight, so weights 1, 2, 3 over 4, 6, 8 give (4 + 12 + 24) / 6 = 40 / 6.
double weighted(const Window& w, const std::function<double(size_t)>& weight) {
    double sum = 0.0, weights = 0.0;
    for (size_t i = 0; i < w.size(); ++i) {
        sum += weight(i) * w[i];
        weights += weight(i);
    }
    return sum / weights;
}

// Population variance: squared deviations from the mean are divided by the count, not by count -
// 1. Over 1 and 3 the mean is 2 and the variance is 1.
double variance(const Window& w) {
    const double m = mean(w);
    double sum = 0.0;
    for (double v : w) sum += (v - m) * (v - m);
    return sum / w.size();
}

// Least-squares line through (0, w[0]) .. (n-1, w[n-1]).
struct Fit {
    double slope, intercept;
};
// The slope is the sum of (x - meanX)(y - meanY) over the sum of (x - meanX) squared, with x
// running from 0 to n - 1; the intercept puts the line through the two means. A one-value window
// makes sxx 0, and every reference that fits a line has minPeriod 2.
Fit fit(const Window& w) {
    const double n = w.size();
    double meanX = (n - 1) / 2.0, meanY = mean(w), sxy = 0.0, sxx = 0.0;
    for (size_t i = 0; i < w.size(); ++i) {
        sxy += (i - meanX) * (w[i] - meanY);
        sxx += (i - meanX) * (i - meanX);
    }
    const double slope = sxy / sxx;
    return {slope, meanY - slope * meanX};
}

struct Reference {
    std::string name;
    Function function;
    Definition definition;
    // Smallest period tested for this function; smaller periods from the list are skipped.
    int minPeriod;
};

std::vector<Reference> references() {
    using namespace ta;
    // wrap adapts functions that take only a period; withDeviation passes 1.0 as the deviation
    // multiplier so that VAR and STDDEV fit the same signature.
    auto wrap = [](auto f) {
        return Function([f](int s, int e, const double* in, int p, int* b, int* n, double* out) {
            return f(s, e, in, p, b, n, out);
        });
    };
    auto withDeviation = [](auto f) {
        return Function([f](int s, int e, const double* in, int p, int* b, int* n, double* out) {
            return f(s, e, in, p, 1.0, b, n, out);
        });
    };
    // VAR is the only reference tested at period 1. LINEARREG_ANGLE's definition turns the slope's
    // arctangent into degrees, since 45 / atan(1) equals 180 / pi.
    return {
        {"SMA", wrap(SMA), mean, 2},
        {"SUM", wrap(SUM), [](const Window& w) { return mean(w) * w.size(); }, 2},
        {"WMA", wrap(WMA),
         [](const Window& w) { return weighted(w, [](size_t i) { return i + 1.0; }); }, 2},
        {"TRIMA", wrap(TRIMA),
         [](const Window& w) {
             const size_t n = w.size();
             // Triangular weights rise and then fall: for n = 5, min(i + 1, n - i) gives 1, 2, 3,
             // 2, 1.
             return weighted(w, [n](size_t i) { return double(std::min(i + 1, n - i)); });
         },
         2},
        {"VAR", withDeviation(VAR), variance, 1},
        {"STDDEV", withDeviation(STDDEV),
         [](const Window& w) { return std::sqrt(variance(w)); }, 2},
        {"MAX", wrap(MAX),
         [](const Window& w) { return *std::max_element(w.begin(), w.end()); }, 2},
        {"MIN", wrap(MIN),
         [](const Window& w) { return *std::min_element(w.begin(), w.end()); }, 2},
        {"LINEARREG", wrap(LINEARREG),
         [](const Window& w) {
             const Fit f = fit(w);
             // LINEARREG is the fitted line at the newest bar, x = n - 1; TSF below takes x = n,
             // one step beyond the window.
             return f.intercept + f.slope * (w.size() - 1);
         },
         2},
        {"TSF", wrap(TSF),
         [](const Window& w) { const Fit f = fit(w); return f.intercept + f.slope * w.size(); }, 2},
        {"LINEARREG_SLOPE", wrap(LINEARREG_SLOPE), [](const Window& w) { return fit(w).slope; }, 2},
        {"LINEARREG_INTERCEPT", wrap(LINEARREG_INTERCEPT),
         [](const Window& w) { return fit(w).intercept; }, 2},
        {"LINEARREG_ANGLE", wrap(LINEARREG_ANGLE),
         [](const Window& w) { return std::atan(fit(w).slope) * 45.0 / std::atan(1.0); }, 2},
    };
}

bool close(double actual, double expected) {
    const double difference = std::fabs(actual - expected);
    // A value passes within an absolute 1e-9 or a relative 1e-9 of the expected value, so both
    // large and near-zero results get a usable bound.
    return difference <= 1e-9 || difference <= 1e-9 * std::fabs(expected);
}

TEST(Reference, WindowFunctionsFollowTheirDefinitions) {
    const Bars bars(700);
    const std::vector<double>& in = bars.close();
    const int n = bars.size();
    for (const Reference& reference : references()) {
        for (int period : {1, 2, 3, 7, 8, 17, 20, 45, 120}) {
            if (period < reference.minPeriod) continue;
            for (int startIdx : {0, 150}) {
                std::vector<double> out(n, -1.0);
                int begIdx = -1, nbElement = -1;
                const std::string label = reference.name + " period " + std::to_string(period) +
                                          " start " + std::to_string(startIdx);
                ASSERT_EQ(reference.function(startIdx, n - 1, in.data(), period, &begIdx,
                                             &nbElement, out.data()),
                          ta::Success)
                    << label;
                // Output starts at the later of startIdx and the first full window: period 20
                // begins at bar 19 from start 0, and at bar 150 from start 150.
                ASSERT_EQ(begIdx, std::max(startIdx, period - 1)) << label;
                ASSERT_EQ(nbElement, n - begIdx) << label;
                for (int k = 0; k < nbElement; ++k) {
                    const int bar = begIdx + k;
                    // The window holds the period bars ending at the output bar, so out[k] for bar
                    // begIdx + k is checked against in[bar - period + 1 .. bar].
                    const Window window(in.begin() + bar - period + 1, in.begin() + bar + 1);
                    const double expected = reference.definition(window);
                    ASSERT_TRUE(close(out[k], expected))
                        << label << " bar " << bar << ": " << out[k] << " vs " << expected;
                }
            }
        }
    }
}

// The index of the extreme follows the classic scanning rule: while the
// current extreme stays in the window a new equal value replaces it; once it
// leaves, the earliest extreme of the window is taken.
std::vector<int> scanningExtremeIndex(const std::vector<double>& in, int period, bool highest) {
    std::vector<int> result;
    int extremeIdx = -1;
    double extreme = 0.0;
    for (int today = period - 1; today < static_cast<int>(in.size()); ++today) {
        const int oldest = today - period + 1;
        // When the extreme has left the window, the window is rescanned with a strict comparison
        // so the earliest extreme wins. Otherwise a new value equal to the extreme moves the index
        // to today: for highest over 1, 5, 1, 5 with period 3, bar 2 gives 1 and bar 3 gives 3.
        if (extremeIdx < oldest) {
            extremeIdx = oldest;
            extreme = in[oldest];
            for (int i = oldest + 1; i <= today; ++i) {
                if (highest ? in[i] > extreme : in[i] < extreme) {
                    extremeIdx = i;
                    extreme = in[i];
                }
            }
        } else if (highest ? in[today] >= extreme : in[today] <= extreme) {
            extremeIdx = today;
            extreme = in[today];
        }
        result.push_back(extremeIdx);
    }
    return result;
}

TEST(Reference, ExtremeIndicesResolveTiesLikeTheScanningRule) {
    // Few distinct values: ties everywhere.
    std::vector<double> in(900);
    // Values run only from 0 to 4, so equal values recur often.
    for (size_t i = 0; i < in.size(); ++i) in[i] = static_cast<double>((i * 7919 % 13) % 5);
    for (int period : {2, 3, 5, 8, 30, 200}) {
        const std::vector<int> expectedMax = scanningExtremeIndex(in, period, true);
        const std::vector<int> expectedMin = scanningExtremeIndex(in, period, false);
        std::vector<int> maxIdx(in.size()), minIdx(in.size()), minmaxMin(in.size()),
            minmaxMax(in.size());
        int b = 0, n = 0;
        const int end = static_cast<int>(in.size()) - 1;
        ASSERT_EQ(ta::MAXINDEX(0, end, in.data(), period, &b, &n, maxIdx.data()), ta::Success);
        // The scan starts at bar period - 1, so it yields in.size() - period + 1 entries, the
        // count the library must match.
        ASSERT_EQ(n, static_cast<int>(expectedMax.size()));
        ASSERT_EQ(ta::MININDEX(0, end, in.data(), period, &b, &n, minIdx.data()), ta::Success);
        ASSERT_EQ(ta::MINMAXINDEX(0, end, in.data(), period, &b, &n, minmaxMin.data(),
                                  minmaxMax.data()),
                  ta::Success);
        for (int k = 0; k < n; ++k) {
            ASSERT_EQ(maxIdx[k], expectedMax[k]) << "period " << period << " output " << k;
            ASSERT_EQ(minIdx[k], expectedMin[k]) << "period " << period << " output " << k;
            ASSERT_EQ(minmaxMax[k], expectedMax[k]) << "period " << period << " output " << k;
            ASSERT_EQ(minmaxMin[k], expectedMin[k]) << "period " << period << " output " << k;
        }
    }
}

// Averages whose state runs from the first bar restart at startIdx, seeded
// from the window that ends there: the results equal a full run over the
// input cut to begin at startIdx - lookback.
TEST(Reference, RecursiveAveragesSeedAtTheStartIndex) {
    const Bars bars(500);
    const std::vector<double>& in = bars.close();
    const int startIdx = 200;
    for (int type = 0; type <= 8; ++type) {
        const int lookback = ta::MA_Lookback(12, type);
        std::vector<double> fromStart(in.size()), cut(in.size());
        int b1 = 0, n1 = 0, b2 = 0, n2 = 0;
        ASSERT_EQ(ta::MA(startIdx, 499, in.data(), 12, type, &b1, &n1, fromStart.data()),
                  ta::Success);
        // The cut input starts lookback bars before startIdx, so its bar lookback is bar 200 of
        // the full series. Both runs then produce the 300 values for bars 200 to 499.
        ASSERT_EQ(ta::MA(0, 499 - (startIdx - lookback), in.data() + (startIdx - lookback), 12,
                         type, &b2, &n2, cut.data()),
                  ta::Success);
        EXPECT_EQ(b1, startIdx) << "type " << type;
        EXPECT_EQ(b2, lookback) << "type " << type;
        ASSERT_EQ(n1, n2) << "type " << type;
        // MAMA's filter looks at the bar parity, which the cut shifts when
        // startIdx - lookback is odd; 200 - 32 is even.
        for (int k = 0; k < n1; ++k) ASSERT_EQ(fromStart[k], cut[k]) << "type " << type;
    }
}

}  // namespace
