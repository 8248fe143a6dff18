// The market-data side of a panel's services: which strategy wants which host data,
// the delivery of the host's data events to the subscribed scripts, and the strategies'
// own bar series and tick and queue arrays.
//
// The tables are keyed by the host's own data objects (compared by address). A script
// callback may subscribe or unsubscribe while a handler walks a table, so every walk
// goes over a copy of the list taken when the walk starts and, before each call, checks
// that the entry is still filed: an entry removed meanwhile is not called, one added
// meanwhile waits for the next event. Own arrays and bar series that an unsubscription
// removes are kept aside until the outermost handler has returned, so neither a walk
// nor the script that is running can reach freed storage.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "engine/arrays/ChartArray.h"
#include "engine/arrays/QueueArray.h"
#include "engine/arrays/ScriptMemory.h"
#include "engine/arrays/TickArray.h"

class HostApi;
class ServicesHost;
class Strategy;
struct Account;
struct DepthArray;
struct Instrument;
struct Market;
struct Order;
struct OrderDepthArray;
struct Position;
struct Price;

// The simulated positions that the order route keeps for a strategy (Signal mode).
using PositionLookup = std::function<std::vector<Position*>(Strategy*)>;

using StrategyList = std::vector<Strategy*>;

class MarketDataServices {
public:
    MarketDataServices(ServicesHost& panel, PositionLookup simulatedPositions);
    // Cancels every host subscription still standing, so no host callback or event
    // comes for this panel, and frees the own arrays and bar series. Touches no
    // strategy: the panel may have freed them already.
    ~MarketDataServices();
    MarketDataServices(const MarketDataServices&) = delete;
    MarketDataServices& operator=(const MarketDataServices&) = delete;

    // Subscriptions. Texts may be null (taken as empty). A subscribe with an exchange
    // and code gives false for an instrument the host does not know.
    bool SubscribePrice(Strategy* strategy, const char* exchange, const char* code);
    void UnsubscribePrice(Strategy* strategy, const char* exchange, const char* code);
    bool SubscribeFullBook(Strategy* strategy, const char* exchange, const char* code);
    void UnsubscribeFullBook(Strategy* strategy, const char* exchange, const char* code);
    bool SubscribeDepth(Strategy* strategy, const char* exchange, const char* code);
    void UnsubscribeDepth(Strategy* strategy, const char* exchange, const char* code);
    bool SubscribeOrderDepth(Strategy* strategy, const char* exchange, const char* code);
    void UnsubscribeOrderDepth(Strategy* strategy, const char* exchange, const char* code);
    bool SubscribeTick(Strategy* strategy, const char* exchange, const char* code,
                       const char* source);
    void UnsubscribeTick(Strategy* strategy, const char* exchange, const char* code,
                         const char* source);
    bool SubscribeQueue(Strategy* strategy, const char* exchange, const char* code,
                        const char* source);
    void UnsubscribeQueue(Strategy* strategy, const char* exchange, const char* code,
                          const char* source);
    bool SubscribeChart(Strategy* strategy, const char* exchange, const char* code,
                        std::int32_t period, const char* source);
    void UnsubscribeChart(Strategy* strategy, const char* exchange, const char* code,
                          std::int32_t period, const char* source);
    bool SubscribeOrders(Strategy* strategy);
    void UnsubscribeOrders(Strategy* strategy);
    bool SubscribePositions(Strategy* strategy);
    void UnsubscribePositions(Strategy* strategy);
    bool SubscribeTradingSessionStatus(Strategy* strategy, const char* exchange,
                                       const char* market);
    void UnsubscribeTradingSessionStatus(Strategy* strategy, const char* exchange,
                                         const char* market);
    // The host has one currency subscription for the panel: asked for at every
    // subscription, cancelled when the last strategy that wanted it leaves.
    bool SubscribeCurrency(Strategy* strategy);
    void UnsubscribeCurrency(Strategy* strategy);
    // The strategy's run has ended: it leaves every table, its own arrays and bar series
    // go, and each host subscription that only it used is cancelled, as its own
    // unsubscriptions would do. A price or tick feed that another strategy's bar series
    // still takes stays subscribed.
    void Release(Strategy* strategy);

    // Handlers of the host's data events: the event's client data, its integer (n) and
    // extra-long (x) arguments and, for orders, positions and accounts, the target
    // strategy from the client object slot (null: every subscriber). A null data object
    // is ignored.
    void OnPriceEvent(Price* price, int n, long x);
    void OnFullBookEvent(Price* price, int n);
    void OnDepthEvent(DepthArray* depth, int n, long x);
    void OnOrderDepthEvent(OrderDepthArray* depth, int n, long x);
    void OnTickEvent(TickArray* ticks, int n, long x);
    void OnQueueEvent(QueueArray* queue, int n, long x);
    void OnChartEvent(ChartArray* chart);
    void OnOrdersEvent(Order* order, long x, Strategy* target);
    void OnPositionsEvent(Position* position, long x, Strategy* target);
    void OnAccountsEvent(Account* account, long x, Strategy* target);
    void OnTradingSessionStatusEvent(Market* market);

