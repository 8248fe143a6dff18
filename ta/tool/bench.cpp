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

struct GeneratedSeries {
    std::vector<double> price[PriceInputCount];
    std::vector<double> second;   // a second plain series
    std::vector<double> periods;  // per-bar periods for variable-period functions
};

GeneratedSeries generate(int bars) {
    std::mt19937_64 random(20240101);
    std::normal_distribution<double> step(0.0, 1.0);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    GeneratedSeries series;
    for (auto& column : series.price) column.resize(bars);
    series.second.resize(bars);
    series.periods.resize(bars);
    double close = 100.0;
    double other = 50.0;
    for (int i = 0; i < bars; ++i) {
        const double open = close;
        close = std::max(1.0, close + step(random));
        const double top = std::max(open, close);
        const double bottom = std::min(open, close);
        series.price[Open][i] = open;
        series.price[High][i] = top + unit(random);
        series.price[Low][i] = std::max(0.5, bottom - unit(random));
        series.price[Close][i] = close;
        series.price[Volume][i] = 1000.0 + 9000.0 * unit(random);
        other = std::max(1.0, other + step(random));
        series.second[i] = other;
        series.periods[i] = 2.0 + static_cast<int>(unit(random) * 40.0);
    }
    return series;
}

}  // namespace

void runBenchmark(const Registry& registry, int bars, std::ostream& out) {
    const GeneratedSeries series = generate(bars);
    std::vector<double> realOut[3];
    std::vector<int> intOut[3];
    for (int k = 0; k < 3; ++k) {
        realOut[k].resize(bars);
        intOut[k].resize(bars);
    }
    const int repetitions = std::max(1, static_cast<int>(kTargetBarsPerFunction / bars));
    for (const Function& function : registry.functions()) {
        Call call;
        int begIdx = 0;
        int nbElement = 0;
        call.startIdx = 0;
        call.endIdx = bars - 1;
        for (int p = 0; p < PriceInputCount; ++p) call.price[p] = series.price[p].data();
        call.real[0] = series.price[Close].data();
        // The variable-period average takes its periods as second input.
        call.real[1] = function.name == "MAVP" ? series.periods.data() : series.second.data();
        for (size_t i = 0; i < function.params.size(); ++i)
            call.param[i] = function.params[i].defaultValue;
        for (int k = 0; k < 3; ++k) {
            call.realOut[k] = realOut[k].data();
            call.intOut[k] = intOut[k].data();
        }
        call.outBegIdx = &begIdx;
        call.outNBElement = &nbElement;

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
