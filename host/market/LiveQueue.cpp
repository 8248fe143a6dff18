/*
 * Post tags each event with its handler's shared token. Waiting reads that token's use count,
 * which stays above one while any tagged event is still queued.
 */
#include "host/market/LiveQueue.h"

#include "host/market/TokenEvent.h"

void LiveQueue::Post(wxEvtHandler* handler, const wxCommandEvent& event) {
    if (!handler)
        return;
    std::shared_ptr<void>& token = tokens[handler];
    if (!token)
        token = std::make_shared<char>();
    handler->AddPendingEvent(TokenEvent(event, token));
}

bool LiveQueue::Waiting(wxEvtHandler* handler) const {
    const auto found = tokens.find(handler);
    return found != tokens.end() && found->second.use_count() > 1;
}
