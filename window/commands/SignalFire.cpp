// Firing signals from the Signals list. With double confirmation on, the first selected
// signal is loaded into the host's "Order Entry" widget, where the user checks it and
// sends it by hand; with it off, every selected signal goes to the trading session at
// once and is marked fired.
#include <algorithm>

#include <wx/msgdlg.h>

#include "engine/records/Order.h"
#include "platform/wxDataViewCtrlEx.h"
#include "services/ServicesHub.h"
#include "services/orders/OrderMarks.h"
#include "services/orders/SignalFiring.h"
#include "shell/HostEvents.h"
#include "shell/Widget.h"
#include "window/lists/OrderModel.h"
#include "window/panel/Strategies.h"

namespace {

const char* const ORDER_ENTRY = "Order Entry";
// What the host's order entry opens for: a buy, or any other side.
constexpr int OPEN_FOR_BUY = 0x40;
constexpr int OPEN_FOR_SELL = 0x42;

bool AskRefireByMessageBox() {
    return wxMessageBox("There are orders in the selection has been fired to market before.\n"
                        "Confirm to re-send the select order to market?",
                        "Order Firing Confirmation",
                        wxYES_NO | wxNO_DEFAULT | wxICON_WARNING | wxCENTRE) == wxYES;
}

}  // namespace

void Strategies::OnFireOrder(wxCommandEvent&) {
    const std::vector<Order*> signals = SelectedSignals();
    if (signals.empty())
        return;
    if (double_confirm_when_fire_order) {
        LoadIntoOrderEntry(signals.front());
        return;
    }
    // The session, the rights and the message are tested by the sender; whatever it
    // decides, the rows are rebuilt so that the list shows the marks as they are.
    if (HostApi* host = Host())
        FireSignals(*host, signals);
    RefilterSignals();
}

void Strategies::LoadIntoOrderEntry(Order* signal) {
    if (signal->exec_type == EXEC_SENT) {
        const std::shared_ptr<const bool> stillAlive = AliveToken();
        const bool goOn = askRefire ? askRefire() : AskRefireByMessageBox();
        // The question runs an event loop: the panel may have been closed, or the
        // signal's strategy started again (which drops its recorded orders), meanwhile.
        if (!goOn || !*stillAlive || !IsRecorded(signal))
            return;
    }
    HostApi* host = Host();
    Widget* orderEntry = host ? host->FindWidget(ORDER_ENTRY) : nullptr;
    if (!orderEntry)
        return;
    const int openFor = signal->side == SIDE_BUY ? OPEN_FOR_BUY : OPEN_FOR_SELL;
    wxWindow* opened = host->OpenWidget(orderEntry, frame, frame, openFor);
    // The order stays the panel's: the event only lends it for the call.
    wxCommandEvent load(wxEVT_MENU, ID_HOST_LOAD_ORDER);
    load.SetInt(0);
    load.SetClientData(signal);
    SetEventTag(load, this);
    orderEntry->BroadcastEvent(load, frame, opened);
}

std::vector<Order*> Strategies::SelectedSignals() const {
    std::vector<Order*> signals;
    if (released)
        return signals;
    wxDataViewItemArray selected;
    signalList->GetSelections(selected);
    for (const wxDataViewItem& item : selected) {
        const unsigned int row = orderModel->GetRow(item);
        if (row < orderModel->rows.size())
            signals.push_back(orderModel->rows[row]);
    }
    return signals;
}

bool Strategies::IsRecorded(const Order* order) const {
    if (released || !services)
        return false;
    for (const auto& [strategy, orders] : services->Route().Orders())
        if (std::any_of(orders.begin(), orders.end(),
                        [order](const std::shared_ptr<Order>& recorded) {
                            return recorded.get() == order;
                        }))
            return true;
    return false;
}
