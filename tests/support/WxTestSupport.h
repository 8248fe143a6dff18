// Helpers for tests that run real windows.
#pragma once

#include <chrono>
#include <functional>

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

// Handles events until the condition holds, as long as a loaded machine may need; false
// when it never did.
inline bool WaitUntil(const std::function<bool()>& condition) {
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!condition()) {
        if (std::chrono::steady_clock::now() > giveUp)
            return false;
        ProcessPendingEvents();
        wxMilliSleep(10);
    }
    return true;
}
