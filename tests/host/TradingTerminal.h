// The terminal's trading parts joined as the terminal program joins them, for tests of
// its windows: a seeded market, the trading session that fills the orders sent to the
// host, and the Order Entry widget, listed among the host's widgets.
#pragma once

#include <memory>

#include "host/market/MarketClock.h"
#include "host/market/SimulatedMarket.h"
#include "host/market/TradingSession.h"
#include "host/terminal/OrderEntryWidget.h"
#include "host/terminal/TerminalHost.h"

struct TradingTerminal {
    TradingTerminal() {
        market = std::make_unique<SimulatedMarket>(host, clock, 3);
        session = std::make_unique<TradingSession>(host, *market);
        host.onSend = [this](const StandInHost::SentMessage& sent) { session->Receive(sent); };
        market->afterTrade = [this](MarketInstrument& data) { session->Match(data); };
        orderEntry = std::make_unique<OrderEntryWidget>(host, *session);
        host.widgets.push_back(orderEntry.get());
        host.orderEntry = orderEntry.get();
    }
    ~TradingTerminal() { host.onSend = nullptr; }

    TerminalHost host;
    MarketClock clock;
    std::unique_ptr<SimulatedMarket> market;
    std::unique_ptr<TradingSession> session;
    std::unique_ptr<OrderEntryWidget> orderEntry;
};
