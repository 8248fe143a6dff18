// The order messages field by field, in the order they are set.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/records/Instrument.h"
#include "engine/records/Order.h"
#include "host/StandInHost.h"
#include "services/orders/FixOrderMessages.h"

namespace {

using Fields = std::vector<FixField>;

// Checks, tag by tag and in order, the header and body fields that the new, fired, cancel and
// replace builders write into a RecordingFixMessage from one sample Order. Every case starts from
// SampleOrder, changes one or two members, rebuilds the message and compares the recorded field
// lists with the expected ones. Each field is recorded with a type letter, a tag and its text, so
// a value written with the wrong type fails too. The last tests cover SendOrderMessage and the
// session checks against a StandInHost.
const char* const STAMP = "20240305-06:07:08.123456";

// An order whose every sent member has a value of its own.
Order SampleOrder() {
    // Each member gets a distinct value, so every expected field can be traced back to the one
    // member it came from.
    Order order;
    order.target = "TGT";
    order.broker = "BRK";
    order.orderid = "OID-1";
    order.clordid = "CL-1";
    order.account = "A1";
    order.exchange = "X";
    order.code = "700";
    order.symbol_sfx = "SFX";
    order.side = '2';
    order.handinst = '3';
    order.order_qty = 100;
    order.order_type = '2';
    order.order_price = 10.5;
    order.timeinforce = '6';
    order.expiry_date = "20240331";
    order.expiry_time = "16:00:00";
    order.currency = "HKD";
    order.settl_currency = "USD";
    order.reserved_i = 6;
    order.reserved_s = "Momentum";
    order.clordlinkid = "LINK";
    order.contingency_type = 7;
    order.trigger_session = 3;
    order.trigger_price = 11.25;
    order.trigger_symbol = "701";
    order.trigger_price_type = '4';
    order.trigger_price_direction = 'D';
    order.trigger_minqty = 20;
    order.trigger_options = 9;
    order.displayqty = 40;
    order.trigger_interval = 30;
    order.trigger_start_time = "09:30";
    order.trigger_end_time = "15:00";
    order.trigger_market_rate = 0.25;
    order.trigger_distance = 0.5;
    // The marker text lets TriggerExchangeAndOrderIdAreNeverSent find these two members if they
    // turn up in any field.
    order.trigger_exchange = "NOT-SENT";
    order.trigger_orderid = "NOT-SENT";
    return order;
}

// New and fired orders put the broker under tag 129, while cancel and replace put the target under
// 128; tag 116 is always the sub id passed to the builder.
const Fields NEW_ORDER_HEADER = {{'s', 129, "BRK"}, {'s', 116, "SUB7"}};

// These are the 18 fields for the sample, whose order type '2' is the one that carries tag 44.
// Both 207 and 100 hold the exchange, and tag 60 holds the stamp passed in. Doubles print in their
// shortest form, so 100 becomes "100" and 10.5 becomes "10.5". Nothing follows 9902, so the
// sample's default trigger and strategy types add no group.
const Fields NEW_ORDER_BODY = {
    {'s', 1, "A1"},        {'s', 207, "X"},         {'s', 55, "700"},
    {'s', 65, "SFX"},      {'c', 54, "2"},          {'c', 21, "3"},
    {'d', 38, "100"},      {'c', 40, "2"},          {'d', 44, "10.5"},
    {'c', 59, "6"},        {'s', 432, "20240331"},  {'s', 126, "16:00:00"},
    {'s', 15, "HKD"},      {'s', 120, "USD"},       {'s', 100, "X"},
    {'s', 60, STAMP},      {'i', 9901, "6"},        {'s', 9902, "Momentum"},
};

// The body fields after the last fixed one (9902): the trigger and algorithm groups.
Fields GroupFields(const RecordingFixMessage& message) {
    // A message without 9902 records a failure and returns an empty list, so the caller's
    // comparison fails instead of reading past the end.
    const Fields& body = message.body.fields;
    for (std::size_t i = 0; i < body.size(); ++i)
        if (body[i].tag == 9902)
            return Fields(body.begin() + static_cast<long>(i) + 1, body.end());
    ADD_FAILURE() << "no tag 9902";
    return {};
}

// Keeps only the tags, so a test can check the order of fields without their values.
std::vector<int> Tags(const Fields& fields) {
    std::vector<int> tags;
    for (const FixField& field : fields)
        tags.push_back(field.tag);
    return tags;
}

TEST(NewOrderMessage, CarriesHeaderAndBodyFieldsInOrder) {
    RecordingFixMessage message("D");
    SetNewOrderFields(message, SampleOrder(), "SUB7", STAMP);
    EXPECT_EQ(message.header.fields, NEW_ORDER_HEADER);
    EXPECT_EQ(message.body.fields, NEW_ORDER_BODY);
}

// Only '2' writes tag 44. The size check shows that an unpriced order drops just that one field,
// going from 18 to 17, and that no other field is added.
TEST(NewOrderMessage, OnlyALimitOrderCarriesAPrice) {
    const struct { char orderType; bool priced; } cases[] = {
        {'1', false}, {'2', true}, {'K', false}, {'3', false}};
    for (const auto& c : cases) {
        Order order = SampleOrder();
        order.order_type = c.orderType;
        RecordingFixMessage message("D");
        SetNewOrderFields(message, order, "SUB7", STAMP);
        EXPECT_EQ(message.body.Find(44) != nullptr, c.priced) << c.orderType;
        EXPECT_EQ(message.body.fields.size(), NEW_ORDER_BODY.size() - (c.priced ? 0 : 1));
    }
}

// Types '0', '3' and '5' add nothing. Each other type writes its own trigger type under tag 1100,
// and type '1' puts the link id under 583 before it.
TEST(NewOrderMessage, TriggerTypeChoosesItsGroup) {
    const struct { char triggerType; Fields group; } cases[] = {
        {'0', {}},
        {'1', {{'s', 583, "LINK"}, {'c', 1100, "1"}, {'i', 1385, "7"}}},
        {'2', {{'c', 1100, "2"}, {'i', 1113, "3"}}},
        {'3', {}},
        {'4', {{'c', 1100, "4"}, {'d', 1102, "11.25"}, {'s', 1103, "701"}, {'c', 1107, "4"},
               {'c', 1109, "D"}}},
        {'5', {}},
    };
    for (const auto& c : cases) {
        Order order = SampleOrder();
        order.trigger_type = c.triggerType;
        RecordingFixMessage message("D");
        SetNewOrderFields(message, order, "SUB7", STAMP);
        EXPECT_EQ(GroupFields(message), c.group) << c.triggerType;
    }
}

// Types -1, 0, 1, 3, 13 and 100 add nothing. Each other type starts with its number under tag
// 8847, and the groups differ in order as well as in content: type 10 leaves out 8860, type 11
// moves 8860 after the two times, and type 12 puts 8859 before 8855 and 8857.
TEST(NewOrderMessage, StrategyTypeChoosesItsGroupAfterTag8847) {
    // This timed group is shared whole by types 7 and 8 and partly by type 10.
    const Fields timed = {{'i', 8860, "30"}, {'s', 8861, "09:30"}, {'s', 8862, "15:00"},
                          {'d', 8863, "0.25"}};
    const struct { int strategyType; Fields group; } cases[] = {
        {-1, {}},
        {0, {}},
        {1, {}},
        {2, {{'i', 8847, "2"}, {'i', 8858, "3"}}},
        {3, {}},
        {4, {{'i', 8847, "4"}, {'d', 8850, "11.25"}, {'s', 8851, "701"}, {'c', 8855, "4"},
             {'c', 8857, "D"}, {'d', 8859, "20"}, {'i', 8865, "9"}}},
        {5, {{'i', 8847, "5"}, {'d', 8848, "40"}}},
        {6, {{'i', 8847, "6"}, {'d', 8850, "11.25"}}},
        {7, {{'i', 8847, "7"}, timed[0], timed[1], timed[2], timed[3]}},
        {8, {{'i', 8847, "8"}, timed[0], timed[1], timed[2], timed[3]}},
        {9, {{'i', 8847, "9"}, {'i', 8860, "30"}, {'d', 8864, "0.5"}, {'i', 8865, "9"}}},
        {10, {{'i', 8847, "10"}, timed[1], timed[2], timed[3]}},
        {11, {{'i', 8847, "11"}, {'s', 8861, "09:30"}, {'s', 8862, "15:00"}, {'i', 8860, "30"}}},
        {12, {{'i', 8847, "12"}, {'d', 8859, "20"}, {'c', 8855, "4"}, {'c', 8857, "D"},
              {'d', 8864, "0.5"}}},
        {13, {}},
        {100, {}},
    };
    for (const auto& c : cases) {
        Order order = SampleOrder();
        order.strategy_type = c.strategyType;
        RecordingFixMessage message("D");
        SetNewOrderFields(message, order, "SUB7", STAMP);
        EXPECT_EQ(GroupFields(message), c.group) << c.strategyType;
    }
}

// With trigger type '2' and strategy type 6, the result is 1100, 1113, 8847, 8850, so the trigger
// group is written before the algorithm group.
TEST(NewOrderMessage, TriggerGroupComesBeforeTheAlgorithmGroup) {
    Order order = SampleOrder();
    order.trigger_type = '2';
    order.strategy_type = 6;
    RecordingFixMessage message("D");
    SetNewOrderFields(message, order, "SUB7", STAMP);
    EXPECT_EQ(Tags(GroupFields(message)), (std::vector<int>{1100, 1113, 8847, 8850}));
}

// The loops build 3 × 14 = 42 messages, which covers every trigger type that has a group and every
// strategy type from 0 to 13.
TEST(NewOrderMessage, TriggerExchangeAndOrderIdAreNeverSent) {
    for (char triggerType : {'1', '2', '4'})
        for (int strategyType = 0; strategyType <= 13; ++strategyType) {
            Order order = SampleOrder();
            order.trigger_type = triggerType;
            order.strategy_type = strategyType;
            RecordingFixMessage message("D");
            SetNewOrderFields(message, order, "SUB7", STAMP);
            for (const FixField& field : message.body.fields)
                EXPECT_NE(field.value, "NOT-SENT") << field.tag;
        }
}

// A cancel sends the order ids and the original quantity 100 last. It sends no price, order type
// or currency.
TEST(CancelMessage, CarriesTheOrderReferenceAndQuantity) {
    RecordingFixMessage message("F");
    SetCancelFields(message, SampleOrder(), "SUB7", STAMP);
    EXPECT_EQ(message.header.fields, (Fields{{'s', 128, "TGT"}, {'s', 116, "SUB7"}}));
    EXPECT_EQ(message.body.fields,
              (Fields{{'s', 37, "OID-1"}, {'s', 41, "CL-1"}, {'s', 1, "A1"}, {'s', 207, "X"},
                      {'s', 55, "700"}, {'c', 54, "2"}, {'s', 60, STAMP}, {'d', 38, "100"}}));
}

TEST(ReplaceMessage, CarriesTheNewQuantityAndPriceWhateverTheOrderType) {
    Order order = SampleOrder();
    order.order_type = '1';
    RecordingFixMessage message("G");
    SetReplaceFields(message, order, "SUB7", STAMP, 250, 9.75, "JPY");
    EXPECT_EQ(message.header.fields, (Fields{{'s', 128, "TGT"}, {'s', 116, "SUB7"}}));
    EXPECT_EQ(message.body.fields,
              (Fields{{'s', 37, "OID-1"}, {'s', 41, "CL-1"}, {'s', 1, "A1"}, {'s', 207, "X"},
                      {'s', 55, "700"}, {'c', 54, "2"}, {'s', 60, STAMP}, {'d', 38, "250"},
                      {'c', 40, "1"}, {'d', 44, "9.75"}, {'c', 59, "6"}, {'s', 100, "X"},
                      {'s', 15, "JPY"}}));
}

// A fired order always writes tag 44, even for type '1'. Unlike a new order it has no expiry,
// currency, reserved or group fields, and the stamp comes last.
TEST(FiredOrderMessage, CarriesThePriceEvenOfAMarketOrder) {
    Order order = SampleOrder();
    order.order_type = '1';
    RecordingFixMessage message("D");
    SetFiredOrderFields(message, order, "SUB7", STAMP);
    EXPECT_EQ(message.header.fields, NEW_ORDER_HEADER);
    EXPECT_EQ(message.body.fields,
              (Fields{{'s', 1, "A1"}, {'s', 207, "X"}, {'s', 55, "700"}, {'c', 54, "2"},
                      {'c', 21, "3"}, {'d', 38, "100"}, {'c', 40, "1"}, {'d', 44, "10.5"},
                      {'c', 59, "6"}, {'s', 100, "X"}, {'s', 60, STAMP}}));
}

// The filler runs on the session's message before the host sends it. The send is recorded as
// queued, with no persist and no resend, and the message is released afterwards.
TEST(SendOrderMessage, HandsTheFilledMessageToTheHostAndReleasesIt) {
    StandInHost host;
    const bool sent = SendOrderMessage(host, host.session, "F", [](FixMessage& message) {
        message.Body().SetInt(1, 2);
    });
    EXPECT_TRUE(sent);
    ASSERT_EQ(host.session.messages.size(), 1u);
    RecordingFixMessage& message = *host.session.messages[0];
    EXPECT_EQ(message.type, "F");
    EXPECT_EQ(message.body.fields, (Fields{{'i', 1, "2"}}));
    EXPECT_TRUE(message.released);
    ASSERT_EQ(host.sent.size(), 1u);
    EXPECT_EQ(host.sent[0].session, &host.session);
    EXPECT_EQ(host.sent[0].message, &message);
    EXPECT_EQ(host.sent[0].type, "F");
    EXPECT_TRUE(host.sent[0].queued);
    EXPECT_FALSE(host.sent[0].persist);
    EXPECT_FALSE(host.sent[0].resend);
}

// When the session refuses to give a message, the filler never runs and the call returns false
// before anything reaches the host.
TEST(SendOrderMessage, WithoutAMessageNothingIsFilledOrSent) {
    StandInHost host;
    host.session.refuseMessages = true;
    bool filled = false;
    EXPECT_FALSE(SendOrderMessage(host, host.session, "D", [&](FixMessage&) { filled = true; }));
    EXPECT_FALSE(filled);
    EXPECT_TRUE(host.sent.empty());
}

// A session counts only when the host has one and it is connected. Setting the rights to edit and
// start alone takes away the right to send direct orders that the default rights give.
TEST(SessionChecks, ConnectedSessionRightsAndSubId) {
    StandInHost host;
    EXPECT_EQ(ConnectedSession(host), &host.session);
    host.session.connected = false;
    EXPECT_EQ(ConnectedSession(host), nullptr);
    host.session.connected = true;
    host.hasSession = false;
    EXPECT_EQ(ConnectedSession(host), nullptr);

    EXPECT_TRUE(MaySendDirectOrders(host));
    host.sessionInfo.rights = RIGHT_EDIT_STRATEGY | RIGHT_START_STRATEGY;
    EXPECT_FALSE(MaySendDirectOrders(host));
    EXPECT_EQ(SessionSubId(host), "TRADER1");
}

}  // namespace
