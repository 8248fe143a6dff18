#include "services/orders/OrderRoute.h"

#include <cmath>

#include "engine/Strategy.h"
#include "engine/StrategyEvent.h"
#include "engine/records/Instrument.h"
#include "engine/records/Order.h"
#include "engine/records/Position.h"
#include "services/ServicesHost.h"
#include "services/orders/FixOrderMessages.h"
#include "services/orders/OrderMarks.h"
#include "services/orders/OrderTime.h"
#include "services/orders/SimulatedFill.h"
#include "shell/HostApi.h"
#include "shell/TextConversion.h"
#include "shell/Timestamp.h"

namespace {

// A quantity or price that no market can take: NaN and infinities compare false with
// every limit, and a quantity of zero or less is no order at all.
bool SoundAmounts(double quantity, double price) {
    return std::isfinite(quantity) && std::isfinite(price) && quantity > 0;
}

}  // namespace

OrderRoute::OrderRoute(ServicesHost& panel, RouteClock clock)
    : panel(panel), clock(std::move(clock)) {}

OrderRoute::~OrderRoute() = default;

std::string OrderRoute::Timestamp(bool utc) const {
    char stamp[TIMESTAMP_BUFFER_SIZE];
    return FormatTimestampAt(stamp, clock(), utc);
}

bool OrderRoute::SubmitOrder(Strategy* strategy, Order* placed) {
    std::unique_ptr<Order> order(placed);
    HostApi* host = panel.Host();
    if (!strategy || !order || !host || !SoundAmounts(order->order_qty, order->order_price))
        return false;
    Instrument* instrument = host->FindInstrument(order->code, order->exchange);
    if (!instrument)
        return false;
    order->instrument = instrument;
    order->currency = instrument->currency;

    const bool orderMode = strategy->mode == MODE_ORDER;
    if (orderMode) {
        order->created_time = Timestamp(false);
    } else {
        // A back test gives each order the time of its data; live, the time is now.
        // Throws for a time too short to rewrite, before anything is recorded.
        order->created_time = SignalOrderTime(order->created_time.empty() ? Timestamp(false)
                                                                           : order->created_time);
    }

    order->text = ToBytes(strategy->name);
    order->exec_type = EXEC_NEW;
    order->order_status = EXEC_NEW;
    order->strategy = strategy;
    order->reserved_i |= strategy->mode;
    Order* recorded = Record(strategy, std::move(order));

    if (recorded->side == SIDE_BUY) {
        strategy->buy_nb += 1;
        strategy->buy_qty += recorded->order_qty;
    } else {
        strategy->sell_nb += 1;
        strategy->sell_qty += recorded->order_qty;
    }
    return orderMode ? SendToMarket(*host, strategy, recorded)
                     : FillInSimulation(strategy, recorded);
}

Order* OrderRoute::Record(Strategy* strategy, std::unique_ptr<Order> order) {
    // What the route and the Signals rows keep of the order counts against the script's
    // memory: past its limit the order is refused before anything is recorded.
    constexpr std::size_t SHARE_AND_ROW = 64;
    strategy->ChargeKept(order->Footprint() + SHARE_AND_ROW);
    Order* recorded = order.get();
    orders[strategy].push_back(std::move(order));
    panel.ShowSignal(recorded);
    return recorded;
}

bool OrderRoute::SendToMarket(HostApi& host, Strategy* strategy, Order* order) {
    const std::int64_t now = clock() / TICKS_PER_MICROSECOND;
    if (const char* breach = limits.Check(strategy, *order, panel.Risk(), now)) {
        strategy->terminate(breach);
        return false;
    }
    FixSession* session = ConnectedSession(host);
    if (!session || !MaySendDirectOrders(host)) {
        StopOnLostSession(strategy);
        return false;
    }
    order->exec_type = EXEC_SENT;
    const std::string subId = SessionSubId(host);
    const std::string transactTime = Timestamp(true);
    return SendOrderMessage(host, *session, "D", [&](FixMessage& message) {
        SetNewOrderFields(message, *order, subId, transactTime.c_str());
    });
}

