// The host's interface for all its widgets. The host drives the plug-in's widget through
// it, and the plug-in calls the same operations on the host's own widgets. The slot order
// is part of the boundary: never reorder, insert or remove a virtual.
#pragma once

#include <climits>
#include <memory>

#include <wx/gdicmn.h>

#include "shell/HostApi.h"

class wxEvent;
namespace spdlog { class logger; }

class Widget {
public:
    HostApi* host = nullptr;  // set by the implementing class
    int commandId = 0;        // written by the host; the id of this widget's menu items

    virtual ~Widget() = default;
    virtual const char* GetName() = 0;
    virtual const char* GetIconPath() = 0;
    virtual wxWindow* CreatePanel(wxWindow* frame, wxWindow* parent, Ptree* layout,
                                  Ptree* settings, int flags) = 0;
    virtual void SavePanel(wxWindow* parent, Ptree* layout, Ptree* settings) = 0;
    virtual void ClosePanel(wxWindow* parent, bool destroy) = 0;
    virtual void BroadcastEvent(wxEvent& event, wxWindow* frame, wxWindow* target) = 0;
    virtual void SetLogger(std::shared_ptr<spdlog::logger> logger) = 0;
    virtual wxSize GetMaxSize() { return wxSize(INT_MAX, INT_MAX); }
    virtual wxSize GetMinSize() { return wxSize(24, 24); }
    virtual bool Accepts(int rights) { (void)rights; return false; }
    virtual void Reserved() {}
};
