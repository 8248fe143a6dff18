#include "services/timers/StrategyTimers.h"

#include <algorithm>

#include <wx/timer.h>

#include "engine/Strategy.h"
#include "engine/arrays/ScriptMemory.h"
#include "services/ServicesHost.h"
#include "services/StopProtocol.h"

namespace {

// A timer that a script started. What the terminal keeps for it counts against the
// memory of that script's run for as long as the timer lives: a script cannot make the
// terminal hold more than its limit allows by starting timers.
class ChargedTimer : public wxTimer {
public:
    ChargedTimer(wxEvtHandler* owner, int id) : wxTimer(owner, id) {}
    MemoryCharge charge;  // a share of the running script's memory; none outside scripts
};

// The timer, the toolkit's timer behind it, the slot in the strategy's list and the
// allocator's overhead, all told.
constexpr std::size_t TIMER_FOOTPRINT = 512;

}  // namespace

StrategyTimers::StrategyTimers(ServicesHost& panel) : panel(panel) {}

StrategyTimers::~StrategyTimers() {
    for (auto& [strategy, timers] : strategyTimers)
        for (auto& timer : timers)
            timer->Stop();
}

bool StrategyTimers::StartTimer(Strategy* strategy, int id, int intervalMilliseconds) {
    auto charged = std::make_unique<ChargedTimer>(panel.EventHandler(), id);
    // Past the script's limit this throws: its call fails with "not enough memory", and
    // nothing is filed.
    charged->charge.Set(TIMER_FOOTPRINT);
    std::unique_ptr<wxTimer> timer = std::move(charged);
    timer->SetClientData(strategy);
    wxTimer* started = timer.get();
    strategyTimers[strategy].push_back(std::move(timer));
    // A zero interval would call the script on every turn of the GUI's event loop.
    if (intervalMilliseconds >= 1)
        started->Start(intervalMilliseconds, wxTIMER_CONTINUOUS);
    return true;
}

void StrategyTimers::StopTimer(Strategy* strategy, int id) {
    auto found = strategyTimers.find(strategy);
    if (found == strategyTimers.end())
        return;
    TimerList& timers = found->second;
    auto timer = std::find_if(timers.begin(), timers.end(),
                              [id](const std::unique_ptr<wxTimer>& t) { return t->GetId() == id; });
    if (timer == timers.end())
        return;
    std::unique_ptr<wxTimer> removed = std::move(*timer);
    timers.erase(timer);
    if (timers.empty())
        strategyTimers.erase(found);
    Retire(std::move(removed));
}

void StrategyTimers::StopTimers(Strategy* strategy) {
    auto found = strategyTimers.find(strategy);
    if (found == strategyTimers.end())
        return;
    TimerList removed = std::move(found->second);
    strategyTimers.erase(found);
    for (auto& timer : removed)
        Retire(std::move(timer));
}

void StrategyTimers::Retire(std::unique_ptr<wxTimer> timer) {
    timer->Stop();
    if (handling > 0)
        stopped.push_back(std::move(timer));
}

void StrategyTimers::OnTimerEvent(wxTimerEvent& event) {
    wxTimer& timer = event.GetTimer();
    auto* strategy = static_cast<Strategy*>(timer.GetClientData());
    const TimerList* timers = TimersOf(strategy);
    if (!timers || std::none_of(timers->begin(), timers->end(),
                                [&timer](const std::unique_ptr<wxTimer>& t) {
                                    return t.get() == &timer;
                                }))
        return;
    // Counts the handlers on the stack, also when one leaves by an exception.
    struct Handling {
        StrategyTimers& timers;
        explicit Handling(StrategyTimers& timers) : timers(timers) { ++timers.handling; }
        ~Handling() {
            if (--timers.handling == 0)
                timers.stopped.clear();
        }
    } handling(*this);
    if (strategy->status != STATUS_RUNNING) {
        StopTimers(strategy);
        return;
    }
    OnTimer(strategy, timer.GetId());
}

void StrategyTimers::OnTimer(Strategy* strategy, int id) {
    if (strategy->luaState && !strategy->OnTimer(id)) {
        StopWithError(strategy, panel);
        // Its Destroy may have started timers again: they go too.
        StopTimers(strategy);
    }
    panel.RefreshStrategyList();
}

const StrategyTimers::TimerList* StrategyTimers::TimersOf(Strategy* strategy) const {
    auto found = strategyTimers.find(strategy);
    return found == strategyTimers.end() ? nullptr : &found->second;
}
