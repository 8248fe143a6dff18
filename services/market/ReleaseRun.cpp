// The end of a strategy's run: it leaves every table of the market-data services, and
// the host subscriptions that only it used are cancelled, so no data reaches it any more
// and a new start subscribes afresh.
#include <algorithm>
#include <iterator>

#include "engine/Strategy.h"
#include "engine/arrays/DepthArray.h"
#include "engine/arrays/OrderDepthArray.h"
#include "engine/records/Price.h"
#include "services/ServicesHost.h"
#include "services/market/MarketDataServices.h"
#include "services/market/OwnArrays.h"
#include "shell/HostApi.h"

namespace {

// Takes every occurrence of the strategy out of the list; false when it was not there.
bool RemoveAll(StrategyList& list, Strategy* strategy) {
    const auto gone = std::remove(list.begin(), list.end(), strategy);
    if (gone == list.end())
        return false;
    list.erase(gone, list.end());
    return true;
}

}  // namespace

void MarketDataServices::Release(Strategy* strategy) {
    // A handler may be walking a table that changes here: what leaves it is freed once
    // the outermost handler has returned.
    Busy busy(*this);
    ListsChanged();
    HostApi* host = Host();
    wxEvtHandler* handler = panel.EventHandler();

    ReleaseQuotes(priceSubscribers, strategy, [&](Price* price) {
        // A bar series of another strategy may still be fed by this price.
        const auto feeds = priceBarSeries.find(price);
        if (feeds != priceBarSeries.end() && !feeds->second.empty())
            return;
        host->UnsubscribePrice(handler, price->instrument, "");
        Unsubscribed(HostKind::Price, price->instrument, "", 0);
    });
    ReleaseQuotes(fullBookSubscribers, strategy, [&](Price* price) {
        host->UnsubscribeFullBook(handler, price->instrument);
        Unsubscribed(HostKind::FullBook, price->instrument, "", 0);
    });
    ReleaseQuotes(depthSubscribers, strategy, [&](DepthArray* depth) {
        host->UnsubscribeDepth(handler, depth->instrument, "");
        Unsubscribed(HostKind::Depth, depth->instrument, "", 0);
    });
    ReleaseQuotes(orderDepthSubscribers, strategy, [&](OrderDepthArray* depth) {
        host->UnsubscribeOrderDepth(handler, depth->instrument, "");
        Unsubscribed(HostKind::OrderDepth, depth->instrument, "", 0);
    });
    ReleaseOwnArrays(strategy);

    std::vector<ChartArray*> series;
    for (const auto& [owned, owner] : barSeriesOwners)
        if (owner == strategy)
            series.push_back(owned);
    for (ChartArray* owned : series)
        ReleaseSeries(owned);

    ReleaseListed(orderSubscribers, strategy, &MarketDataServices::UnsubscribeOrders);
    ReleaseListed(positionSubscribers, strategy, &MarketDataServices::UnsubscribePositions);
    ReleaseListed(currencySubscribers, strategy, &MarketDataServices::UnsubscribeCurrency);
    listedCharges.erase(strategy);
    RemoveAll(accountSubscribers, strategy);
    // Session-status entries stay, even empty, as after an unsubscription.
    for (auto& [key, list] : sessionStatusSubscribers)
        RemoveAll(list, strategy);
}

template <class Data, class Unsubscribe>
void MarketDataServices::ReleaseQuotes(std::map<Data*, StrategyList>& table, Strategy* strategy,
                                       Unsubscribe unsubscribeAtHost) {
    for (auto entry = table.begin(); entry != table.end();) {
        if (!RemoveAll(entry->second, strategy) || !entry->second.empty()) {
            ++entry;
            continue;
        }
        Data* data = entry->first;
        entry = table.erase(entry);
        if (Host())
            unsubscribeAtHost(data);
    }
}

void MarketDataServices::ReleaseListed(StrategyList& list, Strategy* strategy,
                                       void (MarketDataServices::*unsubscribe)(Strategy*)) {
    // A script may have subscribed a million times: all its entries but the first leave in
    // one pass, and the first leaves through the unsubscription, which cancels at the host
    // once nobody is left.
    const auto first = std::find(list.begin(), list.end(), strategy);
    if (first == list.end())
        return;
    list.erase(std::remove(std::next(first), list.end(), strategy), list.end());
    ListsChanged();
    (this->*unsubscribe)(strategy);
}

void MarketDataServices::ReleaseOwnArrays(Strategy* strategy) {
    // Each host array that no strategy reads any more is cancelled with every source the
    // strategy asked for that instrument with.
    const auto cancel = [&](HostKind kind, Instrument* instrument) {
        const auto asked = ownArraySources.find(OwnArrayKey(strategy, kind, instrument));
        HostApi* host = Host();
        if (asked == ownArraySources.end() || !host)
            return;
        for (const std::string& source : asked->second) {
            if (kind == HostKind::Tick)
                host->UnsubscribeTick(panel.EventHandler(), instrument, source);
            else
                host->UnsubscribeQueue(panel.EventHandler(), instrument, source);
            Unsubscribed(kind, instrument, source, 0);
        }
    };
    RemoveOwnArrays(tickSubscribers, strategy, nullptr, strategy->tickIndexes, retiredTicks,
                    [&](TickArray* hostTicks) {
                        // Bar series fed by these ticks keep them subscribed.
                        const auto feeds = tickBarSeries.find(hostTicks);
                        if (feeds == tickBarSeries.end() || feeds->second.empty())
                            cancel(HostKind::Tick, hostTicks->instrument);
                    });
    RemoveOwnArrays(queueSubscribers, strategy, nullptr, strategy->queueIndexes, retiredQueues,
                    [&](QueueArray* hostQueue) { cancel(HostKind::Queue, hostQueue->instrument); });
    for (auto asked = ownArraySources.begin(); asked != ownArraySources.end();)
        asked = std::get<0>(asked->first) == strategy ? ownArraySources.erase(asked) : ++asked;
}
