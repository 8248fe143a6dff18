// What the Application needs of a panel it creates: the frame it was created in, a way
// to save it, and a link back that both sides can cut.
#pragma once

#include <wx/panel.h>

#include "shell/HostApi.h"

class Application;

class WidgetPanel : public wxPanel {
public:
    WidgetPanel(Application* application, wxWindow* frame, wxWindow* parent);
    ~WidgetPanel() override;

    virtual void save(Ptree* layout, Ptree* settings) = 0;

    Application* GetApplication() const { return application; }
    wxWindow* GetFrame() const { return frame; }

    // Called by the Application when it goes away first: the panel must stop using it.
    virtual void DetachApplication() { application = nullptr; }

protected:
    Application* application;
    wxWindow* frame;
};
