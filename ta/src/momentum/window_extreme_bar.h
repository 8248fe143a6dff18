// The bar holding the extreme of a sliding window, the most recent one among
// equal values (what AROON's bar distances need), in constant amortised time
// per bar whatever the width.
//
// While the extreme stays inside the window, each new bar only has to be
// compared with it. When it leaves, the window is cut into the tail of the
// previous block of `width` bars and the head of the current one: the head's
// extreme is carried bar by bar, the tail's extremes are worked out backwards
// once per block, and only down to the window's first bar, when an extreme
// first leaves inside that block. Bars are read from the input while they are
// inside the window, so outputs written behind the window may share storage
// with the input.
#pragma once

#include <memory>
#include <new>

#include "momentum/window_extreme.h"

namespace ta::impl {

// Better: Higher or Lower.
template <typename Better>
class WindowExtremeBar {
public:
    explicit WindowExtremeBar(int width) : width_(width) {}

    // False when the tail buffers cannot be allocated.
    bool reserve() {
        tailValue_.reset(new (std::nothrow) double[width_]);
        tailBar_.reset(new (std::nothrow) int[width_]);
        return tailValue_ && tailBar_;
    }

    // Moves the window on to end at `today`, starting from `first` (the first
    // bar pushed, before which the window is not yet full); bars come one at a
    // time in order. Kept inline: a call per bar would cost as much as the work.
    [[gnu::always_inline]] void push(const double* in, int first, int today) {
        const Better better;
        const double value = in[today];
        if (today == first) {
            blockStart_ = today;
            headValue_ = value;
            headBar_ = today;
            extremeValue_ = value;
            extremeBar_ = today;
            return;
        }
        if (today - blockStart_ == width_) {
            blockStart_ = today;
            tailFrom_ = today;  // no tail of the block just completed yet
            headValue_ = value;
            headBar_ = today;
        } else if (!better(headValue_, value)) {
            headValue_ = value;
            headBar_ = today;
        }
        const int oldest = today - width_ + 1;
        if (extremeBar_ >= oldest) {
            // An equal value is more recent, so it takes the extreme's place.
            if (!better(extremeValue_, value)) {
                extremeValue_ = value;
                extremeBar_ = today;
            }
            return;
        }
        if (oldest == blockStart_) {
            extremeValue_ = headValue_;
            extremeBar_ = headBar_;
            return;
        }
        if (oldest < tailFrom_) computeTail(in, oldest);
        // The head holds later bars than the tail, so it wins ties.
        const int slot = oldest - (blockStart_ - width_);
        const bool fromTail = better(tailValue_[slot], headValue_);
        extremeValue_ = fromTail ? tailValue_[slot] : headValue_;
        extremeBar_ = fromTail ? tailBar_[slot] : headBar_;
    }

    int bar() const { return extremeBar_; }

private:
    // Extremes of the previous block from each bar of `from`.. to its end.
    void computeTail(const double* in, int from) {
        const Better better;
        const int previousStart = blockStart_ - width_;
        int bar = blockStart_ - 1;
        double bestValue = in[bar];
        int bestBar = bar;
        for (;; --bar) {
            const double candidate = in[bar];
            // Strictly better only: the later of equal values stays.
            bestBar = better(candidate, bestValue) ? bar : bestBar;
            bestValue = better(candidate, bestValue) ? candidate : bestValue;
            tailValue_[bar - previousStart] = bestValue;
            tailBar_[bar - previousStart] = bestBar;
            if (bar == from) break;
        }
        tailFrom_ = from;
    }

    int width_;
    std::unique_ptr<double[]> tailValue_;  // by position in the previous block
    std::unique_ptr<int[]> tailBar_;
    int tailFrom_ = 0;     // first bar of the previous block with a tail extreme
    int blockStart_ = 0;   // first bar of the current block
    double headValue_ = 0.0;
    int headBar_ = 0;
    double extremeValue_ = 0.0;
    int extremeBar_ = 0;
};

}  // namespace ta::impl
