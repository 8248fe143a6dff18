#include "shell/WidgetPanel.h"

#include "shell/Application.h"

WidgetPanel::WidgetPanel(Application* application, wxWindow* frame, wxWindow* parent)
    : wxPanel(parent), application(application), frame(frame) {}

WidgetPanel::~WidgetPanel() {
    // A panel destroyed with its parent window, without ClosePanel, must not stay in the
    // Application's map where a later broadcast would reach it.
    if (application)
        application->ForgetPanel(this);
}
