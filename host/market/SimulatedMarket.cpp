/*
 * Builds the market's instruments, books and backward-walked histories from the catalog, then
 * moves it one event per Step. Step first answers new subscriptions with snapshots, holds while a
 * snapshot of a moved record is still queued, and then either changes every session's status or
 * trades one randomly chosen instrument. That trade rebooks the instrument and queues live events
 * to its subscribers. Every draw comes from the one SeededRandom, so adding, removing or
 * reordering a draw changes every later price for a seed.
 */
#include "host/market/SimulatedMarket.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include <wx/event.h>

#include "engine/records/Currency.h"
#include "engine/records/Instrument.h"
#include "host/StandInHost.h"
#include "shell/HostEvents.h"

namespace {

constexpr int BOOK_LEVELS = 5;
constexpr int ORDERS_PER_SIDE = 3;
constexpr int HISTORY_DAYS = 120;
// (57600 - 34200) / 60 gives 390 minute bars per day.
constexpr int MINUTES_PER_DAY = (MarketClock::CLOSE - MarketClock::OPEN) / 60;

// Session status codes and texts.
constexpr int STATUS_PRE_OPEN = 1;
constexpr int STATUS_OPEN = 2;
constexpr int STATUS_CLOSED = 3;

// RoundTo(101.237, 0.05) gives round(2024.74) * 0.05, which is 101.25.
double RoundTo(double value, double step) { return std::round(value / step) * step; }

std::string MinuteText(int minute) {
    char text[32];
    std::snprintf(text, sizeof text, "%02d:%02d", minute / 60, minute % 60);
    return text;
}

// High and low are widened to take in open and close. Value uses the midpoint, so volume 100 with
// open 10 and close 12 gives 1100. A bar closing below its open is marked '2', any other '1'.
void SetBar(ChartArray::Item& bar, double open, double close, double high, double low,
            double volume) {
    bar.open = open;
    bar.close = close;
    bar.high = std::max({high, open, close});
    bar.low = std::min({low, open, close});
    bar.volume = volume;
    bar.value = volume * (open + close) / 2.0;
    bar.bs = close < open ? '2' : '1';
}

}  // namespace

// The clock starts at the bell, so every session and instrument starts as open.
SimulatedMarket::SimulatedMarket(StandInHost& host, MarketClock& clock, std::uint64_t seed)
    : host(host), clock(clock), random(seed), subscriptions(host) {
    for (const CatalogEntry& entry : MarketCatalog())
        MakeInstrument(entry);
    for (const CatalogCurrency& pair : CurrencyCatalog()) {
        Currency* currency = host.AddCurrency(pair.pair);
        currency->bid = pair.bid;
        currency->ask = pair.bid + pair.spread;
        currency->update_time = clock.Date() + "-" + clock.Time();
    }
    ChangeSessions(STATUS_OPEN, "Open");
}

SimulatedMarket::~SimulatedMarket() = default;

void SimulatedMarket::MakeInstrument(const CatalogEntry& entry) {
    auto data = std::make_unique<MarketInstrument>();
    Instrument* instrument = host.AddInstrument(entry.code, entry.exchange);
    instrument->product = entry.product;
    instrument->type = entry.type;
    instrument->market = entry.market;
    instrument->name = entry.name;
    instrument->country = entry.country;
    instrument->ticker = entry.code;
    instrument->currency = entry.currency;
    instrument->status = "Active";
    instrument->minqty = entry.lot;
    instrument->multiplier = entry.multiplier;
    instrument->decimal = entry.decimal;
    instrument->ref_price = entry.startPrice;
    data->instrument = instrument;
    data->entry = &entry;

    // The first entry of an exchange creates its session and sets the session's market; later
    // entries of that exchange share it.
    Market*& session = sessions[entry.exchange];
    if (!session) {
        session = host.Own<Market>();
        session->exchange = entry.exchange;
        session->market = entry.market;
        session->timezone = "UTC";
        session->start_time = "09:30:00";
        session->end_time = "16:00:00";
    }
    data->session = session;

    data->mid = entry.startPrice;
    Price& price = data->price;
    price.instrument = instrument;
    price.ccy = entry.currency;
    price.last = price.prev_close = price.close = RoundTo(entry.startPrice, entry.tick);
    price.date = clock.Date();
    price.time = clock.Time();
    price.prev_date = MarketClock::PreviousWeekday(clock.Date());
    price.status = "Open";
    data->depth.instrument = instrument;
    data->orderDepth.instrument = instrument;
    data->minuteHistory.instrument = instrument;
    // Periods of 3000 and up select the daily bars in ObjectFor and SendSnapshot, so these two
    // values keep the arrays apart.
    data->minuteHistory.period = 2000;
    data->dayHistory.instrument = instrument;
    data->dayHistory.period = 3000;
    MakeHistory(*data);
    // The first book is laid out as if a buy had traded at the rounded start price.
    Rebook(*data, '1');
    instruments.push_back(std::move(data));
}

