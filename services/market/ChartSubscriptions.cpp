// Chart subscriptions: each makes a bar series of its own, owned here, and feeds it
// from the host's ticks, chart data or prices according to its period code.
#include "services/market/MarketDataServices.h"

#include <algorithm>

#include "engine/Strategy.h"
#include "engine/records/Price.h"
#include "services/ServicesHost.h"
#include "shell/HostApi.h"

namespace {

std::string Text(const char* text) { return text ? text : ""; }

// The host's chart subscriptions come in two classes: minute bars and longer bars.
constexpr int MINUTE_CLASS = 2000;
constexpr int DAY_CLASS = 3000;

}  // namespace

Strategy* MarketDataServices::OwnerOf(ChartArray* series) const {
    const auto owner = barSeriesOwners.find(series);
    return owner == barSeriesOwners.end() ? nullptr : owner->second;
}

std::shared_ptr<ChartArray> MarketDataServices::SharedSeries(ChartArray* series) const {
    const auto stored = ownedSeries.find(series);
    return stored == ownedSeries.end() ? nullptr : stored->second;
}

std::function<void(void*)> MarketDataServices::SeriesFeed(
    ChartArray* series, void (MarketDataServices::*file)(void*, ChartArray*), const HostKey& key) {
    // The host may call a feed again after its series was deleted (another series
    // shares the host subscription); the weak reference then finds nothing, so no
    // address of a freed series is ever filed.
    std::weak_ptr<ChartArray> weakSeries = ownedSeries.at(series);
    return Answer(
        key,
        [this, weakSeries, file](void* hostObject) {
            const std::shared_ptr<ChartArray> target = weakSeries.lock();
            if (!target || !OwnerOf(target.get()))
                return false;
            (this->*file)(hostObject, target.get());
            return true;
        },
        series->period);
}

void MarketDataServices::FileTickFeed(void* hostTicks, ChartArray* series) {
    // emplace keeps the position of a series that is already there.
    tickBarSeries[static_cast<TickArray*>(hostTicks)].emplace(series, 0);
}

void MarketDataServices::FileChartFeed(void* hostChart, ChartArray* series) {
    chartBarSeries[static_cast<ChartArray*>(hostChart)].emplace(series, 0);
}

void MarketDataServices::FilePriceFeed(void* hostPrice, ChartArray* series) {
    priceBarSeries[static_cast<Price*>(hostPrice)].push_back(series);
}

void MarketDataServices::DeleteSeries(ChartArray* series) {
    // No feed may reach the series once it is gone; the entries it leaves stay.
    for (auto& entry : tickBarSeries)
        entry.second.erase(series);
    for (auto& entry : chartBarSeries)
        entry.second.erase(series);
    for (auto& entry : priceBarSeries) {
        auto& list = entry.second;
        list.erase(std::remove(list.begin(), list.end(), series), list.end());
    }
    const auto owner = barSeriesOwners.find(series);
    if (owner != barSeriesOwners.end()) {
        owner->second->chartIndexes.erase(series);
        barSeriesOwners.erase(owner);
    }
    const auto stored = ownedSeries.find(series);
    if (stored != ownedSeries.end()) {
        retiredSeries.push_back(std::move(stored->second));
        ownedSeries.erase(stored);
    }
}

bool MarketDataServices::SubscribeChart(Strategy* strategy, const char* exchange,
                                        const char* code, std::int32_t period,
                                        const char* source) {
    Instrument* instrument = FindInstrument(exchange, code);
    if (!instrument)
        return false;
    const std::string sourceText = Text(source);

    // One series per instrument, period and source text: a new subscription replaces
    // the one there is, whichever strategy owns it.
    for (const auto& owned : barSeriesOwners) {
        ChartArray* existing = owned.first;
        if (existing->instrument == instrument && existing->period == period &&
            existing->source == sourceText) {
            DeleteSeries(existing);
            break;
        }
    }

    auto made = std::make_shared<ChartArray>();
    made->instrument = instrument;
    made->period = period;
    made->source = sourceText;
    ChartArray* series = made.get();
    ownedSeries[series] = std::move(made);
    barSeriesOwners[series] = strategy;

    HostApi* host = Host();
    wxEvtHandler* handler = panel.EventHandler();
    // Each host request with the key of what it subscribes.
    const auto subscribeTick = [&](const std::string& source) {
        const HostKey key(HostKind::Tick, instrument, source, 0);
        host->SubscribeTick(handler, instrument, source,
                            SeriesFeed(series, &MarketDataServices::FileTickFeed, key));
        Subscribed(key);
    };
    const auto subscribeChart = [&](int chartClass) {
        const HostKey key(HostKind::Chart, instrument, sourceText, chartClass);
        host->SubscribeChart(handler, instrument, sourceText, chartClass,
                             SeriesFeed(series, &MarketDataServices::FileChartFeed, key));
        Subscribed(key);
    };
    if (period < 2000) {
        subscribeTick(sourceText);
    } else if (period < 3000) {
        subscribeTick("");
        if (!sourceText.empty())
            subscribeChart(MINUTE_CLASS);
    } else {
        subscribeChart(DAY_CLASS);
        const HostKey key(HostKind::Price, instrument, "", 0);
        host->SubscribePrice(handler, instrument, "",
                             SeriesFeed(series, &MarketDataServices::FilePriceFeed, key));
        Subscribed(key);
    }
    if (busyDepth == 0)
        FreeRetired();
    return true;
}

