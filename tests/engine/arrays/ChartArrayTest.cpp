/*
 * Tests a chart series that holds its bars through shared pointers. Range reads and writes copy
 * one bar field, chosen by a single-bit field code, between the bars and a DoubleArray. Item
 * access, growth, shrinking and clearing decide which bars stay alive. A range call sizes or reads
 * to - from + 1 entries, skips indexes that have no bar, and leaves those entries as they were. It
 * throws length_error for a negative length and invalid_argument for a null array. A raw bar
 * pointer is accepted when another series already holds that bar and refused when none does, so
 * one bar can be shared by two series.
 */
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/arrays/ChartArray.h"
#include "engine/arrays/DoubleArray.h"
#include "engine/records/Instrument.h"

namespace {

using Bar = ChartArray::Item;

// A series of `count` bars whose fields all differ: bar i has open 10i+1,
// high 10i+2, low 10i+3, close 10i+4, volume 10i+5, value 10i+6.
ChartArray series(int count) {
    ChartArray chart;
    for (int i = 0; i < count; ++i) {
        // Each bar is a fresh shared_ptr that only the chart keeps, so the weak_ptr checks below
        // can tell when the chart drops it.
        auto bar = std::make_shared<Bar>();
        bar->open = 10 * i + 1;
        bar->high = 10 * i + 2;
        bar->low = 10 * i + 3;
        bar->close = 10 * i + 4;
        bar->volume = 10 * i + 5;
        bar->value = 10 * i + 6;
        chart.items.push_back(bar);
    }
    return chart;
}

// Replaces the array's storage with the given values, which gives range calls an output that
// already has entries to keep, overwrite or cut.
DoubleArray filled(std::vector<double> values) {
    DoubleArray array;
    array.values() = std::move(values);
    return array;
}

// A default bar has inverted bounds (high -999999.99, low 999999.99), side 'X', empty strings and
// every other number zero.
TEST(ChartBar, StartsAsANewBar) {
    const Bar bar;
    EXPECT_EQ(bar.host_mark, 0);
    EXPECT_EQ(bar.date, "");
    EXPECT_EQ(bar.time, "");
    EXPECT_EQ(bar.high, -999999.99);
    EXPECT_EQ(bar.low, 999999.99);
    EXPECT_EQ(bar.bs, 'X');
    for (double number : {bar.open, bar.close, bar.vwap, bar.volume, bar.value, bar.prev_close,
                          bar.change, bar.change_ratio}) {
        EXPECT_EQ(number, 0.0);
    }
    EXPECT_EQ(bar.host_text, "");
}

struct FieldCase {
    int code;
    double offset;  // the field's value in bar i is 10i + offset
};

// Each code is a single bit. For example, close has offset 4, so bar 2 reads 24 with code 262144.
const FieldCase kFieldCodes[] = {
    {65536, 1},      // open
    {1024, 2},       // high
    {2048, 3},       // low
    {262144, 4},     // close
    {1048576, 5},    // volume
    {268435456, 6},  // value
};

TEST(ChartRangeGet, EachFieldCodeSelectsItsField) {
    const ChartArray chart = series(5);
    for (const FieldCase& c : kFieldCodes) {
        DoubleArray out;
        // The range 2..4 is inclusive at both ends, so it gives three values: bars 2, 3 and 4,
        // which with offset 4 are 24, 34 and 44.
        chart.get(&out, c.code, 2, 4);
        EXPECT_EQ(out.values(), (std::vector<double>{20 + c.offset, 30 + c.offset, 40 + c.offset}))
            << c.code;
    }
}

TEST(ChartRangeGet, OtherCodesSelectNoFieldAndKeepOldValues) {
    const ChartArray chart = series(5);
    // Combinations of two codes, zero and near misses are not field codes.
    for (int code : {0, 65536 | 262144, 1024 | 2048, 65537, -1, 0x7fffffff}) {
        DoubleArray fresh;
        chart.get(&fresh, code, 2, 4);
        EXPECT_EQ(fresh.values(), (std::vector<double>{0, 0, 0})) << code;

        DoubleArray used = filled({7, 8});
        chart.get(&used, code, 2, 4);
        EXPECT_EQ(used.values(), (std::vector<double>{7, 8, 0})) << code;
    }
}

TEST(ChartRangeGet, SizesTheOutputToTheRange) {
    const ChartArray chart = series(5);
    DoubleArray out = filled({7, 8, 9, 10});
    // The range 1..2 shrinks the four-entry array to the closes 14 and 24. A range that ends one
    // below its start then empties it.
    chart.get(&out, 262144, 1, 2);
    EXPECT_EQ(out.values(), (std::vector<double>{14, 24}));

    chart.get(&out, 262144, 3, 2);  // to one below from: an empty range
    EXPECT_EQ(out.size(), 0);
}

TEST(ChartRangeGet, ARangeOfNegativeLengthIsALengthError) {
    const ChartArray chart = series(5);
    DoubleArray out = filled({7});
    EXPECT_THROW(chart.get(&out, 262144, 3, 1), std::length_error);
    EXPECT_EQ(out.values(), (std::vector<double>{7}));
    // From INT_MAX to INT_MIN, the length computed in int would overflow, yet it must still count
    // as negative and throw.
    EXPECT_THROW(chart.get(&out, 262144, 0x7fffffff, -0x7fffffff - 1), std::length_error);
}

TEST(ChartRangeGet, SkipsIndexesOutsideTheBarsAndEmptyEntries) {
    ChartArray chart = series(3);
    chart.items[1].reset();
    DoubleArray out = filled({-1, -2, -3, -4, -5, -6});
    // The range -2..3 has six entries, and entry k comes from bar from + k. So entry 2 is bar 0
    // (close 4) and entry 4 is bar 2 (close 24).
    chart.get(&out, 262144, -2, 3);
    // Indexes -2, -1, 1 (empty) and 3 (past the end) keep their old values.
    EXPECT_EQ(out.values(), (std::vector<double>{-1, -2, 4, -4, 24, -6}));
}

TEST(ChartRangeGet, NeedsAnOutputArray) {
    const ChartArray chart = series(2);
    EXPECT_THROW(chart.get(nullptr, 262144, 0, 1), std::invalid_argument);
}

TEST(ChartRangeSet, WritesTheSelectedFieldOfTheRange) {
    ChartArray chart = series(5);
    const DoubleArray values = filled({100, 200, 300});
    // Input value k goes to bar from + k. The range 1..3 puts 100, 200 and 300 into the lows of
    // bars 1 to 3, and bars 0 and 4 keep 3 and 43.
    chart.set(&values, 2048, 1, 3);
    EXPECT_EQ(chart.get(0)->low, 3);
    EXPECT_EQ(chart.get(1)->low, 100);
    EXPECT_EQ(chart.get(2)->low, 200);
    EXPECT_EQ(chart.get(3)->low, 300);
    EXPECT_EQ(chart.get(4)->low, 43);
    EXPECT_EQ(chart.get(2)->high, 22);  // other fields untouched
}

TEST(ChartRangeSet, SkipsMissingBarsAndMissingValues) {
    ChartArray chart = series(4);
    chart.items[2].reset();
    const DoubleArray values = filled({100, 200, 300});
    // Indexes -1..4: value 0 goes to no bar, 1 to bar 0, 2 to bar 1, bar 2 is
    // empty, bar 3 has no value left and index 4 is past the end.
    chart.set(&values, 262144, -1, 4);
    EXPECT_EQ(chart.get(0)->close, 200);
    EXPECT_EQ(chart.get(1)->close, 300);
    EXPECT_EQ(chart.get(3)->close, 34);
    // A range write never grows the chart, even though the range reaches index 4.
    EXPECT_EQ(chart.size(), 4);
}

TEST(ChartRangeSet, NoFieldOrEmptyRangeChangesNothing) {
    ChartArray chart = series(3);
    const DoubleArray values = filled({100, 200, 300});
    // A combined code selects no field, and the range 2..1 is empty. Neither call writes anything,
    // yet a null input still throws.
    chart.set(&values, 65536 | 262144, 0, 2);
    chart.set(&values, 262144, 2, 1);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(chart.get(i)->open, 10 * i + 1);
        EXPECT_EQ(chart.get(i)->close, 10 * i + 4);
    }
    EXPECT_THROW(chart.set(nullptr, 262144, 0, 1), std::invalid_argument);
}

