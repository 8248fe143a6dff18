// Firing recorded signals to market on one message.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/records/Order.h"
#include "host/StandInHost.h"
#include "services/orders/SignalFiring.h"

namespace {

// 2024-03-05 06:07:08.123456 UTC in 100-nanosecond ticks.
constexpr std::int64_t FIRE_TIME = 17096188281234560;

// Each test starts from three orders coded "700", "701" and "702", each with its own side,
// order_type '1' and exec_type '2', all selected in that order. Because selection points into
// orders, whatever FireSignals writes to a selected order shows in orders.
class SignalFiring : public ::testing::Test {
protected:
    SignalFiring() {
        const char sides[] = {'1', '2', '5'};
        // The code is "70" plus the index, so i = 0, 1, 2 gives the codes that the symbol check
        // expects. exec_type '2' is the unfired value that both tests compare against afterwards.
        for (int i = 0; i < 3; ++i) {
            orders[i].code = "70" + std::to_string(i);
            orders[i].side = sides[i];
            orders[i].order_type = '1';
            orders[i].exec_type = '2';
            selection.push_back(&orders[i]);
        }
    }

    // The clock always gives FIRE_TIME, so every time stamp the message carries is predictable.
    bool Fire() {
        return FireSignals(host, selection, [] { return FIRE_TIME; });
    }

    StandInHost host;
    Order orders[3];
    std::vector<Order*> selection;
};

// All three signals share one released message of type "D". Each send is queued and is neither
// persisted nor resent. Because the clock is fixed, the three stamps are equal.
TEST_F(SignalFiring, SendsEverySignalOnOneMessageWithOneTransactTime) {
    EXPECT_TRUE(Fire());
    ASSERT_EQ(host.session.messages.size(), 1u);
    RecordingFixMessage& message = *host.session.messages[0];
    EXPECT_EQ(message.type, "D");
    EXPECT_TRUE(message.released);
    ASSERT_EQ(host.sent.size(), 3u);
    for (const auto& sent : host.sent) {
        EXPECT_EQ(sent.message, &message);
        EXPECT_EQ(sent.type, "D");
        EXPECT_TRUE(sent.queued && !sent.persist && !sent.resend);
    }
    // The stand-in keeps every set: one block of fields per signal, in selection order.
    std::vector<std::string> symbols, stamps, prices;
    for (const FixField& field : message.body.fields) {
        if (field.tag == 55)
            symbols.push_back(field.value);
        if (field.tag == 60)
            stamps.push_back(field.value);
        if (field.tag == 44)
            prices.push_back(field.value);
    }
    EXPECT_EQ(symbols, (std::vector<std::string>{"700", "701", "702"}));
    EXPECT_EQ(stamps, std::vector<std::string>(3, "20240305-06:07:08.123456"));
    EXPECT_EQ(prices.size(), 3u);  // market orders too
    for (const Order& order : orders)
        EXPECT_EQ(order.exec_type, 'L');
}

// Each refusal is tried on a fresh host: no session, a disconnected session, rights of
// RIGHT_START_STRATEGY alone, or a session that refuses messages. In every case FireSignals gives
// false, sends nothing and leaves exec_type at '2'.
TEST_F(SignalFiring, RefusedSessionSendsAndMarksNothing) {
    const std::vector<std::function<void(StandInHost&)>> refusals = {
        [](StandInHost& h) { h.hasSession = false; },
        [](StandInHost& h) { h.session.connected = false; },
        [](StandInHost& h) { h.sessionInfo.rights = RIGHT_START_STRATEGY; },
        [](StandInHost& h) { h.session.refuseMessages = true; },
    };
    for (const auto& refuse : refusals) {
        StandInHost fresh;
        refuse(fresh);
        EXPECT_FALSE(FireSignals(fresh, selection, [] { return FIRE_TIME; }));
        EXPECT_TRUE(fresh.sent.empty());
        for (const Order& order : orders)
            EXPECT_EQ(order.exec_type, '2');
    }
}

// An empty selection gives false even on a working session, and no message is made.
TEST_F(SignalFiring, NoSelectionMakesNoMessage) {
    EXPECT_FALSE(FireSignals(host, {}, [] { return FIRE_TIME; }));
    EXPECT_TRUE(host.session.messages.empty());
}

}  // namespace
