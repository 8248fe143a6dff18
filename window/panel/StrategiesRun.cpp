// Running strategies: the commands that start a strategy (live or as a back test), stop
// one or all of them, end one that asked to be ended, and set the firing mode of one
// that is not running. Every outcome is reported as an event of the strategy.
#include <algorithm>
#include <memory>
#include <unordered_set>

#include <wx/msgdlg.h>
#include <wx/toolbar.h>

#include "engine/Strategy.h"
#include "engine/StrategyEvent.h"
#include "engine/records/Order.h"
#include "platform/wxDataViewCtrlEx.h"
#include "services/ServicesHub.h"
#include "services/orders/SimulatedFill.h"
#include "window/lists/EventModel.h"
#include "window/lists/OrderModel.h"
#include "window/lists/StrategyModel.h"
#include "window/panel/Strategies.h"

namespace {

bool AskOrderStartByMessageBox() {
    return wxMessageBox("The strategy is set to fire order direct to market, do you want to "
                        "continue?",
                        "Start strategy",
                        wxYES_NO | wxNO_DEFAULT | wxICON_WARNING | wxCENTRE) == wxYES;
}

// Whether the user's rights word, as the host reports it now, holds the right. A command
// can arrive without the menu that checked this (a key, another window), so the handlers
// check again.
bool UserHasRight(HostApi* host, int right) {
    const SessionInfo* session = host ? host->GetSessionInfo() : nullptr;
    return session && (session->rights & right) != 0;
}

}  // namespace

void Strategies::BindRunCommands() {
    Bind(wxEVT_MENU, &Strategies::OnStart, this, ID_START);
    Bind(wxEVT_MENU, &Strategies::OnBackTesting, this, ID_BACK_TESTING);
    Bind(wxEVT_MENU, &Strategies::OnStop, this, ID_STOP);
    Bind(wxEVT_MENU, &Strategies::OnStopAll, this, ID_STOP_ALL);
    Bind(wxEVT_MENU, &Strategies::OnTerminated, this, ID_TERMINATED);
    Bind(wxEVT_MENU, &Strategies::OnModeSignal, this, ID_MODE_SIGNAL);
    Bind(wxEVT_MENU, &Strategies::OnModeOrder, this, ID_MODE_ORDER);
}

Strategy* Strategies::SelectedStrategy() const {
    if (released)
        return nullptr;
    wxDataViewItemArray selected;
    if (strategyList->GetSelections(selected) != 1)
        return nullptr;
    const unsigned int row = strategyModel->GetRow(selected[0]);
    return row < strategyModel->rows.size() ? strategyModel->rows[row] : nullptr;
}

void Strategies::OnStart(wxCommandEvent&) {
    Strategy* strategy = SelectedStrategy();
    if (!strategy || strategy->status == STATUS_RUNNING)
        return;
    if (!UserHasRight(Host(), RIGHT_START_STRATEGY))
        return;  // a back test needs no such right
    strategy->backTest = false;
    if (strategy->mode == MODE_ORDER) {
        const bool goOn = askOrderStart ? askOrderStart() : AskOrderStartByMessageBox();
        if (!goOn)
            return;
    }
    ForgetPreviousRun(strategy);
    RunStrategy(strategy);
    // Orders placed inside Initialize were still checked against the previous run's
    // count and times; the new run's limits start from here.
    if (services)
        services->Route().ResetLimits(strategy);
}

void Strategies::OnBackTesting(wxCommandEvent&) {
    Strategy* strategy = SelectedStrategy();
    if (!strategy || strategy->status == STATUS_RUNNING || strategy->mode != MODE_SIGNAL)
        return;
    strategy->backTest = true;
    // The chart and tick data are replayed from their start; the queue goes on.
    strategy->chartIndexes.clear();
    strategy->tickIndexes.clear();
    ForgetPreviousRun(strategy);
    RunStrategy(strategy);
}

void Strategies::ForgetPreviousRun(Strategy* strategy) {
    // The previous run's state goes first: its finalizers may still read the strategy's
    // orders and positions, and what they record is forgotten with the rest. The run
    // ended with its stop; a strategy caught between load and start ends it here.
    strategy->EndRun();
    strategy->CloseLuaState();

    auto& eventRows = eventModel->rows;
    eventRows.erase(std::remove_if(eventRows.begin(), eventRows.end(),
                                   [strategy](const StrategyEvent* event) {
                                       return event->strategy == strategy;
                                   }),
                    eventRows.end());
    eventModel->Reset(eventRows.size());
    events.erase(strategy);

    // The Signals rows point to orders that the route owns: every row of the strategy's
    // recorded orders leaves the list before the orders themselves go.
    std::unordered_set<const Order*> recorded;
    if (const OrderRoute::OrderList* orders = services->Route().OrdersOf(strategy))
        for (const auto& order : *orders)
            recorded.insert(order.get());
    auto& signalRows = orderModel->rows;
    signalRows.erase(std::remove_if(signalRows.begin(), signalRows.end(),
                                    [&](const Order* order) {
                                        return order->strategy == strategy ||
                                               recorded.count(order) != 0;
                                    }),
                     signalRows.end());
    orderModel->Reset(signalRows.size());
    services->Route().DropOrders(strategy);
    services->Route().DropPositions(strategy);

    ResetStatistics(*strategy);
}

