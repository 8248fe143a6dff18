// Bars built from host ticks, host chart history and host prices, and the merge of host
// ticks and queue entries into a strategy's own arrays.
#include "MarketFixture.h"

#include <cstdio>

#include "engine/records/Price.h"
#include "services/market/BarCalendar.h"

namespace {

using Strings = std::vector<std::string>;
using Bar = ChartArray::Item;

// "date time open/high/low/close volume value mark", bars oldest first.
Strings Bars(const ChartArray& series) {
    Strings texts;
    for (const auto& bar : series.items) {
        // Each bar becomes one line in a fixed 160-byte buffer, and snprintf cuts anything longer
        // than that.
        char text[160];
        // %g drops trailing zeros, so a close of 5.0 prints as 5 and 5.5 stays 5.5. The mark bs
        // goes through %c, so it shows as one character, such as 1, 2 or X in the cases below.
        std::snprintf(text, sizeof text, "%s %s %g/%g/%g/%g %g %g %c", bar->date.c_str(),
                      bar->time.c_str(), bar->open, bar->high, bar->low, bar->close,
                      bar->volume, bar->value, bar->bs);
        texts.push_back(text);
    }
    return texts;
}

// One host tick as plain values, so cases can list ticks as brace initialisers; TickFeed turns
// them into TickArray items.
struct HostTick {
    const char* date;
    const char* time;
    double price;
    double qty;
    double value;
};

// Builds a host tick array whose items are owned by `owned`, while `host.items` only points at
// them, so `host` can be passed where the host's tick array is expected.
class TickFeed {
public:
    explicit TickFeed(std::vector<HostTick> ticks) {
        for (const HostTick& t : ticks) {
            auto item = std::make_unique<TickArray::Item>();
            item->date = t.date;
            item->time = t.time;
            item->price = t.price;
            item->qty = t.qty;
            item->value = t.value;
            // The raw pointer is taken before the move, because after std::move the unique_ptr is
            // empty.
            host.items.push_back(item.get());
            owned.push_back(std::move(item));
        }
    }
    TickArray host;  // not borrowed, but its items belong to `owned`
    std::vector<std::unique_ptr<TickArray::Item>> owned;
    // Empties the pointer list before the members are destroyed, so `host` holds no pointers to
    // the items that `owned` frees.
    ~TickFeed() { host.items.clear(); }
};

// A period, the ticks in host order, how the host array grows between calls, and the bars expected
// at the end, oldest first.
struct TickBarCase {
    const char* name;
    int period;
    std::vector<HostTick> ticks;
    std::vector<int> takenPerCall;  // how many more host ticks each call sees
    Strings bars;
};

// In the first case the host array grows to 3, 7 and 12 ticks, yet each bar holds five ticks: bars
// are cut by host position, not by call. Ticks 1 to 5 give open 1, close 5, volume 5 and value
// 1+2+3+4+5 = 15, because ticks of value 0 count as price times qty. The mark is 1 when the close
// is above the open, 2 when it is below, and X when they are equal, as with 10 to 10 in the
// undecided case.
TEST(BarsFromTicks, PeriodCases) {
    // For 2005, ticks at 10:01:05 and 10:03:59 share the bar stamped 10:01, and 10:06 starts the
    // next one. A new hour or a new date starts a bar even one minute later. For 2060, 11:00
    // begins a new bar. A time that cannot be read starts a bar of its own and keeps its text.
    // Periods 2000 and 1001 build nothing.
    const TickBarCase cases[] = {
        {"1005 cuts by host position across calls", 1005,
         {{"D", "1", 1, 1, 0}, {"D", "2", 2, 1, 0}, {"D", "3", 3, 1, 0}, {"D", "4", 4, 1, 0},
          {"D", "5", 5, 1, 0}, {"D", "6", 6, 1, 0}, {"D", "7", 7, 1, 0}, {"D", "8", 8, 1, 0},
          {"D", "9", 9, 1, 0}, {"D", "10", 10, 1, 0}, {"D", "11", 11, 1, 0}, {"D", "12", 12, 1, 0}},
         {3, 4, 5},
         {"D 1 1/5/1/5 5 15 1", "D 6 6/10/6/10 5 40 1", "D 11 11/12/11/12 2 23 1"}},
        {"1005 undecided", 1005,
         {{"D", "t", 10, 1, 0}, {"D", "t", 11, 1, 0}, {"D", "t", 12, 2, 0}, {"D", "t", 11, 1, 0},
          {"D", "t", 10, 1, 0}},
         {5},
         {"D t 10/12/10/10 6 66 X"}},
        {"1005 falling", 1005,
         {{"D", "t", 10, 1, 0}, {"D", "t", 11, 1, 0}, {"D", "t", 12, 1, 0}, {"D", "t", 11, 1, 0},
          {"D", "t", 9, 1, 0}},
         {5},
         {"D t 10/12/9/9 5 53 2"}},
        {"2005 minutes cut at the hour and the date", 2005,
         {{"20170105", "10:01:05", 10, 1, 10}, {"20170105", "10:03:59", 12, 2, 24},
          {"20170105", "10:06:00", 11, 1, 11}, {"20170105", "10:59:00", 9, 1, 9},
          {"20170105", "11:00:10", 8, 1, 8}, {"20170106", "11:00:20", 8, 1, 8}},
         {6},
         {"20170105 10:01 10/12/10/12 3 34 1", "20170105 10:06 11/11/11/11 1 11 1",
          "20170105 10:59 9/9/9/9 1 9 1", "20170105 11:00 8/8/8/8 1 8 1",
          "20170106 11:00 8/8/8/8 1 8 1"}},
        {"2060 bars end at the hour", 2060,
         {{"D", "10:30", 10, 1, 1}, {"D", "10:59:59.5", 11, 1, 1}, {"D", "11:00", 12, 1, 1}},
         {3},
         {"D 10:30 10/11/10/11 2 2 1", "D 11:00 12/12/12/12 1 1 1"}},
        {"2005 unreadable times start bars", 2005,
         {{"D", "10:01", 10, 1, 1}, {"D", "noon", 11, 1, 1}, {"D", "10:02", 12, 1, 1}},
         {3},
         {"D 10:01 10/10/10/10 1 1 1", "D noon 11/11/11/11 1 1 1", "D 10:02 12/12/12/12 1 1 1"}},
        {"2000 makes no bars", 2000, {{"D", "10:01", 10, 1, 1}}, {1}, {}},
        {"1001 makes no bars", 1001, {{"D", "10:01", 10, 1, 1}}, {1}, {}},
    };
    for (const TickBarCase& c : cases) {
        TickFeed feed(c.ticks);
        // Takes all ticks out of the host array and puts them back a few per call, so the builder
        // sees the host array grow between calls.
        std::vector<TickArray::Item*> all = feed.host.items;
        feed.host.items.clear();
        ChartArray series;
        series.period = c.period;
        std::int32_t position = 0;
        for (int more : c.takenPerCall) {
            for (int i = 0; i < more; ++i)
                feed.host.items.push_back(all[feed.host.items.size()]);
            // position counts the host ticks taken so far and is carried from one call to the
            // next.
            const std::int32_t before = position;
            const bool taken = MarketDataServices::UpdateBarsFromTicks(feed.host, series, position);
            const bool builds = !c.bars.empty();
            EXPECT_EQ(taken, builds) << c.name;
            // When bars are built, position moves on by exactly the ticks added in this call.
            // Otherwise it stays put and the call returns false.
            EXPECT_EQ(position, builds ? before + more : before) << c.name;
        }
        EXPECT_EQ(Bars(series), c.bars) << c.name;
        // Once every tick is taken, a further call with nothing new returns false.
        EXPECT_FALSE(MarketDataServices::UpdateBarsFromTicks(feed.host, series, position)) << c.name;
    }
}

// Every host bar has volume 1 and value 10, so a merged bar's volume and value count the bars it
// joined, such as 3 and 30 for three days of one week.
std::shared_ptr<Bar> HostBar(const char* date, const char* time, double open, double high,
                             double low, double close, int mark = 0) {
    auto bar = std::make_shared<Bar>();
    bar->host_mark = mark;
    bar->date = date;
    bar->time = time;
    bar->open = open;
    bar->high = high;
    bar->low = low;
    bar->close = close;
    bar->volume = 1;
    bar->value = 10;
    return bar;
}

// Expected result, final position and the bars, oldest first, after one MergeChartBars call over
// host bars.
struct ChartMergeCase {
    const char* name;
    int period;
    const char* source;
    std::vector<std::shared_ptr<Bar>> hostBars;  // newest first
    bool result;
    int position;
    Strings bars;
};

// The week case joins 20170104, 20170103 and 20170102 into one bar dated 20170102. It takes open 6
// from the oldest bar and close 5.5 from the newest, with high 7, low 2, and mark 2 because 5.5 is
// below 6. 20161230 lies in the week before and stays apart. In the first 3000 case, 20170104 is
// taken and 20170103 is not, so position stops at 2 and the result is true.
TEST(MergeChartBars, PeriodCases) {
    const ChartMergeCase cases[] = {
        {"3000 stops at the start date", 3000, "20170104",
         {HostBar("20170105", "", 5, 6, 4, 5.5), HostBar("20170104", "", 4, 5, 3, 4),
          HostBar("20170103", "", 3, 4, 2, 3)},
         true, 2,
         {"20170104  4/5/3/4 1 10 1", "20170105  5/6/4/5.5 1 10 1"}},
        {"4000 weeks carry their earliest date", 4000, "",
         {HostBar("20170104", "", 5, 6, 4, 5.5), HostBar("20170103", "", 4, 7, 3, 4),
          HostBar("20170102", "", 6, 6, 2, 3), HostBar("20161230", "", 3, 4, 2, 3)},
         false, 4,
         {"20161230  3/4/2/3 1 10 1", "20170102  6/7/2/5.5 3 30 2"}},
        {"5000 months", 5000, "",
         {HostBar("20170201", "", 5, 6, 4, 5), HostBar("20170131", "", 4, 5, 3, 4),
          HostBar("20170102", "", 3, 4, 2, 3)},
         false, 3,
         {"20170102  3/5/2/4 2 20 1", "20170201  5/6/4/5 1 10 1"}},
        {"6000 years", 6000, "",
         {HostBar("20170201", "", 5, 6, 4, 5), HostBar("20161231", "", 4, 5, 3, 4)},
         false, 2,
         {"20161231  4/5/3/4 1 10 1", "20170201  5/6/4/5 1 10 1"}},
        {"3500 merges everything", 3500, "",
         {HostBar("20170201", "", 5, 6, 4, 5), HostBar("20100101", "", 4, 5, 3, 4)},
         false, 2,
         {"20100101  4/6/3/5 2 20 1"}},
        {"3000 empty source never stops", 3000, "",
         {HostBar("20170105", "", 5, 6, 4, 5)},
         false, 1,
         {"20170105  5/6/4/5 1 10 1"}},
        {"2005 joins older minutes of one bar", 2005, "20170105",
         {HostBar("20170105", "10:10", 5, 6, 4, 5.5), HostBar("20170105", "10:07", 4, 7, 3, 4),
          HostBar("20170105", "10:05:30", 6, 6, 2, 3), HostBar("20170105", "10:02", 3, 4, 2, 3, -1)},
         true, 4,
         // 10:07 joins the 10:10 bar, 10:05:30 is too early for it and starts one
         // that 10:02 then joins.
         {"20170105 10:05:30 3/6/2/3 2 20 1", "20170105 10:10 4/7/3/5.5 2 20 1"}},
        {"2000 one for one", 2000, "",
         {HostBar("20170105", "10:01", 5, 6, 4, 5), HostBar("20170105", "10:00", 4, 5, 3, 4)},
         false, 2,
         {"20170105 10:00 4/5/3/4 1 10 1", "20170105 10:01 5/6/4/5 1 10 1"}},
    };
    for (const ChartMergeCase& c : cases) {
        ChartArray host;
        host.items = c.hostBars;
        ChartArray series;
        series.period = c.period;
        series.source = c.source;
        std::int32_t position = 0;
        // position is how many host bars, counted from the newest, this call went through.
        EXPECT_EQ(MarketDataServices::MergeChartBars(host, series, position), c.result) << c.name;
        EXPECT_EQ(position, c.position) << c.name;
        EXPECT_EQ(Bars(series), c.bars) << c.name;
    }
}

// The second call goes over the bar older than the start date without adding it. Position reaches
// 3, the series keeps two bars, and the call returns false, as it does for an empty host array.
TEST(MergeChartBars, NextCallPassesOverWhatIsOlderThanTheStartDate) {
    ChartArray host;
    host.items = {HostBar("20170105", "", 5, 6, 4, 5), HostBar("20170104", "", 4, 5, 3, 4),
                  HostBar("20170103", "", 3, 4, 2, 3)};
    ChartArray series;
    series.period = 3000;
    series.source = "20170104";
    std::int32_t position = 0;
    ASSERT_TRUE(MarketDataServices::MergeChartBars(host, series, position));
    EXPECT_FALSE(MarketDataServices::MergeChartBars(host, series, position));
    EXPECT_EQ(position, 3);
    EXPECT_EQ(series.size(), 2);

    ChartArray none;
    EXPECT_FALSE(MarketDataServices::MergeChartBars(none, series, position));
}

// With minute bars, a host bar older than the start date still makes the first bar, but no further
// bars are taken.
TEST(MergeChartBars, MinuteHistoryBeforeTheStartDateIsLeftForLater) {
    ChartArray host;
    host.items = {HostBar("20170104", "10:00", 5, 6, 4, 5), HostBar("20170103", "10:00", 4, 5, 3, 4)};
    ChartArray series;
    series.period = 2001;
    series.source = "20170105";
    std::int32_t position = 0;
    EXPECT_FALSE(MarketDataServices::MergeChartBars(host, series, position));
    EXPECT_EQ(position, 1);  // the first bar made, then nothing more taken
    EXPECT_EQ(series.size(), 1);
}

// Open, high, low, volume and value are fixed, so only the date, last price and previous close
// differ between calls.
Price DayPrice(const char* date, double last, double prevClose) {
    Price price;
    price.date = date;
    price.time = "15:00";
    price.open = 1;
    price.high = 2;
    price.low = 0.5;
    price.last = last;
    price.prev_close = prevClose;
    price.volume = 7;
    price.value = 8;
    return price;
}

TEST(BarFromPrice, NewBarOverwriteAndIgnore) {
    ChartArray series;
    series.period = 3000;
    EXPECT_TRUE(MarketDataServices::UpdateBarFromPrice(DayPrice("20170105", 1.5, 1), series));
    EXPECT_TRUE(MarketDataServices::UpdateBarFromPrice(DayPrice("20170106", 1.5, 1), series));
    EXPECT_EQ(Bars(series), (Strings{"20170105 15:00 1/2/0.5/1.5 7 8 1",
                                     "20170106 15:00 1/2/0.5/1.5 7 8 1"}));
    EXPECT_TRUE(MarketDataServices::UpdateBarFromPrice(DayPrice("20170106", 0.8, 1), series));
    EXPECT_TRUE(MarketDataServices::UpdateBarFromPrice(DayPrice("20170104", 9, 1), series));
    EXPECT_EQ(Bars(series), (Strings{"20170105 15:00 1/2/0.5/1.5 7 8 1",
                                     "20170106 15:00 1/2/0.5/0.8 7 8 2"}));

    // With a source set the call returns false, yet the bar for 20170107 is still appended, making
    // three.
    series.source = "20170101";
    EXPECT_FALSE(MarketDataServices::UpdateBarFromPrice(DayPrice("20170107", 1, 1), series));
    EXPECT_EQ(series.size(), 3);

    // A minute period takes nothing from a price: the call returns false and adds no bar.
    ChartArray minutes;
    minutes.period = 2005;
    EXPECT_FALSE(MarketDataServices::UpdateBarFromPrice(DayPrice("20170107", 1, 1), minutes));
    EXPECT_EQ(minutes.size(), 0);
}

// Each case adds a bar for 20170104 and then one for a later date. Two bars mean the later date
// fell in another week, month or year.
TEST(BarFromPrice, WeeksMonthsAndYearsStartOnANewNumber) {
    struct Case { int period; const char* later; int bars; };
    // 20170104 is a Wednesday; 20170109 starts the next ISO week.
    const Case cases[] = {{4000, "20170105", 1}, {4000, "20170109", 2}, {5000, "20170131", 1},
                          {5000, "20170201", 2}, {6000, "20171231", 1}, {6000, "20180101", 2},
                          {4000, "2017-01-09", 1}};
    // The dashed date is not read as a date, so it does not count as a new week and the case keeps
    // one bar.
    for (const Case& c : cases) {
        ChartArray series;
        series.period = c.period;
        MarketDataServices::UpdateBarFromPrice(DayPrice("20170104", 1, 1), series);
        MarketDataServices::UpdateBarFromPrice(DayPrice(c.later, 1, 1), series);
        EXPECT_EQ(series.size(), c.bars) << c.period << " " << c.later;
        // A later day of the same period leaves the bar as it was.
        EXPECT_EQ(series.items.back()->date, c.bars == 1 ? "20170104" : c.later);
    }
}

// MinuteOfHour carries overflow. 10:75 gives 75 mod 60 = 15, and in 9:00:60 the 60 seconds become
// minute 1. Each part must be digits, and a fraction needs digits after the dot.
TEST(BarCalendar, ReadsTimesAndDates) {
    EXPECT_EQ(bar_calendar::MinuteOfHour("10:05"), 5);
    EXPECT_EQ(bar_calendar::MinuteOfHour("10:05:59"), 5);
    EXPECT_EQ(bar_calendar::MinuteOfHour("10:05:59.999999"), 5);
    EXPECT_EQ(bar_calendar::MinuteOfHour("10:75"), 15);
    EXPECT_EQ(bar_calendar::MinuteOfHour("9:00:60"), 1);
    for (const char* bad : {"", "10", "10:", ":05", "10:05:", "10:05:07.", "10-05", "ab:cd",
                            "10:05:07.5x", "-1:05"})
        EXPECT_FALSE(bar_calendar::MinuteOfHour(bad)) << bad;
    // Weeks follow ISO numbering: 20170101, a Sunday, still belongs to week 52 of 2016, and
    // 20151231 falls in week 53.
    EXPECT_EQ(bar_calendar::WeekNumber("20170101"), 52);  // a Sunday: last week of 2016
    EXPECT_EQ(bar_calendar::WeekNumber("20170102"), 1);
    EXPECT_EQ(bar_calendar::WeekNumber("20151231"), 53);
    EXPECT_EQ(bar_calendar::MonthNumber("20171231"), 12);
    EXPECT_EQ(bar_calendar::YearNumber("20171231"), 2017);
    // A date must be eight digits naming a real day, so month 13, 30 February and a letter O all
    // fail.
    for (const char* bad : {"", "2017010", "201701011", "20171301", "20170230", "2017O101"})
        EXPECT_FALSE(bar_calendar::WeekNumber(bad)) << bad;
    // Only the number counts: the first weeks of two years are one week.
    EXPECT_FALSE(bar_calendar::DifferentPeriod(4000, "20170103", "20180102"));
    EXPECT_TRUE(bar_calendar::DifferentPeriod(4000, "20170103", "20170109"));
}

// Own tick and queue arrays.
class MergeTest : public MarketTest {
protected:
    // Makes a tick owned by panel.host, dated 20170105 with nb 1, so only time, price, side and
    // qty vary.
    TickArray::Item* Tick(const char* time, double price, char side, double qty = 1) {
        auto* item = panel.host.Own<TickArray::Item>();
        item->date = "20170105";
        item->time = time;
        item->price = price;
        item->side = side;
        item->qty = qty;
        item->nb = 1;
        return item;
    }
};

// Two ticks that differ only in the second tick's time and price, with their shared side, whether
// restore order is on, and how many own items should result.
struct JoinCase {
    const char* name;
    bool restoreOrder;
    const char* secondTime;
    double secondPrice;
    char side;
    int ownItems;
};

// Ticks join only when restore order is on, the side is not 0, the times match, and the prices
// differ by no more than a small tolerance: 5e-9 joins, 0.01 does not. A join makes an own copy
// holding qty 2+3 = 5 and nb 2, and the host item keeps qty 2. Otherwise the own array holds the
// host's pointers.
TEST_F(MergeTest, ConsecutiveTicksOfOneOrderJoinOnlyWithRestoreOrder) {
    const JoinCase cases[] = {
        {"same order", true, "10:00:00", 10.0, '1', 1},
        {"sell side", true, "10:00:00", 10.0, '2', 1},
        {"price within the tolerance", true, "10:00:00", 10.0 + 5e-9, '1', 1},
        {"side 0", true, "10:00:00", 10.0, '0', 2},
        {"another time", true, "10:00:01", 10.0, '1', 2},
        {"another price", true, "10:00:00", 10.01, '1', 2},
        {"restore_order off", false, "10:00:00", 10.0, '1', 2},
    };
    for (const JoinCase& c : cases) {
        panel.restoreOrder = c.restoreOrder;
        TickArray host;
        host.items = {Tick("10:00:00", 10.0, c.side, 2), Tick(c.secondTime, c.secondPrice, c.side, 3)};
        TickArray own(instrument, "");
        // MergeTicks returns 0 when it took items, and processed counts the host items read,
        // joined or not.
        EXPECT_EQ(services.MergeTicks(host, own), 0) << c.name;
        EXPECT_EQ(own.processed, 2) << c.name;
        ASSERT_EQ(own.size(), c.ownItems) << c.name;
        if (c.ownItems == 1) {
            EXPECT_TRUE(own.get(0)->own_copy) << c.name;
            EXPECT_EQ(own.get(0)->qty, 5.0) << c.name;
            EXPECT_EQ(own.get(0)->nb, 2) << c.name;
            EXPECT_EQ(host.items[0]->qty, 2.0) << c.name;  // the host's item is unchanged
        } else {
            EXPECT_EQ(own.get(0), host.items[0]) << c.name;  // referred to, not copied
            EXPECT_EQ(own.get(1), host.items[1]) << c.name;
        }
        host.items.clear();  // the host's items belong to the stand-in host
    }
}

// A call with nothing new returns -1. A new tick with the same time and price joins the own item
// taken before, so three host ticks give two own items. When the host array shrinks to one item,
// processed follows it down to 1.
TEST_F(MergeTest, LaterCallsTakeOnlyNewItemsAndFollowAShrunkHostArray) {
    panel.restoreOrder = true;
    TickArray host;
    host.items = {Tick("10:00:00", 10.0, '1')};
    TickArray own(instrument, "");
    EXPECT_EQ(services.MergeTicks(host, own), 0);
    EXPECT_EQ(services.MergeTicks(host, own), -1);
    host.items.push_back(Tick("10:00:00", 10.0, '1'));  // joins the item already taken
    host.items.push_back(Tick("10:00:01", 10.0, '1'));
    EXPECT_EQ(services.MergeTicks(host, own), 0);
    EXPECT_EQ(own.size(), 2);
    EXPECT_EQ(services.MergeTicks(host, own), -1);
    host.items.resize(1);
    EXPECT_EQ(services.MergeTicks(host, own), -1);
    EXPECT_EQ(own.processed, 1);
    host.items.clear();
}

// At level 0, two equal queue entries join into one with qty 2. At level 1 they stay two items of
// qty 1.
TEST_F(MergeTest, QueueEntriesJoinOnlyAtLevelZero) {
    panel.restoreOrder = true;
    for (const int level : {0, 1}) {
        QueueArray host;
        for (int i = 0; i < 2; ++i) {
            auto* item = panel.host.Own<QueueArray::Item>();
            item->date = "D";
            item->time = "T";
            item->price = 5;
            item->side = '2';
            item->qty = 1;
            item->nb = 1;
            item->level = level;
            host.items.push_back(item);
        }
        QueueArray own(instrument, "");
        EXPECT_EQ(services.MergeQueue(host, own), 0);
        EXPECT_EQ(own.size(), level == 0 ? 1 : 2) << level;
        EXPECT_EQ(own.get(0)->qty, level == 0 ? 2.0 : 1.0) << level;
        host.items.clear();
    }
}

}  // namespace
