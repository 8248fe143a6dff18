#include "host/terminal/MarketDriver.h"

#include <algorithm>

#include <wx/app.h>

#include "host/market/SimulatedMarket.h"

namespace {

constexpr int SHORTEST_TICK_MS = 10;
// Handling an event may queue others (an order answered by the trading session, an end
// request); a few rounds take those too. Events held back by the toolkit (while it is
// yielding) stay for the next step instead of being waited for.
constexpr int SETTLE_ROUNDS = 8;

}  // namespace

MarketDriver::MarketDriver(SimulatedMarket& market, int eventsPerSecond, long eventLimit,
                           std::function<void()> finished)
    : market(market), eventLimit(eventLimit), finished(std::move(finished)), timer(this) {
    const int speed = std::max(1, eventsPerSecond);
    interval = std::max(SHORTEST_TICK_MS, 1000 / speed);
    stepsPerTick = std::max(1, speed * interval / 1000);
    Bind(wxEVT_TIMER, &MarketDriver::OnTimer, this);
}

MarketDriver::~MarketDriver() { timer.Stop(); }

void MarketDriver::Start() { timer.Start(interval); }

void MarketDriver::Stop() { timer.Stop(); }

void MarketDriver::Settle() {
    for (int round = 0; round < SETTLE_ROUNDS && wxTheApp->HasPendingEvents(); ++round)
        wxTheApp->ProcessPendingEvents();
}

void MarketDriver::OnTimer(wxTimerEvent&) {
    for (int i = 0; i < stepsPerTick; ++i) {
        if (eventLimit >= 0 && market.Steps() >= eventLimit) {
            timer.Stop();
            Settle();
            if (finished)
                finished();
            return;
        }
        Settle();
        market.Step();
    }
}
