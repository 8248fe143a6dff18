// Subscriptions of quotes, ticks, queue entries, orders, positions and trading-session
// status: the host subscribe and unsubscribe calls and the filing of strategies under
// the host's data objects.
#include "services/market/MarketDataServices.h"

#include <algorithm>
#include <iterator>

#include "engine/Strategy.h"
#include "engine/arrays/DepthArray.h"
#include "engine/arrays/OrderDepthArray.h"
#include "engine/records/Market.h"
#include "engine/records/Price.h"
#include "services/ServicesHost.h"
#include "services/market/OwnArrays.h"
#include "shell/HostApi.h"

namespace {

// A null text becomes empty so that keys and host calls always get a valid string.
std::string Text(const char* text) { return text ? text : ""; }

// Removes the latest occurrence of the strategy; false when it was not listed. A script
// that subscribed a great many times finds its own entries at the end, and each of its
// unsubscriptions takes no walk of the list.
bool RemoveLatest(StrategyList& list, Strategy* strategy) {
    // The search runs from the back, so the strategy's newest listing is found first.
    const auto latest = std::find(list.rbegin(), list.rend(), strategy);
    if (latest == list.rend())
        return false;
    // base() of a reverse iterator points one past its element; advancing it once first makes
    // base() the element itself.
    list.erase(std::next(latest).base());
    return true;
}

// A list's slot and the room its growth keeps beside it.
constexpr std::size_t LISTED_ENTRY_FOOTPRINT = 2 * sizeof(Strategy*);

// Example: exchange "X" and market "M" give the key "X:M:".
std::string SessionKey(const std::string& exchange, const std::string& market) {
    return exchange + ":" + market + ":";
}

// Whether a host callback made in the strategy's run `run` may still file it: the host
// may call back after the run has ended, and a later run asks for what it wants itself.
bool SameRun(const Strategy* strategy, unsigned run) {
    // A strategy that has stopped, or that is in a later run, fails the test.
    return strategy->InRun() && strategy->Run() == run;
}

// The filing of an own-array subscription: hands the host array to `file` while the run
// that asked lasts.
template <class HostArray, class File>
std::function<bool(void*)> OwnArrayFiling(Strategy* strategy, File file) {
    // The run is captured now, at subscription, and compared when the host answers.
    const unsigned run = strategy->Run();
    return [strategy, run, file](void* hostObject) {
        if (!SameRun(strategy, run))
            return false;
        file(static_cast<HostArray*>(hostObject));
        return true;
    };
}

}  // namespace

// Returns the callback, wrapped by Answer with key, that the host runs with the object it files
// under: each run lists the strategy under that object in table.
template <class Data>
std::function<void(void*)> MarketDataServices::FilingCallback(
    std::map<Data*, StrategyList>& table, Strategy* strategy, const HostKey& key) {
    // The filing that the host's answer makes counts from the subscription on: past the
    // script's limit this throws before the host is asked.
    ChargeEntry(strategy);
    const unsigned run = strategy->Run();
    return Answer(key, [this, &table, strategy, run](void* hostObject) {
        // An answer after the asking run ended files nothing and returns false.
        if (!SameRun(strategy, run))
            return false;
        // Every call files again: a strategy subscribed twice is called twice.
        table[static_cast<Data*>(hostObject)].push_back(strategy);
        // ListsChanged follows every filing, as it does every listing and unlisting.
        ListsChanged();
        return true;
    });
}

// For every entry whose host object belongs to instrument, removes the strategy's newest listing;
// an entry left empty is cancelled at the host and erased, while one still holding other
// strategies keeps its host subscription.
template <class Data>
void MarketDataServices::RemoveFromQuoteTable(std::map<Data*, StrategyList>& table,
                                              Strategy* strategy, Instrument* instrument,
                                              const std::function<void()>& unsubscribeAtHost) {
    for (auto entry = table.begin(); entry != table.end();) {
        if (entry->first->instrument != instrument) {
            ++entry;
            continue;
        }
        Unlist(entry->second, strategy);
        if (entry->second.empty()) {
            unsubscribeAtHost();
            // erase returns the next entry, so the walk goes on from there.
            entry = table.erase(entry);
        } else {
            ++entry;
        }
    }
}

