// The end of a strategy's run after it subscribed to the session-wide lists (currency,
// orders, positions) 10^4, 10^5 and 10^6 times, through a panel's real services: what
// the panel's Stop costs, which must grow in proportion to the count. Each iteration
// files the entries with the timer paused, then times the release alone; "per_entry" is
// the CPU time of one entry's release.
#include <cstddef>

#include <benchmark/benchmark.h>

#include "BenchPanel.h"
#include "engine/Strategy.h"

namespace {

using Subscribe = bool (MarketDataServices::*)(Strategy*);

template <Subscribe subscribe, StrategyList MarketDataServices::*list>
void ReleaseListed(benchmark::State& state) {
    BenchPanel panel;
    MarketDataServices& market = panel.hub.Market();
    Strategy strategy(&panel);
    const auto count = static_cast<std::size_t>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        // One subscription through the services, at the host too; the entries of the
        // others, as the services file them, without a million calls untimed each time.
        panel.host.subscriptions.clear();
        (market.*subscribe)(&strategy);
        (market.*list).insert((market.*list).end(), count - 1, &strategy);
        state.ResumeTiming();
        market.Release(&strategy);
    }
    if (!(market.*list).empty())
        state.SkipWithError("entries were left listed");
    state.counters["per_entry"] = benchmark::Counter(
        static_cast<double>(state.iterations()) * static_cast<double>(count),
        benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void EntryCounts(benchmark::internal::Benchmark* bench) {
    bench->RangeMultiplier(10)->Range(10000, 1000000)->ArgName("entries");
    bench->Unit(benchmark::kMillisecond);
}

}  // namespace

BENCHMARK(ReleaseListed<&MarketDataServices::SubscribeCurrency,
                        &MarketDataServices::currencySubscribers>)
    ->Name("Release/Currency")->Apply(EntryCounts);
BENCHMARK(ReleaseListed<&MarketDataServices::SubscribeOrders,
                        &MarketDataServices::orderSubscribers>)
    ->Name("Release/Orders")->Apply(EntryCounts);
BENCHMARK(ReleaseListed<&MarketDataServices::SubscribePositions,
                        &MarketDataServices::positionSubscribers>)
    ->Name("Release/Positions")->Apply(EntryCounts);
