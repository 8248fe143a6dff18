// Subscriptions of quotes, ticks, queue entries, orders, positions and trading-session
// status: the host subscribe and unsubscribe calls and the filing of strategies under
// the host's data objects.
#include "services/market/MarketDataServices.h"

#include <algorithm>

#include "engine/Strategy.h"
#include "engine/arrays/DepthArray.h"
#include "engine/arrays/OrderDepthArray.h"
#include "engine/records/Market.h"
#include "engine/records/Price.h"
#include "services/ServicesHost.h"
#include "shell/HostApi.h"

namespace {

std::string Text(const char* text) { return text ? text : ""; }

// Removes the first occurrence of the strategy; false when it was not listed.
bool RemoveFirst(StrategyList& list, Strategy* strategy) {
    const auto found = std::find(list.begin(), list.end(), strategy);
    if (found == list.end())
        return false;
    list.erase(found);
    return true;
}

std::string SessionKey(const std::string& exchange, const std::string& market) {
    return exchange + ":" + market + ":";
}

// Own tick and queue arrays: per host array, each subscribed strategy's own copy.
template <class HostArray>
using OwnArrayTable =
    std::map<HostArray*, std::map<Strategy*, std::shared_ptr<HostArray>>>;

// Gives the strategy an own array over the host array. A strategy that
// subscribes again keeps the array it has, with its items.
template <class HostArray>
void FileOwnArray(OwnArrayTable<HostArray>& table, HostArray* hostArray, Strategy* strategy) {
    auto& inner = table[hostArray];
    if (inner.find(strategy) == inner.end())
        inner[strategy] = std::make_shared<HostArray>(hostArray->instrument, hostArray->name);
}

// The host's callback for an own-array subscription: hands the host array to
// `file` while the services are alive.
template <class HostArray, class File>
std::function<void(void*)> OwnArrayFiling(std::shared_ptr<bool> token, File file) {
    return [token, file](void* hostObject) {
        if (*token && hostObject)
            file(static_cast<HostArray*>(hostObject));
    };
}

// Takes the strategy's own arrays over the instrument out of the table: each
// goes to `retired` (a handler may still be walking it) and leaves the
// strategy's read positions. One that a script still holds is detached first,
// while the host's items it refers to still exist. A host array nobody reads any more is passed to
// `unsubscribeAtHost` and forgotten.
template <class HostArray, class Unsubscribe>
void RemoveOwnArrays(OwnArrayTable<HostArray>& table, Strategy* strategy, Instrument* instrument,
                     std::map<HostArray*, int>& strategyIndexes,
                     std::vector<std::shared_ptr<HostArray>>& retired,
                     Unsubscribe unsubscribeAtHost) {
    for (auto entry = table.begin(); entry != table.end();) {
        if (entry->first->instrument != instrument) {
            ++entry;
            continue;
        }
        auto& inner = entry->second;
        const auto own = inner.find(strategy);
        if (own != inner.end()) {
            strategyIndexes.erase(own->second.get());
            if (own->second.use_count() > 1)
                own->second->ownAllItems();
            retired.push_back(std::move(own->second));
            inner.erase(own);
        }
        if (!inner.empty()) {
            ++entry;
            continue;
        }
        unsubscribeAtHost(entry->first);
        entry = table.erase(entry);
    }
}

}  // namespace

template <class Data>
std::function<void(void*)> MarketDataServices::FilingCallback(
    std::map<Data*, StrategyList>& table, Strategy* strategy) {
    std::shared_ptr<bool> token = alive;
    return [token, &table, strategy](void* hostObject) {
        if (!*token || !hostObject)
            return;
        // Every call files again: a strategy subscribed twice is called twice.
        table[static_cast<Data*>(hostObject)].push_back(strategy);
    };
}

template <class Data>
void MarketDataServices::RemoveFromQuoteTable(std::map<Data*, StrategyList>& table,
                                              Strategy* strategy, Instrument* instrument,
                                              const std::function<void()>& unsubscribeAtHost) {
    for (auto entry = table.begin(); entry != table.end();) {
        if (entry->first->instrument != instrument) {
            ++entry;
            continue;
        }
        RemoveFirst(entry->second, strategy);
        if (entry->second.empty()) {
            unsubscribeAtHost();
            entry = table.erase(entry);
        } else {
            ++entry;
        }
    }
}

bool MarketDataServices::SubscribePrice(Strategy* strategy, const char* exchange,
                                        const char* code) {
    Instrument* instrument = FindInstrument(exchange, code);
    if (!instrument)
        return false;
    Host()->SubscribePrice(panel.EventHandler(), instrument, "",
                           FilingCallback(priceSubscribers, strategy));
    Subscribed(HostKind::Price, instrument, "", 0);
    return true;
}

