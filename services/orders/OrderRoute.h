// The one way by which a strategy's new orders, cancels and replaces leave it. A new
// order is completed and recorded as a signal of its strategy, counted, and then either
// filled in simulation (Signal mode) or tested against the risk limits and the session
// and sent to the host's trading session (Order mode). The route owns the recorded
// orders and the simulated positions.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "services/orders/OrderLimits.h"
#include "services/orders/RouteClock.h"

class HostApi;
class ServicesHost;
class Strategy;
struct Order;
struct Position;

class OrderRoute {
public:
    // Shared: a script that looked an order up keeps it readable after a drop.
    using OrderList = std::vector<std::shared_ptr<Order>>;
    using PositionList = std::vector<std::unique_ptr<Position>>;

    // The clock gives the order times, the rate limit's times and the TransactTime.
    explicit OrderRoute(ServicesHost& panel, RouteClock clock = SystemClockTicks);
    ~OrderRoute();
    OrderRoute(const OrderRoute&) = delete;
    OrderRoute& operator=(const OrderRoute&) = delete;

    // Takes the order over, whatever the outcome. True when it was filled in simulation
    // (Signal mode) or handed to the host's session (Order mode). False when the quantity
    // or price is not a finite number or the quantity is not above zero, or the host
    // does not know the instrument (the order is then dropped, nothing is recorded), a
    // risk limit ends the strategy, the session or the rights refuse it, or the session
    // gives no message. Throws std::out_of_range, with nothing recorded, for a Signal-mode
    // order time that is too short to be rewritten, and ScriptMemoryExhausted when the
    // record would pass the script's memory limit.
    bool SubmitOrder(Strategy* strategy, Order* order);
    // Order mode only: asks the host's connected session to cancel the order. True when
    // the message was handed over; the order itself is not changed.
    bool CancelOrder(Strategy* strategy, Order* order);
    // Order mode only, for a user who may send orders directly: asks to change the
    // order's quantity and price. An order without an instrument is refused (the message
    // carries the instrument's currency), and so are amounts that SubmitOrder refuses.
    bool ReplaceOrder(Strategy* strategy, Order* order, double quantity, double price);

    // Every recorded order, per strategy in arrival order.
    const std::map<Strategy*, OrderList>& Orders() const { return orders; }
    // Null when the strategy has recorded nothing.
    const OrderList* OrdersOf(Strategy* strategy) const;
    // The first recorded order, over all strategies, with that host order id; null if none.
    std::shared_ptr<Order> FindOrder(const std::string& orderid) const;
    // The strategy's simulated positions (the price handler revalues them); null if none.
    PositionList* PositionsOf(Strategy* strategy);
    // The strategy's first simulated position in that account and instrument; null if none.
    Position* FindPosition(Strategy* strategy, const std::string& account,
                           const std::string& exchange, const std::string& code) const;
    const OrderLimits& Limits() const { return limits; }

    // A start or back test forgets the previous run: first the recorded orders (once the
    // panel has taken them out of the Signals rows) and the simulated positions...
    void DropOrders(Strategy* strategy);
    void DropPositions(Strategy* strategy);
    // ...and, for a start only, after Initialize, the history of the rate and number limits.
    void ResetLimits(Strategy* strategy);

private:
    Order* Record(Strategy* strategy, std::unique_ptr<Order> order);
    bool SendToMarket(HostApi& host, Strategy* strategy, Order* order);
    bool FillInSimulation(Strategy* strategy, Order* order);
    // What an order in Order mode does that finds no session to send it by.
    void StopOnLostSession(Strategy* strategy);
    Position& PositionFor(Strategy* strategy, const Order& order);
    std::string Timestamp(bool utc) const;

    ServicesHost& panel;
    RouteClock clock;
    std::map<Strategy*, OrderList> orders;
    std::map<Strategy*, PositionList> positions;
    OrderLimits limits;
};
