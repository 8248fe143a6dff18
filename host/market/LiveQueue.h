// The live data events that the market queued to the panels, known until each panel
// has handled them: a subscription answered while one is still on its way to the panel
// would be reached by it after the filing, ahead of the filing's snapshot.
#pragma once

#include <map>
#include <memory>

class wxCommandEvent;
class wxEvtHandler;

class LiveQueue {
public:
    void Post(wxEvtHandler* handler, const wxCommandEvent& event);
    // Whether one queued to the handler is not yet handled.
    bool Waiting(wxEvtHandler* handler) const;

private:
    // One token a handler, shared by every event queued to it; once they are all handled
    // (or thrown away with the handler) only this copy is left.
    std::map<wxEvtHandler*, std::shared_ptr<void>> tokens;
};
