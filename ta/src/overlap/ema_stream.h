// Building blocks for averages fed one value at a time, so chained averages
// (DEMA, TEMA, T3) need no intermediate buffers.
#pragma once

namespace ta::detail {

inline double emaFactor(int timePeriod) { return 2.0 / static_cast<double>(timePeriod + 1); }

// EMA seeded with the simple average of its first `timePeriod` values and
// then updated as prev + k * (value - prev).
class EmaStream {
public:
    explicit EmaStream(int timePeriod) : EmaStream(timePeriod, emaFactor(timePeriod)) {}
    EmaStream(int timePeriod, double k) : period_(timePeriod), k_(k) {}

    // Returns true once value() holds an average.
    bool add(double x) {
        if (seen_ < period_) {
            sum_ += x;
            if (++seen_ < period_) return false;
            value_ = sum_ / period_;
            return true;
        }
        value_ = ((x - value_) * k_) + value_;
        return true;
    }
    double value() const { return value_; }

private:
    int period_;
    double k_;
    int seen_ = 0;
    double sum_ = 0.0;
    double value_ = 0.0;
};

// The same seeding, updated as k * value + (1 - k) * prev (T3's stages).
class WeightedEmaStream {
public:
    WeightedEmaStream(int timePeriod, double k) : period_(timePeriod), k_(k), rest_(1.0 - k) {}

    bool add(double x) {
        if (seen_ < period_) {
            sum_ += x;
            if (++seen_ < period_) return false;
            value_ = sum_ / period_;
            return true;
        }
        value_ = (k_ * x) + (rest_ * value_);
        return true;
    }
    double value() const { return value_; }

private:
    int period_;
    double k_;
    double rest_;
    int seen_ = 0;
    double sum_ = 0.0;
    double value_ = 0.0;
};

}  // namespace ta::detail
