// Running sums that are updated from other running sums (a weighted sum
// moved by a plain sum) integrate rounding errors: left alone over millions
// of bars the relative error reaches 1e-7. Summing afresh from the window
// every so many bars bounds it. The interval is at least the period, so the
// fresh sum costs amortised O(1) per bar, and at least 4096 bars, so short
// series keep the exact arithmetic of a single running pass.
#pragma once

namespace ta::detail {

inline int reanchorInterval(int timePeriod) {
    constexpr int kMinimumInterval = 4096;
    return timePeriod > kMinimumInterval ? timePeriod : kMinimumInterval;
}

}  // namespace ta::detail
