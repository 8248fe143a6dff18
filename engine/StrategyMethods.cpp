// The methods scripts call on their strategy: reports, subscriptions, timers, orders and
// queries. Almost all of them hand the request to the owning panel's services, which a
// strategy reaches only while its run lasts.
#include <algorithm>
#include <memory>

#include <wx/event.h>

#include "engine/Strategy.h"
#include "engine/StrategyEvent.h"
#include "engine/StrategyOwner.h"
#include "engine/StrategyServices.h"
#include "engine/records/Currency.h"
#include "engine/records/Instrument.h"
#include "engine/records/Order.h"
#include "engine/records/Position.h"
#include "shell/HostApi.h"
#include "shell/TextConversion.h"

namespace {

// The id of a strategy's end request to its panel.
constexpr int ID_END_REQUEST = 7178;

// Gives an empty string for a null text, so the settlement currency is always assigned, even by a
// script that passes nil.
std::string TextOf(const char* text) { return text ? text : ""; }

// Statuses in which an order can still be cancelled: new, partly filled, stopped,
// suspended, pending new.
bool Cancellable(const Order& order) {
    // Any status outside these five gives false; cancelOrder and CancelSelected then leave the
    // order alone without asking the services.
    switch (order.order_status) {
    case '0': case '1': case '7': case '9': case 'A':
        return true;
    default:
        return false;
    }
}

}  // namespace

// The charge comes before the hand-over: if ChargeKept throws, the unique_ptr frees the event and
// the panel records nothing. Only after the charge succeeds does the owner take the event.
void Strategy::logEvent(int level, const char* text) {
    auto event = std::make_unique<StrategyEvent>(this, level, text ? text : "");
    ChargeKept(event->Footprint());
    owner->AddEvent(event.release());
}

// Charges nothing, so the strategy's own notes are kept even when the script has used up its
// memory; the owner takes the new event.
void Strategy::RecordEvent(int level, const char* text) {
    owner->AddEvent(new StrategyEvent(this, level, text ? text : ""));
}

// A single count adds at most SCRIPT_MEMORY_LIMIT, so one huge value cannot wrap the sum. For
// example, with 1000 bytes held, a 200-byte event asks for 1200.
void Strategy::ChargeKept(std::size_t bytes) {
    kept.Set(kept.Held() + std::min(bytes, SCRIPT_MEMORY_LIMIT));
}

void Strategy::terminate(const char* reason) {
    // A finalizer or a coroutine of an ended run may still call this: it ends nothing.
    if (!inRun)
        return;
    // Posted as a menu command that carries this strategy and the reason, so the panel handles it
    // later from its event queue rather than inside the script's call.
    wxCommandEvent request(wxEVT_MENU, ID_END_REQUEST);
    request.SetClientData(this);
    request.SetString(FromBytes(reason));
    // The run it was made in: handled after that run, it must not end the next one.
    request.SetExtraLong(static_cast<long>(run));
    // The event is queued by value, so the request outlives this local object.
    owner->EventHandler()->AddPendingEvent(request);
}

bool Strategy::RequestOfThisRun(const wxCommandEvent& request) const {
    // For example, a request made in run 3 and handled after a reload (run 4) compares 3 with 4
    // and is ignored. A request handled after its run has ended is ignored as well.
    return inRun && request.GetExtraLong() == static_cast<long>(run);
}

// Services() gives the inert services outside a run, so a subscription made then files nothing.
bool Strategy::subscribeCurrency(Strategy*) { return Services().SubscribeCurrency(this); }

void Strategy::unsubscribeCurrency(Strategy*) { Services().UnsubscribeCurrency(this); }

// Gives true whatever the services make of the timer.
bool Strategy::startTimer(int id, int interval) {
    Services().StartTimer(this, id, interval);
    return true;
}

void Strategy::stopTimer(int id) { Services().StopTimer(this, id); }

namespace {

// Null texts leave Order's defaults in place. The caller owns the new order and passes it straight
// to SubmitOrder; the type character is the one each placing method passes.
Order* NewOrder(const Strategy& strategy, char type, const char* account, const char* exchange,
                const char* code, char side, double quantity, const char* settlementCurrency,
                char timeInForce, const char* expiryDate, const char* time) {
    auto* order = new Order();
    if (exchange)
        order->exchange = exchange;
    if (code)
        order->code = code;
    if (account)
        order->account = account;
    order->order_type = type;
    order->side = side;
    order->order_qty = quantity;
    order->settl_currency = TextOf(settlementCurrency);
    if (time)
        order->created_time = time;
    order->timeinforce = timeInForce;
    if (expiryDate)
        order->expiry_date = expiryDate;
    order->handinst = '1';
    // The strategy's name goes into reserved_s; cancelAllOrder picks orders by this tag.
    order->reserved_s = ToBytes(strategy.name);
    return order;
}

}  // namespace

bool Strategy::limitOrder(const char* account, const char* exchange, const char* code, char side,
                          double quantity, double price, const char* settlementCurrency,
                          char timeInForce, const char* expiryDate, const char* time) {
    Order* order = NewOrder(*this, '2', account, exchange, code, side, quantity,
                            settlementCurrency, timeInForce, expiryDate, time);
    // A limit order is the only kind that carries a price, set after the common fields.
    order->order_price = price;
    return Services().SubmitOrder(this, order);
}

bool Strategy::marketOrder(const char* account, const char* exchange, const char* code, char side,
                           double quantity, const char* settlementCurrency, char timeInForce,
                           const char* expiryDate, const char* time) {
    return Services().SubmitOrder(this, NewOrder(*this, '1', account, exchange, code, side, quantity,
                                             settlementCurrency, timeInForce, expiryDate, time));
}