// Walks back from the starting price, so that the history ends where the live market
// begins: the minute bars of the previous day and daily bars before that.
void SimulatedMarket::MakeHistory(MarketInstrument& data) {
    // Each bar's close is the open of the bar after it, so the newest minute bar closes at the
    // start price. Bars are pushed newest first.
    const CatalogEntry& entry = *data.entry;
    const std::string yesterday = MarketClock::PreviousWeekday(clock.Date());
    double close = entry.startPrice;
    const double minuteMove = entry.volatility * 2.0;
    double dayOpen = close;
    for (int minute = MINUTES_PER_DAY - 1; minute >= 0; --minute) {
        const double open = RoundTo(close * std::exp(minuteMove * random.Normal()), entry.tick);
        const double wick = std::fabs(minuteMove * random.Normal()) * close;
        auto bar = std::make_shared<ChartArray::Item>();
        bar->date = yesterday;
        // Minute 0 gives 09:30 and minute 389 gives 15:59.
        bar->time = MinuteText(MarketClock::OPEN / 60 + minute);
        bar->host_mark = minute == 0 ? -1 : 0;  // the first bar of its day
        SetBar(*bar, open, RoundTo(close, entry.tick), RoundTo(std::max(open, close) + wick,
               entry.tick), RoundTo(std::min(open, close) - wick, entry.tick),
               entry.lot * (1 + random.Below(40)));
        data.minuteHistory.items.push_back(bar);
        close = open;
        // When the loop ends, dayOpen holds the open of the 09:30 bar.
        dayOpen = open;
    }

    // The previous day's bar sums up its minutes; older days walk on from its open.
    std::string date = yesterday;
    // The first daily bar spans the same open and close as yesterday's minute bars, but its wicks
    // are drawn on their own.
    double dayClose = entry.startPrice;
    double open = dayOpen;
    const double dayMove = entry.volatility * 12.0;
    for (int day = 0; day < HISTORY_DAYS; ++day) {
        auto bar = std::make_shared<ChartArray::Item>();
        bar->date = date;
        // Only the oldest daily bar is marked, just as the oldest minute bar is.
        bar->host_mark = day + 1 == HISTORY_DAYS ? -1 : 0;
        const double wick = std::fabs(dayMove * random.Normal()) * dayClose;
        SetBar(*bar, open, RoundTo(dayClose, entry.tick),
               RoundTo(std::max(open, dayClose) + wick, entry.tick),
               RoundTo(std::min(open, dayClose) - wick, entry.tick),
               entry.lot * (400 + random.Below(4000)));
        data.dayHistory.items.push_back(bar);
        // The older day's close is drawn near this day's open with a smaller move, giving a night
        // gap. Its open then takes a full day's move.
        dayClose = RoundTo(open * std::exp(dayMove * 0.3 * random.Normal()), entry.tick);
        open = RoundTo(dayClose * std::exp(dayMove * random.Normal()), entry.tick);
        date = MarketClock::PreviousWeekday(date);
    }
}

