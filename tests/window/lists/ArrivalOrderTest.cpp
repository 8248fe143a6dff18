// Rows rebuilt strategy by strategy are put back in the order their records arrived,
// whatever order they are rebuilt in, and the log of arrivals forgets records that are
// gone without losing the order of those that stay.
#include <gtest/gtest.h>

#include <vector>

#include "window/lists/ArrivalOrder.h"

namespace {

// Records are elements of one array, so that their addresses stay put.
struct Records {
    int at[8] = {};
    const int* operator[](int index) const { return &at[index]; }
};

std::vector<const int*> Sorted(const ArrivalOrder& arrivals, std::vector<const int*> rows) {
    arrivals.Sort(rows);
    return rows;
}

TEST(ArrivalOrderTest, RowsStandInTheOrderTheyArrived) {
    Records records;
    ArrivalOrder arrivals;
    for (int index : {3, 0, 5, 1})
        arrivals.Arrived(records[index]);

    // Rebuilt strategy by strategy, and a subset of them after a filter.
    EXPECT_EQ(Sorted(arrivals, {records[0], records[1], records[3], records[5]}),
              (std::vector<const int*>{records[3], records[0], records[5], records[1]}));
    EXPECT_EQ(Sorted(arrivals, {records[1], records[3]}),
              (std::vector<const int*>{records[3], records[1]}));
    // Records that never arrived go last, in the order they were given.
    EXPECT_EQ(Sorted(arrivals, {records[7], records[1], records[6], records[3]}),
              (std::vector<const int*>{records[3], records[1], records[7], records[6]}));
}

TEST(ArrivalOrderTest, ARecordAtAFreedRecordsAddressArrivesAnew) {
    Records records;
    ArrivalOrder arrivals;
    for (int index : {0, 1, 2})
        arrivals.Arrived(records[index]);
    arrivals.Arrived(records[0]);  // the first was freed and a new one took its place

    EXPECT_EQ(Sorted(arrivals, {records[0], records[1], records[2]}),
              (std::vector<const int*>{records[1], records[2], records[0]}));
}

TEST(ArrivalOrderTest, ForgettingTheGoneKeepsTheOrderOfTheKept) {
    Records records;
    ArrivalOrder arrivals;
    for (int index : {4, 2, 6})
        arrivals.Arrived(records[index]);
    const std::vector<const int*> kept = {records[6], records[4], records[2]};
    const auto forEachKept = [&kept](auto keep) {
        for (const int* record : kept)
            keep(record);
    };

    // A long log of records that are gone again (a busy strategy, rows thinned out).
    for (int round = 0; round < 2000; ++round)
        arrivals.Arrived(records[round % 2 == 0 ? 1 : 3]);
    arrivals.Arrived(records[2]);  // a kept record that arrived anew, last of all
    arrivals.ForgetGone(kept.size(), forEachKept);

    EXPECT_EQ(Sorted(arrivals, {records[2], records[6], records[4]}),
              (std::vector<const int*>{records[4], records[6], records[2]}));
    // The gone records were forgotten: they count as never seen.
    EXPECT_EQ(Sorted(arrivals, {records[3], records[2], records[1], records[4]}),
              (std::vector<const int*>{records[4], records[2], records[3], records[1]}));
}

}  // namespace