void OrderRoute::StopOnLostSession(Strategy* strategy) {
    // An order placed from Initialize finds the strategy not yet running: nothing stops,
    // and the start command decides its status then. A running strategy stops once: an
    // order that its Destroy places on the lost session is refused like any failed send,
    // and the loss is told once in that stop, whatever route stopped it.
    const bool stops = strategy->status == STATUS_RUNNING || strategy->Stopping();
    if (stops && !strategy->NoteLostSession())
        return;
    panel.AddEvent(
        new StrategyEvent(strategy, EVENT_ERROR, "Session disconnected, stop strategy."));
    if (!stops)
        return;
    strategy->Destroy();
    strategy->status = STATUS_ERROR;
}

bool OrderRoute::FillInSimulation(Strategy* strategy, Order* order) {
    order->exec_type = EXEC_FILLED;
    order->order_status = EXEC_FILLED;
    order->exec_price = order->order_price;
    order->exec_qty = order->order_qty;
    // A failing callback has recorded its event; the fill stands all the same.
    strategy->OnOrders(order, false);
    Position& position = PositionFor(strategy, *order);
    ApplySimulatedFill(*strategy, position, *order);
    strategy->OnPositions(&position, false);
    return true;
}

Position& OrderRoute::PositionFor(Strategy* strategy, const Order& order) {
    // Found by its three fields, not by the joined id: ("A1", "700", "X") and
    // ("A1", "70", "0X") join to the same text but are two instruments.
    if (Position* found = FindPosition(strategy, order.account, order.exchange, order.code))
        return *found;
    PositionList& list = positions[strategy];
    auto position = std::make_unique<Position>();
    position->position_id = order.account + order.code + order.exchange;
    position->account = order.account;
    position->exchange = order.exchange;
    position->code = order.code;
    position->instrument = order.instrument;
    list.push_back(std::move(position));
    return *list.back();
}

bool OrderRoute::CancelOrder(Strategy* strategy, Order* order) {
    HostApi* host = panel.Host();
    if (!strategy || !order || !host || strategy->mode != MODE_ORDER)
        return false;
    FixSession* session = ConnectedSession(*host);
    if (!session)
        return false;
    const std::string subId = SessionSubId(*host);
    const std::string transactTime = Timestamp(true);
    return SendOrderMessage(*host, *session, "F", [&](FixMessage& message) {
        SetCancelFields(message, *order, subId, transactTime.c_str());
    });
}

bool OrderRoute::ReplaceOrder(Strategy* strategy, Order* order, double quantity, double price) {
    HostApi* host = panel.Host();
    if (!strategy || !order || !host || strategy->mode != MODE_ORDER ||
        !SoundAmounts(quantity, price))
        return false;
    FixSession* session = ConnectedSession(*host);
    if (!session || !MaySendDirectOrders(*host) || !order->instrument)
        return false;
    const std::string subId = SessionSubId(*host);
    const std::string transactTime = Timestamp(true);
    const std::string currency = order->instrument->currency;
    return SendOrderMessage(*host, *session, "G", [&](FixMessage& message) {
        SetReplaceFields(message, *order, subId, transactTime.c_str(), quantity, price, currency);
    });
}

const OrderRoute::OrderList* OrderRoute::OrdersOf(Strategy* strategy) const {
    auto found = orders.find(strategy);
    return found == orders.end() ? nullptr : &found->second;
}

std::shared_ptr<Order> OrderRoute::FindOrder(const std::string& orderid) const {
    for (const auto& [strategy, list] : orders)
        for (const auto& order : list)
            if (order->orderid == orderid)
                return order;
    return nullptr;
}

OrderRoute::PositionList* OrderRoute::PositionsOf(Strategy* strategy) {
    auto found = positions.find(strategy);
    return found == positions.end() ? nullptr : &found->second;
}

Position* OrderRoute::FindPosition(Strategy* strategy, const std::string& account,
                                   const std::string& exchange, const std::string& code) const {
    auto found = positions.find(strategy);
    if (found == positions.end())
        return nullptr;
    for (const auto& position : found->second)
        if (position->account == account && position->code == code &&
            position->exchange == exchange)
            return position.get();
    return nullptr;
}

void OrderRoute::DropOrders(Strategy* strategy) { orders.erase(strategy); }

void OrderRoute::DropPositions(Strategy* strategy) { positions.erase(strategy); }

void OrderRoute::ResetLimits(Strategy* strategy) { limits.ResetRun(strategy); }
