// Order mode: every order is recorded, tested against the risk limits and the session,
// and sent to the host's trading session; cancel and replace go the same way.
#include <functional>
#include <limits>
#include <vector>

#include "RouteFixture.h"

namespace {

using Fields = std::vector<FixField>;

const char* const UTC_STAMP = "20240305-06:07:08.123456";

class OrderMode : public RouteTest {
protected:
    // Makes a Momentum strategy in Order mode, running unless told otherwise. A test passes
    // STATUS_STOPPED to stand for a strategy still inside Initialize, which changes how a lost
    // session is handled.
    Strategy* Trading(int status = STATUS_RUNNING) {
        return strategies.Make("Momentum", RECORDING_SCRIPT, MODE_ORDER, status);
    }

    // Places buy orders of one lot until one is refused; gives the refused one's number.
    int FirstRefused(Strategy* strategy, int most) {
        // Tries at most `most` orders, numbered from 1, and gives 0 when every one was taken.
        // Refused orders still pass through the limit history, so a later call goes on from the
        // count this one left behind.
        for (int n = 1; n <= most; ++n)
            if (!route.SubmitOrder(strategy, NewOrder('1', 1, 1)))
                return n;
        return 0;
    }
};

TEST_F(OrderMode, SendsANewOrderSingleAndMarksTheOrderSent) {
    // Each order here is marked sent and handed to the host. It is not filled: fills come back
    // from the host, so the script sees no order or position callback, and the route keeps no
    // position.
    Strategy* strategy = Trading();
    Order* order = NewOrder('1', 100, 10.5, "20240105-10:00:00.000001");
    order->broker = "BRK";
    order->settl_currency = "USD";
    order->reserved_i = 1;
    ASSERT_TRUE(route.SubmitOrder(strategy, order));

    // 'L' and '0' mark the order as sent but not yet acknowledged.
    EXPECT_EQ(order->exec_type, 'L');
    EXPECT_EQ(order->order_status, '0');
    // The order's own time, given in NewOrder, is replaced by the route clock's local stamp and is
    // not rewritten into dashed form as it is in Signal mode.
    EXPECT_EQ(order->created_time, Stamp(ROUTE_TIME, false));  // now, local, not rewritten
    // The route adds a bit worth 2 to reserved_i, so 1 becomes 3. Signal mode leaves it as it is.
    EXPECT_EQ(order->reserved_i, 3);
    EXPECT_EQ(order->text, "Momentum");
    EXPECT_EQ(panel.signals, std::vector<Order*>{order});
    EXPECT_EQ(strategy->buy_nb, 1);
    EXPECT_EQ(Seen(strategy), "");  // nothing is filled here
    EXPECT_EQ(route.PositionsOf(strategy), nullptr);

    // Exactly one message is built, and it is released once the order is sent. The same message
    // type goes to the host's sent list, queued but neither persisted nor resent.
    ASSERT_EQ(panel.host.session.messages.size(), 1u);
    const RecordingFixMessage& message = *panel.host.session.messages[0];
    EXPECT_EQ(message.type, "D");
    EXPECT_TRUE(message.released);
    // Each field is written as (kind, tag, text), where the kind is s, c, d or i, and the list
    // also gives the order in which the fields were added.
    EXPECT_EQ(message.header.fields, (Fields{{'s', 129, "BRK"}, {'s', 116, "TRADER1"}}));
    // Field 15 is HKD, the instrument's currency. Field 120 is the order's settl_currency. Field
    // 60 is the UTC stamp of the route clock.
    EXPECT_EQ(message.body.fields,
              (Fields{{'s', 1, "A1"},     {'s', 207, "X"},        {'s', 55, "700"},
                      {'s', 65, ""},      {'c', 54, "1"},         {'c', 21, "1"},
                      {'d', 38, "100"},   {'c', 40, "2"},         {'d', 44, "10.5"},
                      {'c', 59, "0"},     {'s', 432, ""},         {'s', 126, ""},
                      {'s', 15, "HKD"},   {'s', 120, "USD"},      {'s', 100, "X"},
                      {'s', 60, UTC_STAMP}, {'i', 9901, "3"},     {'s', 9902, "Momentum"}}));
    ASSERT_EQ(panel.host.sent.size(), 1u);
    EXPECT_EQ(panel.host.sent[0].type, "D");
    EXPECT_TRUE(panel.host.sent[0].queued && !panel.host.sent[0].persist &&
                !panel.host.sent[0].resend);
}

// Each case uses a new panel, route and strategy, so no limit history is carried from one case to
// the next. Volume 99 is under the order's 100. Value 1049 is under 100 × 10.5 = 1050.
TEST_F(OrderMode, EachBreachedLimitEndsTheStrategyLaterAndKeepsTheOrderRecorded) {
    const struct {
        std::function<void(RiskLimits&)> limit;
        const char* reason;
    } cases[] = {
        {[](RiskLimits& r) { r.maxOrderVolume = true; r.maxOrderVolumeNumber = 99; },
         "exceeded max single order volume"},
        {[](RiskLimits& r) { r.maxOrderValue = true; r.maxOrderValueNumber = 1049; },
         "exceeded max single order value"},
    };
    for (const auto& c : cases) {
        FakePanel fresh;
        ScriptedStrategies made(fresh);
        fresh.host.AddInstrument("700", "X");
        OrderRoute limited(fresh, [] { return ROUTE_TIME; });
        // The limit is set on the panel before the strategy is made; the route reads panel.risk
        // when the order is checked.
        c.limit(fresh.risk);
        Strategy* strategy = made.Make("Momentum", RECORDING_SCRIPT, MODE_ORDER);
        Order* order = NewOrder('2', 100, 10.5);
        // A breached limit still counts the order and signals it. exec_type '0' shows it never
        // reached the 'L' step, and the host receives nothing.
        EXPECT_FALSE(limited.SubmitOrder(strategy, order));
        EXPECT_EQ(order->exec_type, '0');
        EXPECT_EQ(fresh.signals, std::vector<Order*>{order});
        EXPECT_EQ(strategy->sell_nb, 1);
        EXPECT_TRUE(fresh.host.sent.empty());
        EXPECT_EQ(strategy->status, STATUS_RUNNING);
        // The end is queued, not handled inside the script's call.
        EXPECT_TRUE(fresh.endRequests.empty());
        // The end request is handled only here, after the script's call has returned. This is why
        // the status was still RUNNING just above.
        fresh.DeliverQueued();
        ASSERT_EQ(fresh.endRequests.size(), 1u) << c.reason;
        EXPECT_EQ(fresh.endRequests[0].strategy, strategy);
        EXPECT_EQ(fresh.endRequests[0].reason, c.reason);
    }
}

TEST_F(OrderMode, RateLimitUsesTheRouteClock) {
    // `now` is the fixture's route clock. The limit history reads its time from that clock and not
    // from the order's own time.
    Strategy* strategy = Trading();
    panel.risk.maxRate = true;
    panel.risk.maxRateNumber = 2;
    EXPECT_TRUE(route.SubmitOrder(strategy, NewOrder('1', 1, 1)));
    now += TICKS_PER_SECOND / 3;
    EXPECT_TRUE(route.SubmitOrder(strategy, NewOrder('1', 1, 1)));
    now += TICKS_PER_SECOND / 3;
    // The third order comes 2/3 of a second after the first, so three orders fall inside one
    // second against a limit of 2.
    EXPECT_FALSE(route.SubmitOrder(strategy, NewOrder('1', 1, 1)));
    panel.DeliverQueued();
    ASSERT_EQ(panel.endRequests.size(), 1u);
    EXPECT_EQ(panel.endRequests[0].reason, "exceeded max order rate");

    // With a limit of 1, the times from five seconds ago no longer count, so the next two orders
    // pass, each five seconds apart. The order after them comes half a second after the last and
    // is refused.
    panel.risk.maxRateNumber = 1;
    now += 5 * TICKS_PER_SECOND;
    EXPECT_TRUE(route.SubmitOrder(strategy, NewOrder('1', 1, 1)));
    now += 5 * TICKS_PER_SECOND;
    EXPECT_TRUE(route.SubmitOrder(strategy, NewOrder('1', 1, 1)));
    now += TICKS_PER_SECOND / 2;
    EXPECT_FALSE(route.SubmitOrder(strategy, NewOrder('1', 1, 1)));
}

TEST_F(OrderMode, NumberLimitCountsOrdersRefusedForTheSession) {
    // Count trace: the first order is 1; the order refused for the session is 2, because the count
    // is advanced before the session is tested; the next is 3; the fourth makes 4 > 3 and is
    // refused.
    Strategy* strategy = Trading();
    panel.risk.maxOrder = true;
    panel.risk.maxOrderNumber = 3;
    EXPECT_TRUE(route.SubmitOrder(strategy, NewOrder('1', 1, 1)));
    // Refused while the strategy is still starting (from Initialize), so the lost
    // session does not end its run.
    strategy->status = STATUS_STOPPED;
    panel.host.session.connected = false;
    EXPECT_FALSE(route.SubmitOrder(strategy, NewOrder('1', 1, 1)));
    panel.host.session.connected = true;
    strategy->status = STATUS_RUNNING;
    EXPECT_TRUE(route.SubmitOrder(strategy, NewOrder('1', 1, 1)));
    EXPECT_FALSE(route.SubmitOrder(strategy, NewOrder('1', 1, 1)));
    panel.DeliverQueued();
    ASSERT_EQ(panel.endRequests.size(), 1u);
    EXPECT_EQ(panel.endRequests[0].reason, "exceeded max number of orders");
    EXPECT_EQ(*route.Limits().Count(strategy), 4);
}

TEST_F(OrderMode, ALimitOfNoOrdersPassesTheFirstOrderOfTheFirstRun) {
    // As in OrderLimits, the first order of a run is let through even when the limit allows none.
    // The second order is the first one refused.
    Strategy* strategy = Trading();
    panel.risk.maxOrder = true;
    panel.risk.maxOrderNumber = 0;
    EXPECT_EQ(FirstRefused(strategy, 5), 2);
}

TEST_F(OrderMode, AStartResetsTheLimitsOnlyWhenAsked) {
    // With a limit of 2, the third order is refused. The extra order refused after that shows the
    // count goes on until ResetLimits is called. After the reset the count is 0, the times are
    // gone, and the third order is refused again.
    Strategy* strategy = Trading();
    panel.risk.maxOrder = true;
    panel.risk.maxOrderNumber = 2;
    panel.risk.maxRate = true;
    panel.risk.maxRateNumber = 5;
    EXPECT_EQ(FirstRefused(strategy, 5), 3);
    // Orders placed before the reset (from Initialize) still meet the old run's count.
    EXPECT_EQ(FirstRefused(strategy, 1), 1);
    route.ResetLimits(strategy);
    EXPECT_EQ(*route.Limits().Count(strategy), 0);
    EXPECT_EQ(route.Limits().Times(strategy), nullptr);
    EXPECT_EQ(FirstRefused(strategy, 5), 3);
}

TEST_F(OrderMode, ALostSessionStopsARunningStrategy) {
    // These are the three ways a session is lost: no session at all, a session that is
    // disconnected, and rights that lack the right to place direct orders.
    const std::vector<std::function<void(StandInHost&)>> losses = {
        [](StandInHost& h) { h.hasSession = false; },
        [](StandInHost& h) { h.session.connected = false; },
        [](StandInHost& h) { h.sessionInfo.rights = RIGHT_START_STRATEGY | RIGHT_EDIT_STRATEGY; },
    };
    for (const auto& lose : losses) {
        FakePanel fresh;
        ScriptedStrategies made(fresh);
        fresh.host.AddInstrument("700", "X");
        OrderRoute lost(fresh, [] { return ROUTE_TIME; });
        // The loss is applied before the strategy is made and before the order is sent, so
        // SubmitOrder meets it on the first try.
        lose(fresh.host);
        Strategy* strategy = made.Make("Momentum", RECORDING_SCRIPT, MODE_ORDER);
        Order* order = NewOrder('1', 1, 1);
        EXPECT_FALSE(lost.SubmitOrder(strategy, order));
        // A running strategy gets a -1 event, goes to STATUS_ERROR and has its script torn down
        // ("destroyed" becomes yes). The order is still recorded and signaled, but no message is
        // ever built.
        EXPECT_EQ(fresh.EventTexts(),
                  std::vector<std::string>{"-1 Session disconnected, stop strategy."});
        EXPECT_EQ(strategy->status, STATUS_ERROR);
        EXPECT_EQ(ScriptedStrategies::Global(strategy, "destroyed"), "yes");
        EXPECT_EQ(order->exec_type, '0');
        EXPECT_EQ(fresh.signals, std::vector<Order*>{order});
        EXPECT_TRUE(fresh.host.sent.empty());
        EXPECT_TRUE(fresh.host.session.messages.empty());
    }
}

TEST_F(OrderMode, ALostSessionDuringInitializeLeavesTheStatusToTheStart) {
    // STATUS_STOPPED stands for a strategy still inside Initialize. The event is still raised, but
    // the status and the script are left for the start to deal with.
    Strategy* strategy = Trading(STATUS_STOPPED);
    panel.host.session.connected = false;
    EXPECT_FALSE(route.SubmitOrder(strategy, NewOrder('1', 1, 1)));
    EXPECT_EQ(panel.EventTexts(),
              std::vector<std::string>{"-1 Session disconnected, stop strategy."});
    EXPECT_EQ(strategy->status, STATUS_STOPPED);
    EXPECT_EQ(ScriptedStrategies::Global(strategy, "destroyed"), "no");
}

TEST_F(OrderMode, ASessionWithoutAMessageLeavesTheOrderMarkedSent) {
    // When the session cannot make a message, the order is already marked 'L' by then. SubmitOrder
    // returns false, yet no event is raised and the strategy keeps running.
    Strategy* strategy = Trading();
    panel.host.session.refuseMessages = true;
    Order* order = NewOrder('1', 1, 1);
    EXPECT_FALSE(route.SubmitOrder(strategy, order));
    EXPECT_EQ(order->exec_type, 'L');
    EXPECT_TRUE(panel.host.sent.empty());
    EXPECT_TRUE(panel.events.empty());
    EXPECT_EQ(strategy->status, STATUS_RUNNING);
}

// A host order as the cancel and replace methods pick it from the host's order map.
Order* HostOrder(StandInHost& host) {
    // The order is registered in the host's order map under OID-9, which is the id cancel and
    // replace send in field 37. Its instrument is AAPL/US, while its code and exchange fields stay
    // 700/X.
    Order* order = host.AddOrder("OID-9");
    order->target = "TGT";
    order->clordid = "CL-9";
    order->account = "A1";
    order->exchange = "X";
    order->code = "700";
    order->side = '2';
    order->order_qty = 300;
    order->order_type = '1';
    order->timeinforce = '1';
    order->instrument = host.FindInstrument("AAPL", "US");
    return order;
}

TEST_F(OrderMode, CancelSendsTheCancelRequest) {
    Strategy* strategy = Trading();
    Order* order = HostOrder(panel.host);
    // A cancel carries the host order's target in header 128, in place of the broker that a new
    // order sends in 129.
    ASSERT_TRUE(route.CancelOrder(strategy, order));
    ASSERT_EQ(panel.host.session.messages.size(), 1u);
    const RecordingFixMessage& message = *panel.host.session.messages[0];
    EXPECT_EQ(message.type, "F");
    EXPECT_TRUE(message.released);
    EXPECT_EQ(panel.host.sent[0].type, "F");
    EXPECT_EQ(message.header.fields, (Fields{{'s', 128, "TGT"}, {'s', 116, "TRADER1"}}));
    EXPECT_EQ(message.body.fields,
              (Fields{{'s', 37, "OID-9"}, {'s', 41, "CL-9"}, {'s', 1, "A1"}, {'s', 207, "X"},
                      {'s', 55, "700"}, {'c', 54, "2"}, {'s', 60, UTC_STAMP},
                      {'d', 38, "300"}}));
    EXPECT_EQ(route.OrdersOf(strategy), nullptr);  // nothing is recorded
}

TEST_F(OrderMode, ReplaceSendsTheNewQuantityAndPriceWithTheInstrumentsCurrency) {
    Strategy* strategy = Trading();
    Order* order = HostOrder(panel.host);
    // The order is marked as status '2', yet the replace is still sent.
    order->order_status = '2';
    // The replace sends the new quantity and price, the order's own type and time in force, and
    // the currency of the order's instrument (USD), not the HKD of 700/X.
    ASSERT_TRUE(route.ReplaceOrder(strategy, order, 250, 9.75));
    const RecordingFixMessage& message = *panel.host.session.messages.at(0);
    EXPECT_EQ(message.type, "G");
    EXPECT_TRUE(message.released);
    EXPECT_EQ(panel.host.sent.at(0).type, "G");
    EXPECT_EQ(message.header.fields, (Fields{{'s', 128, "TGT"}, {'s', 116, "TRADER1"}}));
    EXPECT_EQ(message.body.fields,
              (Fields{{'s', 37, "OID-9"}, {'s', 41, "CL-9"}, {'s', 1, "A1"}, {'s', 207, "X"},
                      {'s', 55, "700"}, {'c', 54, "2"}, {'s', 60, UTC_STAMP},
                      {'d', 38, "250"}, {'c', 40, "1"}, {'d', 44, "9.75"}, {'c', 59, "1"},
                      {'s', 100, "X"}, {'s', 15, "USD"}}));
    EXPECT_DOUBLE_EQ(order->order_qty, 300);  // the order itself is not changed
}

// A signal-mode strategy, a missing or disconnected session, and a refused message stop both
// cancel and replace. The direct-order right and an instrument are needed only by replace. No
// refusal raises an event, unlike SubmitOrder's lost session.
TEST_F(OrderMode, CancelAndReplaceRefusals) {
    // What each refusal does to cancel and to replace.
    const struct {
        const char* name;
        std::function<void(StandInHost&, Order&, Strategy&)> refuse;
        bool cancelSent, replaceSent;
    } cases[] = {
        {"signal mode", [](StandInHost&, Order&, Strategy& s) { s.mode = MODE_SIGNAL; }, false,
         false},
        {"no session", [](StandInHost& h, Order&, Strategy&) { h.hasSession = false; }, false,
         false},
        {"disconnected", [](StandInHost& h, Order&, Strategy&) { h.session.connected = false; },
         false, false},
        {"no direct orders",
         [](StandInHost& h, Order&, Strategy&) { h.sessionInfo.rights = RIGHT_START_STRATEGY; },
         true, false},
        {"no instrument", [](StandInHost&, Order& o, Strategy&) { o.instrument = nullptr; }, true,
         false},
        {"no message", [](StandInHost& h, Order&, Strategy&) { h.session.refuseMessages = true; },
         false, false},
    };
    for (const auto& c : cases) {
        FakePanel fresh;
        ScriptedStrategies made(fresh);
        fresh.host.AddInstrument("AAPL", "US");
        OrderRoute refusing(fresh, [] { return ROUTE_TIME; });
        Strategy* strategy = made.Make("Momentum", RECORDING_SCRIPT, MODE_ORDER);
        Order* order = HostOrder(fresh.host);
        // A new panel and route for each case keep the sent list per case. Cancel is tried before
        // replace on the same order.
        c.refuse(fresh.host, *order, *strategy);
        EXPECT_EQ(refusing.CancelOrder(strategy, order), c.cancelSent) << c.name;
        EXPECT_EQ(refusing.ReplaceOrder(strategy, order, 1, 1), c.replaceSent) << c.name;
        EXPECT_EQ(fresh.host.sent.size(), (c.cancelSent ? 1u : 0u) + (c.replaceSent ? 1u : 0u))
            << c.name;
        EXPECT_TRUE(fresh.events.empty()) << c.name;
    }
    Strategy* strategy = Trading();
    // A null order is refused by both calls.
    EXPECT_FALSE(route.CancelOrder(strategy, nullptr));
    EXPECT_FALSE(route.ReplaceOrder(strategy, nullptr, 1, 1));
}

TEST_F(OrderMode, AmountsNoMarketCanTakeAreRefusedBeforeAnyLimitOrMessage) {
    constexpr double NaN = std::numeric_limits<double>::quiet_NaN();
    constexpr double INF = std::numeric_limits<double>::infinity();
    const struct { double quantity, price; } cases[] = {
        {NaN, 10}, {INF, 10}, {-INF, 10}, {-5, 10}, {0, 10}, {-0.0, 10},
        {5, NaN}, {5, INF}, {5, -INF}};
    // Every limit is on and generous: a refusal can only come from the amounts.
    panel.risk = {true, 1000, true, 100000, true, 1000, true, 1000};
    Strategy* trading = Trading();
    Strategy* simulating = strategies.Make("Simulated", RECORDING_SCRIPT, MODE_SIGNAL);
    Order* live = HostOrder(panel.host);
    // 9 cases, each tried 3 times, make 27 calls. Every refusal happens before the limits, the
    // signals or the session are touched, in both modes.
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.quantity) + " at " + std::to_string(c.price));
        EXPECT_FALSE(route.SubmitOrder(trading, NewOrder('1', c.quantity, c.price)));
        EXPECT_FALSE(route.SubmitOrder(simulating, NewOrder('2', c.quantity, c.price)));
        EXPECT_FALSE(route.ReplaceOrder(trading, live, c.quantity, c.price));
    }
    panel.DeliverQueued();
    EXPECT_TRUE(panel.endRequests.empty());
    EXPECT_TRUE(panel.host.sent.empty());
    EXPECT_TRUE(panel.signals.empty());
    EXPECT_TRUE(panel.events.empty());
    EXPECT_EQ(route.OrdersOf(trading), nullptr);
    EXPECT_EQ(route.OrdersOf(simulating), nullptr);
    EXPECT_EQ(route.PositionsOf(simulating), nullptr);
    EXPECT_EQ(trading->buy_nb + simulating->sell_nb, 0);
    EXPECT_EQ(Seen(simulating), "");

    // The same route still takes sound orders: nothing above was counted.
    EXPECT_TRUE(route.SubmitOrder(trading, NewOrder('1', 5, 10)));
    EXPECT_TRUE(route.ReplaceOrder(trading, live, 5, 10));
    EXPECT_EQ(panel.host.sent.size(), 2u);
}

}  // namespace