// Returns false, asking nothing, only when the instrument is unknown. The key is recorded as soon
// as the host is asked, before its answer files the strategy.
bool MarketDataServices::SubscribePrice(Strategy* strategy, const char* exchange,
                                        const char* code) {
    Instrument* instrument = FindInstrument(exchange, code);
    if (!instrument)
        return false;
    const HostKey key(HostKind::Price, instrument, "", 0);
    // FindInstrument has just reached the host through Host(), so a found instrument means a host
    // is there.
    Host()->SubscribePrice(panel.EventHandler(), instrument, "",
                           FilingCallback(priceSubscribers, strategy, key));
    Subscribed(key);
    return true;
}

void MarketDataServices::UnsubscribePrice(Strategy* strategy, const char* exchange,
                                          const char* code) {
    Instrument* instrument = FindInstrument(exchange, code);
    if (!instrument)
        return;
    // Runs once for each entry this removal empties.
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
    const HostKey key(HostKind::FullBook, instrument, "", 0);
    Host()->SubscribeFullBook(panel.EventHandler(), instrument,
                              FilingCallback(fullBookSubscribers, strategy, key));
    Subscribed(key);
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
    const HostKey key(HostKind::Depth, instrument, "", 0);
    Host()->SubscribeDepth(panel.EventHandler(), instrument, "",
                           FilingCallback(depthSubscribers, strategy, key));
    Subscribed(key);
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
    const HostKey key(HostKind::OrderDepth, instrument, "", 0);
    Host()->SubscribeOrderDepth(panel.EventHandler(), instrument, "",
                                FilingCallback(orderDepthSubscribers, strategy, key));
    Subscribed(key);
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

// Both own-array kinds go through the same FileOwnArray, each with its own table.
void MarketDataServices::FileOwnTicks(TickArray* hostTicks, Strategy* strategy) {
    FileOwnArray(tickSubscribers, hostTicks, strategy);
}

void MarketDataServices::FileOwnQueue(QueueArray* hostQueue, Strategy* strategy) {
    FileOwnArray(queueSubscribers, hostQueue, strategy);
}

// Ticks are filed as an own array per strategy rather than a plain listing; each source asked for
// is recorded under the strategy, kind and instrument.
bool MarketDataServices::SubscribeTick(Strategy* strategy, const char* exchange,
                                       const char* code, const char* source) {
    Instrument* instrument = FindInstrument(exchange, code);
    if (!instrument)
        return false;
    const HostKey key(HostKind::Tick, instrument, Text(source), 0);
    const auto file = [this, strategy](TickArray* ticks) { FileOwnTicks(ticks, strategy); };
    Host()->SubscribeTick(panel.EventHandler(), instrument, Text(source),
                          Answer(key, OwnArrayFiling<TickArray>(strategy, file)));
    Subscribed(key);
    ownArraySources[OwnArrayKey(strategy, HostKind::Tick, instrument)].insert(Text(source));
    return true;
}

// Removal is by instrument: RemoveOwnArrays is given the strategy and instrument, not the source.
void MarketDataServices::UnsubscribeTick(Strategy* strategy, const char* exchange,
                                         const char* code, const char* source) {
    Instrument* instrument = FindInstrument(exchange, code);
    if (!instrument)
        return;
    // Every source recorded for this strategy and instrument is dropped, whichever source is named
    // here.
    ownArraySources.erase(OwnArrayKey(strategy, HostKind::Tick, instrument));
    RemoveOwnArrays(tickSubscribers, strategy, instrument, strategy->tickIndexes, retiredTicks,
                    [&](TickArray* hostTicks) {
                        // Tick-built bar series share the host subscription; their
                        // unsubscription cancels it.
                        if (tickBarSeries.find(hostTicks) != tickBarSeries.end())
                            return;
                        // The host is cancelled for the source named in this call.
                        Host()->UnsubscribeTick(panel.EventHandler(), instrument, Text(source));
                        Unsubscribed(HostKind::Tick, instrument, Text(source), 0);
                    });
    // When no delivery is in progress the retired arrays are freed straight after; otherwise the
    // outermost Busy frees them.
    if (busyDepth == 0)
        FreeRetired();
}

bool MarketDataServices::SubscribeQueue(Strategy* strategy, const char* exchange,
                                        const char* code, const char* source) {
    Instrument* instrument = FindInstrument(exchange, code);
    if (!instrument)
        return false;
    const HostKey key(HostKind::Queue, instrument, Text(source), 0);
    const auto file = [this, strategy](QueueArray* queue) { FileOwnQueue(queue, strategy); };
    Host()->SubscribeQueue(panel.EventHandler(), instrument, Text(source),
                           Answer(key, OwnArrayFiling<QueueArray>(strategy, file)));
    Subscribed(key);
    ownArraySources[OwnArrayKey(strategy, HostKind::Queue, instrument)].insert(Text(source));
    return true;
}

void MarketDataServices::UnsubscribeQueue(Strategy* strategy, const char* exchange,
                                          const char* code, const char* source) {
    Instrument* instrument = FindInstrument(exchange, code);
    if (!instrument)
        return;
    ownArraySources.erase(OwnArrayKey(strategy, HostKind::Queue, instrument));
    RemoveOwnArrays(queueSubscribers, strategy, instrument, strategy->queueIndexes,
                    retiredQueues, [&](QueueArray*) {
                        Host()->UnsubscribeQueue(panel.EventHandler(), instrument, Text(source));
                        Unsubscribed(HostKind::Queue, instrument, Text(source), 0);
                    });
    if (busyDepth == 0)
        FreeRetired();
}

// The strategy is listed before the host is asked, and List throws past the script's limit,
// leaving both undone. The host is asked on every subscription, even when others are listed
// already; without a host the listing alone stands.
bool MarketDataServices::SubscribeOrders(Strategy* strategy) {
    List(orderSubscribers, strategy);
    if (HostApi* host = Host()) {
        host->SubscribeOrders(panel.EventHandler(), "", true, strategy);
        Subscribed(HostKind::Orders, nullptr, "", 0);
    }
    return true;
}

void MarketDataServices::UnsubscribeOrders(Strategy* strategy) {
    Unlist(orderSubscribers, strategy);
    // The host subscription stays while any strategy is still listed.
    if (!orderSubscribers.empty())
        return;
    if (HostApi* host = Host()) {
        host->UnsubscribeOrders(panel.EventHandler(), "");
        Unsubscribed(HostKind::Orders, nullptr, "", 0);
    }
}

// Positions follow the same pattern as orders: listed first, host asked each time, cancelled when
// the last listing goes.
bool MarketDataServices::SubscribePositions(Strategy* strategy) {
    List(positionSubscribers, strategy);
    if (HostApi* host = Host()) {
        host->SubscribePositions(panel.EventHandler(), "", true, strategy);
        Subscribed(HostKind::Positions, nullptr, "", 0);
    }
    return true;
}

void MarketDataServices::UnsubscribePositions(Strategy* strategy) {
    Unlist(positionSubscribers, strategy);
    if (!positionSubscribers.empty())
        return;
    if (HostApi* host = Host()) {
        host->UnsubscribePositions(panel.EventHandler(), "");
        Unsubscribed(HostKind::Positions, nullptr, "", 0);
    }
}

// Same pattern as orders, with no source in the host call.
bool MarketDataServices::SubscribeCurrency(Strategy* strategy) {
    List(currencySubscribers, strategy);
    if (HostApi* host = Host()) {
        host->SubscribeCurrency(panel.EventHandler(), true, strategy);
        Subscribed(HostKind::Currency, nullptr, "", 0);
    }
    return true;
}

void MarketDataServices::UnsubscribeCurrency(Strategy* strategy) {
    // One strategy's unsubscription leaves the others' subscription standing.
    if (!Unlist(currencySubscribers, strategy) || !currencySubscribers.empty())
        return;
    if (HostApi* host = Host()) {
        host->UnsubscribeCurrency(panel.EventHandler());
        Unsubscribed(HostKind::Currency, nullptr, "", 0);
    }
}

// A strategy's first charge starts from its share of memory; each call adds
// LISTED_ENTRY_FOOTPRINT, two pointers' worth (16 bytes where pointers are 8 bytes).
void MarketDataServices::ChargeEntry(Strategy* strategy) {
    auto charge = listedCharges.find(strategy);
    if (charge == listedCharges.end())
        charge = listedCharges.emplace(strategy, strategy->ShareOfMemory()).first;
    // Per the callers' comments, this Set is where going past the script's limit throws.
    charge->second.Set(charge->second.Held() + LISTED_ENTRY_FOOTPRINT);
}

// The give-back stops at zero: holding 8 and returning 16 leaves 0. A strategy never charged is
// left alone.
void MarketDataServices::GiveBackEntry(Strategy* strategy) {
    const auto charge = listedCharges.find(strategy);
    if (charge != listedCharges.end())
        charge->second.Set(charge->second.Held() -
                           std::min(charge->second.Held(), LISTED_ENTRY_FOOTPRINT));
}

void MarketDataServices::List(StrategyList& list, Strategy* strategy) {
    // Past the script's limit this throws: its call fails with "not enough memory", and
    // nothing is listed.
    ChargeEntry(strategy);
    // Pushed only after the charge succeeded, so a throw leaves the list as it was.
    list.push_back(strategy);
    ListsChanged();
}

// The charge is given back only when a listing was really removed, so an unlisted strategy changes
// nothing.
bool MarketDataServices::Unlist(StrategyList& list, Strategy* strategy) {
    if (!RemoveLatest(list, strategy))
        return false;
    ListsChanged();
    GiveBackEntry(strategy);
    return true;
}

// One list per exchange-and-market key; the host is asked only when the key is first seen, and a
// strategy is listed at most once per key, unlike the other lists. These listings are not charged
// to the script's memory.
bool MarketDataServices::SubscribeTradingSessionStatus(Strategy* strategy,
                                                       const char* exchange,
                                                       const char* market) {
    const std::string key = SessionKey(Text(exchange), Text(market));
    const auto entry = sessionStatusSubscribers.find(key);
    // A new key returns straight after asking the host, with no immediate status delivery.
    if (entry == sessionStatusSubscribers.end()) {
        sessionStatusSubscribers[key].push_back(strategy);
        ListsChanged();
        if (HostApi* host = Host())
            host->SubscribeTradingSessionStatus(panel.EventHandler(), Text(exchange),
                                                Text(market));
        return true;
    }
    StrategyList& list = entry->second;
    // A repeated subscription is not listed twice but still gets the last status again.
    if (std::find(list.begin(), list.end(), strategy) == list.end()) {
        list.push_back(strategy);
        ListsChanged();
    }
    // A later subscriber learns the last known status at once; a failure there is
    // reported as an event and leaves the strategy running.
    const auto last = lastSessionStatus.find(key);
    if (last != lastSessionStatus.end() && Deliverable(strategy)) {
        // Busy holds the freeing of retired arrays until the callback returns.
        Busy busy(*this);
        strategy->OnTradingSessionStatus(last->second, true);
    }
    return true;
}

// Removes only the listing; the host subscription and the last status stay.
void MarketDataServices::UnsubscribeTradingSessionStatus(Strategy* strategy,
                                                         const char* exchange,
                                                         const char* market) {
    // The entry stays, even empty: a later subscriber neither asks the host again nor
    // misses the last status.
    const auto entry = sessionStatusSubscribers.find(SessionKey(Text(exchange), Text(market)));
    // Only the newest listing goes, and ListsChanged fires only when one did.
    if (entry != sessionStatusSubscribers.end() && RemoveLatest(entry->second, strategy))
        ListsChanged();
}
