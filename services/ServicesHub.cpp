/*
 * Forwards each strategy request to one of three parts built from the same panel: route for
 * orders, simulated positions and recorded orders, market for market-data and account
 * subscriptions, and timers for timers. market is given a callback that collects a strategy's
 * simulated positions from route, which joins the two parts without either calling the other
 * directly. ReleaseRun ends a strategy's subscriptions and timers but leaves its orders and
 * positions in route.
 */
#include "services/ServicesHub.h"

#include "engine/records/Position.h"
#include "services/ServicesHost.h"

ServicesHub::ServicesHub(ServicesHost& panel)
    : route(panel),
      market(panel,
             [this](Strategy* strategy) {
                 // The price handler revalues the strategy's simulated positions.
                 std::vector<Position*> positions;
                 // route is read each time the callback runs, so the positions reflect the latest
                 // orders; a strategy without a list gets an empty vector.
                 if (const OrderRoute::PositionList* list = route.PositionsOf(strategy))
                     for (const auto& position : *list)
                         positions.push_back(position.get());
                 return positions;
             }),
      timers(panel) {}

ServicesHub::~ServicesHub() = default;

// Each subscribe call returns market's success flag; each unsubscribe call returns nothing.
bool ServicesHub::SubscribePrice(Strategy* s, const char* exchange, const char* code) {
    return market.SubscribePrice(s, exchange, code);
}
void ServicesHub::UnsubscribePrice(Strategy* s, const char* exchange, const char* code) {
    market.UnsubscribePrice(s, exchange, code);
}
bool ServicesHub::SubscribeFullBook(Strategy* s, const char* exchange, const char* code) {
    return market.SubscribeFullBook(s, exchange, code);
}
void ServicesHub::UnsubscribeFullBook(Strategy* s, const char* exchange, const char* code) {
    market.UnsubscribeFullBook(s, exchange, code);
}
bool ServicesHub::SubscribeDepth(Strategy* s, const char* exchange, const char* code) {
    return market.SubscribeDepth(s, exchange, code);
}
void ServicesHub::UnsubscribeDepth(Strategy* s, const char* exchange, const char* code) {
    market.UnsubscribeDepth(s, exchange, code);
}
bool ServicesHub::SubscribeOrderDepth(Strategy* s, const char* exchange, const char* code) {
    return market.SubscribeOrderDepth(s, exchange, code);
}
void ServicesHub::UnsubscribeOrderDepth(Strategy* s, const char* exchange, const char* code) {
    market.UnsubscribeOrderDepth(s, exchange, code);
}
// Tick, queue and chart subscriptions also name a source.
bool ServicesHub::SubscribeTick(Strategy* s, const char* exchange, const char* code,
                                const char* source) {
    return market.SubscribeTick(s, exchange, code, source);
}
void ServicesHub::UnsubscribeTick(Strategy* s, const char* exchange, const char* code,
                                  const char* source) {
    market.UnsubscribeTick(s, exchange, code, source);
}
bool ServicesHub::SubscribeQueue(Strategy* s, const char* exchange, const char* code,
                                 const char* source) {
    return market.SubscribeQueue(s, exchange, code, source);
}
void ServicesHub::UnsubscribeQueue(Strategy* s, const char* exchange, const char* code,
                                   const char* source) {
    market.UnsubscribeQueue(s, exchange, code, source);
}
bool ServicesHub::SubscribeChart(Strategy* s, const char* exchange, const char* code, int period,
                                 const char* source) {
    return market.SubscribeChart(s, exchange, code, period, source);
}
void ServicesHub::UnsubscribeChart(Strategy* s, const char* exchange, const char* code,
                                   int period, const char* source) {
    market.UnsubscribeChart(s, exchange, code, period, source);
}
bool ServicesHub::SubscribeOrders(Strategy* s) { return market.SubscribeOrders(s); }
void ServicesHub::UnsubscribeOrders(Strategy* s) { market.UnsubscribeOrders(s); }
bool ServicesHub::SubscribePositions(Strategy* s) { return market.SubscribePositions(s); }
void ServicesHub::UnsubscribePositions(Strategy* s) { market.UnsubscribePositions(s); }
bool ServicesHub::SubscribeTradingSessionStatus(Strategy* s, const char* exchange,
                                                const char* marketName) {
    return market.SubscribeTradingSessionStatus(s, exchange, marketName);
}
void ServicesHub::UnsubscribeTradingSessionStatus(Strategy* s, const char* exchange,
                                                  const char* marketName) {
    market.UnsubscribeTradingSessionStatus(s, exchange, marketName);
}
bool ServicesHub::SubscribeCurrency(Strategy* s) { return market.SubscribeCurrency(s); }
void ServicesHub::UnsubscribeCurrency(Strategy* s) { market.UnsubscribeCurrency(s); }

// Timers are told apart by strategy and id.
bool ServicesHub::StartTimer(Strategy* s, int id, int interval) {
    return timers.StartTimer(s, id, interval);
}
void ServicesHub::StopTimer(Strategy* s, int id) { timers.StopTimer(s, id); }

// Order actions go to route, which keeps the orders a strategy submits.
bool ServicesHub::SubmitOrder(Strategy* s, Order* order) { return route.SubmitOrder(s, order); }
bool ServicesHub::CancelOrder(Strategy* s, Order* order) { return route.CancelOrder(s, order); }
bool ServicesHub::ReplaceOrder(Strategy* s, Order* order, double quantity, double price) {
    return route.ReplaceOrder(s, order, quantity, price);
}
// Searches only the simulated positions route keeps for the strategy.
Position* ServicesHub::FindSimulatedPosition(Strategy* s, const std::string& account,
                                             const std::string& exchange,
                                             const std::string& code) {
    return route.FindPosition(s, account, exchange, code);
}
std::shared_ptr<Order> ServicesHub::FindRecordedOrder(const std::string& orderid) {
    return route.FindOrder(orderid);
}

void ServicesHub::ReleaseRun(Strategy* s) {
    // Subscriptions are dropped first, then the strategy's timers are stopped.
    market.Release(s);
    timers.StopTimers(s);
}
