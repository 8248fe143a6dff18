// Ehlers' Hilbert-transform measurement of the dominant cycle, shared by the
// HT_* functions. Each bar the price is smoothed by a 4-bar weighted average,
// run through the Hilbert transform (detrender, quadrature and the two
// 90-degree shifted components, each as separate odd- and even-bar filters so
// that a lag of two bars is a lag of one filter step), and the phase change
// between successive bars gives the period, clamped and smoothed.
#pragma once

#include <cmath>

namespace ta::impl {

// One Hilbert FIR filter (taps at 0, 2, 4 and 6 bars) kept as two
// interleaved filters, one for odd and one for even bars.
class HilbertFilter {
public:
    // index: slot of the 3-step delay line for this bar (shared by all filters).
    double apply(double input, bool evenBar, int index, double gain) {
        Half& half = evenBar ? even_ : odd_;
        const double scaled = kA * input;
        double value = -half.delay[index];
        half.delay[index] = scaled;
        value += scaled;
        value -= half.previous;
        half.previous = kB * half.previousInput;
        value += half.previous;
        half.previousInput = input;
        value_ = value * gain;
        return value_;
    }
    double value() const { return value_; }

private:
    static constexpr double kA = 0.0962;
    static constexpr double kB = 0.5769;
    struct Half {
        double delay[3] = {0.0, 0.0, 0.0};
        double previous = 0.0;
        double previousInput = 0.0;
    };
    Half odd_;
    Half even_;
    double value_ = 0.0;
};

class DominantCycle {
public:
    // Starts the price smoother on in[first..first+2], then feeds it
    // `warmUpBars` more bars before the transforms start.
    DominantCycle(const double* in, int first, int warmUpBars)
        : in_(in), trailingIdx_(first), today_(first) {
        double value = in_[today_++];
        wmaSub_ = value;
        wmaSum_ = value;
        value = in_[today_++];
        wmaSub_ += value;
        wmaSum_ += value * 2.0;
        value = in_[today_++];
        wmaSub_ += value;
        wmaSum_ += value * 3.0;
        for (int i = 0; i < warmUpBars; ++i) smooth(in_[today_++]);
    }

    // The bar the next step() processes.
    int today() const { return today_; }

    // Processes bar today() and moves on to the next one.
    void step() {
        const double gain = (0.075 * period_) + 0.54;
        smoothed_ = smooth(in_[today_]);
        double q2;
        double i2;
        if (today_ % 2 == 0) {
            detrender_.apply(smoothed_, true, hilbertIdx_, gain);
            q1_.apply(detrender_.value(), true, hilbertIdx_, gain);
            jI_.apply(i1EvenPrev3_, true, hilbertIdx_, gain);
            jQ_.apply(q1_.value(), true, hilbertIdx_, gain);
            if (++hilbertIdx_ == 3) hilbertIdx_ = 0;
            q2 = (0.2 * (q1_.value() + jI_.value())) + (0.8 * prevQ2_);
            i2 = (0.2 * (i1EvenPrev3_ - jQ_.value())) + (0.8 * prevI2_);
            inPhase_ = i1EvenPrev3_;
            // The detrender delayed by three bars is the in-phase component
            // of the odd-bar filters three steps later.
            i1OddPrev3_ = i1OddPrev2_;
            i1OddPrev2_ = detrender_.value();
        } else {
            detrender_.apply(smoothed_, false, hilbertIdx_, gain);
            q1_.apply(detrender_.value(), false, hilbertIdx_, gain);
            jI_.apply(i1OddPrev3_, false, hilbertIdx_, gain);
            jQ_.apply(q1_.value(), false, hilbertIdx_, gain);
            q2 = (0.2 * (q1_.value() + jI_.value())) + (0.8 * prevQ2_);
            i2 = (0.2 * (i1OddPrev3_ - jQ_.value())) + (0.8 * prevI2_);
            inPhase_ = i1OddPrev3_;
            i1EvenPrev3_ = i1EvenPrev2_;
            i1EvenPrev2_ = detrender_.value();
        }
        re_ = (0.2 * ((i2 * prevI2_) + (q2 * prevQ2_))) + (0.8 * re_);
        im_ = (0.2 * ((i2 * prevQ2_) - (q2 * prevI2_))) + (0.8 * im_);
        prevQ2_ = q2;
        prevI2_ = i2;

        const double previousPeriod = period_;
        if (im_ != 0.0 && re_ != 0.0) period_ = 360.0 / (std::atan(im_ / re_) * kRadToDeg);
        // The period may change by at most half its value per bar and stays
        // within 6..50 bars.
        const double upper = 1.5 * previousPeriod;
        if (period_ > upper) period_ = upper;
        const double lower = 0.67 * previousPeriod;
        if (period_ < lower) period_ = lower;
        if (period_ < 6) period_ = 6;
        else if (period_ > 50) period_ = 50;
        period_ = (0.2 * period_) + (0.8 * previousPeriod);
        smoothPeriod_ = (0.33 * period_) + (0.67 * smoothPeriod_);
        ++today_;
    }

    // Results of the last step().
    double smoothedPrice() const { return smoothed_; }
    double inPhase() const { return inPhase_; }
    double quadrature() const { return q1_.value(); }
    double smoothPeriod() const { return smoothPeriod_; }

    static constexpr double kRadToDeg = 180.0 / 3.14159265358979323846;

private:
    // Adds a price to the 4-bar weighted average (weights 4:3:2:1 / 10) and
    // returns the average including it.
    double smooth(double price) {
        wmaSub_ += price;
        wmaSub_ -= trailingValue_;
        wmaSum_ += price * 4.0;
        trailingValue_ = in_[trailingIdx_++];
        const double average = wmaSum_ * 0.1;
        wmaSum_ -= wmaSub_;
        return average;
    }

    const double* in_;
    int trailingIdx_;
    int today_;
    double wmaSub_ = 0.0;
    double wmaSum_ = 0.0;
    double trailingValue_ = 0.0;
    int hilbertIdx_ = 0;
    HilbertFilter detrender_;
    HilbertFilter q1_;
    HilbertFilter jI_;
    HilbertFilter jQ_;
    double i1OddPrev2_ = 0.0;
    double i1OddPrev3_ = 0.0;
    double i1EvenPrev2_ = 0.0;
    double i1EvenPrev3_ = 0.0;
    double prevI2_ = 0.0;
    double prevQ2_ = 0.0;
    double re_ = 0.0;
    double im_ = 0.0;
    double period_ = 0.0;
    double smoothPeriod_ = 0.0;
    double smoothed_ = 0.0;
    double inPhase_ = 0.0;
};

}  // namespace ta::impl
