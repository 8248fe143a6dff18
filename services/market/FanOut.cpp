// Delivery of the host's quote, order, position, account and session-status events to
// the strategies filed for them, with the stop protocol after failed callbacks.
#include "services/market/MarketDataServices.h"

#include <algorithm>
#include <cstdint>

#include "engine/Strategy.h"
#include "engine/arrays/DepthArray.h"
#include "engine/arrays/OrderDepthArray.h"
#include "engine/records/Market.h"
#include "engine/records/Position.h"
#include "engine/records/Price.h"
#include "services/ServicesHost.h"
#include "services/StopProtocol.h"

namespace {

constexpr double TOLERANCE = 1e-8;

// The walk goes over a copy of the list; the k-th occurrence of a strategy in the copy
// is still filed while the live list holds the strategy at least k times.
bool StillListed(const StrategyList* live, Strategy* strategy, int occurrence) {
    return live && std::count(live->begin(), live->end(), strategy) >= occurrence;
}

// Calls `call` for each strategy of `walk`, a copy of a list that callbacks may change;
// `live()` gives the list as it stands now (null once it is gone). The k-th occurrence of
// a strategy in the copy is called while the live list still holds it at least k times.
// As long as the list stays as it was copied, which is the rule, there is nothing to count.
// `changes` counts every change of any list: while it stands still, the list is not
// compared with the copy, so a walk of a list a script filed itself in a million times
// takes time in proportion to its length.
template <class Live, class Call>
void WalkListed(const StrategyList& walk, Live live, const std::uint64_t& changes, Call call) {
    bool unchanged = true;
    std::uint64_t seen = changes;
    for (size_t index = 0; index < walk.size(); ++index) {
        Strategy* strategy = walk[index];
        if (!unchanged) {
            const auto first = walk.begin();
            const auto occurrence = std::count(first, first + static_cast<std::ptrdiff_t>(index) + 1, strategy);
            if (!StillListed(live(), strategy, static_cast<int>(occurrence)))
                continue;
        }
        call(strategy);
        if (unchanged && changes != seen) {
            seen = changes;
            const StrategyList* now = live();
            unchanged = now && *now == walk;
        }
    }
}

// Bits 16-23 (or 8-15) of the event's integer, read as a signed byte.
signed char SignedByte(int n, int shift) {
    const int byte = (n >> shift) & 0xFF;
    return static_cast<signed char>(byte >= 0x80 ? byte - 0x100 : byte);
}

}  // namespace

bool MarketDataServices::Deliverable(Strategy* strategy) const {
    // A strategy whose last load failed has no Lua state: it stays filed but nothing
    // can be called in it.
    return strategy->luaState != nullptr;
}

void MarketDataServices::Finish(const std::vector<Strategy*>& stopList, bool markTools) {
    StopFailedStrategies(stopList, panel, markTools);
    panel.RefreshStrategyList();
}

template <class Data, class Call>
void MarketDataServices::CallQuoteSubscribers(std::map<Data*, StrategyList>& table, Data* data,
                                              Call call, bool markTools) {
    const auto entry = table.find(data);
    if (entry == table.end())
        return;
    const StrategyList walk = entry->second;
    std::vector<Strategy*> stopList;
    const auto live = [&]() -> const StrategyList* {
        const auto now = table.find(data);
        return now == table.end() ? nullptr : &now->second;
    };
    WalkListed(walk, live, listChanges, [&](Strategy* strategy) {
        if (!call(strategy))
            stopList.push_back(strategy);
    });
    Finish(stopList, markTools);
}

template <class Data, class Call>
void MarketDataServices::CallListed(StrategyList& list, Data* data, Strategy* target, Call call) {
    std::vector<Strategy*> stopList;
    if (target) {
        // The subscriber that the event names is called once, however often it is
        // listed; a target that is not listed is nobody.
        if (std::find(list.begin(), list.end(), target) != list.end() && Deliverable(target) &&
            !call(target, data))
            stopList.push_back(target);
    } else {
        const StrategyList walk = list;
        WalkListed(walk, [&] { return &list; }, listChanges, [&](Strategy* strategy) {
            if (Deliverable(strategy) && !call(strategy, data))
                stopList.push_back(strategy);
        });
    }
    Finish(stopList, true);
}

