#include "host/market/SnapshotQueue.h"

#include <wx/event.h>

#include "shell/HostEvents.h"

namespace {

// A command event that holds a token for as long as it exists: the toolkit deletes
// the queued copy once its handler has had it.
class TokenEvent : public wxCommandEvent {
public:
    TokenEvent(const wxCommandEvent& event, std::shared_ptr<void> token)
        : wxCommandEvent(event), token(std::move(token)) {}
    wxEvent* Clone() const override { return new TokenEvent(*this); }

private:
    std::shared_ptr<void> token;
};

}  // namespace

bool SnapshotQueue::Post(wxEvtHandler* handler, const wxCommandEvent& event) {
    if (!handler)
        return false;
    std::weak_ptr<void>& slot =
        queued[Key(handler, event.GetId(), event.GetClientData(), EventTag(event))];
    if (!slot.expired())
        return false;
    auto token = std::make_shared<char>();
    slot = token;
    handler->AddPendingEvent(TokenEvent(event, std::move(token)));
    return true;
}
