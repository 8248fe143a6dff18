/*
 * Copies a broadcast event into received: its id, and for command events also the integer, client
 * data and EventTag's answer, along with frame and target.
 */
#include "host/StandInWidget.h"

#include "shell/HostEvents.h"

StandInWidget::StandInWidget(std::string name, int rightsMask, int id)
    : name(std::move(name)), rightsMask(rightsMask) {
    commandId = id;
}

void StandInWidget::BroadcastEvent(wxEvent& event, wxWindow* frame, wxWindow* target) {
    auto* command = dynamic_cast<wxCommandEvent*>(&event);
    // Non-command events keep only id, frame and target.
    if (!command) {
        received.push_back({event.GetId(), 0, nullptr, nullptr, frame, target});
        return;
    }
    received.push_back({event.GetId(), command->GetInt(), command->GetClientData(),
                        EventTag(*command), frame, target});
}
