// Kaufman adaptive moving average: the smoothing constant follows the
// efficiency ratio (net change over the sum of absolute changes of the
// window), between a 2-bar and a 30-bar EMA's constant, squared.
#include <cmath>

#include "internal/checks.h"
#include "ta/overlap.h"

namespace ta {
namespace {

constexpr double kSlowest = 2.0 / (30.0 + 1.0);
constexpr double kFastestSpan = 2.0 / (2.0 + 1.0) - kSlowest;

bool nearZero(double value) { return value > -1e-8 && value < 1e-8; }

double smoothingConstant(double netChange, double volatility) {
    double efficiency;
    if (volatility <= netChange || nearZero(volatility))
        efficiency = 1.0;
    else
        efficiency = std::fabs(netChange / volatility);
    const double constant = (efficiency * kFastestSpan) + kSlowest;
    return constant * constant;
}

}  // namespace

int KAMA_Lookback(int timePeriod) {
    if (!detail::resolveInt(timePeriod, 30, 2)) return -1;
    return timePeriod;
}

RetCode KAMA(int startIdx, int endIdx, const double* inReal, int timePeriod,
             int* outBegIdx, int* outNBElement, double* outReal) {
    const detail::PeriodStart start = detail::startPeriodIndicator(
        startIdx, endIdx, inReal, timePeriod, outBegIdx, outNBElement, outReal,
        [](int period) { return period; });
    if (!start.proceed) return start.result;
    const int lookback = start.lookback;

    int trailingIdx = startIdx - lookback;
    // Sum of absolute one-bar changes over the window ending at startIdx.
    double volatility = 0.0;
    for (int i = trailingIdx; i < startIdx; ++i)
        volatility += std::fabs(inReal[i] - inReal[i + 1]);

    // The average starts from the bar before the first output.
    double kama = inReal[startIdx - 1];
    double trailingValue = inReal[trailingIdx++];
    int today = startIdx;
    {
        const double value = inReal[today];
        const double netChange = value - trailingValue;
        kama = ((value - kama) * smoothingConstant(netChange, volatility)) + kama;
        ++today;
    }
    int outIdx = 0;
    outReal[outIdx++] = kama;
    while (today <= endIdx) {
        const double value = inReal[today];
        const double windowStart = inReal[trailingIdx++];
        const double netChange = value - windowStart;
        volatility -= std::fabs(trailingValue - windowStart);
        volatility += std::fabs(value - inReal[today - 1]);
        trailingValue = windowStart;
        kama = ((value - kama) * smoothingConstant(netChange, volatility)) + kama;
        ++today;
        outReal[outIdx++] = kama;
    }
    *outBegIdx = startIdx;
    *outNBElement = outIdx;
    return Success;
}

}  // namespace ta
