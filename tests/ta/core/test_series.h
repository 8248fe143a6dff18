// Generated inputs for the indicator tests.
#pragma once

#include <algorithm>
#include <random>
#include <vector>

#include "registry.h"

namespace ta::test {

// A random walk in steps of 0.25 (so ties and flat stretches occur), with
// matching high/low/volume columns and a second, independent walk.
struct Bars {
    // Holds one column per price input, indexed by tool::Open, High, Low, Close and Volume; each
    // column has exactly count entries after construction.
    std::vector<double> price[tool::PriceInputCount];
    std::vector<double> other;
    std::vector<double> periods;  // per-bar periods between 1 and 40

    // The same seed always gives the same bars, and each bar draws in a fixed order: close step,
    // second step, high wick, low wick, volume wick, period. Reordering the draws changes every
    // value from that bar on.
    explicit Bars(int count, unsigned seed = 11) {
        std::mt19937 random(seed);
        std::uniform_int_distribution<int> step(-4, 4);
        std::uniform_int_distribution<int> wick(0, 3);
        std::uniform_int_distribution<int> period(1, 40);
        for (auto& column : price) column.resize(count);
        other.resize(count);
        periods.resize(count);
        double close = 100.0;
        double second = 60.0;
        for (int i = 0; i < count; ++i) {
            const double open = close;
            // A step of -4..4 quarters moves the close by at most 1.0, and the floor of 1.0 keeps
            // it positive. For example, 1.25 with a step of -3 gives 0.5, which becomes 1.0.
            close = std::max(1.0, close + 0.25 * step(random));
            second = std::max(1.0, second + 0.25 * step(random));
            price[tool::Open][i] = open;
            // High and low widen the open/close body by 0 to 0.75, so high >= open, close >= low
            // on every bar.
            price[tool::High][i] = std::max(open, close) + 0.25 * wick(random);
            price[tool::Low][i] = std::min(open, close) - 0.25 * wick(random);
            price[tool::Close][i] = close;
            // Volume takes one of 100, 200, 300 or 400.
            price[tool::Volume][i] = 100.0 * (1 + wick(random));
            other[i] = second;
            periods[i] = period(random);
        }
    }
    const std::vector<double>& close() const { return price[tool::Close]; }
    // Uses the length of other, which the constructor sizes to count like every other column.
    int size() const { return static_cast<int>(other.size()); }
};

// One call through the registry with the function's default parameters and
// freshly sized outputs.
struct RegistryCall {
    // Holds raw pointers into bars and into this object's own members. A copy of a RegistryCall
    // would still write into the original's buffers, and bars must outlive the call.
    tool::Call call;
    int begIdx = -1;
    int nbElement = -1;
    std::vector<double> reals[3];
    std::vector<int> ints[3];

    RegistryCall(const tool::Function& function, const Bars& bars, int startIdx, int endIdx) {
        call.startIdx = startIdx;
        call.endIdx = endIdx;
        for (int p = 0; p < tool::PriceInputCount; ++p) call.price[p] = bars.price[p].data();
        call.real[0] = bars.close().data();
        // Only MAVP takes the per-bar periods as its second real input. Every other function gets
        // the independent walk.
        call.real[1] = function.name == "MAVP" ? bars.periods.data() : bars.other.data();
        for (size_t i = 0; i < function.params.size(); ++i)
            call.param[i] = function.params[i].defaultValue;
        for (int k = 0; k < 3; ++k) {
            // Buffers hold one entry more than there are bars and start at the sentinel -12345, so
            // slots a function never writes stay recognisable.
            reals[k].assign(bars.size() + 1, -12345.0);
            ints[k].assign(bars.size() + 1, -12345);
            call.realOut[k] = reals[k].data();
            call.intOut[k] = ints[k].data();
        }
        // begIdx and nbElement start at -1, so a call that never sets them is visible.
        call.outBegIdx = &begIdx;
        call.outNBElement = &nbElement;
    }
};

}  // namespace ta::test
