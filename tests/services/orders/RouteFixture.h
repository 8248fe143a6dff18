// An order route over a fake panel with real strategies and a clock the test sets.
#pragma once

#include <lua.hpp>

#include <cstdint>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "FakePanel.h"
#include "ScriptedStrategy.h"
#include "engine/records/Instrument.h"
#include "engine/records/Order.h"
#include "services/orders/OrderRoute.h"
#include "shell/Timestamp.h"

// 2024-03-05 06:07:08.123456 UTC in 100-nanosecond ticks.
constexpr std::int64_t ROUTE_TIME = 17096188281234560;
constexpr std::int64_t TICKS_PER_SECOND = 10'000'000;

// Notes every OnOrders and OnPositions call in the global "seen", and Destroy in
// "destroyed".
const char* const RECORDING_SCRIPT = R"(
seen = ''
destroyed = 'no'
local function note(text) seen = seen .. text .. ';' end
function OnOrders(s, o, live)
  note(string.format('order %s %s%s %g@%g %s', o.code, string.char(o.exec_type),
                     string.char(o.order_status), o.exec_qty, o.exec_price, tostring(live)))
end
function OnPositions(s, p, live)
  note(string.format('position %s long %g@%g short %g@%g %s', p.position_id, p.buyexec,
                     p.buyexecpx, p.sellexec, p.sellexecpx, tostring(live)))
end
function Destroy(s) destroyed = 'yes' end
)";

class RouteTest : public ::testing::Test {
protected:
    RouteTest() : strategies(panel), route(panel, [this] { return now; }) {
        panel.host.AddInstrument("700", "X")->currency = "HKD";
        panel.host.AddInstrument("5", "X")->currency = "HKD";
        panel.host.AddInstrument("AAPL", "US")->currency = "USD";
    }

    // An order as the strategy's order methods build it: the strategy's name in
    // reserved_s, account A1, the given instrument.
    static Order* NewOrder(char side, double quantity, double price, const std::string& time = "",
                           const std::string& code = "700", const std::string& exchange = "X") {
        auto* order = new Order;
        order->account = "A1";
        order->exchange = exchange;
        order->code = code;
        order->side = side;
        order->order_qty = quantity;
        order->order_price = price;
        order->created_time = time;
        order->reserved_s = "Momentum";
        return order;
    }

    static std::string Stamp(std::int64_t ticks, bool utc) {
        char text[TIMESTAMP_BUFFER_SIZE];
        return FormatTimestampAt(text, ticks, utc);
    }

    static std::string Seen(Strategy* strategy) {
        return ScriptedStrategies::Global(strategy, "seen");
    }

    FakePanel panel;
    ScriptedStrategies strategies;
    std::int64_t now = ROUTE_TIME;
    OrderRoute route;
};
