/*
 * Tests the two order-book arrays through one typed fixture. Each keeps bid and ask entries in
 * separate lists, chosen by a side code where only the value '1' (49) selects bids. A depth-array
 * entry also points to the user's own orders and derives from them a count and an open quantity
 * (ordered minus executed), either for all orders or for one account matched exactly. The
 * order-depth array adds embedded best-bid and best-ask summaries, and each of its entries points
 * to at most one of the user's orders.
 */
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/arrays/DepthArray.h"
#include "engine/arrays/OrderDepthArray.h"
#include "engine/records/Instrument.h"
#include "engine/records/Order.h"

namespace {

// The fixture gives each entry its level number, so tests can tell entries apart; there are two
// bids and three asks.
template <typename Book>
class Sides : public ::testing::Test {
protected:
    // Two bid entries and three ask entries, each with its level number.
    Sides() {
        for (int level = 0; level < 2; ++level) {
            book_.bids.push_back(std::make_unique<typename Book::Item>());
            book_.bids.back()->level = level;
        }
        for (int level = 0; level < 3; ++level) {
            book_.asks.push_back(std::make_unique<typename Book::Item>());
            book_.asks.back()->level = level;
        }
    }
    Book book_;
};

using BookTypes = ::testing::Types<DepthArray, OrderDepthArray>;
TYPED_TEST_SUITE(Sides, BookTypes);

TYPED_TEST(Sides, SideOneCountsBidsAnyOtherAsks) {
    EXPECT_EQ(this->book_.size('1'), 2);
    EXPECT_EQ(this->book_.size(49), 2);
    // 49 + 256 counts asks, so the side is compared as a full int and not cut down to a char.
    for (int side : {50, int{'5'}, 0, -1, 49 + 256}) {
        EXPECT_EQ(this->book_.size(side), 3) << side;
    }
}

TYPED_TEST(Sides, GetPicksTheSideAndIsNullOutsideIt) {
    EXPECT_EQ(this->book_.get('1', 1), this->book_.bids[1].get());
    EXPECT_EQ(this->book_.get('2', 2), this->book_.asks[2].get());
    // Index 2 on the bid side is one past its two entries, so it gives null, as does -1.
    EXPECT_EQ(this->book_.get('1', 2), nullptr);
    EXPECT_EQ(this->book_.get('1', -1), nullptr);
    EXPECT_EQ(this->book_.get('2', 3), nullptr);
}

TYPED_TEST(Sides, CodeAndExchangeAreEmptyWithoutAnInstrument) {
    EXPECT_STREQ(this->book_.code(), "");
    EXPECT_STREQ(this->book_.exchange(), "");
    Instrument instrument;
    instrument.code = "0005";
    instrument.exchange = "HKEX";
    this->book_.instrument = &instrument;
    EXPECT_STREQ(this->book_.code(), "0005");
    EXPECT_STREQ(this->book_.exchange(), "HKEX");
}

// Builds an order whose open quantity is qty - executed.
Order order(const char* account, double qty, double executed) {
    Order o;
    o.account = account;
    o.order_qty = qty;
    o.exec_qty = executed;
    return o;
}

TEST(DepthItemOwnOrders, CountAndOpenQuantity) {
    Order a = order("ACC1", 10, 4);
    Order b = order("", 5, 0);
    Order c = order("ACC1", 3, 3);
    Order d = order("ACC12", 7, 1);
    DepthArray::Item level;
    level.my_orders = {&a, &b, &c, &d};

    // The open quantities per order are 10-4=6, 5-0=5, 3-3=0 and 7-1=6, for a total of 17.
    EXPECT_EQ(level.myordersnumber(), 4);
    EXPECT_EQ(level.myordersqty(), 6 + 5 + 0 + 6);

    struct AccountCase {
        const char* account;
        int number;
        double qty;
    };
    // Accounts match exactly. "ACC1" finds orders a and c (6 + 0) but not "ACC12", "" finds only
    // b, and a null account finds nothing.
    const AccountCase cases[] = {
        {"ACC1", 2, 6},  // not ACC12
        {"", 1, 5},      // the order with an empty account
        {"ACC12", 1, 6},
        {"ACC", 0, 0},
        {nullptr, 0, 0},
    };
    for (const AccountCase& c : cases) {
        const std::string name = c.account ? c.account : "(null)";
        EXPECT_EQ(level.acordersnumber(c.account), c.number) << name;
        EXPECT_EQ(level.acordersqty(c.account), c.qty) << name;
    }
}

TEST(DepthItemOwnOrders, OneOrderOfTenWithFourExecutedLeavesSix) {
    Order a = order("X", 10, 4);
    DepthArray::Item level;
    level.my_orders = {&a};
    EXPECT_EQ(level.myordersqty(), 6);
}

TEST(DepthItemOwnOrders, GetMyOrderIsNullOutsideTheList) {
    Order a = order("X", 1, 0);
    DepthArray::Item level;
    EXPECT_EQ(level.myordersnumber(), 0);
    EXPECT_EQ(level.myordersqty(), 0);
    // With no orders, index 0 is already outside the list.
    EXPECT_EQ(level.getmyorder(0), nullptr);
    level.my_orders = {&a};
    EXPECT_EQ(level.getmyorder(0), &a);
    EXPECT_EQ(level.getmyorder(1), nullptr);
    EXPECT_EQ(level.getmyorder(-1), nullptr);
}

TEST(OrderDepthArray, BestBidAndAskAreTheEmbeddedSummaries) {
    OrderDepthArray book;
    book.best_bid.price = 99.5;
    book.best_ask.price = 100.5;
    // bestbid and bestask return the embedded members themselves, not copies.
    EXPECT_EQ(book.bestbid(), &book.best_bid);
    EXPECT_EQ(book.bestask(), &book.best_ask);
    EXPECT_EQ(book.bestbid()->price, 99.5);
    EXPECT_EQ(book.bestask()->price, 100.5);
}

TEST(OrderDepthItem, IsMyOrderNamesTheUsersOrder) {
    OrderDepthArray::Item entry;
    EXPECT_EQ(entry.ismyorder(), nullptr);
    Order mine;
    entry.my_order = &mine;
    EXPECT_EQ(entry.ismyorder(), &mine);
}

}  // namespace
