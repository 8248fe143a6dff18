// A strategy that must end (its script's terminate, a breached risk limit) does not stop
// itself inside its own Lua call: it queues an end request to its panel, which stops it
// once the call has returned. Header-only so that the engine's terminate can use it too.
#pragma once

#include <wx/event.h>

#include "shell/TextConversion.h"

class Strategy;

// The command id under which the panel handles end requests.
constexpr int END_REQUEST_ID = 7178;

// Queues (never processes) the request: a menu command with the strategy as client data
// and the reason, converted with the current locale, as its string. A null reason gives
// an empty text; a null panel gets nothing.
inline void QueueEndRequest(wxEvtHandler* panel, Strategy* strategy, const char* reason) {
    if (!panel)
        return;
    wxCommandEvent request(wxEVT_MENU, END_REQUEST_ID);
    request.SetClientData(strategy);
    request.SetString(FromBytes(reason ? reason : ""));
    panel->AddPendingEvent(request);
}
