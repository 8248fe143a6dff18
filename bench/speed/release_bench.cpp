// The end of a strategy's run after it subscribed to the session-wide lists (currency,
// orders, positions) 10^4, 10^5 and 10^6 times, through a panel's real services: what
// the panel's Stop costs, which must grow in proportion to the count. Each iteration
// files the entries with the timer paused, then times the release alone; "per_entry" is
// the CPU time of one entry's release.
#include <memory>

#include <benchmark/benchmark.h>

#include "BenchPanel.h"
#include "engine/Strategy.h"

namespace {

using Subscribe = bool (MarketDataServices::*)(Strategy*);

template <Subscribe subscribe>
void ReleaseListed(benchmark::State& state) {
    BenchPanel panel;
    MarketDataServices& market = panel.hub.Market();
    Strategy strategy(&panel);
    const auto count = state.range(0);
    for (auto _ : state) {
        state.PauseTiming();
        // The stand-in host keeps a record of every call; only the panel's side is timed.
        panel.host.subscriptions.clear();
        for (std::int64_t entry = 0; entry < count; ++entry)
            (market.*subscribe)(&strategy);
        state.ResumeTiming();
        market.Release(&strategy);
    }
    if (!market.currencySubscribers.empty() || !market.orderSubscribers.empty() ||
        !market.positionSubscribers.empty())
        state.SkipWithError("entries were left listed");
    state.counters["per_entry"] = benchmark::Counter(
        static_cast<double>(state.iterations() * count),
        benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void EntryCounts(benchmark::internal::Benchmark* bench) {
    bench->RangeMultiplier(10)->Range(10000, 1000000)->ArgName("entries");
    bench->Unit(benchmark::kMillisecond);
}

}  // namespace

BENCHMARK(ReleaseListed<&MarketDataServices::SubscribeCurrency>)
    ->Name("Release/Currency")->Apply(EntryCounts);
BENCHMARK(ReleaseListed<&MarketDataServices::SubscribeOrders>)
    ->Name("Release/Orders")->Apply(EntryCounts);
BENCHMARK(ReleaseListed<&MarketDataServices::SubscribePositions>)
    ->Name("Release/Positions")->Apply(EntryCounts);
