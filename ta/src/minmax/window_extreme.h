// The extreme of a sliding window in O(1) amortised per bar.
//
// Ties are resolved like the classic scanning implementation that callers
// compare against: when the current extreme is still inside the window, a new
// value equal to it takes its place (the latest wins); when it has left the
// window, the earliest of the remaining extremes is chosen. A monotonic queue
// of (index, value) answers "earliest extreme of the window" without
// rescanning, and holds values so the caller's output may overwrite the input.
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
    // False when the queue cannot be allocated.
    bool reserve(int windowSize) {
        // step() enters the new bar before the oldest one leaves.
        capacity_ = windowSize + 1;
        entries_.reset(new (std::nothrow) Entry[capacity_]);
        return entries_ != nullptr;
    }

    // Enters a bar without updating the extreme (bars before the first output).
    void push(int index, double value) {
        while (size_ > 0 && Order::better(value, back().value)) --size_;
        entries_[(head_ + size_) % capacity_] = Entry{index, value};
        ++size_;
    }

    // Enters bar `today` and moves the window to start at `oldest`.
    void step(int today, double value, int oldest) {
        push(today, value);
        while (entries_[head_].index < oldest) {
            head_ = (head_ + 1) % capacity_;
            --size_;
        }
        if (extremeIndex_ < oldest) {
            extremeIndex_ = entries_[head_].index;
            extreme_ = entries_[head_].value;
        } else if (!Order::better(extreme_, value)) {
            extremeIndex_ = today;
            extreme_ = value;
        }
    }

    int index() const { return extremeIndex_; }
    double value() const { return extreme_; }

private:
    struct Entry {
        int index;
        double value;
    };
    const Entry& back() const { return entries_[(head_ + size_ - 1) % capacity_]; }

    std::unique_ptr<Entry[]> entries_;
    int capacity_ = 0;
    int head_ = 0;
    int size_ = 0;
    int extremeIndex_ = -1;
    double extreme_ = 0.0;
};

}  // namespace ta::detail