TEST(ChartItemGet, NullOutsideTheBarsAndForEmptyEntries) {
    ChartArray chart = series(3);
    chart.items[1].reset();
    EXPECT_EQ(chart.get(-1), nullptr);
    EXPECT_EQ(chart.get(3), nullptr);
    EXPECT_EQ(chart.get(1), nullptr);
    // get(index) returns the raw pointer, or null for an index outside the bars or an empty entry.
    EXPECT_EQ(chart.get(2), chart.items[2].get());
}

TEST(ChartItemSet, GrowsTheListToTheIndex) {
    ChartArray chart;
    auto first = std::make_shared<Bar>();
    chart.set(0, first);
    EXPECT_EQ(chart.size(), 1);
    EXPECT_EQ(chart.get(0), first.get());

    ChartArray other;
    // Setting index 3 of an empty chart makes four entries, the first three of them empty.
    other.set(3, first);
    EXPECT_EQ(other.size(), 4);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(other.get(i), nullptr) << i;
    }
    EXPECT_EQ(other.get(3), first.get());
}

TEST(ChartItemSet, NegativeIndexIsALengthError) {
    ChartArray chart = series(2);
    EXPECT_THROW(chart.set(-1, std::make_shared<Bar>()), std::length_error);
    EXPECT_EQ(chart.size(), 2);
}

