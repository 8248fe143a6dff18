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

#include <limits>
#include <memory>
#include <new>

namespace ta::detail {

// better(a, b): a is strictly more extreme than b. Most selections below are
// written as "better(a, b) ? a : b" so that they compile to max/min and
// conditional moves instead of branches, which price data would mispredict.
struct Greater {
    static bool better(double a, double b) { return a > b; }
    static constexpr double kNone = -std::numeric_limits<double>::infinity();
};
struct Less {
    static bool better(double a, double b) { return a < b; }
    static constexpr double kNone = std::numeric_limits<double>::infinity();
};

// Order picks the extreme; WithIndex = false skips the index bookkeeping
// when only the value is wanted.
template <typename Order, bool WithIndex = true>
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
    // bars starting with the first output bar.
    void step(const double* in, int today) {
        const int oldest = today - period_ + 1;
        const double value = in[today];
        const int offset = offset_;
        if (++offset_ == period_) offset_ = 0;
        if (offset == 0) {
            // The window is exactly one block: compute its suffix extremes,
            // walking backwards so that the earliest of equal values wins.
            double bestValue = value;
            int bestIndex = today;
            suffixValue_[period_ - 1] = bestValue;
            suffixIndex_[period_ - 1] = bestIndex;
            for (int i = period_ - 2; i >= 0; --i) {
                const double candidate = in[oldest + i];
                if constexpr (WithIndex) {
                    bestIndex = Order::better(bestValue, candidate) ? bestIndex : oldest + i;
                    suffixIndex_[i] = bestIndex;
                }
                bestValue = Order::better(bestValue, candidate) ? bestValue : candidate;
                suffixValue_[i] = bestValue;
            }
            prefixValue_ = Order::kNone;
            prefixIndex_ = -1;
            if (!WithIndex || extremeIndex_ < oldest) {
                extremeValue_ = bestValue;
                extremeIndex_ = bestIndex;
                return;
            }
        } else {
            // Strictly better only: the earliest of equal values stays.
            if constexpr (WithIndex)
                prefixIndex_ = Order::better(value, prefixValue_) ? today : prefixIndex_;
            prefixValue_ = Order::better(value, prefixValue_) ? value : prefixValue_;
            const double suffixValue = suffixValue_[offset];
            if constexpr (!WithIndex) {
                // The value alone is the window's extreme, whichever bar holds it.
                extremeValue_ =
                    Order::better(prefixValue_, suffixValue) ? prefixValue_ : suffixValue;
                return;
            }
            if (extremeIndex_ < oldest) {
                // The extreme left the window: take the earliest one of the
                // block's suffix and the next block's prefix.
                const bool fromPrefix = Order::better(prefixValue_, suffixValue);
                extremeValue_ = fromPrefix ? prefixValue_ : suffixValue;
                extremeIndex_ = fromPrefix ? prefixIndex_ : suffixIndex_[offset];
                return;
            }
        }
        // The extreme is still inside the window: an equal or better new value
        // takes its place. (A branch here: mostly predictable, and it keeps
        // the extreme out of a bar-to-bar dependency chain.)
        if (!Order::better(extremeValue_, value)) {
            extremeIndex_ = today;
            extremeValue_ = value;
        }
    }

    int index() const { return extremeIndex_; }
    double value() const { return extremeValue_; }

private:
    int period_ = 1;
    int offset_ = 0;  // position of the window's oldest bar in its block
    std::unique_ptr<double[]> suffixValue_;
    std::unique_ptr<int[]> suffixIndex_;
    double prefixValue_ = Order::kNone;  // extreme of the next block so far
    int prefixIndex_ = -1;
    double extremeValue_ = 0.0;
    int extremeIndex_ = -1;
};

}  // namespace ta::detail
