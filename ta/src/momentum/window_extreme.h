// Lowest or highest value of a sliding window in amortised constant time per
// bar (monotonic queue), so long periods cost no rescans. Among equal values
// the most recent bar wins, which is what the bar-distance outputs of AROON
// need. The queue keeps values, not positions in the input, so the caller may
// overwrite input bars that have left the window.
#pragma once

#include <vector>

namespace ta::impl {

template <typename Precedes>
class WindowExtreme {
public:
    // width: how many consecutive bars the window spans.
    explicit WindowExtreme(int width) : width_(width), entries_(width) {}

    // Adds bar `index` (indices must increase by one per call) and drops the
    // bars that fall out of the window ending at it.
    void push(int index, double value) {
        if (count_ > 0 && entries_[head_].index <= index - width_) {
            head_ = head_ + 1 == width_ ? 0 : head_ + 1;
            --count_;
        }
        while (count_ > 0 && !Precedes{}(back().value, value)) --count_;
        entries_[slot(count_)] = {value, index};
        ++count_;
    }

    double value() const { return entries_[head_].value; }
    int index() const { return entries_[head_].index; }

private:
    struct Entry {
        double value;
        int index;
    };

    int slot(int offset) const {
        const int at = head_ + offset;
        return at >= width_ ? at - width_ : at;
    }
    const Entry& back() const { return entries_[slot(count_ - 1)]; }

    int width_;
    std::vector<Entry> entries_;
    int head_ = 0;
    int count_ = 0;
};

// An older value stays ahead of a newer one only when strictly better.
struct StrictlyLower {
    bool operator()(double older, double newer) const { return older < newer; }
};
struct StrictlyHigher {
    bool operator()(double older, double newer) const { return older > newer; }
};

using WindowLowest = WindowExtreme<StrictlyLower>;
using WindowHighest = WindowExtreme<StrictlyHigher>;

}  // namespace ta::impl
