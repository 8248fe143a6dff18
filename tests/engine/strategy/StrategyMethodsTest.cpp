// The methods scripts call on their strategy, from a real Lua state: what reaches the
// panel's services and the host, and what comes back to the script.
#include <gtest/gtest.h>
#include <lua.hpp>

#include <string>
#include <vector>

#include "TempFolder.h"
#include "TestOwner.h"
#include "engine/Strategy.h"
#include "engine/records/Currency.h"
#include "engine/records/Instrument.h"
#include "engine/records/Order.h"
#include "engine/records/Position.h"

namespace {

// Fixture that runs script code on a real strategy. The owner is declared before the strategy,
// which holds the owner's address.
class StrategyMethodsTest : public ::testing::Test {
protected:
    // The strategy's name is what the order builders put in reserved_s and what s:name() returns.
    void SetUp() override { strategy.name = "Trend"; }

    // Runs `body` inside a callback with the strategy as `s`; returns what it returns,
    // as text, or "error: " and the message.
    std::string Run(const std::string& body) {
        // Each Run writes Trend.lua afresh and reloads it. The body runs inside OnTimer under
        // pcall, so an error in it becomes the "error: " text instead of failing the callback.
        strategy.scriptPath = folder.Write(
            "Trend.lua", "function OnTimer(s) local ok, r = pcall(function() " + body +
                             " end) result = ok and tostring(r) or ('error: ' .. tostring(r)) end");
        EXPECT_TRUE(strategy.Load());
        // OnTimer is what calls the script's function with the strategy as its argument.
        EXPECT_TRUE(strategy.OnTimer(0));
        lua_getglobal(strategy.luaState, "result");
        // result is always set through tostring, so lua_tostring finds a string here.
        std::string result = lua_tostring(strategy.luaState, -1);
        lua_pop(strategy.luaState, 1);
        return result;
    }

