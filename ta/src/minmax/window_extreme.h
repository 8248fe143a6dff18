// The extreme of a sliding window in O(1) amortised per bar, without
// rescanning the window.
//
// Ties are resolved like the classic scanning implementation that callers
// compare against: while the current extreme is still inside the window, a
// new value equal to it takes its place (the latest wins); once it has left
// the window, the earliest extreme of the window is chosen.
//
// "Earliest extreme of the window" comes from blocks of `period` bars aligned
// on the first window: a window is a suffix of one block plus a prefix of the
// next. Suffix extremes of a block are computed once when the window enters
// it, the prefix extreme of the next block is carried bar by bar. Everything
// needed is copied out of the input before the bar's output is written, so
// the output may overwrite the input.
#pragma once

#include <memory>
#include <new>

namespace ta::detail {

struct Greater {
    static bool better(double a, double b) { return a > b; }
};
struct Less {
    static bool better(double a, double b) { return a < b; }
};

template <typename Order>
class WindowExtreme {
public:
    // False when the block buffer cannot be allocated.
    bool reserve(int period) {
        period_ = period;
        suffixValue_.reset(new (std::nothrow) double[period]);
        suffixIndex_.reset(new (std::nothrow) int[period]);
        return suffixValue_ != nullptr && suffixIndex_ != nullptr;
    }

    // Moves to the window [today - period + 1, today]; called for consecutive
    // bars starting with the first output bar. Selections are written as
    // conditional moves: on price data they are unpredictable branches.
    void step(const double* in, int today) {
        const int oldest = today - period_ + 1;
        const double value = in[today];
        double earliestValue;
        int earliestIndex;
        if (offset_ == 0) {
            // The window is exactly one block: compute its suffix extremes,
            // walking backwards so that the earliest of equal values wins.
            double bestValue = value;
            int bestIndex = today;
            suffixValue_[period_ - 1] = bestValue;
            suffixIndex_[period_ - 1] = bestIndex;
            for (int i = period_ - 2; i >= 0; --i) {
                const double candidate = in[oldest + i];
                const bool takes = !Order::better(bestValue, candidate);
                bestValue = takes ? candidate : bestValue;
                bestIndex = takes ? oldest + i : bestIndex;
                suffixValue_[i] = bestValue;
                suffixIndex_[i] = bestIndex;
            }
            prefixIndex_ = -1;
            earliestValue = bestValue;
            earliestIndex = bestIndex;
        } else {
            const bool takes = prefixIndex_ < 0 || Order::better(value, prefixValue_);
            prefixValue_ = takes ? value : prefixValue_;
            prefixIndex_ = takes ? today : prefixIndex_;
            const double suffixValue = suffixValue_[offset_];
            const bool fromPrefix = Order::better(prefixValue_, suffixValue);
            earliestValue = fromPrefix ? prefixValue_ : suffixValue;
            earliestIndex = fromPrefix ? prefixIndex_ : suffixIndex_[offset_];
        }
        if (++offset_ == period_) offset_ = 0;

        const bool expired = extremeIndex_ < oldest;
        const bool replaced = !Order::better(extremeValue_, value);
        extremeValue_ = expired ? earliestValue : (replaced ? value : extremeValue_);
        extremeIndex_ = expired ? earliestIndex : (replaced ? today : extremeIndex_);
    }

    int index() const { return extremeIndex_; }
    double value() const { return extremeValue_; }

private:
    int period_ = 1;
    int offset_ = 0;  // position of the window's oldest bar in its block
    std::unique_ptr<double[]> suffixValue_;
    std::unique_ptr<int[]> suffixIndex_;
    double prefixValue_ = 0.0;
    int prefixIndex_ = -1;
    double extremeValue_ = 0.0;
    int extremeIndex_ = -1;
};

}  // namespace ta::detail
