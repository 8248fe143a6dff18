// Ids of the command events that the host queues to a panel, and of the one event the
// plug-in sends to the host's order entry. The payload travels as the event's client
// data; the order, position and account events also name their target strategy (none:
// every subscriber) in the client object slot, which is likewise how a broadcast names
// the panel that sent it.
#pragma once

#include <wx/event.h>

enum HostEventId : int {
    ID_HOST_THEME_CHANGED = 7010,
    ID_HOST_PRICE = 7011,
    ID_HOST_FULL_BOOK = 7012,
    ID_HOST_DEPTH = 7013,
    ID_HOST_QUEUE = 7014,
    ID_HOST_TICK = 7015,
    ID_HOST_ORDER_DEPTH = 7016,
    ID_HOST_CHART = 7017,
    ID_HOST_LOAD_ORDER = 7022,
    ID_HOST_ORDERS = 7026,
    ID_HOST_TRADING_SESSION_STATUS = 7036,
    ID_HOST_ACCOUNTS = 7044,
    ID_HOST_POSITIONS = 7047,
    ID_HOST_FIT_COLUMNS = 7056,
};

// Menu ids that belong to the host.
enum HostMenuId : int {
    ID_HOST_MENU_FIRST = 6999,
    ID_HOST_MENU_SECOND = 7000,
    ID_HOST_MENU_THIRD = 7001,
};

// The client object slot carries a plain pointer (a strategy, a panel) that is never
// dereferenced as wxClientData and never owned by the event.
inline void* EventTag(const wxCommandEvent& event) {
    return reinterpret_cast<void*>(event.GetClientObject());
}

inline void SetEventTag(wxCommandEvent& event, void* tag) {
    event.SetClientObject(reinterpret_cast<wxClientData*>(tag));
}
