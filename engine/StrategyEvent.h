// One entry of a strategy's event log.
#pragma once

#include <cstddef>

#include <wx/string.h>

class Strategy;

enum StrategyEventLevel : int {
    EVENT_ERROR = -1,
    EVENT_NOTE = 0,
    EVENT_MISSING_SCRIPT = 1,
};

class StrategyEvent {
public:
    // Stamps the local time now; the message is converted with the current locale.
    StrategyEvent(Strategy* strategy, int level, const char* message);

    // About what the panel holds for this event: the event, its texts, its rows.
    std::size_t Footprint() const;

    Strategy* strategy;
    int level;
    wxString time;     // YYYYMMDD-HH:MM:SS.ffffff, local
    wxString message;
};
