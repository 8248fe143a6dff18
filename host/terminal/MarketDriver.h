// Paces the simulated market by the wall clock (a number of events a second, on average:
// each tick of a short timer steps as many events as the clock says are due) without
// letting the wall clock decide anything: before each step every host event queued so
// far is handled, so each step meets the state that the previous ones left, however
// fast or slow the machine is.
#pragma once

#include <functional>
#include <optional>

#include <wx/event.h>
#include <wx/timer.h>

#include "host/terminal/MarketPace.h"

class SimulatedMarket;

class MarketDriver : public wxEvtHandler {
public:
    // eventLimit < 0 runs until stopped; finished runs once the limit is reached.
    MarketDriver(SimulatedMarket& market, int eventsPerSecond, long eventLimit,
                 std::function<void()> finished);
    ~MarketDriver() override;

    void Start();
    void Stop();

    // Handles every host event queued so far, and what handling them queued in turn.
    static void Settle();

private:
    void OnTimer(wxTimerEvent& event);

    SimulatedMarket& market;
    long eventLimit;
    long eventsPerSecond;
    std::optional<MarketPace> pace;  // from Start on
    std::function<void()> finished;
    wxTimer timer;
};
