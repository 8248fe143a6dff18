// Signal mode: every order is recorded and filled at once in simulation, moving the
// strategy's simulated position and profit statistics.
#include <stdexcept>
#include <vector>

#include "RouteFixture.h"
#include "engine/records/Position.h"
#include "engine/records/Price.h"
#include "services/orders/SimulatedFill.h"

namespace {

// Each strategy made here records every callback its script receives, and Seen(strategy) reads
// them back.
class SignalMode : public RouteTest {
protected:
    Strategy* Recording(const std::string& name = "Momentum") {
        return strategies.Make(name, RECORDING_SCRIPT, MODE_SIGNAL);
    }
};

// The order times are five minutes apart. A recorded order keeps its time rewritten as "2024-01-05
// 10:00:00.000001", and the statistics keep that form too.
const char* const T1 = "20240105-10:00:00.000001";
const char* const T2 = "20240105-10:05:00.000002";
const char* const T3 = "20240105-10:10:00.000003";
const char* const T4 = "20240105-10:15:00.000004";
const char* const T5 = "20240105-10:20:00.000005";

TEST_F(SignalMode, BuyThenSmallerSellRealisesTheGainAndKeepsTheRestLong) {
    Strategy* strategy = Recording();
    // The buy opens a long position of 10 at 100. The sell closes 4 of them at 110: (110 − 100) ×
    // 4 = 40, a win. The peak and the low both become 40 at T2.
    EXPECT_TRUE(route.SubmitOrder(strategy, NewOrder('1', 10, 100, T1)));
    EXPECT_TRUE(route.SubmitOrder(strategy, NewOrder('2', 4, 110, T2)));

    EXPECT_EQ(Seen(strategy),
              "order 700 22 10@100 false;position A1700X long 10@100 short 0@0 false;"
              "order 700 22 4@110 false;position A1700X long 6@100 short 0@0 false;");
    EXPECT_DOUBLE_EQ(strategy->realizedProfit, 40);
    EXPECT_EQ(strategy->winCount, 1);
    EXPECT_EQ(strategy->lossCount, 0);
    EXPECT_DOUBLE_EQ(strategy->profitPeak, 40);
    EXPECT_EQ(strategy->peakTime, "2024-01-05 10:05:00.000002");
    EXPECT_DOUBLE_EQ(strategy->profitLow, 40);
    EXPECT_EQ(strategy->lowTime, "2024-01-05 10:05:00.000002");
    // The largest position value is 10 × 100 = 1000, reached after the buy.
    EXPECT_DOUBLE_EQ(strategy->largestPositionValue, 1000);
    EXPECT_EQ(strategy->buy_nb, 1);
    EXPECT_DOUBLE_EQ(strategy->buy_qty, 10);
    EXPECT_EQ(strategy->sell_nb, 1);
    EXPECT_DOUBLE_EQ(strategy->sell_qty, 4);
    EXPECT_TRUE(panel.events.empty());
}

TEST_F(SignalMode, SellBeyondTheLongPositionTurnsItShort) {
    Strategy* strategy = Recording();
    // Selling 15 against a long of 10 closes all 10 at (90 − 100) × 10 = −100 and opens a short of
    // 5 at 90. The emptied buy side falls back to 0 quantity at price 0.
    route.SubmitOrder(strategy, NewOrder('1', 10, 100, T1));
    route.SubmitOrder(strategy, NewOrder('2', 15, 90, T2));

    Position* position = route.FindPosition(strategy, "A1", "X", "700");
    ASSERT_NE(position, nullptr);
    EXPECT_DOUBLE_EQ(position->buyexec, 0);
    EXPECT_DOUBLE_EQ(position->buyexecpx, 0);
    EXPECT_DOUBLE_EQ(position->sellexec, 5);
    EXPECT_DOUBLE_EQ(position->sellexecpx, 90);
    EXPECT_DOUBLE_EQ(strategy->realizedProfit, -100);
    EXPECT_EQ(strategy->winCount, 0);
    EXPECT_EQ(strategy->lossCount, 1);
    EXPECT_DOUBLE_EQ(strategy->profitLow, -100);
    EXPECT_DOUBLE_EQ(strategy->profitPeak, 0);
    // Without a peak there is no drawdown to note.
    EXPECT_TRUE(panel.events.empty());
}

TEST_F(SignalMode, ShortSideAveragesAndABuyClosesIt) {
    Strategy* strategy = Recording();
    // The short side averages by quantity: (2 × 100 + 2 × 110) / 4 = 105.
    route.SubmitOrder(strategy, NewOrder('2', 2, 100, T1));
    route.SubmitOrder(strategy, NewOrder('5', 2, 110, T2));  // '5' sells too
    Position* position = route.FindPosition(strategy, "A1", "X", "700");
    EXPECT_DOUBLE_EQ(position->sellexec, 4);
    EXPECT_DOUBLE_EQ(position->sellexecpx, 105);
    EXPECT_EQ(strategy->sell_nb, 2);
    EXPECT_EQ(strategy->buy_nb, 0);

    route.SubmitOrder(strategy, NewOrder('1', 3, 95, T3));
    EXPECT_DOUBLE_EQ(strategy->realizedProfit, 30);  // (105 - 95) x 3
    EXPECT_DOUBLE_EQ(position->sellexec, 1);
    EXPECT_DOUBLE_EQ(position->buyexec, 0);
    // 4 × 105 = 420, the short side's value before the buy reduced it.
    EXPECT_DOUBLE_EQ(strategy->largestPositionValue, 420);
}

// Profit runs 40 (the peak), then 10, then 5. Each fall below the peak raises a code-0 event with
// the drawback (40 − 10) / 40 = 75% and then (40 − 5) / 40 = 87.5%.
TEST_F(SignalMode, DrawdownsFromThePeakAreNotedAndAWinBackRecordsTheirDepth) {
    Strategy* strategy = Recording();
    route.SubmitOrder(strategy, NewOrder('1', 10, 100, T1));
    route.SubmitOrder(strategy, NewOrder('2', 4, 110, T2));  // +40: the peak
    route.SubmitOrder(strategy, NewOrder('2', 3, 90, T3));   // -30: down to 10
    route.SubmitOrder(strategy, NewOrder('2', 1, 95, T4));   // -5: down to 5
    EXPECT_EQ(panel.EventTexts(),
              (std::vector<std::string>{
                  "0 profit from  40.00(2024-01-05 10:05:00.000002) to "
                  "10.00(2024-01-05 10:10:00.000003),drawback=75.00%",
                  "0 profit from  40.00(2024-01-05 10:05:00.000002) to "
                  "5.00(2024-01-05 10:15:00.000004),drawback=87.50%"}));
    EXPECT_EQ(strategy->lossCount, 2);
    // The depth of a drawdown is stored only once profit climbs back above the peak.
    EXPECT_DOUBLE_EQ(strategy->largestDrawdown, 0);

    // The long of 2 that remains is closed at (120 − 100) × 2 = 40, making 45. That stores the
    // deepest drawback, 0.875, and moves both the peak and the low to 45 at T5.
    route.SubmitOrder(strategy, NewOrder('2', 2, 120, T5));  // +40: back above the peak
    EXPECT_DOUBLE_EQ(strategy->largestDrawdown, 0.875);
    EXPECT_DOUBLE_EQ(strategy->profitPeak, 45);
    EXPECT_DOUBLE_EQ(strategy->profitLow, 45);
    EXPECT_EQ(strategy->peakTime, "2024-01-05 10:20:00.000005");
    EXPECT_EQ(strategy->lowTime, "2024-01-05 10:20:00.000005");
    EXPECT_EQ(strategy->winCount, 2);
    EXPECT_EQ(panel.events.size(), 2u);
}

TEST_F(SignalMode, ALossBackToThePresentLowIsNoNewLow) {
    // The win back to 20 stays below the peak of 40. The loss back to 10 only equals the low, so
    // it raises no second event and leaves lowTime at T3.
    Strategy* strategy = Recording();
    route.SubmitOrder(strategy, NewOrder('1', 10, 100, T1));
    route.SubmitOrder(strategy, NewOrder('2', 4, 110, T2));  // 40: the peak
    route.SubmitOrder(strategy, NewOrder('2', 3, 90, T3));   // 10: a low
    route.SubmitOrder(strategy, NewOrder('2', 1, 110, T4));  // 20: a win short of the peak
    route.SubmitOrder(strategy, NewOrder('2', 1, 90, T5));   // 10 again
    EXPECT_EQ(panel.events.size(), 1u);
    EXPECT_EQ(strategy->lowTime, "2024-01-05 10:10:00.000003");
    EXPECT_DOUBLE_EQ(strategy->profitPeak, 40);
    EXPECT_EQ(strategy->winCount, 2);
    EXPECT_EQ(strategy->lossCount, 2);
}

TEST_F(SignalMode, AClosingResultWithinTheToleranceIsNeitherWinNorLoss) {
    // A result within 5e-9 of zero counts as neither a win nor a loss, while one of 1e-6 does
    // count. Recording() makes a new strategy for each case, so the counts start from 0.
    const struct { double offset; int wins, losses; } cases[] = {
        {0, 0, 0}, {5e-9, 0, 0}, {-5e-9, 0, 0}, {1e-6, 1, 0}, {-1e-6, 0, 1}};
    for (const auto& c : cases) {
        Strategy* strategy = Recording();
        route.SubmitOrder(strategy, NewOrder('1', 1, 100, T1));
        route.SubmitOrder(strategy, NewOrder('2', 1, 100 + c.offset, T2));
        EXPECT_EQ(strategy->winCount, c.wins) << c.offset;
        EXPECT_EQ(strategy->lossCount, c.losses) << c.offset;
    }
}

TEST_F(SignalMode, PositionsArePerStrategyAndInstrument) {
    // A position is kept per strategy and per (account, exchange, code). Alpha's two buys of 700
    // add up to 4, while Beta's buy of 700 is a separate position.
    Strategy* alpha = Recording("Alpha");
    Strategy* beta = Recording("Beta");
    route.SubmitOrder(alpha, NewOrder('1', 1, 10, T1, "700"));
    route.SubmitOrder(alpha, NewOrder('1', 2, 20, T1, "5"));
    route.SubmitOrder(alpha, NewOrder('1', 3, 10, T1, "700"));
    route.SubmitOrder(beta, NewOrder('1', 4, 30, T1, "700"));

    ASSERT_EQ(route.PositionsOf(alpha)->size(), 2u);
    ASSERT_EQ(route.PositionsOf(beta)->size(), 1u);
    Position* alpha700 = route.FindPosition(alpha, "A1", "X", "700");
    Position* alpha5 = route.FindPosition(alpha, "A1", "X", "5");
    Position* beta700 = route.FindPosition(beta, "A1", "X", "700");
    // position_id is account + code + exchange joined with no separator.
    EXPECT_EQ(alpha700->position_id, "A1700X");
    EXPECT_EQ(alpha5->position_id, "A15X");
    EXPECT_EQ(alpha700->instrument, panel.host.FindInstrument("700", "X"));
    EXPECT_EQ(alpha5->instrument, panel.host.FindInstrument("5", "X"));
    EXPECT_EQ(beta700->instrument, alpha700->instrument);
    EXPECT_NE(beta700, alpha700);
    EXPECT_DOUBLE_EQ(alpha700->buyexec, 4);
    EXPECT_DOUBLE_EQ(beta700->buyexec, 4);
    EXPECT_DOUBLE_EQ(beta700->buyexecpx, 30);
    EXPECT_EQ(route.FindPosition(beta, "A1", "X", "5"), nullptr);
    EXPECT_EQ(route.FindPosition(alpha, "A2", "X", "700"), nullptr);
}

TEST_F(SignalMode, InstrumentsWhoseTextsJoinAlikeKeepPositionsOfTheirOwn) {
    // ("A1", "700", "X") and ("A1", "70", "0X") both join to "A1700X".
    Instrument* joinedAlike = panel.host.AddInstrument("70", "0X");
    // This is the instrument whose price is pushed below.
    Instrument* tencent = panel.host.FindInstrument("700", "X");
    // Timer 1 places a limit buy on each of the two instruments and subscribes to the price of
    // 700/X. Timer 2 reads both positions back into `held`.
    Strategy* strategy = strategies.Make("Pair", R"(
held = ''
local function show(s, exchange, code)
  local p = s:getPosition('A1', exchange, code)
  if not p then return 'none' end
  return string.format('%s %s/%s long %g@%g pl %g', p.position_id, p.exchange, p.code,
                       p.buyexec, p.buyexecpx, p.unrealizedpl)
end
function OnTimer(s, id)
  if id == 1 then
    s:limitOrder('A1', 'X', '700', 49, 10, 100, '', 48, '', '20240105-10:00:00.000001')
    s:limitOrder('A1', '0X', '70', 49, 4, 50, '', 48, '', '20240105-10:00:00.000001')
    s:subscribePrice('X', '700')
  else
    held = show(s, 'X', '700') .. '; ' .. show(s, '0X', '70')
  end
end
function OnPrice() end
)");
    ASSERT_TRUE(strategy->OnTimer(1));
    // Both positions exist even though their position_id strings are equal. The route tells them
    // apart by the separate texts, not by the id.
    ASSERT_EQ(panel.hub->Route().PositionsOf(strategy)->size(), 2u);
    EXPECT_EQ(panel.hub->Route().FindPosition(strategy, "A1", "0X", "70")->instrument,
              joinedAlike);

    // A price of one instrument revalues its position only.
    Price* price = panel.host.Own<Price>();
    price->instrument = tencent;
    price->last = 110;
    panel.host.Subscriptions("price").back()->callback(price);
    panel.hub->Market().OnPriceEvent(price, 0, 0);

    ASSERT_TRUE(strategy->OnTimer(2));
    // Only 700/X is revalued: (110 − 100) × 10 = 100 unrealized. The position on 70/0X stays at 0.
    EXPECT_EQ(ScriptedStrategies::Global(strategy, "held"),
              "A1700X X/700 long 10@100 pl 100; A1700X 0X/70 long 4@50 pl 0");
    EXPECT_DOUBLE_EQ(strategy->unrealizedProfit, 100);
}

TEST_F(SignalMode, TheRecordedOrderIsStampedForItsStrategy) {
    // A recorded order is filled at once: exec_type and order_status become '2', and it fills its
    // whole quantity at its own price. The instrument and its currency are resolved, and the order
    // is tied to its strategy as well as its parent.
    Strategy* strategy = Recording();
    Order* order = NewOrder('1', 1, 10, T1, "AAPL", "US");
    order->reserved_i = 5;
    ASSERT_TRUE(route.SubmitOrder(strategy, order));
    ASSERT_EQ(route.OrdersOf(strategy)->size(), 1u);
    EXPECT_EQ(route.OrdersOf(strategy)->front().get(), order);
    EXPECT_EQ(order->instrument, panel.host.FindInstrument("AAPL", "US"));
    EXPECT_EQ(order->currency, "USD");
    EXPECT_EQ(order->created_time, "2024-01-05 10:00:00.000001");
    EXPECT_EQ(order->text, "Momentum");
    EXPECT_EQ(order->strategy, strategy);
    EXPECT_EQ(order->parent(), strategy);
    EXPECT_EQ(order->reserved_i, 5);  // Signal mode adds no bit
    EXPECT_EQ(order->exec_type, '2');
    EXPECT_EQ(order->order_status, '2');
    EXPECT_DOUBLE_EQ(order->exec_qty, 1);
    EXPECT_DOUBLE_EQ(order->exec_price, 10);
    EXPECT_EQ(panel.signals, std::vector<Order*>{order});
    EXPECT_TRUE(panel.host.sent.empty());
}

TEST_F(SignalMode, AnOrderWithoutATimeGetsTheLocalTimeNowRewritten) {
    Strategy* strategy = Recording();
    Order* order = NewOrder('1', 1, 10);
    route.SubmitOrder(strategy, order);
    // The local stamp of the route clock comes as "YYYYMMDD-HH:MM:SS..."; it is recorded as
    // "YYYY-MM-DD HH:MM:SS...". substr(9) skips the '-' at index 8.
    const std::string local = Stamp(ROUTE_TIME, false);
    EXPECT_EQ(order->created_time, local.substr(0, 4) + "-" + local.substr(4, 2) + "-" +
                                       local.substr(6, 2) + " " + local.substr(9));
}

TEST_F(SignalMode, AMarketOrderFillsAtItsOwnPriceMember) {
    // A market order is filled at its order_price whatever that is, including 0. Nothing stops a
    // fill at price 0.
    Strategy* strategy = Recording();
    Order* unpriced = NewOrder('1', 5, 0, T1);
    unpriced->order_type = '1';
    route.SubmitOrder(strategy, unpriced);
    EXPECT_DOUBLE_EQ(unpriced->exec_price, 0);
    Order* priced = NewOrder('1', 5, 12, T1, "5");
    priced->order_type = '1';
    route.SubmitOrder(strategy, priced);
    EXPECT_DOUBLE_EQ(priced->exec_price, 12);
    EXPECT_DOUBLE_EQ(route.FindPosition(strategy, "A1", "X", "700")->buyexecpx, 0);
    EXPECT_DOUBLE_EQ(route.FindPosition(strategy, "A1", "X", "5")->buyexecpx, 12);
}

TEST_F(SignalMode, AnOrderOutsideTheSignalsFiltersIsStillRecordedCountedAndFilled) {
    Strategy* strategy = Recording();
    // signalFilter decides only which orders reach panel.signals. The sell that is filtered out is
    // still recorded, counted and filled against the long position.
    panel.signalFilter = [](const Order& order) { return order.side == '1'; };
    Order* buy = NewOrder('1', 10, 100, T1);
    Order* sell = NewOrder('2', 4, 110, T2);
    route.SubmitOrder(strategy, buy);
    EXPECT_TRUE(route.SubmitOrder(strategy, sell));
    EXPECT_EQ(panel.signals, std::vector<Order*>{buy});
    EXPECT_EQ(route.OrdersOf(strategy)->size(), 2u);
    EXPECT_EQ(strategy->sell_nb, 1);
    EXPECT_DOUBLE_EQ(route.FindPosition(strategy, "A1", "X", "700")->buyexec, 6);
    EXPECT_DOUBLE_EQ(strategy->realizedProfit, 40);
}

TEST_F(SignalMode, AnUnknownInstrumentRecordsNothing) {
    Strategy* strategy = Recording();
    // An unknown code, or a known code on an unknown exchange, returns false before anything is
    // recorded, counted or signaled.
    EXPECT_FALSE(route.SubmitOrder(strategy, NewOrder('1', 1, 10, T1, "999")));
    EXPECT_FALSE(route.SubmitOrder(strategy, NewOrder('1', 1, 10, T1, "700", "Y")));
    EXPECT_EQ(route.OrdersOf(strategy), nullptr);
    EXPECT_EQ(route.PositionsOf(strategy), nullptr);
    EXPECT_EQ(strategy->buy_nb, 0);
    EXPECT_TRUE(panel.signals.empty());
    EXPECT_EQ(Seen(strategy), "");
}

TEST_F(SignalMode, TooShortAnOrderTimeThrowsBeforeAnythingIsRecorded) {
    Strategy* strategy = Recording();
    // The rewrite of the time uses substr, which throws std::out_of_range when the text is too
    // short: "2" fails at substr(4, 2), and "20240105" fails at substr(9). This happens before the
    // order is recorded.
    for (const char* time : {"2", "20240105"})
        EXPECT_THROW(route.SubmitOrder(strategy, NewOrder('1', 1, 10, time)), std::out_of_range);
    EXPECT_EQ(route.OrdersOf(strategy), nullptr);
    EXPECT_EQ(strategy->buy_nb, 0);
    EXPECT_TRUE(panel.signals.empty());
    EXPECT_EQ(Seen(strategy), "");
}

TEST_F(SignalMode, FailingCallbacksAreRecordedAndTheFillStands) {
    // OnOrders raises an error with level 0, so the message carries no position. The script also
    // has no OnPositions.
    Strategy* strategy = strategies.Make("Broken", R"(
function OnOrders(s, o, live) error('no orders today', 0) end
)");
    EXPECT_TRUE(route.SubmitOrder(strategy, NewOrder('1', 10, 100, T1)));
    // Each failing callback is logged as a -1 event, yet the strategy keeps running and the fill
    // stands.
    EXPECT_EQ(panel.EventTexts(),
              (std::vector<std::string>{"-1 OnOrders:no orders today",
                                        "-1 function [OnPositions] does not exist"}));
    EXPECT_EQ(strategy->status, STATUS_RUNNING);
    EXPECT_DOUBLE_EQ(route.FindPosition(strategy, "A1", "X", "700")->buyexec, 10);
}

// The script places a further order from inside OnOrders, as a strategy may.
int PlaceFromScript(lua_State* L) {
    // The two upvalues are light userdata for the route and the strategy, pushed in the order they
    // were set up at the point where `place` is registered.
    auto* route = static_cast<OrderRoute*>(lua_touserdata(L, lua_upvalueindex(1)));
    auto* strategy = static_cast<Strategy*>(lua_touserdata(L, lua_upvalueindex(2)));
    Order* order = new Order;
    order->account = "A1";
    order->exchange = "X";
    order->code = lua_tostring(L, 1);
    order->side = '2';
    order->order_qty = lua_tonumber(L, 2);
    order->order_price = lua_tonumber(L, 3);
    order->created_time = T2;
    // Returns SubmitOrder's answer to the script, which writes it into its note as "placed true".
    lua_pushboolean(L, route->SubmitOrder(strategy, order));
    return 1;
}

TEST_F(SignalMode, AnOrderPlacedFromOnOrdersIsFilledInsideTheFirst) {
    // The chained OnOrders keeps the recording one, then places a sell of 4 at 110 when it
    // receives a buy. Side 49 is the character '1'.
    Strategy* strategy = strategies.Make("Chained", std::string(RECORDING_SCRIPT) + R"(
local plain = OnOrders
function OnOrders(s, o, live)
  plain(s, o, live)
  if o.side == 49 then note('placed ' .. tostring(place(o.code, 4, 110))) end
end
)");
    // Registers `place` as a closure over &route and the strategy, matching the upvalue indices
    // read by PlaceFromScript.
    lua_pushlightuserdata(strategy->luaState, &route);
    lua_pushlightuserdata(strategy->luaState, strategy);
    lua_pushcclosure(strategy->luaState, PlaceFromScript, 2);
    lua_setglobal(strategy->luaState, "place");

    // The nested sell opens a short of 4 at 110. The outer buy of 10 at 100 then closes that short
    // for (110 − 100) × 4 = 40 and leaves a long of 6.
    EXPECT_TRUE(route.SubmitOrder(strategy, NewOrder('1', 10, 100, T1)));
    // The sell is filled while the buy is still being filled: it finds no position yet,
    // opens it short, and the buy then closes that short.
    EXPECT_EQ(Seen(strategy),
              "order 700 22 10@100 false;"
              "order 700 22 4@110 false;position A1700X long 0@0 short 4@110 false;"
              "placed true;"
              "position A1700X long 6@100 short 0@0 false;");
    EXPECT_EQ(route.OrdersOf(strategy)->size(), 2u);
    EXPECT_EQ(route.PositionsOf(strategy)->size(), 1u);
    EXPECT_DOUBLE_EQ(strategy->realizedProfit, 40);
}

TEST_F(SignalMode, RecordedOrdersAreFoundByHostIdOverAllStrategies) {
    // FindOrder searches the recorded orders of every strategy by the host's orderid, and gives
    // null when the id is unknown.
    Strategy* alpha = Recording("Alpha");
    Strategy* beta = Recording("Beta");
    Order* first = NewOrder('1', 1, 10, T1);
    first->orderid = "H-1";
    Order* second = NewOrder('1', 1, 10, T1);
    second->orderid = "H-2";
    route.SubmitOrder(alpha, first);
    route.SubmitOrder(beta, second);
    EXPECT_EQ(route.FindOrder("H-1").get(), first);
    EXPECT_EQ(route.FindOrder("H-2").get(), second);
    EXPECT_EQ(route.FindOrder("H-3"), nullptr);
    EXPECT_EQ(route.Orders().size(), 2u);
}

TEST_F(SignalMode, AStartDropsOrdersAndPositionsAndZeroesTheStatistics) {
    Strategy* alpha = Recording("Alpha");
    Strategy* beta = Recording("Beta");
    route.SubmitOrder(alpha, NewOrder('1', 10, 100, T1));
    route.SubmitOrder(alpha, NewOrder('2', 4, 110, T2));
    route.SubmitOrder(beta, NewOrder('1', 1, 100, T1));

    // A start is these three calls made for one strategy. Beta's orders and position are left as
    // they were.
    route.DropOrders(alpha);
    route.DropPositions(alpha);
    ResetStatistics(*alpha);
    EXPECT_EQ(route.OrdersOf(alpha), nullptr);
    EXPECT_EQ(route.PositionsOf(alpha), nullptr);
    EXPECT_EQ(route.OrdersOf(beta)->size(), 1u);
    EXPECT_EQ(route.PositionsOf(beta)->size(), 1u);
    EXPECT_EQ(alpha->buy_nb + alpha->sell_nb + alpha->winCount + alpha->lossCount, 0);
    EXPECT_EQ(alpha->buy_qty + alpha->sell_qty + alpha->realizedProfit + alpha->unrealizedProfit +
                  alpha->profitPeak + alpha->profitLow + alpha->largestDrawdown +
                  alpha->largestPositionValue,
              0.0);
    EXPECT_EQ(alpha->peakTime + alpha->lowTime, "");

    // The next order starts a fresh position from nothing.
    route.SubmitOrder(alpha, NewOrder('2', 1, 50, T3));
    EXPECT_DOUBLE_EQ(route.FindPosition(alpha, "A1", "X", "700")->sellexec, 1);
    EXPECT_DOUBLE_EQ(alpha->realizedProfit, 0);
}

TEST(DrawdownNote, HoldsTimesOfAnyLength) {
    // The note is built at any length, here with times of 500 characters. The first amount is
    // printed with a leading space, as in "from  40.00".
    const std::string longTime(500, '9');
    EXPECT_EQ(DrawdownNote(40, longTime, 10, "b"),
              "profit from  40.00(" + longTime + ") to 10.00(b),drawback=75.00%");
    // The drawback is (peak − now) / peak: (−2 − 1) / −2 = 150%, just as (40 − 10) / 40 = 75%.
    EXPECT_EQ(DrawdownNote(-2, "a", 1, "b"), "profit from  -2.00(a) to 1.00(b),drawback=150.00%");
}

TEST(SimulatedFill, AZeroQuantityOnAnEmptySideKeepsItsPrice) {
    Strategy strategy(nullptr);
    Position position;
    Order order;
    order.order_qty = 0;
    order.order_price = 10;
    // With nothing held and nothing added, the average price would be 0/0; the buy price stays 0
    // instead.
    ApplySimulatedFill(strategy, position, order);
    EXPECT_EQ(position.buyexec, 0.0);
    EXPECT_EQ(position.buyexecpx, 0.0);  // not 0/0
    EXPECT_EQ(strategy.largestPositionValue, 0.0);
}

TEST_F(SignalMode, RecordedOrdersCountAgainstTheScriptsMemory) {
    // Each order carries a 10000-character text, so the 4 MiB limit set below fits fewer than
    // 4194304 / 10000 ≈ 419 orders.
    Strategy* strategy = strategies.Make("Flood", R"(
placed = 0
function OnTimer(s, id)
  local text = string.rep('t', 10000)
  for i = 1, 100000 do
    s:limitOrder('A1', 'X', '700', 49, 1, 100, text, 48, '', '20240105-10:00:00.000001')
    placed = i
  end
end
)");
    // The memory limit is set before Load, and the strategy is then set running by hand.
    strategy->memoryLimit = std::size_t{4} << 20;
    ASSERT_TRUE(strategy->Load());
    strategy->status = STATUS_RUNNING;

    // OnTimer fails once the script runs out of memory. `placed` is set only after limitOrder
    // returns, so the number of recorded orders equals it: the call that ran out recorded nothing.
    EXPECT_FALSE(strategy->OnTimer(1));
    const OrderRoute::OrderList* recorded = panel.hub->Route().OrdersOf(strategy);
    ASSERT_NE(recorded, nullptr);
    const std::string placed = ScriptedStrategies::Global(strategy, "placed");
    EXPECT_EQ(std::to_string(recorded->size()), placed);
    EXPECT_LT(recorded->size(), (std::size_t{4} << 20) / 10000);
    EXPECT_EQ(panel.signals.size(), recorded->size());
    ASSERT_FALSE(panel.events.empty());
    const std::string failure = panel.events.back()->message.ToStdString();
    EXPECT_NE(failure.find("not enough memory"), std::string::npos) << failure;
}

}  // namespace
