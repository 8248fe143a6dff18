// A market that moves by itself: a seeded random walk per instrument, trading only in
// session hours, with an overnight gap at each new day. Each step is one event of the
// market; it updates the host's data objects of one instrument and queues the host's
// data events to every panel that subscribed to them, through the stand-in host's
// record of the subscriptions. Time is the market's own clock, so the same seed and the
// same number of steps always give the same prices.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/arrays/ChartArray.h"
#include "engine/arrays/DepthArray.h"
#include "engine/arrays/OrderDepthArray.h"
#include "engine/arrays/QueueArray.h"
#include "engine/arrays/TickArray.h"
#include "engine/records/Market.h"
#include "engine/records/Price.h"
#include "host/market/HostSubscriptions.h"
#include "host/market/LiveQueue.h"
#include "host/market/MarketCatalog.h"
#include "host/market/MarketClock.h"
#include "host/market/SeededRandom.h"
#include "host/market/SnapshotQueue.h"

class StandInHost;
class wxCommandEvent;
class wxEvtHandler;

// The host's data objects of one instrument, which the plug-in reads in place.
struct MarketInstrument {
    Instrument* instrument = nullptr;
    const CatalogEntry* entry = nullptr;
    Market* session = nullptr;  // the trading session of its exchange
    Price price;
    DepthArray depth;
    OrderDepthArray orderDepth;
    // Trades and queue entries from the time a panel first asked for them: one array per
    // panel, so that a late subscriber is not handed the whole day at once. The arrays
    // live as long as the market, since the panels' own arrays refer to their items.
    std::map<wxEvtHandler*, std::unique_ptr<TickArray>> ticks;
    std::map<wxEvtHandler*, std::unique_ptr<QueueArray>> queues;
    char lastSide = '1';  // the side of the last trade
    ChartArray minuteHistory;  // the previous day's minute bars, newest first
    ChartArray dayHistory;     // daily bars up to the previous day, newest first
    double mid = 0.0;          // the walk's current value, before rounding to a tick
};

class SimulatedMarket {
public:
    // Fills the host's instruments, currencies and session statuses.
    SimulatedMarket(StandInHost& host, MarketClock& clock, std::uint64_t seed);
    ~SimulatedMarket();

    // One event of the market: new subscriptions are answered, then the clock moves and
    // either a session changes its status or one instrument trades. Subscriptions wait
    // while a live event queued before them is not yet handled; the market does not move
    // while a snapshot of a record that it moves is not yet handled (the panels read the
    // records when they handle the events), nor in the step that queued one. False when
    // it did not move: the caller lets the panels have their events and steps again.
    bool Step();

    long Steps() const { return steps; }
    const MarketClock& Clock() const { return clock; }
    HostSubscriptions& Subscriptions() { return subscriptions; }
    std::vector<std::unique_ptr<MarketInstrument>>& Instruments() { return instruments; }
    MarketInstrument* Find(const Instrument* instrument);

    // Queues one host event to a panel (the trading session's events).
    static void Publish(wxEvtHandler* handler, int id, void* object, int n, long x,
                        void* target = nullptr);

    // Called after every trade, with the instrument that traded (the trading session
    // matches its resting orders here).
    std::function<void(MarketInstrument&)> afterTrade;

private:
    static wxCommandEvent HostEvent(int id, void* object, int n, long x, void* target);
    void PublishSnapshot(wxEvtHandler* handler, int id, void* object, void* target = nullptr);
    void PublishLive(wxEvtHandler* handler, int id, void* object, int n);
    bool MovedRecordSnapshotWaiting() const;
    void MakeInstrument(const CatalogEntry& entry);
    void MakeHistory(MarketInstrument& data);
    void Answer();
    void* ObjectFor(const StandInHost::SubscriptionCall& call);
    void SendSnapshot(const HostSubscriptions::Active& active);
    void ChangeSessions(int status, const char* text);
    void OpenDay();
    void Trade(MarketInstrument& data);
    void Rebook(MarketInstrument& data, char side);
    void Deliver(MarketInstrument& data);

    StandInHost& host;
    MarketClock& clock;
    SeededRandom random;
    HostSubscriptions subscriptions;
    SnapshotQueue snapshots;
    LiveQueue liveEvents;
    std::vector<std::unique_ptr<MarketInstrument>> instruments;
    std::map<std::string, Market*> sessions;  // by exchange
    long steps = 0;
    int tradeNumber = 0;
    int bookOrderNumber = 0;
};