// Linear search; null for an instrument that the market did not make.
MarketInstrument* SimulatedMarket::Find(const Instrument* instrument) {
    for (auto& data : instruments)
        if (data->instrument == instrument)
            return data.get();
    return nullptr;
}

// The data object rides as client data, n as the integer and x as the extra long; snapshots pass x
// = 1 and live events 0.
wxCommandEvent SimulatedMarket::HostEvent(int id, void* object, int n, long x, void* target) {
    wxCommandEvent event(wxEVT_MENU, id);
    event.SetClientData(object);
    event.SetInt(n);
    event.SetExtraLong(x);
    SetEventTag(event, target);
    return event;
}

void SimulatedMarket::Publish(wxEvtHandler* handler, int id, void* object, int n, long x,
                              void* target) {
    // A null handler is skipped.
    if (handler)
        handler->AddPendingEvent(HostEvent(id, object, n, x, target));
}

void SimulatedMarket::PublishSnapshot(wxEvtHandler* handler, int id, void* object,
                                      void* target) {
    // Goes through SnapshotQueue, which drops it while an equal event is still queued to that
    // handler.
    snapshots.Post(handler, HostEvent(id, object, 0, 1, target));
}

void SimulatedMarket::PublishLive(wxEvtHandler* handler, int id, void* object, int n) {
    liveEvents.Post(handler, HostEvent(id, object, n, 0, nullptr));
}

bool SimulatedMarket::MovedRecordSnapshotWaiting() const {
    // Orders and positions are the trading session's, which changes them between steps
    // as well; the histories of the chart subscriptions never change.
    return snapshots.Waiting({ID_HOST_PRICE, ID_HOST_FULL_BOOK, ID_HOST_DEPTH,
                              ID_HOST_ORDER_DEPTH, ID_HOST_TRADING_SESSION_STATUS});
}

void* SimulatedMarket::ObjectFor(const StandInHost::SubscriptionCall& call) {
    // Null for an unknown instrument or kind.
    MarketInstrument* data = Find(call.instrument);
    if (!data)
        return nullptr;
    // Price and full-book calls share the one Price record.
    if (call.kind == "price" || call.kind == "fullbook")
        return &data->price;
    if (call.kind == "depth")
        return &data->depth;
    if (call.kind == "orderdepth")
        return &data->orderDepth;
    // Each panel gets its own tick array, created empty on its first call, so its feed starts at
    // that point.
    if (call.kind == "tick") {
        auto& feed = data->ticks[call.handler];
        if (!feed) {
            feed = std::make_unique<TickArray>();
            feed->instrument = data->instrument;
        }
        return feed.get();
    }
    if (call.kind == "queue") {
        auto& feed = data->queues[call.handler];
        if (!feed) {
            feed = std::make_unique<QueueArray>();
            feed->instrument = data->instrument;
        }
        return feed.get();
    }
    if (call.kind == "chart")
        return call.period >= 3000 ? &data->dayHistory : &data->minuteHistory;
    return nullptr;
}

// A new subscriber gets what the host already has at once, marked as a snapshot
// (extra long 1); later events carry 0.
void SimulatedMarket::SendSnapshot(const HostSubscriptions::Active& active) {
    // A status subscription names an exchange as its source and must match the session's market as
    // well.
    if (active.kind == "status") {
        auto found = sessions.find(active.source);
        if (found != sessions.end() && found->second->market == active.market)
            PublishSnapshot(active.handler, ID_HOST_TRADING_SESSION_STATUS, found->second);
        return;
    }
    if (active.kind == "orders") {
        for (auto& [id, order] : host.orders)  // the cookie names the one to tell
            PublishSnapshot(active.handler, ID_HOST_ORDERS, order, active.cookie);
        return;
    }
    if (active.kind == "positions") {
        for (auto& [key, position] : host.positions)
            PublishSnapshot(active.handler, ID_HOST_POSITIONS, position, active.cookie);
        return;
    }
    MarketInstrument* data = Find(active.instrument);
    if (!data)
        return;
    // Tick and queue subscriptions fall through with no snapshot; their per-panel arrays gain
    // items only from later trades.
    if (active.kind == "price")
        PublishSnapshot(active.handler, ID_HOST_PRICE, &data->price);
    else if (active.kind == "fullbook")
        PublishSnapshot(active.handler, ID_HOST_FULL_BOOK, &data->price);
    else if (active.kind == "depth")
        PublishSnapshot(active.handler, ID_HOST_DEPTH, &data->depth);
    else if (active.kind == "orderdepth")
        PublishSnapshot(active.handler, ID_HOST_ORDER_DEPTH, &data->orderDepth);
    else if (active.kind == "chart")
        PublishSnapshot(active.handler, ID_HOST_CHART,
                        active.period >= 3000 ? &data->dayHistory : &data->minuteHistory);
}

