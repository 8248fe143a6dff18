// The services a panel gives its strategies: subscriptions, timers and the order route.
// The strategy's Lua methods hand their requests here. Text arguments come from scripts
// and may be null (a nil).
#pragma once

#include <memory>
#include <string>

class Strategy;
struct Order;
struct Position;

class StrategyServices {
public:
    // Subscriptions.
    virtual bool SubscribePrice(Strategy* strategy, const char* exchange, const char* code) = 0;
    virtual void UnsubscribePrice(Strategy* strategy, const char* exchange, const char* code) = 0;
    virtual bool SubscribeFullBook(Strategy* strategy, const char* exchange, const char* code) = 0;
    virtual void UnsubscribeFullBook(Strategy* strategy, const char* exchange,
                                     const char* code) = 0;
    virtual bool SubscribeDepth(Strategy* strategy, const char* exchange, const char* code) = 0;
    virtual void UnsubscribeDepth(Strategy* strategy, const char* exchange, const char* code) = 0;
    virtual bool SubscribeOrderDepth(Strategy* strategy, const char* exchange,
                                     const char* code) = 0;
    virtual void UnsubscribeOrderDepth(Strategy* strategy, const char* exchange,
                                       const char* code) = 0;
    virtual bool SubscribeTick(Strategy* strategy, const char* exchange, const char* code,
                               const char* source) = 0;
    virtual void UnsubscribeTick(Strategy* strategy, const char* exchange, const char* code,
                                 const char* source) = 0;
    virtual bool SubscribeQueue(Strategy* strategy, const char* exchange, const char* code,
                                const char* source) = 0;
    virtual void UnsubscribeQueue(Strategy* strategy, const char* exchange, const char* code,
                                  const char* source) = 0;
    virtual bool SubscribeChart(Strategy* strategy, const char* exchange, const char* code,
                                int period, const char* source) = 0;
    virtual void UnsubscribeChart(Strategy* strategy, const char* exchange, const char* code,
                                  int period, const char* source) = 0;
    virtual bool SubscribeOrders(Strategy* strategy) = 0;
    virtual void UnsubscribeOrders(Strategy* strategy) = 0;
    virtual bool SubscribePositions(Strategy* strategy) = 0;
    virtual void UnsubscribePositions(Strategy* strategy) = 0;
    virtual bool SubscribeTradingSessionStatus(Strategy* strategy, const char* exchange,
                                               const char* market) = 0;
    virtual void UnsubscribeTradingSessionStatus(Strategy* strategy, const char* exchange,
                                                 const char* market) = 0;
    // The host's currency rates: one subscription of the panel's, which stays while any
    // strategy still wants it. No event of it reaches a script.
    virtual bool SubscribeCurrency(Strategy* strategy) = 0;
    virtual void UnsubscribeCurrency(Strategy* strategy) = 0;

    // Timers.
    virtual bool StartTimer(Strategy* strategy, int id, int interval) = 0;
    virtual void StopTimer(Strategy* strategy, int id) = 0;

    // The order route. SubmitOrder takes the order over, whatever its result.
    virtual bool SubmitOrder(Strategy* strategy, Order* order) = 0;
    virtual bool CancelOrder(Strategy* strategy, Order* order) = 0;
    virtual bool ReplaceOrder(Strategy* strategy, Order* order, double quantity,
                              double price) = 0;

    // What the order route recorded: the strategy's first simulated position with these
    // texts, and the first order of any strategy with this id; null when none.
    virtual Position* FindSimulatedPosition(Strategy* strategy, const std::string& account,
                                            const std::string& exchange,
                                            const std::string& code) = 0;
    virtual std::shared_ptr<Order> FindRecordedOrder(const std::string& orderid) = 0;

    // The strategy's run has ended: forget every subscription and timer it filed, each
    // subscription as the script's own unsubscription would (cancelled at the host when
    // it was the last), so that nothing reaches the strategy any more and a new start
    // files everything once. What the route recorded stays.
    virtual void ReleaseRun(Strategy* strategy) = 0;

protected:
    ~StrategyServices() = default;
};
