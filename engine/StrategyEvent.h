// One entry of a strategy's event log.
#pragma once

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

    Strategy* strategy;
    int level;
    wxString time;     // YYYYMMDD-HH:MM:SS.ffffff, local
    wxString message;
};
