/*
 * Tests how Order copies, how it reports its placing strategy and how issame compares two orders.
 * The copy tests fill every plain member through the tables of OrderMembers.h, copy the order and
 * compare member by member, then check which pointers and host bookkeeping the copy keeps and
 * which it resets. issame runs from a table of cases, each on two fresh orders.
 */
#include <string>

#include <gtest/gtest.h>

#include "engine/records/Account.h"
#include "engine/records/Instrument.h"
#include "engine/records/Order.h"
#include "tests/engine/records/OrderMembers.h"

namespace {

// Strategy is only ever handled through pointers here; any distinct address
// stands for one.
Strategy* someStrategy() {
    // A static local has the same address on every call, so results can be compared with
    // someStrategy().
    static int placeholder;
    return reinterpret_cast<Strategy*>(&placeholder);
}

// Gives every member of the order a value that differs from its default and
// from the other members' values.
void fillEveryMember(Order& order) {
    // One counter runs across codes, numbers and integers so no two share a value: the 14 codes
    // get 'a' to 'n', the 14 numbers 114.25 to 127.25 and the 8 integers 1028 to 1035, while texts
    // become "text-" and the member name, e.g. "text-owner".
    int n = 0;
    for (const auto& field : kOrderTexts) {
        order.*field.member = std::string("text-") + field.name;
    }
    for (const auto& field : kOrderCodes) {
        order.*field.member = static_cast<char>('a' + n++);
    }
    for (const auto& field : kOrderNumbers) {
        order.*field.member = 100.25 + n++;
    }
    for (const auto& field : kOrderIntegers) {
        order.*field.member = 1000 + n++;
    }
}

TEST(OrderCopy, CopiesContentButNotTheBookkeeping) {
    Account account;
    Instrument instrument;
    int hostEntry = 0;
    Order original;
    fillEveryMember(original);
    original.ac = &account;
    original.instrument = &instrument;
    original.strategy = someStrategy();
    original.host_list1.push_back(&hostEntry);
    original.host_list2.push_back(&hostEntry);
    // A nonzero count and filled host lists make a reset in the copy visible.
    original.host_count = 7;
    original.host_flag = true;

    const Order copy(original);

    for (const auto& field : kOrderTexts) {
        EXPECT_EQ(copy.*field.member, original.*field.member) << field.name;
    }
    for (const auto& field : kOrderCodes) {
        EXPECT_EQ(copy.*field.member, original.*field.member) << field.name;
    }
    for (const auto& field : kOrderNumbers) {
        EXPECT_EQ(copy.*field.member, original.*field.member) << field.name;
    }
    for (const auto& field : kOrderIntegers) {
        EXPECT_EQ(copy.*field.member, original.*field.member) << field.name;
    }
    // The copy keeps the same account and instrument pointers and host_flag.
    EXPECT_EQ(copy.ac, &account);
    EXPECT_EQ(copy.instrument, &instrument);
    EXPECT_TRUE(copy.host_flag);

    // The placing strategy, both host lists and host_count are not carried over.
    EXPECT_EQ(copy.strategy, nullptr);
    EXPECT_TRUE(copy.host_list1.empty());
    EXPECT_TRUE(copy.host_list2.empty());
    EXPECT_EQ(copy.host_count, 0);
}

TEST(OrderCopy, LeavesTheOriginalAlone) {
    Order original;
    original.orderid = "A1";
    Order copy(original);
    copy.strategy = someStrategy();
    copy.orderid = "B2";

    EXPECT_EQ(original.orderid, "A1");
    // isorder is true while strategy is null, as OrderParent shows, so the original is still an
    // order after its copy gets a strategy.
    EXPECT_TRUE(original.isorder());
    EXPECT_FALSE(copy.isorder());
}

TEST(OrderParent, NamesThePlacingStrategy) {
    Order order;
    EXPECT_TRUE(order.isorder());
    // parent gives the strategy pointer, null for a new order.
    EXPECT_EQ(order.parent(), nullptr);

    order.strategy = someStrategy();
    EXPECT_FALSE(order.isorder());
    EXPECT_EQ(order.parent(), someStrategy());
}

// sameObject passes the order itself, nullOther passes null, and byId selects comparison by
// orderid.
struct SameCase {
    const char* name;
    bool sameObject;  // compare the order with itself
    bool nullOther;
    const char* thisId;
    const char* otherId;
    bool byId;
    bool expected;
};

// By object only the same address counts, so equal ids give false; by id the texts must match
// exactly, so two empty ids match and a prefix does not; a null other gives false either way.
const SameCase kSameCases[] = {
    {"itself, by object", true, false, "X", "X", false, true},
    {"itself, by id", true, false, "X", "X", true, true},
    {"equal ids, by object", false, false, "X", "X", false, false},
    {"equal ids, by id", false, false, "X", "X", true, true},
    {"both ids empty, by id", false, false, "", "", true, true},
    {"different ids, by id", false, false, "X", "Y", true, false},
    {"id is a prefix, by id", false, false, "X", "XY", true, false},
    {"null, by object", false, true, "X", "", false, false},
    {"null, by id", false, true, "", "", true, false},
};

TEST(OrderIssame, Cases) {
    for (const SameCase& c : kSameCases) {
        Order order;
        order.orderid = c.thisId;
        Order other;
        other.orderid = c.otherId;
        // nullOther is tested first, so it wins over sameObject.
        const Order* argument = c.nullOther ? nullptr : c.sameObject ? &order : &other;
        EXPECT_EQ(order.issame(argument, c.byId), c.expected) << c.name;
    }
}

}  // namespace