void MarketDataServices::UnsubscribePrice(Strategy* strategy, const char* exchange,
                                          const char* code) {
    Instrument* instrument = FindInstrument(exchange, code);
    if (!instrument)
        return;
    RemoveFromQuoteTable(priceSubscribers, strategy, instrument, [&] {
        Host()->UnsubscribePrice(panel.EventHandler(), instrument, "");
        Unsubscribed(HostKind::Price, instrument, "", 0);
    });
}

bool MarketDataServices::SubscribeFullBook(Strategy* strategy, const char* exchange,
                                           const char* code) {
    Instrument* instrument = FindInstrument(exchange, code);
    if (!instrument)
        return false;
    Host()->SubscribeFullBook(panel.EventHandler(), instrument,
                              FilingCallback(fullBookSubscribers, strategy));
    Subscribed(HostKind::FullBook, instrument, "", 0);
    return true;
}

void MarketDataServices::UnsubscribeFullBook(Strategy* strategy, const char* exchange,
                                             const char* code) {
    Instrument* instrument = FindInstrument(exchange, code);
    if (!instrument)
        return;
    RemoveFromQuoteTable(fullBookSubscribers, strategy, instrument, [&] {
        Host()->UnsubscribeFullBook(panel.EventHandler(), instrument);
        Unsubscribed(HostKind::FullBook, instrument, "", 0);
    });
}

bool MarketDataServices::SubscribeDepth(Strategy* strategy, const char* exchange,
                                        const char* code) {
    Instrument* instrument = FindInstrument(exchange, code);
    if (!instrument)
        return false;
    Host()->SubscribeDepth(panel.EventHandler(), instrument, "",
                           FilingCallback(depthSubscribers, strategy));
    Subscribed(HostKind::Depth, instrument, "", 0);
    return true;
}

void MarketDataServices::UnsubscribeDepth(Strategy* strategy, const char* exchange,
                                          const char* code) {
    Instrument* instrument = FindInstrument(exchange, code);
    if (!instrument)
        return;
    RemoveFromQuoteTable(depthSubscribers, strategy, instrument, [&] {
        Host()->UnsubscribeDepth(panel.EventHandler(), instrument, "");
        Unsubscribed(HostKind::Depth, instrument, "", 0);
    });
}

bool MarketDataServices::SubscribeOrderDepth(Strategy* strategy, const char* exchange,
                                             const char* code) {
    Instrument* instrument = FindInstrument(exchange, code);
    if (!instrument)
        return false;
    Host()->SubscribeOrderDepth(panel.EventHandler(), instrument, "",
                                FilingCallback(orderDepthSubscribers, strategy));
    Subscribed(HostKind::OrderDepth, instrument, "", 0);
    return true;
}

void MarketDataServices::UnsubscribeOrderDepth(Strategy* strategy, const char* exchange,
                                               const char* code) {
    Instrument* instrument = FindInstrument(exchange, code);
    if (!instrument)
        return;
    RemoveFromQuoteTable(orderDepthSubscribers, strategy, instrument, [&] {
        Host()->UnsubscribeOrderDepth(panel.EventHandler(), instrument, "");
        Unsubscribed(HostKind::OrderDepth, instrument, "", 0);
    });
}

void MarketDataServices::FileOwnTicks(TickArray* hostTicks, Strategy* strategy) {
    FileOwnArray(tickSubscribers, hostTicks, strategy);
}

void MarketDataServices::FileOwnQueue(QueueArray* hostQueue, Strategy* strategy) {
    FileOwnArray(queueSubscribers, hostQueue, strategy);
}

bool MarketDataServices::SubscribeTick(Strategy* strategy, const char* exchange,
                                       const char* code, const char* source) {
    Instrument* instrument = FindInstrument(exchange, code);
    if (!instrument)
        return false;
    Host()->SubscribeTick(panel.EventHandler(), instrument, Text(source),
                          OwnArrayFiling<TickArray>(alive, [this, strategy](TickArray* ticks) {
                              FileOwnTicks(ticks, strategy);
                          }));
    Subscribed(HostKind::Tick, instrument, Text(source), 0);
    return true;
}

