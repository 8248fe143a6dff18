// Wilder's directional movement: per-bar up and down moves and true range,
// and their running Wilder sums.
#pragma once

#include "volatility/true_range.h"

namespace ta::impl {

enum class Side { Plus, Minus };

struct DirectionalMove {
    double plus;   // the up move when it dominates, else 0
    double minus;  // the down move when it dominates, else 0
    double range;  // the bar's true range (0 without closes)
};

template <Side kSide>
double sideOf(const DirectionalMove& move) {
    return kSide == Side::Plus ? move.plus : move.minus;
}

// Walks bars one at a time, remembering the previous bar; WithRange reads the
// closes for the true range. Values are read as the walk reaches them, so
// outputs written behind the walk may share storage with the inputs. Whatever
// a caller does not read of a move compiles away, so a one-sided caller pays
// for one side only.
template <bool WithRange>
class DirectionalWalk {
public:
    DirectionalWalk(const double* high, const double* low, const double* close, int bar)
        : high_(high), low_(low), close_(close), bar_(bar), prevHigh_(high[bar]),
          prevLow_(low[bar]), prevClose_(WithRange ? close[bar] : 0.0) {}

    int bar() const { return bar_; }

    DirectionalMove next() {
        ++bar_;
        const double high = high_[bar_];
        const double low = low_[bar_];
        const double up = high - prevHigh_;
        const double down = prevLow_ - low;
        DirectionalMove move;
        move.plus = dominant(up, down);
        move.minus = dominant(down, up);
        move.range = 0.0;
        if constexpr (WithRange) {
            move.range = trueRange(high, low, prevClose_);
            prevClose_ = close_[bar_];
        }
        prevHigh_ = high;
        prevLow_ = low;
        return move;
    }

private:
    // `move` when it is positive and beats `other`, else 0. Both tests are
    // always made (no short circuit) so that this compiles to selects: on
    // prices their outcome is close to random.
    static double dominant(double move, double other) {
        return (move > 0) & (move > other) ? move : 0.0;
    }

    const double* high_;
    const double* low_;
    const double* close_;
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

// Two doubles that one instruction handles together: the same IEEE operation
// on each, so the results are those of two scalar operations, but a division
// (the costly step of every bar here) takes the divider once instead of twice.
typedef double DoublePair __attribute__((vector_size(16)));

// Smoothed +DM, -DM and true range over `period` bars. Seeding sums the first
// period - 1 bars; every later bar is a Wilder step. +DM and -DM go through
// the arithmetic as a pair.
class DirectionalSums {
public:
    double plus() const { return moves_[0]; }
    double minus() const { return moves_[1]; }
    double range() const { return range_; }

    // 100 * the smoothed move / the smoothed range, for +DI and -DI at once.
    DoublePair indicators() const { return 100.0 * (moves_ / range_); }

    void add(const DirectionalMove& move) {
        moves_ += DoublePair{move.plus, move.minus};
        range_ += move.range;
    }
    void smooth(const DirectionalMove& move, double period) {
        moves_ = moves_ - (moves_ / period) + DoublePair{move.plus, move.minus};
        range_ = wilderSum(range_, move.range, period);
    }

private:
    DoublePair moves_ = {0.0, 0.0};
    double range_ = 0.0;
};

}  // namespace ta::impl
