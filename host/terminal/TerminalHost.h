// The host object of the terminal program: the stand-in host with the terminal's own
// answers where a user would see them. OpenWidget opens the order entry's window, and
// the menus the panel shows have the host's items that the terminal does not do
// ("Split Verctical", "Split Horizental", "Close Window") disabled rather than silent.
#pragma once

#include "host/StandInHost.h"

class OrderEntryWidget;

class TerminalHost : public StandInHost {
public:
    // The order entry that OpenWidget opens; the terminal sets it once it is made.
    OrderEntryWidget* orderEntry = nullptr;

    wxWindow* OpenWidget(Widget* widget, wxWindow* frame, wxWindow* owner, int flags) override;
    void PrepareMenu(wxMenu* menu) override;
};