TEST(ChartItemSet, ABarFiledInTwoSeriesOutlivesEither) {
    auto second = std::make_unique<ChartArray>(series(2));
    Bar* shared;
    {
        ChartArray first = series(3);
        shared = first.get(1);
        // Filing the raw pointer makes the second series share ownership with the first, so the
        // bar survives the end of the first series. Filing it twice in one series must not free it
        // twice.
        second->set(0, shared);  // a raw bar, as a script hands it over
        second->set(5, shared);
        EXPECT_EQ(second->get(0), shared);
        EXPECT_EQ(second->get(5), shared);
    }
    // The first series is gone; the bar lives on in the second.
    EXPECT_EQ(second->get(0)->close, 14);
    second.reset();  // and is freed once, with it
}

TEST(ChartItemSet, AReplacedOrDroppedBarIsFreed) {
    ChartArray chart = series(3);
    std::weak_ptr<Bar> replaced = chart.items[0];
    std::weak_ptr<Bar> dropped = chart.items[2];
    chart.set(0, std::make_shared<Bar>());
    chart.resize(2);
    // Both weak pointers expire, which shows the chart held the last reference to the replaced bar
    // and to the bar cut off by the resize.
    EXPECT_TRUE(replaced.expired());
    EXPECT_TRUE(dropped.expired());
}

TEST(ChartItemSet, RejectsABarThatNoSeriesHolds) {
    ChartArray chart;
    Bar loose;
    // A bar that no series holds throws and leaves the chart empty.
    EXPECT_THROW(chart.set(0, &loose), std::invalid_argument);
    EXPECT_EQ(chart.size(), 0);

    // A null pointer is accepted and grows the list to two empty entries.
    chart.set(1, static_cast<Bar*>(nullptr));
    EXPECT_EQ(chart.size(), 2);
    EXPECT_EQ(chart.get(1), nullptr);
}

TEST(ChartResize, GrowsWithEmptyEntriesAndShrinksFromTheEnd) {
    ChartArray chart = series(3);
    Bar* first = chart.get(0);
    chart.resize(5);
    EXPECT_EQ(chart.size(), 5);
    EXPECT_EQ(chart.get(0), first);
    EXPECT_EQ(chart.get(3), nullptr);
    chart.resize(1);
    EXPECT_EQ(chart.size(), 1);
    EXPECT_EQ(chart.get(0), first);
    // A negative size throws and leaves the single remaining bar in place.
    EXPECT_THROW(chart.resize(-1), std::length_error);
    EXPECT_EQ(chart.size(), 1);
}

TEST(ChartArray, CodeAndExchangeComeFromTheInstrument) {
    ChartArray chart;
    // Without an instrument, both names are empty strings rather than null pointers.
    EXPECT_STREQ(chart.code(), "");
    EXPECT_STREQ(chart.exchange(), "");
    Instrument instrument;
    instrument.code = "ES";
    instrument.exchange = "CME";
    chart.instrument = &instrument;
    EXPECT_STREQ(chart.code(), "ES");
    EXPECT_STREQ(chart.exchange(), "CME");
}

TEST(ChartArray, ClearDropsBarsAndSource) {
    ChartArray chart = series(3);
    chart.source = "20170104";
    std::weak_ptr<Bar> bar = chart.items[0];
    chart.clear();
    EXPECT_EQ(chart.size(), 0);
    // Clear also releases the vector's storage (capacity 0) and the source text, and it frees the
    // bars.
    EXPECT_EQ(chart.items.capacity(), 0u);
    EXPECT_EQ(chart.source, "");
    EXPECT_TRUE(bar.expired());
}

}  // namespace
