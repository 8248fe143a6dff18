// The running sum over a trailing window that SUM and SMA share: each output is the sum
// of the `lookback + 1` values ending at its bar, handed through `finish`.
#pragma once

namespace ta::detail {

// startIdx is already at or past the look-back and not beyond endIdx. The output may be
// the input: the oldest value leaves the sum before its slot can be overwritten.
// Returns the number of outputs written.
template <class Finish>
int trailingWindowSums(const double* in, int startIdx, int endIdx, int lookback, double* out,
                       Finish finish) {
    double windowSum = 0.0;
    int trailingIdx = startIdx - lookback;
    int today = trailingIdx;
    while (today < startIdx) windowSum += in[today++];
    int outIdx = 0;
    while (today <= endIdx) {
        windowSum += in[today++];
        const double total = windowSum;
        windowSum -= in[trailingIdx++];
        out[outIdx++] = finish(total);
    }
    return outIdx;
}

}  // namespace ta::detail