void SimulatedMarket::Answer() {
    // The three callbacks resolve a call to its data object, answer a new subscription, and report
    // whether liveEvents still holds events queued to a panel.
    subscriptions.Update(
        [this](const StandInHost::SubscriptionCall& call) { return ObjectFor(call); },
        [this](const HostSubscriptions::Active& active) { SendSnapshot(active); },
        [this](wxEvtHandler* handler) { return liveEvents.Waiting(handler); });
}

void SimulatedMarket::ChangeSessions(int status, const char* text) {
    // Each session's status subscribers whose exchange and market match get a live event.
    for (auto& [exchange, session] : sessions) {
        session->status = status;
        session->name = text;
        session->trade_date = clock.Date();
        for (const auto* active : subscriptions.All("status"))
            if (active->source == exchange && active->market == session->market)
                PublishLive(active->handler, ID_HOST_TRADING_SESSION_STATUS, session, 0);
    }
    // Instruments take the new text whatever their exchange.
    for (auto& data : instruments) {
        host.sessionStatus[data->instrument] = text;
        data->price.status = text;
    }
}

// A new day opens where the night took the prices: each instrument gaps by a move of a
// few dozen trades, and the day's figures start again.
void SimulatedMarket::OpenDay() {
    for (auto& data : instruments) {
        Price& price = data->price;
        // The gap moves only the walk; last stays at yesterday's price until the first trade.
        data->mid *= std::exp(data->entry->volatility * 6.0 * random.Normal());
        price.prev_close = price.close = price.last;
        price.prev_date = price.date;
        price.date = clock.Date();
        price.time = clock.Time();
        // Zeroing open lets the first trade of the day set open, high and low in Trade.
        price.open = price.high = price.low = 0.0;
        price.volume = price.value = 0.0;
        price.deals = 0;
        price.chg = price.per_chg = 0.0;
    }
}

bool SimulatedMarket::Step() {
    // A live event that was queued before a filing would reach the new filing when it is
    // handled, showing what the filing's snapshot shows after it: a panel's calls wait
    // until it has had the live events queued to it before.
    Answer();
    // A snapshot shows its record as it stands when the panel handles the event: a move
    // before then would show in the snapshot and again in the move's own live event.
    if (MovedRecordSnapshotWaiting())
        return false;
    ++steps;
    // A step that changes the session trades nothing.
    switch (clock.Advance()) {
    case MarketClock::Change::Closed: ChangeSessions(STATUS_CLOSED, "Closed"); return true;
    case MarketClock::Change::NewDay:
        OpenDay();
        ChangeSessions(STATUS_PRE_OPEN, "Pre-open");
        return true;
    case MarketClock::Change::Opened: ChangeSessions(STATUS_OPEN, "Open"); return true;
    case MarketClock::Change::Trading: break;
    }
    // Any instrument is equally likely to trade.
    MarketInstrument& data = *instruments[random.Below(static_cast<int>(instruments.size()))];
    Trade(data);
    // afterTrade runs before Deliver, so this step's live events are queued after whatever the
    // trading session changes.
    if (afterTrade)
        afterTrade(data);
    Deliver(data);
    return true;
}

