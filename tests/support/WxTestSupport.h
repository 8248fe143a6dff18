// Helpers for tests that run real windows.
#pragma once

#include <wx/app.h>
#include <wx/evtloop.h>
#include <wx/utils.h>

// Delivers every event queued so far (pending events and idle processing).
inline void ProcessPendingEvents() {
    for (int round = 0; round < 3; ++round) {
        wxTheApp->ProcessPendingEvents();
        if (wxEventLoopBase* loop = wxEventLoopBase::GetActive())
            while (loop->Pending())
                loop->Dispatch();
        wxYield();
    }
    wxTheApp->ProcessIdle();  // also deletes windows whose destruction was deferred
}
