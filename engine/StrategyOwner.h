// What a strategy needs of the panel that owns it: the host, a place for its events, and
// the services. The panel implements it, so the engine can run with a real Lua state
// and no window.
#pragma once

class HostApi;
class StrategyEvent;
class StrategyServices;
class wxEvtHandler;

class StrategyOwner {
public:
    // The host, or null once the panel has outlived its Application.
    virtual HostApi* Host() = 0;

    // The panel itself as an event handler: currency subscriptions at the host and a
    // strategy's end request go to it.
    virtual wxEvtHandler* EventHandler() = 0;

    // Keeps the event for its strategy (and shows it when it passes the Events
    // filters); the owner takes ownership.
    virtual void AddEvent(StrategyEvent* event) = 0;

    // The services the strategy's Lua methods hand their requests to.
    virtual StrategyServices& Services() = 0;

protected:
    ~StrategyOwner() = default;
};
