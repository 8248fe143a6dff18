/*
 * Connects the order entry window to the trading session and the host. Session order changes reach
 * the window while one exists, and menu commands and load-order broadcasts open it. The window is
 * held through a weak reference, so it reads as null after it is destroyed and Open then makes a
 * new one.
 */
#include "host/terminal/OrderEntryWidget.h"

#include "engine/records/Order.h"
#include "host/StandInWidget.h"
#include "host/market/TradingSession.h"
#include "shell/HostEvents.h"

OrderEntryWidget::OrderEntryWidget(HostApi& host, TradingSession& session)
    : host(host), session(session) {
    commandId = ORDER_ENTRY_COMMAND_ID;
    session.onOrderChange = [this](const Order& order) {
        if (window)
            window->OrderChanged(order);
    };
}

OrderEntryWidget::~OrderEntryWidget() {
    // Clearing the callback stops the session from calling into a destroyed widget.
    session.onOrderChange = nullptr;
}

const char* OrderEntryWidget::GetName() {
    return ORDER_ENTRY_NAME;
}

bool OrderEntryWidget::Accepts(int rights) {
    return (rights & RIGHT_DIRECT_ORDER) != 0;
}

OrderEntryWindow* OrderEntryWidget::Open(wxWindow* frame) {
    if (!window) {
        window = new OrderEntryWindow(frame, host);
        // Over the terminal's window, where the person is looking, not where the window
        // manager would put a new window.
        window->CentreOnParent();
    }
    window->Show();
    window->Raise();
    return window.get();
}

void OrderEntryWidget::AnswerMenuCommandsOf(wxWindow* frame) {
    frame->Bind(
        wxEVT_MENU, [this, frame](wxCommandEvent&) { Open(frame); }, commandId);
}

void OrderEntryWidget::BroadcastEvent(wxEvent& event, wxWindow* frame, wxWindow*) {
    auto* command = dynamic_cast<wxCommandEvent*>(&event);
    // Only a command event with the load-order id and an order attached is taken.
    if (!command || event.GetId() != ID_HOST_LOAD_ORDER || !command->GetClientData())
        return;
    Open(frame)->Load(LoadedOrder::From(*static_cast<const Order*>(command->GetClientData())));
}