void MarketDataServices::RevaluePositions(Strategy* strategy, const Price& price) {
    if (!simulatedPositions)
        return;
    const double last = price.last;
    for (Position* position : simulatedPositions(strategy)) {
        if (!position || position->instrument != price.instrument)
            continue;
        const double value = (position->sellexecpx - last) * position->sellexec +
                             (last - position->buyexecpx) * position->buyexec;
        strategy->unrealizedProfit += value - position->unrealizedpl;
        position->unrealizedpl = value;
    }
}

void MarketDataServices::OnPriceEvent(Price* price, int n, long x) {
    if (!price)
        return;
    Busy busy(*this);
    CallQuoteSubscribers(
        priceSubscribers, price,
        [&](Strategy* strategy) {
            const bool called = !Deliverable(strategy) || strategy->OnPrice(price, n, x != 1);
            // The simulated positions follow the price whether or not the script failed.
            if (price->last > TOLERANCE)
                RevaluePositions(strategy, *price);
            return called;
        },
        false);

    if (price->date.empty())
        return;
    const auto entry = priceBarSeries.find(price);
    if (entry == priceBarSeries.end())
        return;
    const std::vector<ChartArray*> walk = entry->second;
    std::vector<Strategy*> stopList;
    for (ChartArray* series : walk) {
        Strategy* owner = OwnerOf(series);
        if (!owner)
            continue;
        const bool updated = UpdateBarFromPrice(*price, *series);
        if (updated || x == 1)
            DeliverSeries(series, owner->backTest && x == 1, x, stopList);
    }
    Finish(stopList, true);
}

void MarketDataServices::OnFullBookEvent(Price* price, int n) {
    if (!price)
        return;
    Busy busy(*this);
    CallQuoteSubscribers(
        fullBookSubscribers, price,
        [&](Strategy* strategy) {
            return !Deliverable(strategy) || strategy->OnFullBook(price, n);
        },
        false);
}

void MarketDataServices::OnDepthEvent(DepthArray* depth, int n, long x) {
    if (!depth)
        return;
    Busy busy(*this);
    CallQuoteSubscribers(
        depthSubscribers, depth,
        [&](Strategy* strategy) {
            return !Deliverable(strategy) ||
                   strategy->OnDepth(depth, n >> 24, SignedByte(n, 16), n, x != 1);
        },
        true);
}

void MarketDataServices::OnOrderDepthEvent(OrderDepthArray* depth, int n, long x) {
    if (!depth)
        return;
    Busy busy(*this);
    CallQuoteSubscribers(
        orderDepthSubscribers, depth,
        [&](Strategy* strategy) {
            return !Deliverable(strategy) ||
                   strategy->OnOrderDepth(depth, n >> 16, SignedByte(n, 8), n & 0xFF, x != 1);
        },
        true);
}

void MarketDataServices::OnOrdersEvent(Order* order, long x, Strategy* target) {
    if (!order)
        return;
    Busy busy(*this);
    CallListed(orderSubscribers, order, target,
               [&](Strategy* strategy, Order* data) { return strategy->OnOrders(data, x == 1); });
}

void MarketDataServices::OnPositionsEvent(Position* position, long x, Strategy* target) {
    if (!position)
        return;
    Busy busy(*this);
    CallListed(positionSubscribers, position, target, [&](Strategy* strategy, Position* data) {
        return strategy->OnPositions(data, x == 1);
    });
}

void MarketDataServices::OnAccountsEvent(Account* account, long x, Strategy* target) {
    if (!account)
        return;
    Busy busy(*this);
    CallListed(accountSubscribers, account, target, [&](Strategy* strategy, Account* data) {
        return strategy->OnAccounts(data, x == 1);
    });
}

void MarketDataServices::OnTradingSessionStatusEvent(Market* market) {
    if (!market)
        return;
    Busy busy(*this);
    const std::string key = market->exchange + ":" + market->market + ":";
    lastSessionStatus[key] = market;
    std::vector<Strategy*> stopList;
    const auto entry = sessionStatusSubscribers.find(key);
    if (entry != sessionStatusSubscribers.end()) {
        const StrategyList walk = entry->second;
        for (Strategy* strategy : walk) {
            // Entries are never removed from this table, only strategies from a list.
            if (!StillListed(&sessionStatusSubscribers[key], strategy, 1))
                continue;
            if (Deliverable(strategy) && !strategy->OnTradingSessionStatus(market, false))
                stopList.push_back(strategy);
        }
    }
    Finish(stopList, true);
}
