#include "host/StandInWidget.h"

StandInWidget::StandInWidget(std::string name, int rightsMask, int id)
    : name(std::move(name)), rightsMask(rightsMask) {
    commandId = id;
}

void StandInWidget::BroadcastEvent(wxEvent& event, wxWindow* frame, wxWindow* target) {
    auto* command = dynamic_cast<wxCommandEvent*>(&event);
    received.push_back({event.GetId(), command ? command->GetClientData() : nullptr, frame, target});
}