void SimulatedMarket::Trade(MarketInstrument& data) {
    const CatalogEntry& entry = *data.entry;
    // The walk multiplies by an exponential, so mid stays positive; last is never below one tick.
    data.mid *= std::exp(entry.volatility * random.Normal());
    const double last = std::max(entry.tick, RoundTo(data.mid, entry.tick));
    const char side = random.Below(2) == 0 ? '1' : '2';
    // Quantity is 1 to 10 lots.
    const double qty = entry.lot * (1 + random.Below(10));

    Price& price = data.price;
    if (price.open <= 0.0)
        price.open = price.high = price.low = last;
    price.last = last;
    price.lastqty = qty;
    price.high = std::max(price.high, last);
    price.low = std::min(price.low, last);
    price.volume += qty;
    price.value += qty * last * entry.multiplier;
    // Buying 100 at 10 and then 100 at 12 with multiplier 1 gives value 2200, volume 200 and vwap
    // 11.
    price.vwap = price.volume > 0.0 ? price.value / (price.volume * entry.multiplier) : last;
    price.deals += 1;
    price.chg = last - price.prev_close;
    // With prev_close 50 and last 51, chg is 1 and per_chg is 2; amplitude below stays a fraction,
    // not a percent.
    price.per_chg = price.prev_close > 0.0 ? price.chg / price.prev_close * 100.0 : 0.0;
    price.amplitude = price.prev_close > 0.0 ? (price.high - price.low) / price.prev_close : 0.0;
    price.money = price.value;
    price.date = clock.Date();
    price.time = clock.Time();
    price.trend = price.chg > 0.0 ? '1' : price.chg < 0.0 ? '2' : '0';

    TickArray::Item tick;
    // tradeNumber counts across all instruments.
    tick.host_number = ++tradeNumber;
    tick.date = price.date;
    tick.time = price.time;
    tick.price = last;
    tick.qty = qty;
    tick.value = qty * last * entry.multiplier;
    tick.side = side;
    tick.nb = 1;
    // Each panel's feed gets its own copy of the tick.
    for (auto& [handler, feed] : data.ticks)
        feed->items.push_back(new TickArray::Item(tick));
    // Deliver reads lastSide to mark which side of the depth moved.
    data.lastSide = side;

    Rebook(data, side);

    QueueArray::Item entered;
    entered.date = price.date;
    entered.time = price.time;
    entered.host_number = tradeNumber;
    entered.side = side == '1' ? '2' : '1';  // the trade took from the other side's queue
    // Rebook has already run, so this is the new best price of that side.
    entered.price = entered.side == '1' ? price.bid : price.ask;
    entered.qty = entry.lot * (1 + random.Below(20));
    entered.qty_changed = -qty;
    entered.nb = 1;
    entered.level = 0;
    for (auto& [handler, feed] : data.queues)
        feed->items.push_back(new QueueArray::Item(entered));
}

