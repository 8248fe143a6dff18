#include "host/terminal/MarketDriver.h"

#include <wx/app.h>

#include "host/market/SimulatedMarket.h"

namespace {

// How often the clock is asked what is due; a tick that comes late takes more events.
constexpr int TICK_MS = 10;
// The longest a tick steps on before it lets the window draw and take input; what is
// still owed waits for the next tick.
constexpr std::chrono::milliseconds TICK_BUDGET(50);
// Handling an event may queue others (an order answered by the trading session, an end
// request); a few rounds take those too. Events held back by the toolkit (while it is
// yielding) stay for the next step instead of being waited for.
constexpr int SETTLE_ROUNDS = 8;

}  // namespace

MarketDriver::MarketDriver(SimulatedMarket& market, int eventsPerSecond, long eventLimit,
                           std::function<void()> finished)
    : market(market),
      eventLimit(eventLimit),
      eventsPerSecond(eventsPerSecond),
      finished(std::move(finished)),
      timer(this) {
    Bind(wxEVT_TIMER, &MarketDriver::OnTimer, this);
}

MarketDriver::~MarketDriver() { timer.Stop(); }

void MarketDriver::Start() {
    pace.emplace(eventsPerSecond, MarketPace::Clock::now());
    timer.Start(TICK_MS);
}

void MarketDriver::Stop() { timer.Stop(); }

void MarketDriver::Settle() {
    for (int round = 0; round < SETTLE_ROUNDS && wxTheApp->HasPendingEvents(); ++round)
        wxTheApp->ProcessPendingEvents();
}

void MarketDriver::OnTimer(wxTimerEvent&) {
    const auto tickStart = MarketPace::Clock::now();
    for (long owed = pace->Owed(tickStart);; --owed) {
        if (eventLimit >= 0 && market.Steps() >= eventLimit) {
            timer.Stop();
            Settle();
            if (finished)
                finished();
            return;
        }
        if (owed == 0 || MarketPace::Clock::now() - tickStart > TICK_BUDGET)
            return;
        Settle();
        if (!market.Step()) {
            // It answered subscriptions, and moves once their snapshots are handled.
            Settle();
            if (!market.Step())
                return;  // the toolkit holds them back: the next tick tries again
        }
        pace->Took(1);
    }
}
