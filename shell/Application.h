// The plug-in's widget: creates, saves and closes one panel per parent window and
// relays events between its panels.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <set>

#include "shell/Widget.h"

class KeepAliveTimer;
class WidgetPanel;

class Application : public Widget {
public:
    // Builds the panel that CreatePanel places into a parent window.
    using PanelFactory = std::function<WidgetPanel*(Application* application, wxWindow* frame,
                                                    wxWindow* parent, Ptree* layout,
                                                    Ptree* settings, int flags)>;

    Application(HostApi* host, PanelFactory makePanel);
    ~Application() override;

    const char* GetName() override;
    const char* GetIconPath() override;
    wxWindow* CreatePanel(wxWindow* frame, wxWindow* parent, Ptree* layout, Ptree* settings,
                          int flags) override;
    void SavePanel(wxWindow* parent, Ptree* layout, Ptree* settings) override;
    void ClosePanel(wxWindow* parent, bool destroy) override;
    void BroadcastEvent(wxEvent& event, wxWindow* frame, wxWindow* target) override;
    void SetLogger(std::shared_ptr<spdlog::logger> logger) override;
    bool Accepts(int rights) override;
    virtual void Reserved2();

    // Every panel this object created calls this when it dies, in the map or not.
    void ForgetPanel(WidgetPanel* panel);

    const std::map<wxWindow*, WidgetPanel*>& Panels() const { return panels; }

private:
    std::map<wxWindow*, WidgetPanel*> panels;  // ordered by the parent's address
    // Every live panel created here, including those replaced in or closed out of the
    // map without being destroyed: all of them must be cut loose when this goes away.
    std::set<WidgetPanel*> livePanels;
    std::shared_ptr<KeepAliveTimer> keepAlive;
    PanelFactory makePanel;
};

// Creation flag: centre the panel's window on its own parent.
constexpr int PANEL_FLAG_CENTRE = 0x100;