bool Strategy::market2limitOrder(const char* account, const char* exchange, const char* code,
                                 char side, double quantity, const char* settlementCurrency,
                                 char timeInForce, const char* expiryDate, const char* time) {
    return Services().SubmitOrder(this, NewOrder(*this, 'K', account, exchange, code, side, quantity,
                                             settlementCurrency, timeInForce, expiryDate, time));
}

bool Strategy::submitOrder(Order* order) {
    // A nil order is refused before the services are asked.
    if (!order)
        return false;
    // The route gets a copy; the script's own order stays as it is.
    return Services().SubmitOrder(this, new Order(*order));
}

namespace {

OrderMap* HostOrders(StrategyOwner* owner) {
    HostApi* host = owner->Host();
    // Null when there is no host, which callers treat as having no orders.
    return host ? host->GetOrders("") : nullptr;
}

Order* HostOrder(StrategyOwner* owner, const char* orderid) {
    // A null id gives null without asking the host.
    OrderMap* orders = orderid ? HostOrders(owner) : nullptr;
    if (!orders)
        return nullptr;
    auto found = orders->find(orderid);
    return found == orders->end() ? nullptr : found->second;
}

// Cancels every cancellable order of the host's map that `selected` picks; true when all
// of them were cancelled (also when none was picked).
template <class Selection>
bool CancelSelected(Strategy* strategy, StrategyOwner* owner, Selection selected) {
    OrderMap* orders = HostOrders(owner);
    // Without a host map there is nothing to cancel, which counts as success.
    if (!orders)
        return true;
    bool allCancelled = true;
    for (const auto& [id, order] : *orders) {
        // A failed cancel only clears the result; the loop goes on, so every other picked order is
        // still tried.
        if (order && selected(*order) && Cancellable(*order) &&
            !strategy->Services().CancelOrder(strategy, order))
            allCancelled = false;
    }
    return allCancelled;
}

}  // namespace

bool Strategy::cancelOrder(const char* orderid) {
    // False for a null or unknown id, or for an order no longer in a cancellable status.
    Order* order = HostOrder(owner, orderid);
    if (!order || !Cancellable(*order))
        return false;
    return Services().CancelOrder(this, order);
}

bool Strategy::cancelAllOrder() {
    // Picks the host's orders whose tag matches this strategy's name, whichever strategy placed
    // them under that name.
    return CancelSelected(this, owner,
                          [this](const Order& order) { return FromBytes(order.reserved_s) == name; });
}

bool Strategy::cancelOrders(const char* exchange, const char* account) {
    if (!exchange || !account)
        return false;
    const std::string wantedExchange = exchange, wantedAccount = account;
    return CancelSelected(this, owner, [&](const Order& order) {
        // An empty text matches anything: exchange "" with account "A1" cancels every cancellable
        // order of A1 on any exchange.
        return (wantedExchange.empty() || order.exchange == wantedExchange) &&
               (wantedAccount.empty() || order.account == wantedAccount);
    });
}

bool Strategy::replaceOrder(const char* orderid, double quantity, double price) {
    Order* order = HostOrder(owner, orderid);
    // Unlike cancelOrder, no status check is made here; the services decide.
    return order ? Services().ReplaceOrder(this, order, quantity, price) : false;
}

Position* Strategy::getPosition(const char* account, const char* exchange, const char* code) {
    if (!account || !exchange || !code)
        return nullptr;
    // Outside order mode the simulated positions answer. This goes to owner->Services() directly,
    // so it works after the run has ended too.
    if (mode != MODE_ORDER)
        return owner->Services().FindSimulatedPosition(this, account, exchange, code);
    HostApi* host = owner->Host();
    PositionMap* positions = host ? host->GetPositions("") : nullptr;
    if (!positions)
        return nullptr;
    // The key is the three texts joined with no separator in this order: account "A1", code "X"
    // and exchange "E" give "A1XE".
    auto found = positions->find(std::string(account) + code + exchange);
    return found == positions->end() ? nullptr : found->second;
}

std::shared_ptr<Order> Strategy::getOrder(const char* orderid) {
    if (!orderid)
        return nullptr;
    // In order mode the result is only as valid as the host's order, since it holds no share of
    // it.
    if (mode != MODE_ORDER)
        return owner->Services().FindRecordedOrder(orderid);
    // The host's orders are the host's: the reference owns no share of them.
    return std::shared_ptr<Order>(std::shared_ptr<Order>(), HostOrder(owner, orderid));
}

// Gives the member itself, and all three texts must match exactly; any null text leaves the list
// empty.
std::vector<Order*>& Strategy::getOrders(const char* account, const char* exchange,
                                         const char* code) {
    // Refilled at every call; an iteration still running over the earlier selection
    // keeps its own snapshot.
    orderQuery.clear();
    OrderMap* orders = (account && exchange && code) ? HostOrders(owner) : nullptr;
    if (!orders)
        return orderQuery;
    for (const auto& [id, order] : *orders) {
        if (order && order->account == account && order->exchange == exchange &&
            order->code == code)
            orderQuery.push_back(order);
    }
    return orderQuery;
}

std::string Strategy::getSessionStatus(const char* exchange, const char* code) {
    HostApi* host = owner->Host();
    if (!exchange || !code || !host)
        return std::string();
    // Empty when a text or the host is missing, or when the host knows no such instrument.
    Instrument* instrument = host->FindInstrument(code, exchange);
    return instrument ? host->GetSessionStatus(instrument) : std::string();
}

Currency* Strategy::getCurrency(const char* pair) {
    HostApi* host = owner->Host();
    // Null when the pair or the host is missing.
    return pair && host ? host->GetCurrency(pair) : nullptr;
}
