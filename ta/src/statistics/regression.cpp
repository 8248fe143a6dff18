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

double read(Reading reading, const Line& line, int timePeriod) {
    switch (reading) {
        case Reading::Value: return line.intercept + line.slope * (timePeriod - 1);
        case Reading::Angle: return std::atan(line.slope) * (180.0 / 3.14159265358979323846);
        case Reading::Intercept: return line.intercept;
        case Reading::Slope: return line.slope;
        case Reading::Forecast: return line.intercept + line.slope * timePeriod;
    }
    return 0.0;
}

RetCode regression(Reading reading, int startIdx, int endIdx, const double* inReal,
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
    int sinceRecompute = 0;
    recompute(startIdx);
    for (int today = startIdx;;) {
        const double leaving = inReal[today - lookback];  // before the output may overwrite it
        const double slope = (n * sumXY - sumX * sumY) / divisor;
        const Line line{slope, (sumY - slope * sumX) / n};
        outReal[outIdx++] = read(reading, line, timePeriod);
        if (++today > endIdx) break;
        if (timePeriod <= kLongestFreshSum || ++sinceRecompute == timePeriod) {
            sinceRecompute = 0;
            recompute(today);
        } else {
            // Every value ages by one bar; the leaving one had age period-1.
            sumXY += sumY - n * leaving;
            sumY += inReal[today] - leaving;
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
        return regression(READING, startIdx, endIdx, inReal, timePeriod, outBegIdx,    \
                          outNBElement, outReal);                                      \
    }

TA_DEFINE_REGRESSION(LINEARREG, Reading::Value)
TA_DEFINE_REGRESSION(LINEARREG_ANGLE, Reading::Angle)
TA_DEFINE_REGRESSION(LINEARREG_INTERCEPT, Reading::Intercept)
TA_DEFINE_REGRESSION(LINEARREG_SLOPE, Reading::Slope)
TA_DEFINE_REGRESSION(TSF, Reading::Forecast)

}  // namespace ta
