// The snapshot events queued to the panels and not yet delivered. A subscription is
// answered with a snapshot of the data object it names; while one of that object is
// still queued to the panel, it will reach the new subscription too when it arrives,
// so no second one is queued. A burst of N subscriptions of one price thus costs the
// panel one event of N calls rather than N events of N calls each.
#pragma once

#include <initializer_list>
#include <map>
#include <memory>
#include <tuple>

class wxCommandEvent;
class wxEvtHandler;

class SnapshotQueue {
public:
    // Queues the event to the handler unless one of the same id, data object and tag is
    // queued to it and not yet delivered; true when it was queued.
    bool Post(wxEvtHandler* handler, const wxCommandEvent& event);
    // Whether a snapshot event of one of those ids is queued to some handler and not yet
    // delivered.
    bool Waiting(std::initializer_list<int> ids) const;

private:
    using Key = std::tuple<wxEvtHandler*, int, void*, void*>;
    // Each queued event holds its own token; the token is gone once the event has been
    // delivered (or thrown away with its handler).
    std::map<Key, std::weak_ptr<void>> queued;
};
