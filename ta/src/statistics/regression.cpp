// Least-squares line over a trailing window and the values read off it.
//
// x is a bar's age in the window (0 for the newest), so the sums over x are
// constants of the period; only sum(y) and sum(age * y) move. Short windows
// are summed afresh on every bar (a flat window then gives a slope of exactly
// 0). Longer ones keep both as running sums (O(1) per bar), recomputed from
// the window once per period, which bounds rounding drift at an amortised
// constant cost.
#include <cmath>

#include "internal/checks.h"
#include "ta/statistics.h"

namespace ta {
namespace {

// Up to this period a fresh sum per bar costs about what the running update does.
constexpr int kLongestFreshSum = 16;

struct Line {
    double slope;      // per bar, forward in time
    double intercept;  // value at the oldest bar of the window
};

// What each function reads off the fitted line.
enum class Reading { Value, Angle, Intercept, Slope, Forecast };

// A template argument, so that each function's loop holds only its own
// reading instead of choosing one on every bar.
template <Reading kReading>
double read(const Line& line, int timePeriod) {
    if constexpr (kReading == Reading::Value)
        return line.intercept + line.slope * (timePeriod - 1);
    else if constexpr (kReading == Reading::Angle)
        return std::atan(line.slope) * (180.0 / 3.14159265358979323846);
    else if constexpr (kReading == Reading::Intercept)
        return line.intercept;
    else if constexpr (kReading == Reading::Slope)
        return line.slope;
    else
        return line.intercept + line.slope * timePeriod;
}

template <Reading kReading>
RetCode regression(int startIdx, int endIdx, const double* inReal,
                   int timePeriod, int* outBegIdx, int* outNBElement, double* outReal) {
    if (const RetCode range = detail::checkRange(startIdx, endIdx); range != Success)
        return range;
    if (!detail::allSet(inReal, outReal, outBegIdx, outNBElement) ||
        !detail::resolveInt(timePeriod, 14, 2))
        return BadParam;
    const int lookback = timePeriod - 1;
    if (startIdx < lookback) startIdx = lookback;
    if (startIdx > endIdx) return detail::noOutput(outBegIdx, outNBElement);

    // Constant sums of the ages 0..period-1, in 64 bits then double so long
    // periods cannot overflow.
    const long long p = timePeriod;
    const double n = static_cast<double>(p);
    const double sumX = static_cast<double>(p * (p - 1)) * 0.5;
    const double sumXSquared = static_cast<double>(p * (p - 1) * (2 * p - 1) / 6);
    // Negated because ages run backwards in time: the slope comes out per bar
    // forward.
    const double divisor = sumX * sumX - n * sumXSquared;

    double sumY = 0.0;
    double sumXY = 0.0;
    auto recompute = [&](int today) {
        sumY = 0.0;
        sumXY = 0.0;
        for (int age = timePeriod - 1; age >= 0; --age) {
            const double value = inReal[today - age];
            sumY += value;
            sumXY += static_cast<double>(age) * value;
        }
    };

    int outIdx = 0;
    auto emit = [&](double windowSumY, double windowSumXY) {
        const double slope = (n * windowSumXY - sumX * windowSumY) / divisor;
        const Line line{slope, (windowSumY - slope * sumX) / n};
        outReal[outIdx++] = read<kReading>(line, timePeriod);
    };
    if (timePeriod <= kLongestFreshSum) {
        // Windows summed four at a time, side by side: each sum adds in
        // its own fixed order (the bits of one window at a time), but the
        // chains of dependent additions overlap instead of waiting on each
        // other. A block's outputs lie at or before the oldest input of the
        // next block, so writing them cannot spoil an input still to be read.
        // Four named pairs of sums, so that they stay in registers.
        constexpr int kLanes = 4;
        int today = startIdx;
        for (; endIdx - today >= kLanes - 1; today += kLanes) {
            double sumY0 = 0.0, sumY1 = 0.0, sumY2 = 0.0, sumY3 = 0.0;
            double sumXY0 = 0.0, sumXY1 = 0.0, sumXY2 = 0.0, sumXY3 = 0.0;
            const double* newest = inReal + today;
            for (int age = timePeriod - 1; age >= 0; --age) {
                const double x = static_cast<double>(age);
                const double* values = newest - age;
                sumY0 += values[0];
                sumXY0 += x * values[0];
                sumY1 += values[1];
                sumXY1 += x * values[1];
                sumY2 += values[2];
                sumXY2 += x * values[2];
                sumY3 += values[3];
                sumXY3 += x * values[3];
            }
            emit(sumY0, sumXY0);
            emit(sumY1, sumXY1);
            emit(sumY2, sumXY2);
            emit(sumY3, sumXY3);
        }
        for (; today <= endIdx; ++today) {
            recompute(today);
            emit(sumY, sumXY);
        }
    } else {
        int sinceRecompute = 0;
        recompute(startIdx);
        for (int today = startIdx;;) {
            const double leaving = inReal[today - lookback];  // before the output may overwrite it
            emit(sumY, sumXY);
            if (++today > endIdx) break;
            if (++sinceRecompute == timePeriod) {
                sinceRecompute = 0;
                recompute(today);
            } else {
                // Every value ages by one bar; the leaving one had age period-1.
                sumXY += sumY - n * leaving;
                sumY += inReal[today] - leaving;
            }
        }
    }
    *outBegIdx = startIdx;
    *outNBElement = outIdx;
    return Success;
}

}  // namespace

#define TA_DEFINE_REGRESSION(NAME, READING)                                            \
    int NAME##_Lookback(int timePeriod) {                                              \
        if (!detail::resolveInt(timePeriod, 14, 2)) return -1;                         \
        return timePeriod - 1;                                                         \
    }                                                                                  \
    RetCode NAME(int startIdx, int endIdx, const double* inReal, int timePeriod,       \
                 int* outBegIdx, int* outNBElement, double* outReal) {                 \
        return regression<READING>(startIdx, endIdx, inReal, timePeriod, outBegIdx,    \
                                   outNBElement, outReal);                             \
    }

TA_DEFINE_REGRESSION(LINEARREG, Reading::Value)
TA_DEFINE_REGRESSION(LINEARREG_ANGLE, Reading::Angle)
TA_DEFINE_REGRESSION(LINEARREG_INTERCEPT, Reading::Intercept)
TA_DEFINE_REGRESSION(LINEARREG_SLOPE, Reading::Slope)
TA_DEFINE_REGRESSION(TSF, Reading::Forecast)

}  // namespace ta
