// The terminal's "Order Entry" widget: a window of its own, opened by its item in the
// panels' "Widget" menus and by a panel that loads a fired signal into it. One window at
// a time; it follows the trading session's answers to the orders it sent.
#pragma once

#include <memory>

#include <wx/weakref.h>

#include "host/terminal/OrderEntryWindow.h"
#include "shell/Widget.h"

class HostApi;
class TradingSession;

class OrderEntryWidget : public Widget {
public:
    OrderEntryWidget(HostApi& host, TradingSession& session);
    ~OrderEntryWidget() override;

    // Shows the window (made when there is none) over the frame and returns it.
    OrderEntryWindow* Open(wxWindow* frame);
    // The window while it is open; null otherwise.
    OrderEntryWindow* Window() const { return window.get(); }
    // The widget's menu command, which travels up from a panel's "Widget" menu to the
    // frame, opens the window.
    void AnswerMenuCommandsOf(wxWindow* frame);

    const char* GetName() override;
    const char* GetIconPath() override { return "./icon/orderentry.png"; }
    wxWindow* CreatePanel(wxWindow*, wxWindow*, Ptree*, Ptree*, int) override { return nullptr; }
    void SavePanel(wxWindow*, Ptree*, Ptree*) override {}
    void ClosePanel(wxWindow*, bool) override {}
    // Takes the load-order event: the order is copied while the call lasts.
    void BroadcastEvent(wxEvent& event, wxWindow* frame, wxWindow* target) override;
    void SetLogger(std::shared_ptr<spdlog::logger>) override {}
    bool Accepts(int rights) override;

private:
    HostApi& host;
    TradingSession& session;
    wxWeakRef<OrderEntryWindow> window;
};
