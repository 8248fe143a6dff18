/*
 * Acts as the trading counterpart of the plug-in's FIX order messages, working on the host's order
 * and position records. Receive sends each message by its type to NewOrder, Cancel or Replace. An
 * accepted new order joins the open list in arrival order, and Match later walks that list against
 * each instrument's quotes. A fill completes the whole remaining quantity at once, drops the order
 * from the open list and folds the trade into the position for its account, code and exchange.
 * Every change is written to the record through Note and published to the "orders" subscribers
 * before onOrderChange runs.
 */
#include "host/market/TradingSession.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "engine/records/Instrument.h"
#include "engine/records/Order.h"
#include "engine/records/Position.h"
#include "host/market/SimulatedMarket.h"
#include "shell/HostEvents.h"

namespace {

// An absent tag reads as an empty string, so callers treat a missing field and an empty one alike.
std::string Text(const RecordingFieldMap& fields, int tag) {
    const FixField* field = fields.Find(tag);
    return field ? field->value : std::string();
}

// Only the first character counts; a missing or empty field gives the caller's default, so an
// order without tag 40 becomes a limit order ('2').
char Code(const RecordingFieldMap& fields, int tag, char otherwise) {
    const FixField* field = fields.Find(tag);
    return field && !field->value.empty() ? field->value[0] : otherwise;
}

// strtod yields 0 for an absent tag or for text without a number, and NewOrder's checks then
// reject that as a quantity or a limit price.
double Number(const RecordingFieldMap& fields, int tag) {
    const FixField* field = fields.Find(tag);
    return field ? std::strtod(field->value.c_str(), nullptr) : 0.0;
}

// Only side '1' is a buy; every other side, '2' and '5' included, is matched and booked as a sale.
bool IsBuy(const Order* order) { return order->side == '1'; }

}  // namespace

TradingSession::TradingSession(StandInHost& host, SimulatedMarket& market)
    : host(host), market(market) {}

// Only orders with status '0', '1' or 'A' (FIX new, partly filled and pending new) can still be
// cancelled or replaced; filled, cancelled and rejected ones are ignored.
bool TradingSession::IsOpen(const Order* order) {
    return order->order_status == '0' || order->order_status == '1' ||
           order->order_status == 'A';
}

// A message that is not a RecordingFixMessage is dropped, as is any type other than D, F or G; the
// type is taken from the send call, not from the message.
void TradingSession::Receive(const StandInHost::SentMessage& sent) {
    const auto* message = dynamic_cast<const RecordingFixMessage*>(sent.message);
    if (!message)
        return;
    if (sent.type == "D")
        NewOrder(*message);
    else if (sent.type == "F")
        Cancel(*message);
    else if (sent.type == "G")
        Replace(*message);
}

void TradingSession::NewOrder(const RecordingFixMessage& message) {
    const RecordingFieldMap& body = message.body;
    char id[24];
    // The counter advances for every new order, rejected ones included, so ids run SIM000001,
    // SIM000002 and so on, and widen past six digits after 999999.
    std::snprintf(id, sizeof id, "SIM%06d", nextOrderId++);
    // The order is created through the host before any check, so even a rejected order has an id
    // and is published.
    Order* order = host.AddOrder(id);
    // The sender's own id of the order (tag 11) when it gave one.
    const std::string clientId = Text(body, 11);
    // Without tag 11 the clordid repeats the session's own id, so every order has a clordid to be
    // matched by.
    order->clordid = clientId.empty() ? id : clientId;
    order->execid = id;
    order->account = Text(body, 1);
    order->exchange = Text(body, 207);
    order->code = Text(body, 55);
    order->side = Code(body, 54, '1');
    order->handinst = Code(body, 21, '1');
    order->order_qty = Number(body, 38);
    order->order_type = Code(body, 40, '2');
    order->order_price = Number(body, 44);
    order->timeinforce = Code(body, 59, '0');
    order->currency = Text(body, 15);
    order->settl_currency = Text(body, 120);
    order->reserved_i = std::atoi(Text(body, 9901).c_str());
    order->reserved_s = Text(body, 9902);
    order->broker = Text(message.header, 129);
    order->owner = Text(message.header, 116);
    order->target = "SIMX";
    // The lookup may find nothing; the rejection for that comes only after every field is filled,
    // so the rejected order still carries all of them.
    order->instrument = host.FindInstrument(order->code, order->exchange);
    order->created_time = order->updated_time =
        market.Clock().Date() + "-" + market.Clock().Time();
    order->exec_type = '0';
    order->order_status = '0';

    const Instrument* instrument = order->instrument;
    const double lot = instrument ? instrument->minqty : 0.0;
    if (!instrument) {
        Reject(order, "unknown instrument");
        return;
    }
    // With a lot of 100, a quantity of 300 passes, while 250 leaves an fmod of 50 and is rejected.
    // A minqty of zero skips the multiple test, leaving only the check for a positive quantity.
    if (order->order_qty <= 0.0 || (lot > 0.0 && std::fmod(order->order_qty, lot) > 1e-8)) {
        Reject(order, "quantity is not a whole number of lots");
        return;
    }
    // Only limit orders need a price; other types may arrive with a price of 0 from a missing tag
    // 44.
    if (order->order_type == '2' && order->order_price <= 0.0) {
        Reject(order, "limit order without a price");
        return;
    }
    // An accepted order is recorded and queued for Match before subscribers hear of it.
    Note("new", order, order->order_qty, order->order_price);
    open.push_back(order);
    PublishOrder(order);
}

