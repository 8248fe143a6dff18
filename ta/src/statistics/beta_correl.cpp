// Relations between two series over a trailing window.
#include <cmath>

#include "internal/checks.h"
#include "statistics/variance.h"
#include "ta/statistics.h"

namespace ta {
namespace {

bool nearZero(double value) { return value > -1e-8 && value < 1e-8; }

// One-bar relative change; 0 when the previous price is (nearly) zero.
double change(double price, double previous) {
    return nearZero(previous) ? 0.0 : (price - previous) / previous;
}

// Running sums of the two change series' regression.
struct RegressionSums {
    double xx = 0.0, xy = 0.0, x = 0.0, y = 0.0;
    void add(double dx, double dy) {
        xx += dx * dx;
        x += dx;
        xy += dx * dy;
        y += dy;
    }
    void remove(double dx, double dy) {
        xx -= dx * dx;
        x -= dx;
        xy -= dx * dy;
        y -= dy;
    }
};

}  // namespace

int BETA_Lookback(int timePeriod) {
    if (!detail::resolveInt(timePeriod, 5, 1)) return -1;
    return timePeriod;
}

// Beta: slope of the regression of the second series' one-bar changes on the
// first series' changes over the window.
RetCode BETA(int startIdx, int endIdx, const double* inReal0, const double* inReal1,
             int timePeriod, int* outBegIdx, int* outNBElement, double* outReal) {
    if (const RetCode range = detail::checkRange(startIdx, endIdx); range != Success)
        return range;
    if (!detail::allSet(inReal0, inReal1, outReal, outBegIdx, outNBElement) ||
        !detail::resolveInt(timePeriod, 5, 1))
        return BadParam;
    const int lookback = timePeriod;
    if (startIdx < lookback) startIdx = lookback;
    if (startIdx > endIdx) return detail::noOutput(outBegIdx, outNBElement);

    int trailingIdx = startIdx - lookback;
    double lastX = inReal0[trailingIdx], lastY = inReal1[trailingIdx];
    double trailingLastX = lastX, trailingLastY = lastY;
    ++trailingIdx;
    RegressionSums sums;
    int today = trailingIdx;
    for (; today < startIdx; ++today) {
        const double dx = change(inReal0[today], lastX);
        lastX = inReal0[today];
        const double dy = change(inReal1[today], lastY);
        lastY = inReal1[today];
        sums.add(dx, dy);
    }
    const double n = timePeriod;
    int outIdx = 0;
    for (; today <= endIdx; ++today) {
        const double dx = change(inReal0[today], lastX);
        lastX = inReal0[today];
        const double dy = change(inReal1[today], lastY);
        lastY = inReal1[today];
        sums.add(dx, dy);

        // The oldest change of the window, removed after this bar.
        const double x0 = inReal0[trailingIdx];
        const double y0 = inReal1[trailingIdx++];
        const double oldDx = change(x0, trailingLastX);
        trailingLastX = x0;
        const double oldDy = change(y0, trailingLastY);
        trailingLastY = y0;

        const double denominator = (n * sums.xx) - (sums.x * sums.x);
        outReal[outIdx++] =
            nearZero(denominator) ? 0.0 : ((n * sums.xy) - (sums.x * sums.y)) / denominator;
        sums.remove(oldDx, oldDy);
    }
    *outBegIdx = startIdx;
    *outNBElement = outIdx;
    return Success;
}

int CORREL_Lookback(int timePeriod) {
    if (!detail::resolveInt(timePeriod, 30, 1)) return -1;
    return timePeriod - 1;
}

// Pearson's correlation coefficient of the two series over the window.
RetCode CORREL(int startIdx, int endIdx, const double* inReal0, const double* inReal1,
               int timePeriod, int* outBegIdx, int* outNBElement, double* outReal) {
    if (const RetCode range = detail::checkRange(startIdx, endIdx); range != Success)
        return range;
    if (!detail::allSet(inReal0, inReal1, outReal, outBegIdx, outNBElement) ||
        !detail::resolveInt(timePeriod, 30, 1))
        return BadParam;
    const int lookback = timePeriod - 1;
    if (startIdx < lookback) startIdx = lookback;
    if (startIdx > endIdx) return detail::noOutput(outBegIdx, outNBElement);

    const double n = timePeriod;
    double sumX = 0.0, sumY = 0.0, sumXY = 0.0, sumX2 = 0.0, sumY2 = 0.0;
    int trailingIdx = startIdx - lookback;
    int today = trailingIdx;
    for (; today <= startIdx; ++today) {
        const double x = inReal0[today];
        const double y = inReal1[today];
        sumX += x;
        sumX2 += x * x;
        sumXY += x * y;
        sumY += y;
        sumY2 += y * y;
    }
    auto correlation = [&]() {
        const double spread = (sumX2 - ((sumX * sumX) / n)) * (sumY2 - ((sumY * sumY) / n));
        return detail::zeroOrNegative(spread) ? 0.0
                                              : (sumXY - ((sumX * sumY) / n)) / std::sqrt(spread);
    };
    double leavingX = inReal0[trailingIdx];
    double leavingY = inReal1[trailingIdx++];
    int outIdx = 0;
    outReal[outIdx++] = correlation();
    for (; today <= endIdx; ++today) {
        sumX -= leavingX;
        sumX2 -= leavingX * leavingX;
        sumXY -= leavingX * leavingY;
        sumY -= leavingY;
        sumY2 -= leavingY * leavingY;
        const double x = inReal0[today];
        const double y = inReal1[today];
        sumX += x;
        sumX2 += x * x;
        sumXY += x * y;
        sumY += y;
        sumY2 += y * y;
        leavingX = inReal0[trailingIdx];  // read before the output may overwrite it
        leavingY = inReal1[trailingIdx++];
        outReal[outIdx++] = correlation();
    }
    *outBegIdx = startIdx;
    *outNBElement = outIdx;
    return Success;
}

}  // namespace ta