    TempFolder folder;
    TestOwner owner;
    Strategy strategy{&owner};
};

TEST_F(StrategyMethodsTest, SubscriptionsAndTimersGoToThePanelServices) {
    // Each case pairs a script call with the single request the owner records. A nil argument is
    // recorded as "nil", and an empty string as nothing between commas.
    const struct { const char* call; const char* request; } cases[] = {
        {"return s:subscribePrice('HKEX', '700')", "SubscribePrice(HKEX,700)"},
        {"return s:unsubscribePrice('HKEX', nil)", "UnsubscribePrice(HKEX,nil)"},
        {"return s:subscribeFullBook('X', 'C')", "SubscribeFullBook(X,C)"},
        {"return s:unsubscribeFullBook('X', 'C')", "UnsubscribeFullBook(X,C)"},
        {"return s:subscribeDepth('X', 'C')", "SubscribeDepth(X,C)"},
        {"return s:unsubscribeDepth('X', 'C')", "UnsubscribeDepth(X,C)"},
        {"return s:subscribeOrderDepth('X', 'C')", "SubscribeOrderDepth(X,C)"},
        {"return s:unsubscribeOrderDepth('X', 'C')", "UnsubscribeOrderDepth(X,C)"},
        {"return s:subscribeTick('X', 'C', 'S')", "SubscribeTick(X,C,S)"},
        {"return s:unsubscribeTick('X', 'C', 'S')", "UnsubscribeTick(X,C,S)"},
        {"return s:subscribeQueue('X', 'C', '')", "SubscribeQueue(X,C,)"},
        {"return s:unsubscribeQueue('X', 'C', '')", "UnsubscribeQueue(X,C,)"},
        {"return s:subscribeChart('X', 'C', 2005, '20240101')", "SubscribeChart(X,C,2005,20240101)"},
        {"return s:unsubscribeChart('X', 'C', 2005, '')", "UnsubscribeChart(X,C,2005,)"},
        {"return s:subscribeOrders()", "SubscribeOrders()"},
        {"return s:unsubscribeOrders()", "UnsubscribeOrders()"},
        {"return s:subscribePositions()", "SubscribePositions()"},
        {"return s:unsubscribePositions()", "UnsubscribePositions()"},
        {"return s:subscribeTradingSessionStatus('X', 'M')", "SubscribeTradingSessionStatus(X,M)"},
        {"return s:unsubscribeTradingSessionStatus('X', 'M')", "UnsubscribeTradingSessionStatus(X,M)"},
        {"return s:startTimer(5, 1500.5)", "StartTimer(5,0)"},
        {"return s:stopTimer(5)", "StopTimer(5)"},
    };
    for (const auto& c : cases) {
        // Clearing first means each case must record exactly one request.
        owner.calls.clear();
        Run(c.call);
        EXPECT_EQ(owner.calls, std::vector<std::string>{c.request}) << c.call;
    }
    // With the owner answering false, subscribe calls pass that answer back to the script, but
    // startTimer still returns true.
    owner.answer = false;
    EXPECT_EQ(Run("return s:subscribePrice('X', 'C')"), "false");
    EXPECT_EQ(Run("return s:startTimer(1, 1000)"), "true") << "startTimer is always true";
    // A number where a text argument belongs matches no binding, and the error reaches the script
    // where pcall catches it.
    EXPECT_EQ(Run("return s:subscribePrice(5, 'C')").rfind("error: No matching overload", 0), 0u);
}

TEST_F(StrategyMethodsTest, CurrencySubscriptionsGoToTheServicesWithOneArgument) {
    // Both nil and another value are accepted as the one argument, and each records the same
    // request.
    EXPECT_EQ(Run("return s:subscribeCurrency(nil)"), "true");
    EXPECT_EQ(Run("return s:subscribeCurrency(s)"), "true");
    // The body has no return, so the result is "nil"; only the recorded request matters.
    EXPECT_EQ(Run("s:unsubscribeCurrency(nil)"), "nil");
    // With no argument the call fails and records nothing, so the list below holds three requests.
    EXPECT_EQ(Run("return s:subscribeCurrency()").rfind("error: No matching overload", 0), 0u);
    EXPECT_EQ(owner.calls, (std::vector<std::string>{"SubscribeCurrency()", "SubscribeCurrency()",
                                                     "UnsubscribeCurrency()"}));
    EXPECT_TRUE(owner.host.subscriptions.empty()) << "the services ask the host";
}

TEST_F(StrategyMethodsTest, OrderBuildersFillTheOrderTheRouteGets) {
    // Side and time in force are given as character codes: 49 is '1', 48 is '0' and 53 is '5'. The
    // limit order's empty expiry and creation time stay empty.
    EXPECT_EQ(Run("return s:limitOrder('A1', 'X', '700', 49, 100, 10.5, 'USD', 48, '', '')"),
              "true");
    // A nil account and a nil currency become empty strings, and the market order carries price 0.
    EXPECT_EQ(Run("return s:marketOrder(nil, 'X', '700', 50, 7, nil, 48, nil, nil)"), "true");
    EXPECT_EQ(Run("return s:market2limitOrder('A1', 'X', '700', 53, 3, 'HKD', 49, '20241231', "
                  "'20240105-10:00:00.000000')"),
              "true");
    ASSERT_EQ(owner.submitted.size(), 3u);

    const Order& limit = *owner.submitted[0];
    EXPECT_EQ(limit.account, "A1");
    EXPECT_EQ(limit.exchange, "X");
    EXPECT_EQ(limit.code, "700");
    EXPECT_EQ(limit.order_type, '2');
    EXPECT_EQ(limit.handinst, '1');
    EXPECT_EQ(limit.side, '1');
    EXPECT_EQ(limit.order_qty, 100);
    EXPECT_EQ(limit.order_price, 10.5);
    EXPECT_EQ(limit.settl_currency, "USD");
    EXPECT_EQ(limit.timeinforce, '0');
    EXPECT_EQ(limit.expiry_date, "");
    EXPECT_EQ(limit.created_time, "");
    // reserved_s takes the strategy's name, marking the order as this strategy's.
    EXPECT_EQ(limit.reserved_s, "Trend");

    const Order& market = *owner.submitted[1];
    EXPECT_EQ(market.order_type, '1');
    EXPECT_EQ(market.order_price, 0);
    EXPECT_EQ(market.account, "");
    EXPECT_EQ(market.settl_currency, "");

    const Order& toLimit = *owner.submitted[2];
    EXPECT_EQ(toLimit.order_type, 'K');
    EXPECT_EQ(toLimit.side, '5');
    EXPECT_EQ(toLimit.expiry_date, "20241231");
    EXPECT_EQ(toLimit.created_time, "20240105-10:00:00.000000");
}

TEST_F(StrategyMethodsTest, SubmitOrderHandsOverACopy) {
    // A nil order is refused without reaching the owner.
    EXPECT_EQ(Run("return s:submitOrder(nil)"), "false");
    EXPECT_TRUE(owner.submitted.empty());
    // The script changes o.code after submitting, but the submitted order keeps '700'. A
    // reserved_s that the script set is kept rather than replaced by the name.
    EXPECT_EQ(Run("local o = Order() o.code = '700' o.reserved_s = 'mine' "
                  "local ok = s:submitOrder(o) o.code = 'changed' return ok"),
              "true");
    ASSERT_EQ(owner.submitted.size(), 1u);
    EXPECT_EQ(owner.submitted[0]->code, "700");
    EXPECT_EQ(owner.submitted[0]->reserved_s, "mine");
}

TEST_F(StrategyMethodsTest, CancelsSelectTheHostOrders) {
    // Adds a host order with the given id, status, owner name, exchange and account.
    auto order = [&](const char* id, char status, const char* owner_, const char* exchange,
                     const char* account) {
        Order* o = owner.host.AddOrder(id);
        o->order_status = status;
        o->reserved_s = owner_;
        o->exchange = exchange;
        o->account = account;
    };
    order("1", '0', "Trend", "X", "A");
    order("2", '2', "Trend", "X", "A");  // filled: not cancellable
    order("3", 'A', "Other", "Y", "B");
    order("4", '1', "trend", "X", "B");  // names compare case-sensitively
    order("5", '9', "", "Y", "A");       // a manual order

    // cancelOrder acts on any cancellable order by id, whoever owns it. cancelAllOrder takes only
    // cancellable orders named exactly "Trend", which here is order 1. cancelOrders takes all
    // cancellable orders, with an empty exchange or account matching any, so ('', '') gives 1, 3,
    // 4 and 5, and ('X', 'B') gives 4. replaceOrder does not check status, so filled order 2 is
    // still sent, with quantity and price printed to six decimals.
    const struct { const char* call; const char* result; std::vector<std::string> cancels; } cases[] = {
        {"return s:cancelOrder('2')", "false", {}},
        {"return s:cancelOrder('3')", "true", {"CancelOrder(3)"}},
        {"return s:cancelOrder('none')", "false", {}},
        {"return s:cancelOrder(nil)", "false", {}},
        {"return s:cancelAllOrder()", "true", {"CancelOrder(1)"}},
        {"return s:cancelOrders('', '')", "true",
         {"CancelOrder(1)", "CancelOrder(3)", "CancelOrder(4)", "CancelOrder(5)"}},
        {"return s:cancelOrders('Y', '')", "true", {"CancelOrder(3)", "CancelOrder(5)"}},
        {"return s:cancelOrders('X', 'B')", "true", {"CancelOrder(4)"}},
        {"return s:cancelOrders(nil, '')", "false", {}},
        {"return s:replaceOrder('2', 5, 9.5)", "true", {"ReplaceOrder(2,5.000000,9.500000)"}},
        {"return s:replaceOrder('none', 5, 9.5)", "false", {}},
    };
    for (const auto& c : cases) {
        owner.calls.clear();
        EXPECT_EQ(Run(c.call), c.result) << c.call;
        EXPECT_EQ(owner.calls, c.cancels) << c.call;
    }

    owner.answer = false;  // one refused cancel makes the whole call false; all are tried
    owner.calls.clear();
    EXPECT_EQ(Run("return s:cancelOrders('', 'A')"), "false");
    // Account A selects orders 1, 2 and 5; order 2 is filled, so only 1 and 5 are tried.
    EXPECT_EQ(owner.calls, (std::vector<std::string>{"CancelOrder(1)", "CancelOrder(5)"}));

    // With no host orders, cancelAllOrder has nothing to do and still succeeds, while a cancel by
    // id finds nothing.
    owner.host.hasOrders = false;
    EXPECT_EQ(Run("return s:cancelAllOrder()"), "true");
    EXPECT_EQ(Run("return s:cancelOrder('1')"), "false");
}

TEST_F(StrategyMethodsTest, QueriesDependOnTheMode) {
    // The host's position holds 7 and the simulated one holds 3. Order O1 has the text "host" at
    // the host and "recorded" in the owner's record.
    Position* hostPosition = owner.host.AddPosition("A1", "700", "X");
    hostPosition->qtyhldg = 7;
    auto simulated = std::make_unique<Position>();
    simulated->account = "A1";
    simulated->exchange = "X";
    simulated->code = "700";
    simulated->qtyhldg = 3;
    owner.simulatedPositions.push_back(std::move(simulated));
    owner.host.AddOrder("O1")->text = "host";
    auto recorded = std::make_unique<Order>();
    recorded->orderid = "O1";
    recorded->text = "recorded";
    owner.recordedOrders.push_back(std::move(recorded));

    // Signal mode reads the simulated positions and recorded orders; order mode reads the host's.
    strategy.mode = MODE_SIGNAL;
    // qtyhldg reaches Lua as a float, hence "3.0".
    EXPECT_EQ(Run("return s:getPosition('A1', 'X', '700').qtyhldg"), "3.0");
    EXPECT_EQ(Run("return s:getOrder('O1').text"), "recorded");
    strategy.mode = MODE_ORDER;
    EXPECT_EQ(Run("return s:getPosition('A1', 'X', '700').qtyhldg"), "7.0");
    EXPECT_EQ(Run("return s:getOrder('O1').text"), "host");
    // A nil argument gives nil rather than an error.
    EXPECT_EQ(Run("return s:getPosition('A1', nil, '700')"), "nil");
    EXPECT_EQ(Run("return s:getOrder(nil)"), "nil");
    EXPECT_EQ(Run("return s:getOrder('none')"), "nil");
}

TEST_F(StrategyMethodsTest, GetOrdersIteratesAFreshSelection) {
    // Orders 1 and 2 have code '700'; order 3 has an empty code.
    for (const char* id : {"1", "2", "3"}) {
        Order* o = owner.host.AddOrder(id);
        o->account = "A";
        o->exchange = "X";
        o->code = id[0] == '3' ? "" : "700";
    }
    EXPECT_EQ(Run("local ids = '' for o in s:getOrders('A', 'X', '700') do ids = ids .. o.orderid end "
                  "return ids"),
              "12");
    // An empty code here matches only the order whose code is empty, so one order is counted.
    EXPECT_EQ(Run("local n = 0 for o in s:getOrders('A', 'X', '') do n = n + 1 end return n"), "1");
    EXPECT_EQ(Run("local n = 0 for o in s:getOrders('A', 'Z', '700') do n = n + 1 end return n"), "0");
    // nil gives an empty loop, not an error.
    EXPECT_EQ(Run("local n = 0 for o in s:getOrders(nil, 'X', '700') do n = n + 1 end return n"), "0");
    // A loop still running when the script selects again keeps its own selection.
    EXPECT_EQ(Run("local ids = '' for o in s:getOrders('A', 'X', '700') do "
                  "  ids = ids .. o.orderid s:getOrders('A', 'X', '') end return ids"),
              "12");
}

TEST_F(StrategyMethodsTest, SessionStatusCurrencyAndName) {
    Instrument* instrument = owner.host.AddInstrument("700", "X");
    // Session status is looked up by the instrument the host holds for that code and exchange.
    owner.host.sessionStatus[instrument] = "OPEN";
    owner.host.AddCurrency("USDHKD")->bid = 7.8;
    EXPECT_EQ(Run("return s:getSessionStatus('X', '700')"), "OPEN");
    // An unknown instrument or a nil exchange gives empty text, not nil.
    EXPECT_EQ(Run("return s:getSessionStatus('X', 'unknown')"), "");
    EXPECT_EQ(Run("return s:getSessionStatus(nil, '700')"), "");
    EXPECT_EQ(Run("return s:getCurrency('USDHKD').bid"), "7.8");
    EXPECT_EQ(Run("return s:getCurrency('EURUSD')"), "nil");
    EXPECT_EQ(Run("return s:getCurrency(nil)"), "nil");
    EXPECT_EQ(Run("return s:name()"), "Trend");
}

TEST_F(StrategyMethodsTest, TerminateQueuesTheEndRequest) {
    // The handler keeps a clone of the event it is given, so the event's data can still be checked
    // after the handler returns.
    wxCommandEvent* received = nullptr;
    std::unique_ptr<wxCommandEvent> copy;
    // Only menu events with that id reach this handler.
    owner.handler.Bind(wxEVT_MENU, [&](wxCommandEvent& event) {
        copy.reset(static_cast<wxCommandEvent*>(event.Clone()));
        received = copy.get();
    }, 7178);
    // terminate does not stop the script: the body goes on and returns.
    EXPECT_EQ(Run("s:terminate('enough') return 'went on'"), "went on");
    EXPECT_EQ(received, nullptr) << "queued, not processed";
    // Processing pending events delivers the queued request.
    owner.handler.ProcessPendingEvents();
    ASSERT_NE(received, nullptr);
    // The request carries the strategy as client data and the reason as its string.
    EXPECT_EQ(received->GetClientData(), &strategy);
    EXPECT_EQ(received->GetString(), "enough");
}

TEST_F(StrategyMethodsTest, LogEventRecordsAnEventOfAnyLevel) {
    // Each event keeps its level and message as given; a nil message leaves empty text after the
    // level.
    Run("s:logEvent(7, 'note') s:logEvent(-1, nil)");
    EXPECT_EQ(owner.EventTexts(), (std::vector<std::string>{"7 note", "-1 "}));
}

}  // namespace
