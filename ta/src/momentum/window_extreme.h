// Lowest or highest value of a sliding window in constant time per bar
// whatever the width (van Herk / Gil-Werman, streamed): the bars are cut into
// blocks of the window's width, so every window is the tail of the previous
// block plus the head of the current one. Heads are running extremes; the
// tails of a block are computed once, backwards, when the block is complete.
// Among equal values the most recent bar wins. Values are copied in as they
// are pushed, so the caller may overwrite input bars once they have been
// pushed.
#pragma once

#include <vector>

namespace ta::impl {

// WithIndex: also track which bar holds the extreme (costs branches; the
// value alone compiles to min/max instructions).
template <typename Better, bool WithIndex>
class WindowExtreme {
public:
    explicit WindowExtreme(int width)
        : width_(width), block_(width), tailValue_(width), tailIndex_(WithIndex ? width : 0) {}

    // Adds bar `index`; indices must increase by one per call. value() and
    // index() describe the window ending at the last bar pushed once `width`
    // bars have been pushed. Kept inline: a call per bar would cost as much
    // as the work itself.
    [[gnu::always_inline]] void push(int index, double value) {
        if (inBlock_ == 0) {
            if (blockStart_ >= 0) computeTails();
            blockStart_ = index;
            headValue_ = value;
            headIndex_ = index;
        } else {
            extendHead(index, value);
        }
        block_[inBlock_] = value;
        // The window starts one slot after this bar's position in the
        // previous block; at a block's last bar it is that whole block.
        const int windowStart = inBlock_ + 1;
        if (windowStart == width_) {
            value_ = headValue_;
            index_ = headIndex_;
        } else {
            joinTail(windowStart);
        }
        if (++inBlock_ == width_) inBlock_ = 0;
    }

    double value() const { return value_; }
    int index() const {
        static_assert(WithIndex, "this window does not track bars");
        return index_;
    }

private:
    // Selects rather than branches throughout: on real prices the outcome of
    // each comparison is close to random.
    void extendHead(int index, double value) {
        const Better better;
        if constexpr (WithIndex) headIndex_ = better(headValue_, value) ? headIndex_ : index;
        headValue_ = better.pick(headValue_, value);
    }

    // The head holds later bars than the tail, so it wins ties.
    void joinTail(int windowStart) {
        const Better better;
        const double tail = tailValue_[windowStart];
        if constexpr (WithIndex)
            index_ = better(tail, headValue_) ? tailIndex_[windowStart] : headIndex_;
        value_ = better.pick(headValue_, tail);
    }

    // Extreme of each bar of the completed block up to the block's end.
    void computeTails() {
        const Better better;
        int j = width_ - 1;
        tailValue_[j] = block_[j];
        if constexpr (WithIndex) tailIndex_[j] = blockStart_ + j;
        for (--j; j >= 0; --j) {
            if constexpr (WithIndex)
                tailIndex_[j] =
                    better(block_[j], tailValue_[j + 1]) ? blockStart_ + j : tailIndex_[j + 1];
            tailValue_[j] = better.pick(tailValue_[j + 1], block_[j]);
        }
    }

    int width_;
    std::vector<double> block_;  // the current block's values so far
    std::vector<double> tailValue_;
    std::vector<int> tailIndex_;
    int blockStart_ = -1;
    int inBlock_ = 0;
    double headValue_ = 0.0;
    int headIndex_ = 0;
    double value_ = 0.0;
    int index_ = 0;
};

// better(a, b): a strictly beats b; pick(a, b): b if it strictly beats a,
// else a.
struct Lower {
    bool operator()(double a, double b) const { return a < b; }
    double pick(double a, double b) const { return b < a ? b : a; }
};
struct Higher {
    bool operator()(double a, double b) const { return a > b; }
    double pick(double a, double b) const { return b > a ? b : a; }
};

using WindowLowest = WindowExtreme<Lower, false>;
using WindowHighest = WindowExtreme<Higher, false>;

}  // namespace ta::impl