    // Builders of the bar series and own arrays. Positions are indexes of the next
    // host item to take; the caller stores them back.
    static bool UpdateBarsFromTicks(const TickArray& ticks, ChartArray& series,
                                    std::int32_t& position);
    static bool MergeChartBars(const ChartArray& chart, ChartArray& series,
                               std::int32_t& position);
    static bool UpdateBarFromPrice(const Price& price, ChartArray& series);
    // Index in the own array of the first item added or changed, -1 when none. Joins
    // consecutive items of one order when the panel's restore_order is on.
    std::int32_t MergeTicks(const TickArray& ticks, TickArray& own);
    std::int32_t MergeQueue(const QueueArray& queue, QueueArray& own);

    // The tables, read by the panel and by tests; only this object writes them.
    std::map<Price*, StrategyList> priceSubscribers;
    std::map<Price*, StrategyList> fullBookSubscribers;
    std::map<DepthArray*, StrategyList> depthSubscribers;
    std::map<OrderDepthArray*, StrategyList> orderDepthSubscribers;
    // Own arrays are shared with the scripts they are handed to; one removed while a
    // script still holds it is detached: it owns copies of its items and takes no more.
    std::map<TickArray*, std::map<Strategy*, std::shared_ptr<TickArray>>> tickSubscribers;
    std::map<QueueArray*, std::map<Strategy*, std::shared_ptr<QueueArray>>> queueSubscribers;
    std::map<ChartArray*, Strategy*> barSeriesOwners;
    std::map<TickArray*, std::map<ChartArray*, std::int32_t>> tickBarSeries;
    std::map<ChartArray*, std::map<ChartArray*, std::int32_t>> chartBarSeries;
    std::map<Price*, std::vector<ChartArray*>> priceBarSeries;
    StrategyList orderSubscribers;
    StrategyList positionSubscribers;
    StrategyList accountSubscribers;  // nothing files here: accounts reach no script
    StrategyList currencySubscribers;  // nothing is delivered: currency reaches no script
    std::map<std::string, StrategyList> sessionStatusSubscribers;
    std::map<std::string, Market*> lastSessionStatus;

private:
    // One host subscription this object made and has not cancelled; kept so the
    // destructor can cancel what is left.
    enum class HostKind { Price, FullBook, Depth, OrderDepth, Tick, Queue, Chart, Orders,
                          Positions, Currency };
    using HostKey = std::tuple<HostKind, Instrument*, std::string, int>;
    // A strategy's own tick or queue arrays over one instrument.
    using OwnArrayKey = std::tuple<Strategy*, HostKind, Instrument*>;

    // Marks a handler (or a script call made by a service) as running; own arrays and
    // series removed meanwhile are freed when the outermost one ends.
    class Busy {
    public:
        explicit Busy(MarketDataServices& services);
        ~Busy();

    private:
        MarketDataServices& services;
    };

    HostApi* Host();
    Instrument* FindInstrument(const char* exchange, const char* code);

    // The host's answer to a subscription asked with `key`: `file` takes the host's data
    // object and says whether it filed it. An answer that nothing takes any more (the run
    // that asked has ended, the series it would feed is gone) cancels the host
    // subscription, unless something else of the panel uses it or still awaits its own
    // answer. A chart is cancelled with its series' `period`.
    using Filing = std::function<bool(void*)>;
    std::function<void(void*)> Answer(const HostKey& key, Filing file, int period = 0);
    void CancelUnanswered(const HostKey& key, void* hostObject, int period);
    bool Uses(HostKind kind, void* hostObject) const;
    void CancelAtHost(HostApi& host, const HostKey& key, int period);
    void Subscribed(const HostKey& key);
    void Subscribed(HostKind kind, Instrument* instrument, const std::string& source,
                    int period);
    void Unsubscribed(HostKind kind, Instrument* instrument, const std::string& source,
                      int period);
    void CancelHostSubscriptions();

    // The release of a strategy's run, table by table.
    template <class Data, class Unsubscribe>
    void ReleaseQuotes(std::map<Data*, StrategyList>& table, Strategy* strategy,
                       Unsubscribe unsubscribeAtHost);
    void ReleaseOwnArrays(Strategy* strategy);
    void ReleaseSeries(ChartArray* series);
    // Takes every entry of the strategy out of a list of the whole session in one pass,
    // ending as the script's own last unsubscription would.
    void ReleaseListed(StrategyList& list, Strategy* strategy,
                       void (MarketDataServices::*unsubscribe)(Strategy*));

