// True range of one bar: its high-low span widened to include the previous
// close when the bar gapped away from it.
#pragma once

#include <cmath>

namespace ta::impl {

inline double trueRange(double high, double low, double previousClose) {
    double range = high - low;
    const double fromHigh = std::fabs(previousClose - high);
    if (fromHigh > range) range = fromHigh;
    const double fromLow = std::fabs(previousClose - low);
    if (fromLow > range) range = fromLow;
    return range;
}

}  // namespace ta::impl