void MarketDataServices::UnsubscribeChart(Strategy* strategy, const char* exchange,
                                          const char* code, std::int32_t period,
                                          const char* source) {
    Instrument* instrument = FindInstrument(exchange, code);
    if (!instrument)
        return;
    const std::string sourceText = Text(source);
    HostApi* host = Host();
    wxEvtHandler* handler = panel.EventHandler();

    std::vector<ChartArray*> removed;
    for (const auto& owned : barSeriesOwners) {
        ChartArray* series = owned.first;
        if (owned.second == strategy && series->instrument == instrument &&
            series->period == period)
            removed.push_back(series);  // whatever its source text
    }
    for (ChartArray* series : removed) {
        if (period >= 1001 && period <= 2999) {
            const std::string tickSource = period < 2000 ? sourceText : std::string();
            for (auto& entry : tickBarSeries) {
                if (entry.second.erase(series) && entry.second.empty()) {
                    host->UnsubscribeTick(handler, instrument, tickSource);
                    Unsubscribed(HostKind::Tick, instrument, tickSource, 0);
                }
            }
        } else {
            for (auto& entry : chartBarSeries) {
                if (entry.second.erase(series) && entry.second.empty()) {
                    host->UnsubscribeChart(handler, instrument, sourceText, series->period);
                    if (series->period >= 2000)
                        Unsubscribed(HostKind::Chart, instrument, sourceText,
                                     series->period < 3000 ? MINUTE_CLASS : DAY_CLASS);
                }
            }
            for (auto& entry : priceBarSeries) {
                auto& list = entry.second;
                const auto found = std::find(list.begin(), list.end(), series);
                if (found == list.end())
                    continue;
                list.erase(found);
                // The price stays subscribed while a strategy takes it directly.
                if (list.empty() && priceSubscribers.find(entry.first) == priceSubscribers.end()) {
                    host->UnsubscribePrice(handler, instrument, "");
                    Unsubscribed(HostKind::Price, instrument, "", 0);
                }
            }
        }
        DeleteSeries(series);
    }
    if (busyDepth == 0)
        FreeRetired();
}

void MarketDataServices::ReleaseSeries(ChartArray* series) {
    // Every feed the series had leaves it, and each host subscription that fed only this
    // series is cancelled with what it was asked with.
    HostApi* host = Host();
    wxEvtHandler* handler = panel.EventHandler();
    Instrument* instrument = series->instrument;
    const std::string source = series->source;
    const std::int32_t period = series->period;
    for (auto& [hostTicks, feeds] : tickBarSeries) {
        if (!feeds.erase(series) || !feeds.empty() || !host ||
            tickSubscribers.find(hostTicks) != tickSubscribers.end())
            continue;
        const std::string tickSource = period < 2000 ? source : std::string();
        host->UnsubscribeTick(handler, instrument, tickSource);
        Unsubscribed(HostKind::Tick, instrument, tickSource, 0);
    }
    for (auto& [hostChart, feeds] : chartBarSeries) {
        if (!feeds.erase(series) || !feeds.empty() || !host)
            continue;
        host->UnsubscribeChart(handler, instrument, source, period);
        Unsubscribed(HostKind::Chart, instrument, source, period < 3000 ? MINUTE_CLASS : DAY_CLASS);
    }
    for (auto& [hostPrice, feeds] : priceBarSeries) {
        const auto gone = std::remove(feeds.begin(), feeds.end(), series);
        if (gone == feeds.end())
            continue;
        feeds.erase(gone, feeds.end());
        if (feeds.empty() && host && priceSubscribers.find(hostPrice) == priceSubscribers.end()) {
            host->UnsubscribePrice(handler, instrument, "");
            Unsubscribed(HostKind::Price, instrument, "", 0);
        }
    }
    DeleteSeries(series);
}
