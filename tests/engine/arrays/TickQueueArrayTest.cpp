// A strategy's own tick and queue arrays refer to the host's items and own
// only the merged copies they made; these tests hold the host items in a
// host array (which owns them) so the sanitizer build catches any item that
// is freed twice or never.
#include <stdexcept>
#include <string>

#include <gtest/gtest.h>

#include "engine/arrays/QueueArray.h"
#include "engine/arrays/TickArray.h"
#include "engine/records/Instrument.h"

namespace {

template <typename Array>
class OwnSeries : public ::testing::Test {
protected:
    using Item = typename Array::Item;

    // Adds a host item with the given quantity to the host array.
    Item* hostItem(double qty) {
        auto* item = new Item;
        item->date = "20170104";
        item->time = "10:05:59";
        item->price = 12.5;
        item->qty = qty;
        item->side = '1';
        item->nb = 1;
        host_.items.push_back(item);
        return item;
    }

    Instrument instrument_;
    Array host_;  // owns every item in it
};

using SeriesTypes = ::testing::Types<TickArray, QueueArray>;
TYPED_TEST_SUITE(OwnSeries, SeriesTypes);

TYPED_TEST(OwnSeries, ConstructorMakesAnEmptyBorrowingArray) {
    this->instrument_.code = "ES";
    this->instrument_.exchange = "CME";
    const TypeParam own(&this->instrument_, "feed-a");
    EXPECT_EQ(own.instrument, &this->instrument_);
    EXPECT_EQ(own.name, "feed-a");
    EXPECT_TRUE(own.items.empty());
    EXPECT_EQ(own.size(), 0);
    EXPECT_FALSE(own.finished());
    EXPECT_TRUE(own.borrowed);
    EXPECT_EQ(own.processed, 0);
    EXPECT_STREQ(own.code(), "ES");
    EXPECT_STREQ(own.exchange(), "CME");

    const TypeParam hostMade;
    EXPECT_FALSE(hostMade.borrowed);
    EXPECT_STREQ(hostMade.code(), "");
    EXPECT_STREQ(hostMade.exchange(), "");
}

TYPED_TEST(OwnSeries, FinishedReportsTheFlag) {
    TypeParam own(&this->instrument_, "");
    own.finished_flag = true;
    EXPECT_TRUE(own.finished());
}

TYPED_TEST(OwnSeries, GetIsNullOutsideTheItems) {
    TypeParam own(&this->instrument_, "");
    EXPECT_EQ(own.get(0), nullptr);
    auto* item = this->hostItem(1);
    own.items.push_back(item);
    own.items.push_back(nullptr);
    EXPECT_EQ(own.get(-1), nullptr);
    EXPECT_EQ(own.get(0), item);
    EXPECT_EQ(own.get(1), nullptr);
    EXPECT_EQ(own.get(2), nullptr);
}

TYPED_TEST(OwnSeries, ItemCopyIsNotMarkedAndAssignmentKeepsTheMark) {
    auto* item = this->hostItem(3);
    item->own_copy = true;
    const typename TypeParam::Item copy(*item);
    EXPECT_FALSE(copy.own_copy);
    EXPECT_EQ(copy.date, item->date);
    EXPECT_EQ(copy.time, item->time);
    EXPECT_EQ(copy.price, item->price);
    EXPECT_EQ(copy.qty, 3);
    EXPECT_EQ(copy.side, '1');
    EXPECT_EQ(copy.nb, 1);

    typename TypeParam::Item target;
    target = *item;
    EXPECT_FALSE(target.own_copy);
    EXPECT_EQ(target.qty, 3);
}

TYPED_TEST(OwnSeries, OwnItemCopiesABorrowedItemOnce) {
    TypeParam own(&this->instrument_, "");
    auto* hostFirst = this->hostItem(5);
    own.items.push_back(hostFirst);

    auto* mine = own.ownItem(0);
    ASSERT_NE(mine, hostFirst);
    EXPECT_TRUE(mine->own_copy);
    EXPECT_EQ(own.get(0), mine);
    mine->qty += 2;
    EXPECT_EQ(hostFirst->qty, 5);  // the host's item is untouched
    EXPECT_FALSE(hostFirst->own_copy);

    EXPECT_EQ(own.ownItem(0), mine);  // already owned: no second copy
    EXPECT_THROW(own.ownItem(1), std::out_of_range);
    EXPECT_THROW(own.ownItem(-1), std::out_of_range);
}

TYPED_TEST(OwnSeries, ClearFreesOnlyOwnCopiesAndKeepsStorage) {
    auto own = std::make_unique<TypeParam>(&this->instrument_, "");
    auto* borrowedItem = this->hostItem(1);
    own->items.push_back(borrowedItem);
    own->items.push_back(this->hostItem(2));
    own->items.push_back(nullptr);
    own->ownItem(1);
    const auto capacity = own->items.capacity();

    own->clear();
    EXPECT_EQ(own->size(), 0);
    EXPECT_EQ(own->items.capacity(), capacity);
    EXPECT_EQ(borrowedItem->qty, 1);  // still alive: the host owns it

    // The destructor frees the copies made after a clear as well.
    own->items.push_back(borrowedItem);
    own->ownItem(0);
    own.reset();
    EXPECT_EQ(this->host_.size(), 2);
}

TEST(QueueItem, PartyIsTheRecordsTextOrEmpty) {
    QueueArray::Item item;
    EXPECT_STREQ(item.party(), "");
    PartyRecord party{"BRK-42"};
    item.party_record = &party;
    EXPECT_STREQ(item.party(), "BRK-42");

    const QueueArray::Item copy(item);
    EXPECT_EQ(copy.party_record, &party);
}

}  // namespace
