// What a strategy needs of the panel that owns it. The panel implements this by
// delegating to its services, so the engine can run with a real Lua state and no window.
#pragma once

class HostApi;
class StrategyEvent;

class StrategyOwner {
public:
    // The host, or null once the panel has outlived its Application.
    virtual HostApi* Host() = 0;

    // Keeps the event for its strategy (and shows it when it passes the Events
    // filters); the owner takes ownership.
    virtual void AddEvent(StrategyEvent* event) = 0;

protected:
    ~StrategyOwner() = default;
};
