// The timers that strategy scripts start: repeating GUI timers owned here, whose events
// reach the panel (their owner) and come back through OnTimerEvent to call the script's
// OnTimer with the timer's id.
#pragma once

#include <map>
#include <memory>
#include <vector>

class ServicesHost;
class Strategy;
class wxTimer;
class wxTimerEvent;

class StrategyTimers {
public:
    using TimerList = std::vector<std::unique_ptr<wxTimer>>;

    explicit StrategyTimers(ServicesHost& panel);
    // Stops and frees every remaining timer, so none fires into a panel that is gone.
    ~StrategyTimers();
    StrategyTimers(const StrategyTimers&) = delete;
    StrategyTimers& operator=(const StrategyTimers&) = delete;

    // A further repeating timer of the strategy with that id, even when one with the
    // same id runs already. Always true; an interval below 1 ms leaves the timer filed
    // but not started (it never fires; stopping it removes it as usual). The timer counts
    // against the memory of the script running now until it goes: past that script's
    // limit this throws ScriptMemoryExhausted and files nothing.
    bool StartTimer(Strategy* strategy, int id, int intervalMilliseconds);
    // Stops and removes the strategy's first timer with that id, in starting order; any
    // other timer stays. No such timer: nothing happens.
    void StopTimer(Strategy* strategy, int id);
    // Stops and removes every timer of the strategy: a strategy that is stopped gets no
    // more ticks.
    void StopTimers(Strategy* strategy);

    // The panel's handler of timer events (of any id) forwards them here. Events of
    // timers that this object does not hold are ignored. A tick that finds its strategy
    // not running (stopped, failed, or never started) stops all the strategy's timers
    // instead of calling the script.
    void OnTimerEvent(wxTimerEvent& event);
    // One tick of the strategy's timer with that id: the script's OnTimer; a failure
    // stops the strategy with an error and with it all its timers, also any that its
    // Destroy started. The strategies list is repainted either way. A strategy without
    // a Lua state (its latest load failed) is not called and not stopped.
    void OnTimer(Strategy* strategy, int id);

    // The strategy's timers in starting order; null when it has none.
    const TimerList* TimersOf(Strategy* strategy) const;

private:
    // Frees a stopped timer, or keeps it until the handler on the stack has returned.
    void Retire(std::unique_ptr<wxTimer> timer);

    ServicesHost& panel;
    std::map<Strategy*, TimerList> strategyTimers;
    // Timers stopped while a timer event was being handled: one of them may be the timer
    // whose notification is on the stack, so they are freed only once it has returned.
    TimerList stopped;
    int handling = 0;
};
