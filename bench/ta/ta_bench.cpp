// Cost per input bar of every indicator function (default parameters, a
// 100 000-bar random walk), and of the windowed functions against
// straightforward implementations of the same definitions: rescanning the
// window for extremes, summing the window afresh for regression lines. The
// "per_bar" counter (seconds per input bar) is the figure to compare.
#include <benchmark/benchmark.h>

#include <vector>

#include "bench.h"
#include "registry.h"
#include "ta/ta.h"

namespace {

using namespace ta::tool;

// Number of bars in every input series; each benchmark also passes it to countBars, so per_bar
// divides the measured time by it.
constexpr int kBars = 100000;

// kIsIterationInvariantRate multiplies bars by the iteration count and divides by the elapsed
// time, giving bars per second; kInvert turns that into seconds per bar.
void countBars(benchmark::State& state, int bars) {
    // Seconds per bar, printed with an SI prefix (e.g. "1.5n").
    state.counters["per_bar"] = benchmark::Counter(
        static_cast<double>(bars),
        benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// The function-local static builds the inputs once, on first use, and every benchmark then reads
// the same series.
BenchInputs& inputs() {
    static BenchInputs instance(kBars);
    return instance;
}

// ---- straightforward forms -------------------------------------------------

// Highest value of each window, rescanning the window whenever the current
// highest leaves it.
void rescanningMax(const std::vector<double>& in, int period, std::vector<double>& out) {
    // -1 is below every window's oldest index (0 or more), so the first window always takes the
    // rescanning branch.
    int highestIdx = -1;
    double highest = 0.0;
    int outIdx = 0;
    for (int today = period - 1; today < static_cast<int>(in.size()); ++today) {
        const int oldest = today - period + 1;
        if (highestIdx < oldest) {
            highestIdx = oldest;
            highest = in[oldest];
            for (int i = oldest + 1; i <= today; ++i)
                if (in[i] > highest) {
                    highest = in[i];
                    highestIdx = i;
                }
        } else if (in[today] >= highest) {
            highestIdx = today;
            highest = in[today];
        }
        // Output 0 belongs to input period - 1, the first bar with a full window.
        out[outIdx++] = highest;
    }
}

// Least-squares line end point, summing each window afresh.
void freshLinearRegression(const std::vector<double>& in, int period, std::vector<double>& out) {
    // Here x is a bar's age: today has x = 0 and the oldest bar has x = period - 1. sumX and
    // sumXSquared are the closed forms of the sums of x and x² over 0..n-1.
    const double n = period;
    const double sumX = n * (n - 1) * 0.5;
    const double sumXSquared = n * (n - 1) * (2 * n - 1) / 6;
    // The divisor is the negated usual denominator, so slope comes out per bar forward in time.
    // For period 2 and inputs [1, 3]: divisor -1, sumY 4, sumXY 1, slope 2, end point (4 - 2) / 2
    // + 2 = 3.
    const double divisor = sumX * sumX - n * sumXSquared;
    int outIdx = 0;
    for (int today = period - 1; today < static_cast<int>(in.size()); ++today) {
        // Both sums are rebuilt for every window, which costs period steps per bar; this is the
        // cost being compared.
        double sumY = 0.0, sumXY = 0.0;
        for (int age = period - 1; age >= 0; --age) {
            sumY += in[today - age];
            sumXY += age * in[today - age];
        }
        const double slope = (n * sumXY - sumX * sumY) / divisor;
        out[outIdx++] = (sumY - slope * sumX) / n + slope * (n - 1);
    }
}

// Each bar is lower than the one before, so the highest value is always the oldest bar in the
// window. rescanningMax therefore rescans the whole window at every bar.
std::vector<double> fallingSeries() {
    std::vector<double> in(kBars);
    for (int i = 0; i < kBars; ++i) in[i] = 1e6 - i;
    return in;
}

// in refers to a static series in registerAll, so it outlives registration. state.range(0) is the
// period given by Arg.
void BM_MaxOurs(benchmark::State& state, const std::vector<double>& in) {
    std::vector<double> out(in.size());
    int begIdx = 0, nbElement = 0;
    const int period = static_cast<int>(state.range(0));
    for (auto _ : state) {
        // begIdx and nbElement are written by the call but never checked.
        ta::MAX(0, kBars - 1, in.data(), period, &begIdx, &nbElement, out.data());
        // Without this, the compiler could drop the writes to the output buffer as unused.
        benchmark::DoNotOptimize(out.data());
    }
    countBars(state, kBars);
}

void BM_MaxRescanning(benchmark::State& state, const std::vector<double>& in) {
    std::vector<double> out(in.size());
    const int period = static_cast<int>(state.range(0));
    for (auto _ : state) {
        rescanningMax(in, period, out);
        benchmark::DoNotOptimize(out.data());
    }
    countBars(state, kBars);
}

void BM_LinearRegressionOurs(benchmark::State& state) {
    std::vector<double> out(kBars);
    int begIdx = 0, nbElement = 0;
    const int period = static_cast<int>(state.range(0));
    for (auto _ : state) {
        ta::LINEARREG(0, kBars - 1, inputs().close().data(), period, &begIdx, &nbElement,
                      out.data());
        benchmark::DoNotOptimize(out.data());
    }
    countBars(state, kBars);
}

void BM_LinearRegressionFresh(benchmark::State& state) {
    std::vector<double> out(kBars);
    const int period = static_cast<int>(state.range(0));
    for (auto _ : state) {
        freshLinearRegression(inputs().close(), period, out);
        benchmark::DoNotOptimize(out.data());
    }
    countBars(state, kBars);
}

void registerAll() {
    // The registry is static because each lambda captures a Function by reference, and the
    // benchmarks run after registerAll returns.
    static const Registry registry = buildRegistry();
    for (const Function& function : registry.functions()) {
        benchmark::RegisterBenchmark(("Function/" + function.name).c_str(),
                                     [&function](benchmark::State& state) {
                                         // The call is prepared before the timed loop, so only
                                         // function.call is measured.
                                         const Call call = inputs().callFor(function);
                                         for (auto _ : state) {
                                             benchmark::DoNotOptimize(function.call(call));
                                             benchmark::ClobberMemory();
                                         }
                                         countBars(state, kBars);
                                     });
    }
    // These copies are static because the lambdas capture &in and run later.
    static const std::vector<double> walk = inputs().close();
    static const std::vector<double> falling = fallingSeries();
    for (const auto& [name, series] : {std::pair{"walk", &walk}, std::pair{"falling", &falling}}) {
        const std::vector<double>& in = *series;
        benchmark::RegisterBenchmark((std::string("Max/ours/") + name).c_str(),
                                     [&in](benchmark::State& s) { BM_MaxOurs(s, in); })
            ->Arg(30)
            ->Arg(1000);
        benchmark::RegisterBenchmark((std::string("Max/rescanning/") + name).c_str(),
                                     [&in](benchmark::State& s) { BM_MaxRescanning(s, in); })
            ->Arg(30)
            ->Arg(1000);
    }
    benchmark::RegisterBenchmark("LinearRegression/ours", BM_LinearRegressionOurs)
        ->Arg(14)
        ->Arg(50)
        ->Arg(1000);
    benchmark::RegisterBenchmark("LinearRegression/fresh", BM_LinearRegressionFresh)
        ->Arg(14)
        ->Arg(50)
        ->Arg(1000);
}

}  // namespace

int main(int argc, char** argv) {
    // Registration comes before Initialize, so command-line filters apply to these benchmarks.
    registerAll();
    benchmark::Initialize(&argc, argv);
    // Any argument the library does not recognise ends the program with status 1.
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
