// The running sum over a trailing window that SUM, SMA and the price
// oscillators share: each output is the sum of the `lookback + 1` values ending
// at its bar. One sum is kept in one fixed order of operations, so every user
// of it gets the same bits.
#pragma once

namespace ta::detail {

// The sums of the windows ending at consecutive bars from `firstBar` on
// (firstBar is at or past the look-back). The oldest value leaves the sum
// right after each total is taken, before the caller can overwrite its slot:
// the output may be the input.
class TrailingWindowSum {
public:
    TrailingWindowSum(const double* in, int firstBar, int lookback)
        : in_(in), trailingIdx_(firstBar - lookback), today_(firstBar - lookback) {
        while (today_ < firstBar) windowSum_ += in_[today_++];
    }

    // The sum of the window ending at the next bar.
    double next() {
        windowSum_ += in_[today_++];
        const double total = windowSum_;
        windowSum_ -= in_[trailingIdx_++];
        return total;
    }

private:
    const double* in_;
    int trailingIdx_;
    int today_;
    double windowSum_ = 0.0;
};

// startIdx is already at or past the look-back and not beyond endIdx; each
// window's sum is handed through `finish`. Returns the number of outputs
// written.
template <class Finish>
int trailingWindowSums(const double* in, int startIdx, int endIdx, int lookback, double* out,
                       Finish finish) {
    TrailingWindowSum sums(in, startIdx, lookback);
    int outIdx = 0;
    for (int today = startIdx; today <= endIdx; ++today) out[outIdx++] = finish(sums.next());
    return outIdx;
}

}  // namespace ta::detail
