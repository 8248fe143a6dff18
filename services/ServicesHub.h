// The services of one panel in one place: subscriptions and the host data fan-out, the
// strategies' timers and the order route. Strategies hand their requests here; the panel
// hands on the host's data events and timer events.
#pragma once

#include <memory>

#include "engine/StrategyServices.h"
#include "services/market/MarketDataServices.h"
#include "services/orders/OrderRoute.h"
#include "services/timers/StrategyTimers.h"

// A declaration is enough here because the constructor takes the host only by reference.
class ServicesHost;

// Each override below except FindRecordedOrder takes the calling strategy as its first argument.
class ServicesHub : public StrategyServices {
public:
    // Explicit, so a ServicesHost& never turns into a hub implicitly.
    explicit ServicesHub(ServicesHost& panel);
    // Timers first and then the subscriptions: nothing fires or arrives for the panel
    // afterwards. The recorded orders and positions go last.
    ~ServicesHub();

    // These accessors return references to members, which stay valid only as long as this hub
    // does.
    MarketDataServices& Market() { return market; }
    OrderRoute& Route() { return route; }
    StrategyTimers& Timers() { return timers; }

    // Each Subscribe reports success as a bool, while its Unsubscribe returns nothing; the
    // exchange and code C strings name the instrument.
    bool SubscribePrice(Strategy* strategy, const char* exchange, const char* code) override;
    void UnsubscribePrice(Strategy* strategy, const char* exchange, const char* code) override;
    bool SubscribeFullBook(Strategy* strategy, const char* exchange, const char* code) override;
    void UnsubscribeFullBook(Strategy* strategy, const char* exchange, const char* code) override;
    bool SubscribeDepth(Strategy* strategy, const char* exchange, const char* code) override;
    void UnsubscribeDepth(Strategy* strategy, const char* exchange, const char* code) override;
    bool SubscribeOrderDepth(Strategy* strategy, const char* exchange, const char* code) override;
    void UnsubscribeOrderDepth(Strategy* strategy, const char* exchange,
                               const char* code) override;
    bool SubscribeTick(Strategy* strategy, const char* exchange, const char* code,
                       const char* source) override;
    void UnsubscribeTick(Strategy* strategy, const char* exchange, const char* code,
                         const char* source) override;
    bool SubscribeQueue(Strategy* strategy, const char* exchange, const char* code,
                        const char* source) override;
    void UnsubscribeQueue(Strategy* strategy, const char* exchange, const char* code,
                          const char* source) override;
    // The period is a code as MarketDataServices::SubscribeChart reads it. Below 2000, bars are
    // built from ticks. From 2000 to 2999, they come from ticks plus minute history when a source
    // text is given. From 3000 up, they come from day history and prices.
    bool SubscribeChart(Strategy* strategy, const char* exchange, const char* code, int period,
                        const char* source) override;
    void UnsubscribeChart(Strategy* strategy, const char* exchange, const char* code, int period,
                          const char* source) override;
    bool SubscribeOrders(Strategy* strategy) override;
    void UnsubscribeOrders(Strategy* strategy) override;
    bool SubscribePositions(Strategy* strategy) override;
    void UnsubscribePositions(Strategy* strategy) override;
    bool SubscribeTradingSessionStatus(Strategy* strategy, const char* exchange,
                                       const char* market) override;
    void UnsubscribeTradingSessionStatus(Strategy* strategy, const char* exchange,
                                         const char* market) override;
    bool SubscribeCurrency(Strategy* strategy) override;
    void UnsubscribeCurrency(Strategy* strategy) override;
    bool StartTimer(Strategy* strategy, int id, int interval) override;
    // StopTimer takes only the strategy and the id, so that pair is what names a timer.
    void StopTimer(Strategy* strategy, int id) override;
    bool SubmitOrder(Strategy* strategy, Order* order) override;
    bool CancelOrder(Strategy* strategy, Order* order) override;
    bool ReplaceOrder(Strategy* strategy, Order* order, double quantity, double price) override;
    Position* FindSimulatedPosition(Strategy* strategy, const std::string& account,
                                    const std::string& exchange, const std::string& code) override;
    // The lookup uses the order id alone, with no strategy. The shared_ptr keeps a found order
    // alive after the hub's own records go.
    std::shared_ptr<Order> FindRecordedOrder(const std::string& orderid) override;
    void ReleaseRun(Strategy* strategy) override;

private:
    // Declared in the order they are built; destroyed in reverse.
    OrderRoute route;
    // This member is built after route and destroyed before it, so the route still exists while
    // the market services are torn down.
    MarketDataServices market;
    // This member is built last and destroyed first, matching the destructor's rule that the
    // timers go ahead of the subscriptions.
    StrategyTimers timers;
};