// A rejected order never enters the open list, and its status '8' keeps IsOpen false, so Match,
// Cancel and Replace all leave it alone.
void TradingSession::Reject(Order* order, const std::string& why) {
    order->exec_type = '8';
    order->order_status = '8';
    order->text = why;
    Note("reject", order, order->order_qty, order->order_price, why);
    PublishOrder(order);
}

void TradingSession::Cancel(const RecordingFixMessage& message) {
    // Tag 37 must hold the session's own SIM id, since that is the key in host.orders; an unknown
    // id or an order no longer open is ignored without any answer.
    auto found = host.orders.find(Text(message.body, 37));
    if (found == host.orders.end() || !IsOpen(found->second))
        return;
    Order* order = found->second;
    order->exec_type = '4';
    order->order_status = '4';
    order->updated_time = market.Clock().Date() + "-" + market.Clock().Time();
    open.erase(std::remove(open.begin(), open.end(), order), open.end());
    // The entry holds the quantity still unfilled: 300 ordered with none filled records 300.
    Note("cancel", order, order->order_qty - order->cum_qty, order->order_price);
    PublishOrder(order);
}

void TradingSession::Replace(const RecordingFixMessage& message) {
    auto found = host.orders.find(Text(message.body, 37));
    if (found == host.orders.end() || !IsOpen(found->second))
        return;
    Order* order = found->second;
    const double qty = Number(message.body, 38);
    // With 200 already filled, a replace to 150 is ignored, while a replace to 200 or more is
    // taken.
    if (qty <= 0.0 || qty + 1e-8 < order->cum_qty)
        return;  // nothing left to trade, or less than was already filled
    order->order_qty = qty;
    order->order_price = Number(message.body, 44);
    // Only exec_type changes; order_status keeps its value, so the order stays open and keeps its
    // place in the open list.
    order->exec_type = '5';
    order->updated_time = market.Clock().Date() + "-" + market.Clock().Time();
    Note("replace", order, qty, order->order_price);
    PublishOrder(order);
}

// Market orders (and market-to-limit ones) take the best price of the other side; a
// limit order fills at its own price once the other side reaches it. Orders wait while
// the session is closed.
void TradingSession::Match(MarketInstrument& data) {
    const Price& price = data.price;
    // The loop works on a copy because Fill erases orders from open while it runs.
    const std::vector<Order*> waiting = open;
    for (Order* order : waiting) {
        if (order->instrument != data.instrument)
            continue;
        // A buy meets the ask and a sell meets the bid.
        const double touch = IsBuy(order) ? price.ask : price.bid;
        if (order->order_type == '2') {
            // The 1e-12 slack lets a quote equal to the limit count as reached despite rounding. A
            // buy limit at 10.00 fills once the ask is 10.00 or lower, and at 10.00 rather than at
            // the ask.
            const bool reached = IsBuy(order) ? touch <= order->order_price + 1e-12
                                              : touch >= order->order_price - 1e-12;
            if (reached)
                Fill(order, order->order_price);
        } else {
            Fill(order, touch);
        }
    }
}

