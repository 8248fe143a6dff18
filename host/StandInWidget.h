// A host widget (such as "Order Entry") that records the events broadcast to it.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include <wx/event.h>

#include "shell/Widget.h"

// The host's order-entry widget: its name, and the command id of its menu items.
constexpr const char* ORDER_ENTRY_NAME = "Order Entry";
constexpr int ORDER_ENTRY_COMMAND_ID = 6100;

class StandInWidget : public Widget {
public:
    StandInWidget(std::string name, int rightsMask, int commandId);

    // One broadcast event as it arrived: it lives only for the call, so what a test
    // looks at later is copied here.
    struct Received {
        int id;
        int integer;         // the command event's integer
        void* clientData;    // the command event's client data (the payload)
        void* clientObject;  // the command event's client object (the sender)
        wxWindow* frame;
        wxWindow* target;
    };
    std::vector<Received> received;
    std::string name;
    std::string iconPath = "./icon/widget.png";
    int rightsMask;

    const char* GetName() override { return name.c_str(); }
    const char* GetIconPath() override { return iconPath.c_str(); }
    wxWindow* CreatePanel(wxWindow*, wxWindow*, Ptree*, Ptree*, int) override { return nullptr; }
    void SavePanel(wxWindow*, Ptree*, Ptree*) override {}
    void ClosePanel(wxWindow*, bool) override {}
    void BroadcastEvent(wxEvent& event, wxWindow* frame, wxWindow* target) override;
    void SetLogger(std::shared_ptr<spdlog::logger>) override {}
    bool Accepts(int rights) override { return (rights & rightsMask) != 0; }
};
