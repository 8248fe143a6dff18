// A command event that holds a token for as long as it exists. The toolkit deletes the
// queued copy once its handler has had it (or together with the handler), so a token
// that no event shares any more tells that every event given it has been handled.
#pragma once

#include <memory>
#include <utility>

#include <wx/event.h>

class TokenEvent : public wxCommandEvent {
public:
    TokenEvent(const wxCommandEvent& event, std::shared_ptr<void> token)
        : wxCommandEvent(event), token(std::move(token)) {}
    wxEvent* Clone() const override { return new TokenEvent(*this); }

private:
    std::shared_ptr<void> token;
};