void TradingSession::Fill(Order* order, double price) {
    // The whole remainder fills in one execution, so cum_qty jumps straight to order_qty.
    const double qty = order->order_qty - order->cum_qty;
    order->exec_qty = qty;
    order->exec_price = price;
    // The average weighs any earlier fills with this one; with nothing filled before, 100 at 10
    // gives 100*10/100 = 10.
    order->avg_price = (order->avg_price * order->cum_qty + qty * price) / order->order_qty;
    order->cum_qty = order->order_qty;
    order->exec_type = 'F';
    order->order_status = '2';
    order->updated_time = market.Clock().Date() + "-" + market.Clock().Time();
    // The order leaves the open list before it is published, so a handler reacting to the fill no
    // longer finds it there.
    open.erase(std::remove(open.begin(), open.end(), order), open.end());
    Note("fill", order, qty, price);
    PublishOrder(order);
    // The position is published after the order event has gone out.
    UpdatePosition(order, qty, price);
}

void TradingSession::UpdatePosition(Order* order, double qty, double price) {
    // The key joins account, code and exchange without separators and also serves as the id of a
    // newly made position.
    const std::string key = order->account + order->code + order->exchange;
    Position* position = nullptr;
    auto found = host.positions.find(key);
    if (found != host.positions.end()) {
        position = found->second;
    } else {
        position = host.AddPosition(order->account, order->code, order->exchange);
        position->position_id = key;
        position->instrument = order->instrument;
        position->currency = order->currency;
    }
    // An instrument without a positive multiplier counts as 1.
    const double multiplier =
        order->instrument && order->instrument->multiplier > 0.0 ? order->instrument->multiplier
                                                                 : 1.0;
    const double before = position->qtynet;
    const double signedQty = IsBuy(order) ? qty : -qty;
    if (IsBuy(order)) {
        // These are running averages over all buy executions (and below, all sell executions); the
        // totals never shrink, unlike the net figures further down.
        position->buyexecpx = (position->buyexec * position->buyexecpx + qty * price) /
                              (position->buyexec + qty);
        position->buyexec += qty;
    } else {
        position->sellexecpx = (position->sellexec * position->sellexecpx + qty * price) /
                               (position->sellexec + qty);
        position->sellexec += qty;
    }
    // Closing part of the net quantity realises its result against the average price.
    if (before * signedQty < 0.0) {
        // Only up to the existing net quantity is closed. Long 100 at 10, selling 150 at 12
        // realises (12-10)*100*1 = 200, and the remaining 50 opens a short at 12 below.
        const double closed = std::min(std::fabs(before), qty);
        const double direction = before > 0.0 ? 1.0 : -1.0;
        position->realizedpl += (price - position->pricenet) * closed * direction * multiplier;
    }
    const double after = before + signedQty;
    // A flat position resets the price, and opening or crossing zero takes the fill price. Adding
    // to a position averages: long 100 at 10 buying 100 at 12 gives 11. A partial close keeps the
    // price.
    if (std::fabs(after) < 1e-8)
        position->pricenet = 0.0;
    else if (before * after <= 0.0)
        position->pricenet = price;  // opened, or turned over
    else if (std::fabs(after) > std::fabs(before))
        position->pricenet = (position->pricenet * std::fabs(before) + price * qty) /
                             std::fabs(after);
    // The holding figures mirror the net ones, and the fill price serves as the latest market
    // price for the value and the unrealised result.
    position->qtynet = position->qtyhldg = after;
    position->pricehldg = position->pricenet;
    position->marketprice = price;
    position->marketvalue = after * price * multiplier;
    position->unrealizedpl = (price - position->pricenet) * after * multiplier;
    // Like orders, positions go to every "positions" subscriber.
    for (wxEvtHandler* handler : market.Subscriptions().Handlers("positions"))
        SimulatedMarket::Publish(handler, ID_HOST_POSITIONS, position, 0, 0);
}

void TradingSession::Note(const std::string& what, const Order* order, double qty,
                          double price, const std::string& text) {
    // Entries use the market's clock, not wall time; the strategy column is reserved_s, which
    // NewOrder read from tag 9902.
    record.push_back({market.Clock().Date(), market.Clock().Time(), what, order->orderid,
                      order->exchange, order->code, order->reserved_s, order->side, qty, price,
                      text});
}

// Order and position events go to every subscriber: the host does not know which
// strategy placed an order (the strategy's name travels in the order itself).
void TradingSession::PublishOrder(Order* order) {
    for (wxEvtHandler* handler : market.Subscriptions().Handlers("orders"))
        SimulatedMarket::Publish(handler, ID_HOST_ORDERS, order, 0, 0);
    // The callback is optional: OrderEntryWidget sets it and clears it in its destructor.
    if (onOrderChange)
        onOrderChange(*order);
}
