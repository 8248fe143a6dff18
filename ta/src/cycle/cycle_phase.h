// The dominant cycle's phase: a one-cycle discrete Fourier transform of the
// smoothed prices, plus the pieces built on it (the sine-wave pair and the
// instantaneous trendline).
#pragma once

#include <cmath>

#include "cycle/dominant_cycle.h"

namespace ta::impl {

class CyclePhase {
public:
    // Records this bar's smoothed price and returns the phase in degrees
    // (-45..315).
    double update(double smoothedPrice, double smoothPeriod) {
        prices_[slot_] = smoothedPrice;
        const int cycleBars = static_cast<int>(smoothPeriod + 0.5);
        double realPart = 0.0;
        double imagPart = 0.0;
        int at = slot_;
        for (int i = 0; i < cycleBars; ++i) {
            const double angle = (static_cast<double>(i) * kTwoPi) / static_cast<double>(cycleBars);
            const double price = prices_[at];
            realPart += std::sin(angle) * price;
            imagPart += std::cos(angle) * price;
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
    static constexpr int kSize = 50;  // longer than the longest period
    static constexpr double kTwoPi = 2.0 * 3.14159265358979323846;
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
        int cycleBars = static_cast<int>(smoothPeriod + 0.5);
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
