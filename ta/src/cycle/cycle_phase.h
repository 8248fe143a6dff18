// The dominant cycle's phase: a one-cycle discrete Fourier transform of the
// smoothed prices, plus the pieces built on it (the sine-wave pair and the
// instantaneous trendline).
#pragma once

#include <cmath>

#include "cycle/dominant_cycle.h"

namespace ta::impl {

// sin and cos of i * 2 pi / bars for every cycle length the phase can use
// (up to 50 bars), computed once instead of on every bar.
class Harmonics {
public:
    static constexpr int kMaxBars = 50;

    static const Harmonics& instance() {
        static const Harmonics harmonics;
        return harmonics;
    }
    const double* sines(int bars) const { return sines_ + offset(bars); }
    const double* cosines(int bars) const { return cosines_ + offset(bars); }

private:
    static constexpr double kTwoPi = 2.0 * 3.14159265358979323846;
    static constexpr int kEntries = kMaxBars * (kMaxBars + 1) / 2;

    // Cycles of 1..kMaxBars bars are stored one after the other.
    static int offset(int bars) { return bars <= 1 ? 0 : bars * (bars - 1) / 2; }

    Harmonics() {
        for (int bars = 1; bars <= kMaxBars; ++bars)
            for (int i = 0; i < bars; ++i) {
                const double angle =
                    (static_cast<double>(i) * kTwoPi) / static_cast<double>(bars);
                sines_[offset(bars) + i] = std::sin(angle);
                cosines_[offset(bars) + i] = std::cos(angle);
            }
    }

    double sines_[kEntries];
    double cosines_[kEntries];
};

// Bars in the current cycle: the smoothed period rounded, kept within the
// tables (a series with NaNs has no period at all).
inline int cycleLength(double smoothPeriod) {
    const double rounded = smoothPeriod + 0.5;
    if (!(rounded >= 1.0)) return 0;
    if (rounded >= Harmonics::kMaxBars) return Harmonics::kMaxBars;
    return static_cast<int>(rounded);
}

class CyclePhase {
public:
    // Records this bar's smoothed price and returns the phase in degrees
    // (-45..315).
    double update(double smoothedPrice, double smoothPeriod) {
        prices_[slot_] = smoothedPrice;
        const int cycleBars = cycleLength(smoothPeriod);
        double realPart = 0.0;
        double imagPart = 0.0;
        int at = slot_;
        const Harmonics& harmonics = Harmonics::instance();
        const double* sines = harmonics.sines(cycleBars);
        const double* cosines = harmonics.cosines(cycleBars);
        for (int i = 0; i < cycleBars; ++i) {
            const double price = prices_[at];
            realPart += sines[i] * price;
            imagPart += cosines[i] * price;
            at = at == 0 ? kSize - 1 : at - 1;
        }
        if (std::fabs(imagPart) > 0.0) {
            phase_ = std::atan(realPart / imagPart) * DominantCycle::kRadToDeg;
        } else if (std::fabs(imagPart) <= 0.01) {
            // No cosine part: a quarter turn from the previous phase.
            if (realPart < 0.0) phase_ -= 90.0;
            else if (realPart > 0.0) phase_ += 90.0;
        }
        phase_ += 90.0;
        // Compensates the one-bar lag of the price smoothing.
        phase_ += 360.0 / smoothPeriod;
        if (imagPart < 0.0) phase_ += 180.0;
        if (phase_ > 315.0) phase_ -= 360.0;
        return phase_;
    }

    // The smoothed price recorded by the last update().
    double currentPrice() const { return prices_[slot_]; }

    // Moves to the next bar's slot; call after the bar's results are used.
    void advance() {
        if (++slot_ == kSize) slot_ = 0;
    }

    static double sine(double phase) { return std::sin(phase * kDegToRad); }
    static double leadSine(double phase) { return std::sin((phase + 45.0) * kDegToRad); }

private:
    static constexpr int kSize = Harmonics::kMaxBars;  // holds the longest cycle
    static constexpr double kDegToRad = 1.0 / DominantCycle::kRadToDeg;
    double prices_[kSize] = {};
    int slot_ = 0;
    double phase_ = 0.0;
};

// Simple average of the raw prices over the current cycle, blended with the
// three previous ones (weights 4:3:2:1 / 10).
class Trendline {
public:
    double update(const double* in, int today, double smoothPeriod) {
        int cycleBars = cycleLength(smoothPeriod);
        // Never reach before the first bar (the period is still short there).
        if (cycleBars > today + 1) cycleBars = today + 1;
        double average = 0.0;
        for (int i = 0; i < cycleBars; ++i) average += in[today - i];
        if (cycleBars > 0) average /= static_cast<double>(cycleBars);
        const double line = (4.0 * average + 3.0 * trend1_ + 2.0 * trend2_ + trend3_) / 10.0;
        trend3_ = trend2_;
        trend2_ = trend1_;
        trend1_ = average;
        return line;
    }

private:
    double trend1_ = 0.0;
    double trend2_ = 0.0;
    double trend3_ = 0.0;
};

}  // namespace ta::impl