void MarketDataServices::UnsubscribeTick(Strategy* strategy, const char* exchange,
                                         const char* code, const char* source) {
    Instrument* instrument = FindInstrument(exchange, code);
    if (!instrument)
        return;
    RemoveOwnArrays(tickSubscribers, strategy, instrument, strategy->tickIndexes, retiredTicks,
                    [&](TickArray* hostTicks) {
                        // Tick-built bar series share the host subscription; their
                        // unsubscription cancels it.
                        if (tickBarSeries.find(hostTicks) != tickBarSeries.end())
                            return;
                        Host()->UnsubscribeTick(panel.EventHandler(), instrument, Text(source));
                        Unsubscribed(HostKind::Tick, instrument, Text(source), 0);
                    });
    if (busyDepth == 0)
        FreeRetired();
}

bool MarketDataServices::SubscribeQueue(Strategy* strategy, const char* exchange,
                                        const char* code, const char* source) {
    Instrument* instrument = FindInstrument(exchange, code);
    if (!instrument)
        return false;
    Host()->SubscribeQueue(panel.EventHandler(), instrument, Text(source),
                           OwnArrayFiling<QueueArray>(alive, [this, strategy](QueueArray* queue) {
                               FileOwnQueue(queue, strategy);
                           }));
    Subscribed(HostKind::Queue, instrument, Text(source), 0);
    return true;
}

void MarketDataServices::UnsubscribeQueue(Strategy* strategy, const char* exchange,
                                          const char* code, const char* source) {
    Instrument* instrument = FindInstrument(exchange, code);
    if (!instrument)
        return;
    RemoveOwnArrays(queueSubscribers, strategy, instrument, strategy->queueIndexes,
                    retiredQueues, [&](QueueArray*) {
                        Host()->UnsubscribeQueue(panel.EventHandler(), instrument, Text(source));
                        Unsubscribed(HostKind::Queue, instrument, Text(source), 0);
                    });
    if (busyDepth == 0)
        FreeRetired();
}

bool MarketDataServices::SubscribeOrders(Strategy* strategy) {
    orderSubscribers.push_back(strategy);
    if (HostApi* host = Host()) {
        host->SubscribeOrders(panel.EventHandler(), "", true, strategy);
        Subscribed(HostKind::Orders, nullptr, "", 0);
    }
    return true;
}

void MarketDataServices::UnsubscribeOrders(Strategy* strategy) {
    RemoveFirst(orderSubscribers, strategy);
    if (!orderSubscribers.empty())
        return;
    if (HostApi* host = Host()) {
        host->UnsubscribeOrders(panel.EventHandler(), "");
        Unsubscribed(HostKind::Orders, nullptr, "", 0);
    }
}

bool MarketDataServices::SubscribePositions(Strategy* strategy) {
    positionSubscribers.push_back(strategy);
    if (HostApi* host = Host()) {
        host->SubscribePositions(panel.EventHandler(), "", true, strategy);
        Subscribed(HostKind::Positions, nullptr, "", 0);
    }
    return true;
}

void MarketDataServices::UnsubscribePositions(Strategy* strategy) {
    RemoveFirst(positionSubscribers, strategy);
    if (!positionSubscribers.empty())
        return;
    if (HostApi* host = Host()) {
        host->UnsubscribePositions(panel.EventHandler(), "");
        Unsubscribed(HostKind::Positions, nullptr, "", 0);
    }
}

bool MarketDataServices::SubscribeTradingSessionStatus(Strategy* strategy,
                                                       const char* exchange,
                                                       const char* market) {
    const std::string key = SessionKey(Text(exchange), Text(market));
    const auto entry = sessionStatusSubscribers.find(key);
    if (entry == sessionStatusSubscribers.end()) {
        sessionStatusSubscribers[key].push_back(strategy);
        if (HostApi* host = Host())
            host->SubscribeTradingSessionStatus(panel.EventHandler(), Text(exchange),
                                                Text(market));
        return true;
    }
    StrategyList& list = entry->second;
    if (std::find(list.begin(), list.end(), strategy) == list.end())
        list.push_back(strategy);
    // A later subscriber learns the last known status at once; a failure there is
    // reported as an event and leaves the strategy running.
    const auto last = lastSessionStatus.find(key);
    if (last != lastSessionStatus.end() && Deliverable(strategy)) {
        Busy busy(*this);
        strategy->OnTradingSessionStatus(last->second, true);
    }
    return true;
}

void MarketDataServices::UnsubscribeTradingSessionStatus(Strategy* strategy,
                                                         const char* exchange,
                                                         const char* market) {
    // The entry stays, even empty: a later subscriber neither asks the host again nor
    // misses the last status.
    const auto entry = sessionStatusSubscribers.find(SessionKey(Text(exchange), Text(market)));
    if (entry != sessionStatusSubscribers.end())
        RemoveFirst(entry->second, strategy);
}