void Strategies::RunStrategy(Strategy* strategy) {
    if (!strategy->Load()) {
        strategy->status = STATUS_ERROR;
        AddEvent(strategy, new StrategyEvent(strategy, EVENT_ERROR, "strategy failed to start"));
    } else if (strategy->Initialize()) {
        strategy->status = STATUS_RUNNING;
        AddEvent(strategy,
                 new StrategyEvent(strategy, EVENT_NOTE, "strategy started successfully"));
        toolbar->EnableTool(ID_STOP_ALL, true);
    } else {
        // A strategy that did not start must not trade on what Initialize filed.
        strategy->EndRun();
        strategy->status = STATUS_ERROR;
        auto* failure = new StrategyEvent(strategy, EVENT_ERROR, "");
        failure->message = strategy->lastError;
        AddEvent(strategy, failure);
    }
    StrategyRowChanged(strategy);
}

void Strategies::StopStrategy(Strategy* strategy, const wxString& message) {
    // Destroy ends the run: nothing the strategy filed reaches it any more. An order of
    // Destroy's that met a lost session has marked the strategy failed, and so it stays.
    strategy->Destroy();
    if (strategy->status == STATUS_RUNNING)
        strategy->status = STATUS_STOPPED;
    auto* stopped = new StrategyEvent(strategy, EVENT_NOTE, "");
    stopped->message = message;
    AddEvent(strategy, stopped);
}

void Strategies::OnStop(wxCommandEvent&) {
    Strategy* strategy = SelectedStrategy();
    if (strategy && strategy->status == STATUS_RUNNING) {
        StopStrategy(strategy, "strategy stopped successfully");
        StrategyRowChanged(strategy);
    }
    UpdateStopTool();
}

void Strategies::OnStopAll(wxCommandEvent&) {
    if (released)
        return;
    // A script's Destroy may change the rows (a nested command); the round goes over the
    // strategies that were listed when it began.
    const std::vector<Strategy*> listed = strategyModel->rows;
    for (Strategy* strategy : listed)
        if (strategy->status == STATUS_RUNNING)
            StopStrategy(strategy, "strategy stopped successfully");
    toolbar->EnableTool(ID_STOP_ALL, false);
    RefreshStrategyList();
}

void Strategies::OnTerminated(wxCommandEvent& event) {
    if (released)
        return;
    // The request was queued by the strategy itself; only a strategy that this panel
    // still owns is looked at, so a stale or foreign pointer is never followed.
    auto* strategy = static_cast<Strategy*>(event.GetClientData());
    if (OwnsStrategy(strategy) && strategy->status == STATUS_RUNNING &&
        strategy->RequestOfThisRun(event)) {
        StopStrategy(strategy, "strategy terminated, " + event.GetString());
        strategyList->Refresh();
    }
    UpdateStopTool();
}

void Strategies::OnModeSignal(wxCommandEvent&) {
    Strategy* strategy = SelectedStrategy();
    if (!strategy || strategy->status == STATUS_RUNNING)
        return;
    strategy->mode = MODE_SIGNAL;
    StrategyRowChanged(strategy);
}

void Strategies::OnModeOrder(wxCommandEvent&) {
    Strategy* strategy = SelectedStrategy();
    if (!strategy || strategy->status == STATUS_RUNNING)
        return;
    // Orders straight to market need both the panel's setting and the user's right.
    if (!direct_order_to_market || !UserHasRight(Host(), RIGHT_DIRECT_ORDER))
        return;
    strategy->mode = MODE_ORDER;
    StrategyRowChanged(strategy);
}

void Strategies::StrategyRowChanged(Strategy* strategy) {
    const auto& rows = strategyModel->rows;
    const auto found = std::find(rows.begin(), rows.end(), strategy);
    if (found != rows.end())
        strategyModel->RowChanged(static_cast<unsigned int>(found - rows.begin()));
}

void Strategies::UpdateStopTool() {
    if (released)
        return;
    const auto& rows = strategyModel->rows;
    const bool anyRunning = std::any_of(rows.begin(), rows.end(), [](const Strategy* s) {
        return s->status == STATUS_RUNNING;
    });
    toolbar->EnableTool(ID_STOP_ALL, anyRunning);
}

bool Strategies::OwnsStrategy(const Strategy* strategy) const {
    return strategy && std::any_of(ownedStrategies.begin(), ownedStrategies.end(),
                                   [strategy](const std::unique_ptr<Strategy>& owned) {
                                       return owned.get() == strategy;
                                   });
}
