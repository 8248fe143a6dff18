// Wilder's directional movement: per-bar up and down moves and true range,
// and their running Wilder sums.
#pragma once

#include "volatility/true_range.h"

namespace ta::impl {

struct DirectionalMove {
    double plus;   // the up move when it dominates, else 0
    double minus;  // the down move when it dominates, else 0
    double range;  // the bar's true range
};

// Walks bars one at a time, remembering the previous bar. Values are read as
// the walk reaches them, so outputs written behind the walk may share storage
// with the inputs.
class DirectionalWalk {
public:
    DirectionalWalk(const double* high, const double* low, const double* close, int bar)
        : high_(high), low_(low), close_(close), bar_(bar), prevHigh_(high[bar]),
          prevLow_(low[bar]), prevClose_(close ? close[bar] : 0.0) {}

    int bar() const { return bar_; }

    // Moves to the next bar; the range is only meaningful with closes.
    DirectionalMove next() {
        ++bar_;
        const double high = high_[bar_];
        const double low = low_[bar_];
        const double up = high - prevHigh_;
        const double down = prevLow_ - low;
        DirectionalMove move;
        move.plus = (up > 0 && up > down) ? up : 0.0;
        move.minus = (down > 0 && down > up) ? down : 0.0;
        move.range = close_ ? trueRange(high, low, prevClose_) : 0.0;
        prevHigh_ = high;
        prevLow_ = low;
        if (close_) prevClose_ = close_[bar_];
        return move;
    }

private:
    const double* high_;
    const double* low_;
    const double* close_;  // null when only the moves are wanted
    int bar_;
    double prevHigh_;
    double prevLow_;
    double prevClose_;
};

// Wilder's running sum: each bar sheds 1/period of the total, then adds the
// bar's value.
inline double wilderSum(double total, double value, double period) {
    return total - (total / period) + value;
}

// Smoothed +DM, -DM and true range over `period` bars. Seeding sums the first
// period - 1 bars; every later bar is a Wilder step.
struct DirectionalSums {
    double plus = 0.0;
    double minus = 0.0;
    double range = 0.0;

    void add(const DirectionalMove& move) {
        plus += move.plus;
        minus += move.minus;
        range += move.range;
    }
    void smooth(const DirectionalMove& move, double period) {
        plus = wilderSum(plus, move.plus, period);
        minus = wilderSum(minus, move.minus, period);
        range = wilderSum(range, move.range, period);
    }
};

}  // namespace ta::impl
