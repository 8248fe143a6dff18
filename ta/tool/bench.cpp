/*
 * Times each registered function on one generated series and prints its cost per bar. BenchInputs
 * builds every input column and the output buffers once, and callFor points a Call at them.
 * runBenchmark makes one untimed call and then a timed loop per function. All calls share the same
 * output buffers and begin index and count slots, so each function overwrites the previous one's
 * results, and a Call must not outlive its BenchInputs.
 */
#include "bench.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <random>
#include <vector>

namespace ta::tool {
namespace {

// Enough work per function for a stable reading without a long run.
constexpr double kTargetBarsPerFunction = 4e6;

}  // namespace

BenchInputs::BenchInputs(int bars) : bars_(bars) {
    // A fixed seed gives the same series on every run, so timings compare like with like.
    std::mt19937_64 random(20240101);
    std::normal_distribution<double> step(0.0, 1.0);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    for (auto& column : price_) column.resize(bars);
    second_.resize(bars);
    periods_.resize(bars);
    double close = 100.0;
    double other = 50.0;
    for (int i = 0; i < bars; ++i) {
        const double open = close;
        // Close is floored at 1.0, so a close of 1.3 and a step of -2.0 gives 1.0, which keeps
        // prices positive.
        close = std::max(1.0, close + step(random));
        price_[Open][i] = open;
        price_[High][i] = std::max(open, close) + unit(random);
        // Low is floored at 0.5, which stays under min(open, close) since both are at least 1.0,
        // so low <= open, close <= high holds on each bar.
        price_[Low][i] = std::max(0.5, std::min(open, close) - unit(random));
        price_[Close][i] = close;
        price_[Volume][i] = 1000.0 + 9000.0 * unit(random);
        other = std::max(1.0, other + step(random));
        second_[i] = other;
        // Periods are whole numbers from 2 to 41: unit stays below 1, so the cast gives 0 to 39.
        periods_[i] = 2.0 + static_cast<int>(unit(random) * 40.0);
    }
    for (int k = 0; k < 3; ++k) {
        realOut_[k].resize(bars);
        intOut_[k].resize(bars);
    }
}

Call BenchInputs::callFor(const Function& function) {
    Call call;
    call.startIdx = 0;
    call.endIdx = bars_ - 1;
    for (int p = 0; p < PriceInputCount; ++p) call.price[p] = price_[p].data();
    call.real[0] = price_[Close].data();
    // The variable-period average takes its periods as second input.
    call.real[1] = function.name == "MAVP" ? periods_.data() : second_.data();
    for (size_t i = 0; i < function.params.size(); ++i)
        call.param[i] = function.params[i].defaultValue;
    for (int k = 0; k < 3; ++k) {
        call.realOut[k] = realOut_[k].data();
        call.intOut[k] = intOut_[k].data();
    }
    call.outBegIdx = &begIdx_;
    call.outNBElement = &nbElement_;
    return call;
}

void runBenchmark(const Registry& registry, int bars, std::ostream& out) {
    BenchInputs inputs(bars);
    // There is at least one pass. 100000 bars gives 40 repetitions, and past 4e6 bars each
    // function runs once.
    const int repetitions = std::max(1, static_cast<int>(kTargetBarsPerFunction / bars));
    for (const Function& function : registry.functions()) {
        const Call call = inputs.callFor(function);
        function.call(call);  // warm-up
        const auto start = std::chrono::steady_clock::now();
        for (int r = 0; r < repetitions; ++r) function.call(call);
        const auto stop = std::chrono::steady_clock::now();
        const double nanoseconds =
            std::chrono::duration<double, std::nano>(stop - start).count();
        char line[128];
        std::snprintf(line, sizeof line, "%s %.3f", function.name.c_str(),
                      nanoseconds / (static_cast<double>(repetitions) * bars));
        out << line << '\n';
    }
}

}  // namespace ta::tool
