// Exponential average with an explicit smoothing factor, for the indicators
// that chain averages or use fixed factors (MACD, MACDFIX, TRIX).
#pragma once

namespace ta::impl {

// Averages in[first..last] (first >= period - 1) into out[0..], seeding with
// the simple mean of the `period` values ending at `first`. Returns the number
// of values written: last - first + 1. out may be in itself: every value is
// read before its slot (or any later one) is written. A factor of 1 (period 1)
// is the series itself.
inline int exponentialAverage(const double* in, int first, int last, int period, double k,
                              double* out) {
    int outIdx = 0;
    if (k == 1.0) {
        for (int today = first; today <= last; ++today) out[outIdx++] = in[today];
        return outIdx;
    }
    int today = first - (period - 1);
    double sum = 0.0;
    for (int i = 0; i < period; ++i) sum += in[today++];
    double average = sum / period;
    out[outIdx++] = average;
    while (today <= last) {
        average = ((in[today++] - average) * k) + average;
        out[outIdx++] = average;
    }
    return outIdx;
}

}  // namespace ta::impl