    // An entry of a list of strategies (the session-wide lists, a quote's subscribers):
    // each one a script adds counts against its memory until it goes. Unlist takes the
    // strategy's latest entry; false when it has none.
    void List(StrategyList& list, Strategy* strategy);
    bool Unlist(StrategyList& list, Strategy* strategy);
    // The share of the script's memory that one more entry of the strategy holds, in any
    // list or table; throws ScriptMemoryExhausted past its limit. Given back one by one
    // as entries go, and all together at the end of the run.
    void ChargeEntry(Strategy* strategy);
    void GiveBackEntry(Strategy* strategy);
    // Every change of a list of strategies counts here, so that a walk over a copy of a
    // list knows at once whether anything may have changed under it.
    void ListsChanged() { ++listChanges; }

    // Quote kinds (price, full book, depth, order depth). The filing callback of a
    // subscription charges its filing to the script at once.
    template <class Data>
    std::function<void(void*)> FilingCallback(std::map<Data*, StrategyList>& table,
                                              Strategy* strategy, const HostKey& key);
    template <class Data>
    void RemoveFromQuoteTable(std::map<Data*, StrategyList>& table, Strategy* strategy,
                              Instrument* instrument,
                              const std::function<void()>& unsubscribeAtHost);

    // Own tick and queue arrays.
    void FileOwnTicks(TickArray* hostTicks, Strategy* strategy);
    void FileOwnQueue(QueueArray* hostQueue, Strategy* strategy);

    // Bar series.
    std::function<void(void*)> SeriesFeed(ChartArray* series,
                                          void (MarketDataServices::*file)(void*, ChartArray*),
                                          const HostKey& key);
    void FileTickFeed(void* hostTicks, ChartArray* series);
    void FileChartFeed(void* hostChart, ChartArray* series);
    void FilePriceFeed(void* hostPrice, ChartArray* series);
    void DeleteSeries(ChartArray* series);
    Strategy* OwnerOf(ChartArray* series) const;
    // The series as the scripts get it (shared); null once it is deleted.
    std::shared_ptr<ChartArray> SharedSeries(ChartArray* series) const;

    // Delivery.
    bool Deliverable(Strategy* strategy) const;
    // One OnChart with the last bar, or (replay) every bar from the owner's index on.
    void DeliverSeries(ChartArray* series, bool replay, long x, std::vector<Strategy*>& stopList);
    void Replay(ChartArray* series, Strategy* owner, std::vector<Strategy*>& stopList,
                double* highest, double* lowest);
    void RecordBackTestSummary(ChartArray* series, Strategy* owner, double highest,
                               double lowest);
    void RevaluePositions(Strategy* strategy, const Price& price);
    template <class Data, class Call>
    void CallQuoteSubscribers(std::map<Data*, StrategyList>& table, Data* data, Call call,
                              bool markTools);
    template <class Data, class Call>
    void CallListed(StrategyList& list, Data* data, Strategy* target, Call call);
    template <class HostArray, class OwnArray, class Merge, class Call>
    void DeliverOwnArrays(
        std::map<HostArray*, std::map<Strategy*, std::shared_ptr<OwnArray>>>& table,
        HostArray* hostArray, int n, long x, Merge merge, Call call);
    void FeedTickSeries(TickArray* ticks, long x);

    void FreeRetired();
    void Finish(const std::vector<Strategy*>& stopList, bool markTools);

    ServicesHost& panel;
    PositionLookup simulatedPositions;
    std::shared_ptr<bool> alive = std::make_shared<bool>(true);
    std::set<HostKey> hostSubscriptions;
    // How many answers the host still owes, by subscription.
    std::map<HostKey, int> awaitedAnswers;
    // The sources each strategy asked the host's ticks and queue entries with, so that a
    // release cancels them with what they were asked with.
    std::map<OwnArrayKey, std::set<std::string>> ownArraySources;
    std::map<ChartArray*, std::shared_ptr<ChartArray>> ownedSeries;
    // What each strategy's entries in the lists and quote tables hold of its script's
    // memory.
    std::map<Strategy*, MemoryCharge> listedCharges;
    std::uint64_t listChanges = 0;
    int busyDepth = 0;
    std::vector<std::shared_ptr<TickArray>> retiredTicks;
    std::vector<std::shared_ptr<QueueArray>> retiredQueues;
    std::vector<std::shared_ptr<ChartArray>> retiredSeries;
};
