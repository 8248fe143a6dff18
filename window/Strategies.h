// The "Strategy" panel that the host places into one of its windows.
#pragma once

#include "shell/WidgetPanel.h"

class Strategies : public WidgetPanel {
public:
    Strategies(Application* application, wxWindow* frame, wxWindow* parent, Ptree* layout,
               Ptree* settings, int flags);
    ~Strategies() override;

    static WidgetPanel* Create(Application* application, wxWindow* frame, wxWindow* parent,
                               Ptree* layout, Ptree* settings, int flags);

    void save(Ptree* layout, Ptree* settings) override;

private:
    int flags;
};
