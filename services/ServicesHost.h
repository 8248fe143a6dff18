// What the services need of the panel that owns them. The panel implements it; tests
// implement it without a window.
#pragma once

#include <vector>

class HostApi;
class Strategy;
class StrategyEvent;
class wxEvtHandler;
struct Order;
struct Position;

// The panel's risk settings: each limit counts only while its switch is on.
struct RiskLimits {
    bool maxOrderVolume = false;
    int maxOrderVolumeNumber = 0;  // largest quantity of one order
    bool maxOrderValue = false;
    int maxOrderValueNumber = 0;   // largest price times quantity of one order
    bool maxRate = false;
    int maxRateNumber = 0;         // orders per second
    bool maxOrder = false;
    int maxOrderNumber = 0;        // orders per run
};

class ServicesHost {
public:
    // The host, or null once the panel has outlived its Application.
    virtual HostApi* Host() = 0;
    // The panel itself: the handler of every host subscription and the owner of the
    // strategies' timers.
    virtual wxEvtHandler* EventHandler() = 0;
    // Keeps the event (the panel's event log takes ownership).
    virtual void AddEvent(StrategyEvent* event) = 0;
    // Repaints the strategies list.
    virtual void RefreshStrategyList() = 0;
    // Asks the idle handler to bring the stop tool up to date.
    virtual void SetToolsDirty() = 0;
    // The panel's setting restore_order: join consecutive ticks and queue entries of one
    // order.
    virtual bool RestoreOrder() const = 0;
    virtual RiskLimits Risk() const = 0;
    // Lists a newly recorded order in Signals when it passes the Signals filters.
    virtual void ShowSignal(Order* order) = 0;

protected:
    ~ServicesHost() = default;
};
