/*
 * Queues snapshot events so that each one carries a token and keeps at most one undelivered event
 * per handler, id, object and tag.
 */
#include "host/market/SnapshotQueue.h"

#include <algorithm>

#include <wx/event.h>

#include "host/market/TokenEvent.h"
#include "shell/HostEvents.h"

bool SnapshotQueue::Post(wxEvtHandler* handler, const wxCommandEvent& event) {
    if (!handler)
        return false;
    std::weak_ptr<void>& slot =
        queued[Key(handler, event.GetId(), event.GetClientData(), EventTag(event))];
    // A live token means the earlier event is still pending, so nothing is queued.
    if (!slot.expired())
        return false;
    auto token = std::make_shared<char>();
    slot = token;
    // The TokenEvent holds the only strong reference, so the slot expires once that event goes
    // away.
    handler->AddPendingEvent(TokenEvent(event, std::move(token)));
    return true;
}

bool SnapshotQueue::Waiting(std::initializer_list<int> ids) const {
    return std::any_of(queued.begin(), queued.end(), [ids](const auto& entry) {
        // The id is the key's second element.
        return !entry.second.expired() &&
               std::find(ids.begin(), ids.end(), std::get<1>(entry.first)) != ids.end();
    });
}
