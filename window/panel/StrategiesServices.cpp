// The panel as its strategies' services hub: every request goes to the service object
// that keeps its tables, and the host's data events and the strategies' timers come in
// here to be handed on.
#include <wx/dataview.h>
#include <wx/timer.h>

#include "engine/Strategy.h"
#include "engine/arrays/ChartArray.h"
#include "engine/arrays/DepthArray.h"
#include "engine/arrays/OrderDepthArray.h"
#include "engine/arrays/QueueArray.h"
#include "engine/arrays/TickArray.h"
#include "engine/records/Account.h"
#include "engine/records/Market.h"
#include "engine/records/Order.h"
#include "engine/records/Position.h"
#include "engine/records/Price.h"
#include "platform/wxDataViewCtrlEx.h"
#include "engine/NoServices.h"
#include "services/ServicesHub.h"
#include "shell/HostEvents.h"
#include "window/lists/ColumnFilter.h"
#include "window/lists/OrderModel.h"
#include "window/panel/Strategies.h"

void Strategies::CreateServices() {
    services = std::make_unique<ServicesHub>(*this);
    for (int id : {ID_HOST_PRICE, ID_HOST_FULL_BOOK, ID_HOST_DEPTH, ID_HOST_QUEUE, ID_HOST_TICK,
                   ID_HOST_ORDER_DEPTH, ID_HOST_CHART, ID_HOST_ORDERS,
                   ID_HOST_TRADING_SESSION_STATUS, ID_HOST_ACCOUNTS, ID_HOST_POSITIONS})
        Bind(wxEVT_MENU, &Strategies::OnHostDataEvent, this, id);
    Bind(wxEVT_TIMER, &Strategies::OnTimerEvent, this);
}

void Strategies::OnHostDataEvent(wxCommandEvent& event) {
    if (released)
        return;
    void* data = event.GetClientData();
    const int n = event.GetInt();
    const long x = event.GetExtraLong();
    auto* target = static_cast<Strategy*>(EventTag(event));
    MarketDataServices& market = services->Market();
    switch (event.GetId()) {
    case ID_HOST_PRICE: market.OnPriceEvent(static_cast<Price*>(data), n, x); break;
    case ID_HOST_FULL_BOOK: market.OnFullBookEvent(static_cast<Price*>(data), n); break;
    case ID_HOST_DEPTH: market.OnDepthEvent(static_cast<DepthArray*>(data), n, x); break;
    case ID_HOST_ORDER_DEPTH:
        market.OnOrderDepthEvent(static_cast<OrderDepthArray*>(data), n, x);
        break;
    case ID_HOST_TICK: market.OnTickEvent(static_cast<TickArray*>(data), n, x); break;
    case ID_HOST_QUEUE: market.OnQueueEvent(static_cast<QueueArray*>(data), n, x); break;
    case ID_HOST_CHART: market.OnChartEvent(static_cast<ChartArray*>(data)); break;
    case ID_HOST_ORDERS: market.OnOrdersEvent(static_cast<Order*>(data), x, target); break;
    case ID_HOST_POSITIONS:
        market.OnPositionsEvent(static_cast<Position*>(data), x, target);
        break;
    case ID_HOST_ACCOUNTS: market.OnAccountsEvent(static_cast<Account*>(data), x, target); break;
    case ID_HOST_TRADING_SESSION_STATUS:
        market.OnTradingSessionStatusEvent(static_cast<Market*>(data));
        break;
    default: event.Skip(); break;
    }
}

void Strategies::OnTimerEvent(wxTimerEvent& event) {
    if (!released)
        services->Timers().OnTimerEvent(event);
}

wxEvtHandler* Strategies::EventHandler() { return this; }

StrategyServices& Strategies::Services() {
    // Once the panel has let go of its services, a late call finds none.
    static NoServices none;
    return services ? static_cast<StrategyServices&>(*services) : none;
}

void Strategies::RefreshStrategyList() {
    // A repaint alone draws the texts that the toolkit last fetched; the cells are
    // fetched again once per idle event, however many refreshes came before it.
    strategyList->Refresh();
    strategyCellsDirty = true;
}
void Strategies::SetToolsDirty() { toolsDirty = true; }
bool Strategies::RestoreOrder() const { return restore_order; }

RiskLimits Strategies::Risk() const {
    RiskLimits limits;
    limits.maxOrderVolume = maxordervolume;
    limits.maxOrderVolumeNumber = maxordervolume_number;
    limits.maxOrderValue = maxordervalue;
    limits.maxOrderValueNumber = maxordervalue_number;
    limits.maxRate = maxrate;
    limits.maxRateNumber = maxrate_number;
    limits.maxOrder = maxorder;
    limits.maxOrderNumber = maxorder_number;
    return limits;
}

void Strategies::ShowSignal(Order* order) {
    // A closing panel lists nothing more: its rows must not outlive the orders.
    if (released)
        return;
    orderModel->arrivals.Arrived(order);
    if (!OrderPassesFilters(signalFilters, orderModel, order))
        return;
    orderModel->rows.push_back(order);
    signalsDirty = true;
}
