// The services of a panel that has none any more: every request answers as it would
// without a host (nothing subscribed, no timer, no order, nothing found), so a strategy
// method called late never reaches freed tables.
#pragma once

#include <memory>

#include "engine/StrategyServices.h"

// Holds no state, so it can stand in for any host: each Subscribe call and StartTimer answers
// false, and each Unsubscribe call and StopTimer does nothing.
class NoServices : public StrategyServices {
public:
    bool SubscribePrice(Strategy*, const char*, const char*) override { return false; }
    void UnsubscribePrice(Strategy*, const char*, const char*) override {}
    bool SubscribeFullBook(Strategy*, const char*, const char*) override { return false; }
    void UnsubscribeFullBook(Strategy*, const char*, const char*) override {}
    bool SubscribeDepth(Strategy*, const char*, const char*) override { return false; }
    void UnsubscribeDepth(Strategy*, const char*, const char*) override {}
    bool SubscribeOrderDepth(Strategy*, const char*, const char*) override { return false; }
    void UnsubscribeOrderDepth(Strategy*, const char*, const char*) override {}
    bool SubscribeTick(Strategy*, const char*, const char*, const char*) override {
        return false;
    }
    void UnsubscribeTick(Strategy*, const char*, const char*, const char*) override {}
    bool SubscribeQueue(Strategy*, const char*, const char*, const char*) override {
        return false;
    }
    void UnsubscribeQueue(Strategy*, const char*, const char*, const char*) override {}
    bool SubscribeChart(Strategy*, const char*, const char*, int, const char*) override {
        return false;
    }
    void UnsubscribeChart(Strategy*, const char*, const char*, int, const char*) override {}
    bool SubscribeOrders(Strategy*) override { return false; }
    void UnsubscribeOrders(Strategy*) override {}
    bool SubscribePositions(Strategy*) override { return false; }
    void UnsubscribePositions(Strategy*) override {}
    bool SubscribeTradingSessionStatus(Strategy*, const char*, const char*) override {
        return false;
    }
    void UnsubscribeTradingSessionStatus(Strategy*, const char*, const char*) override {}
    bool SubscribeCurrency(Strategy*) override { return false; }
    void UnsubscribeCurrency(Strategy*) override {}
    // false whatever the two numbers are; StopTimer below ignores its number too.
    bool StartTimer(Strategy*, int, int) override { return false; }
    void StopTimer(Strategy*, int) override {}
    // The order is handed over whatever the result: it is freed here.
    bool SubmitOrder(Strategy*, Order* order) override;
    // Unlike SubmitOrder, these two take no ownership: the order stays the caller's and is left
    // untouched.
    bool CancelOrder(Strategy*, Order*) override { return false; }
    bool ReplaceOrder(Strategy*, Order*, double, double) override { return false; }
    // No simulated position exists without a host, so this is null for any strategy and any names.
    Position* FindSimulatedPosition(Strategy*, const std::string&, const std::string&,
                                    const std::string&) override {
        return nullptr;
    }
    // An empty shared_ptr, whatever the identifier.
    std::shared_ptr<Order> FindRecordedOrder(const std::string&) override { return nullptr; }
    // Does nothing; these services keep no run state to release.
    void ReleaseRun(Strategy*) override {}
};