// The book around the last trade: five levels a side, with a few resting orders at
// each best price.
void SimulatedMarket::Rebook(MarketInstrument& data, char side) {
    const CatalogEntry& entry = *data.entry;
    Price& price = data.price;
    // Spread is one or two ticks. Side '1' trades at the ask, so with last 10.00, tick 0.01 and
    // spread 0.02 this gives bid 9.98 and ask 10.00; side '2' trades at the bid instead.
    const double spread = entry.tick * (1 + random.Below(2));
    price.bid = side == '1' ? price.last - spread : price.last;
    price.ask = side == '1' ? price.last : price.last + spread;
    // The bid stays at least one tick, and the ask at least one tick above the bid.
    price.bid = std::max(entry.tick, RoundTo(price.bid, entry.tick));
    price.ask = RoundTo(std::max(price.ask, price.bid + entry.tick), entry.tick);

    auto fill = [&](std::vector<std::unique_ptr<DepthArray::Item>>& levels, double best,
                    double direction) {
        // Five levels are created on the first call only. Later calls overwrite them, with change
        // as the volume difference from the previous book; the first book reports 0.
        const bool fresh = levels.empty();
        if (fresh)
            for (int level = 0; level < BOOK_LEVELS; ++level)
                levels.push_back(std::make_unique<DepthArray::Item>());
        for (int level = 0; level < BOOK_LEVELS; ++level) {
            DepthArray::Item& item = *levels[level];
            const double volume = entry.lot * (5 + random.Below(60));
            item.change = fresh ? 0.0 : volume - item.volume;
            // Bids step down from the best bid one tick per level, and asks step up.
            item.price = RoundTo(best + direction * level * entry.tick, entry.tick);
            item.volume = volume;
            item.orders = 1 + random.Below(8);
            item.level = level;
        }
    };
    fill(data.depth.bids, price.bid, -1.0);
    fill(data.depth.asks, price.ask, 1.0);
    price.bid_vol = data.depth.bids[0]->volume;
    price.ask_vol = data.depth.asks[0]->volume;

    auto orders = [&](std::vector<std::unique_ptr<OrderDepthArray::Item>>& entries,
                      double best, DepthArray::Item& summary, const char* prefix) {
        // The resting orders are rebuilt from scratch on each call. bookOrderNumber is shared, so
        // ids such as B1 and S2 never repeat across instruments.
        entries.clear();
        double accumulated = 0.0;
        for (int i = 0; i < ORDERS_PER_SIDE; ++i) {
            auto item = std::make_unique<OrderDepthArray::Item>();
            item->price = best;
            item->qty = entry.lot * (1 + random.Below(15));
            accumulated += item->qty;
            item->accqty = accumulated;
            item->prev_price = best;
            item->prev_qty = item->qty;
            item->orderid = prefix + std::to_string(++bookOrderNumber);
            item->level = 0;
            item->exectype = '0';
            item->broker = "SIM";
            item->date = price.date;
            item->time = price.time;
            entries.push_back(std::move(item));
        }
        summary.price = best;
        // The best-level summary sums the three orders, matching the last accqty.
        summary.volume = accumulated;
        summary.orders = ORDERS_PER_SIDE;
        summary.level = 0;
    };
    orders(data.orderDepth.bids, price.bid, data.orderDepth.best_bid, "B");
    orders(data.orderDepth.asks, price.ask, data.orderDepth.best_ask, "S");
}

// One event per panel and data object. The depth events name the side and level that
// moved (top byte and the byte below it); the tick and queue events ask for every new
// item to be delivered (integer 0).
void SimulatedMarket::Deliver(MarketInstrument& data) {
    Instrument* instrument = data.instrument;
    for (const auto* active : subscriptions.Of("price", instrument))
        PublishLive(active->handler, ID_HOST_PRICE, &data.price, 0);
    for (const auto* active : subscriptions.Of("fullbook", instrument))
        PublishLive(active->handler, ID_HOST_FULL_BOOK, &data.price, 0);
    // A buy gives side 1 and a sell side 2. Depth then carries 0x02000000 for a sell at level 0,
    // and order depth carries 0x00020000.
    const int side = data.lastSide == '1' ? 1 : 2;
    for (const auto* active : subscriptions.Of("depth", instrument))
        PublishLive(active->handler, ID_HOST_DEPTH, &data.depth, side << 24);
    for (const auto* active : subscriptions.Of("orderdepth", instrument))
        PublishLive(active->handler, ID_HOST_ORDER_DEPTH, &data.orderDepth, side << 16);
    for (const auto* active : subscriptions.Of("tick", instrument))
        if (auto feed = data.ticks.find(active->handler); feed != data.ticks.end())
            PublishLive(active->handler, ID_HOST_TICK, feed->second.get(), 0);
    for (const auto* active : subscriptions.Of("queue", instrument))
        if (auto feed = data.queues.find(active->handler); feed != data.queues.end())
            PublishLive(active->handler, ID_HOST_QUEUE, feed->second.get(), 0);
}
