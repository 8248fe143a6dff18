// The strategies' own bar series, built from the host's ticks, merged with the host's
// chart history and kept running from the host's prices.
#include "services/market/MarketDataServices.h"

#include <algorithm>

#include "engine/records/Price.h"
#include "services/market/BarCalendar.h"

namespace {

using Bar = ChartArray::Item;

constexpr double TOLERANCE = 1e-8;

// The newest bar, or null when there is none (a script may also have left an empty
// entry at the end by resizing its series: that counts as no bar too).
Bar* LastBar(ChartArray& series) {
    return series.items.empty() ? nullptr : series.items.back().get();
}

Bar* FirstBar(ChartArray& series) {
    return series.items.empty() ? nullptr : series.items.front().get();
}

Bar* AppendBar(ChartArray& series) {
    series.items.push_back(std::make_shared<Bar>());
    return series.items.back().get();
}

// Older bars go to the front of the series. A history of many bars would move the
// whole series once per bar, so they gather here, newest first, and enter the series in
// one move when the merge ends.
class FrontBars {
public:
    explicit FrontBars(ChartArray& series) : series(series) {}
    ~FrontBars() {
        series.items.insert(series.items.begin(), pending.rbegin(), pending.rend());
    }
    FrontBars(const FrontBars&) = delete;
    FrontBars& operator=(const FrontBars&) = delete;

    // The oldest bar so far, or null when there is none.
    Bar* First() const { return pending.empty() ? FirstBar(series) : pending.back().get(); }
    Bar* Prepend() {
        pending.push_back(std::make_shared<Bar>());
        return pending.back().get();
    }

private:
    ChartArray& series;
    std::vector<std::shared_ptr<Bar>> pending;
};

void MarkRisingOrFalling(Bar& bar) { bar.bs = bar.open - bar.close > TOLERANCE ? '2' : '1'; }

void MarkWithUndecided(Bar& bar) {
    if (bar.open - bar.close > TOLERANCE)
        bar.bs = '2';
    else if (bar.close - bar.open > TOLERANCE)
        bar.bs = '1';
    else
        bar.bs = 'X';
}

void StartFromTick(Bar& bar, const TickArray::Item& tick, const std::string& time, double value) {
    bar.date = tick.date;
    bar.time = time;
    bar.open = bar.high = bar.low = bar.close = tick.price;
    bar.volume = tick.qty;
    bar.value = value;
}

void ExtendByTick(Bar& bar, const TickArray::Item& tick, double value) {
    bar.close = tick.price;
    bar.high = std::max(bar.high, tick.price);
    bar.low = std::min(bar.low, tick.price);
    bar.volume += tick.qty;
    bar.value += value;
}

// One bar per `ticksPerBar` host ticks, cut by the tick's position in the host array.
void AddByCount(ChartArray& series, const TickArray::Item& tick, int index, int ticksPerBar) {
    Bar* last = LastBar(series);
    const double value = tick.price * tick.qty;
    if (index % ticksPerBar == 0 || !last) {
        last = AppendBar(series);
        StartFromTick(*last, tick, tick.time, value);
    } else {
        ExtendByTick(*last, tick, value);
    }
    MarkWithUndecided(*last);
}

// Bars of `minutes` minutes that start at their first tick's minute and end at the hour.
void AddByMinutes(ChartArray& series, const TickArray::Item& tick, int minutes) {
    Bar* last = LastBar(series);
    bool starts = !last || last->date != tick.date;
    if (!starts) {
        const auto tickMinute = bar_calendar::MinuteOfHour(tick.time);
        const auto barMinute = bar_calendar::MinuteOfHour(last->time);
        // A time that does not read starts a bar of its own.
        starts = !tickMinute || !barMinute || *tickMinute < *barMinute ||
                 *tickMinute >= *barMinute + minutes;
    }
    if (starts) {
        last = AppendBar(series);
        StartFromTick(*last, tick, tick.time.substr(0, 5), tick.value);
    } else {
        ExtendByTick(*last, tick, tick.value);
    }
    MarkRisingOrFalling(*last);
}

void CopyHostBar(Bar& bar, const Bar& host, bool withTime) {
    bar.date = host.date;
    if (withTime)
        bar.time = host.time;
    bar.open = host.open;
    bar.high = host.high;
    bar.low = host.low;
    bar.close = host.close;
    bar.volume = host.volume;
    bar.value = host.value;
}

// An older host bar joins the bar after it: its open becomes the bar's open.
void JoinOlder(Bar& bar, const Bar& host) {
    bar.open = host.open;
    bar.high = std::max(bar.high, host.high);
    bar.low = std::min(bar.low, host.low);
    bar.volume += host.volume;
    bar.value += host.value;
}

bool MergeMinuteBars(const ChartArray& chart, ChartArray& series, std::int32_t& position) {
    const int minutes = series.period - 2000;
    const std::string& start = series.source;
    FrontBars front(series);
    for (int i = std::max(position, 0); i < chart.size(); ++i) {
        Bar* first = front.First();
        // The history already reaches back past the start date: take nothing more
        // (the host bars stay where they are for the next event).
        if (first && first->date < start)
            break;
        position = i + 1;
        const Bar* host = chart.get(i);
        if (!host)
            continue;
        Bar* bar = nullptr;
        if (first && first->date == host->date) {
            const auto hostMinute = bar_calendar::MinuteOfHour(host->time);
            const auto firstMinute = bar_calendar::MinuteOfHour(first->time);
            if (hostMinute && firstMinute && *hostMinute > *firstMinute - minutes &&
                *hostMinute < *firstMinute) {
                JoinOlder(*first, *host);
                bar = first;
            }
        }
        if (!bar) {
            bar = front.Prepend();
            CopyHostBar(*bar, *host, true);
        }
        MarkRisingOrFalling(*bar);
        if (host->host_mark == -1 && host->date == start)
            return true;
    }
    return false;
}

bool MergeLongBars(const ChartArray& chart, ChartArray& series, std::int32_t& position) {
    const int code = series.period;
    const std::string& start = series.source;
    FrontBars front(series);
    for (int i = std::max(position, 0); i < chart.size(); ++i) {
        position = i + 1;
        const Bar* host = chart.get(i);
        if (!host)
            continue;
        Bar* first = front.First();
        Bar* bar = nullptr;
        if (first) {
            if (!(start < first->date))
                continue;  // the start date is reached already
            const bool starts = code == 3000 ? host->date < first->date
                                             : bar_calendar::DifferentPeriod(code, host->date,
                                                                             first->date);
            if (!starts) {
                // A week, month or year bar carries the date of its earliest day.
                first->date = host->date;
                JoinOlder(*first, *host);
                bar = first;
            }
        }
        if (!bar) {
            bar = front.Prepend();
            CopyHostBar(*bar, *host, false);
        }
        MarkRisingOrFalling(*bar);
        if (!(start < bar->date))
            return true;
    }
    return false;
}

}  // namespace

bool MarketDataServices::UpdateBarsFromTicks(const TickArray& ticks, ChartArray& series,
                                             std::int32_t& position) {
    const int code = series.period;
    const bool byCount = code >= 1002 && code <= 1999;
    const bool byMinutes = code >= 2001 && code <= 2999;
    if (!byCount && !byMinutes)
        return false;
    const std::int32_t before = position;
    for (int i = std::max(position, 0); i < ticks.size(); ++i) {
        position = i + 1;
        const TickArray::Item* tick = ticks.get(i);
        if (!tick)
            continue;
        if (byCount)
            AddByCount(series, *tick, i, code - 1000);
        else
            AddByMinutes(series, *tick, code - 2000);
    }
    return position != before;
}

bool MarketDataServices::MergeChartBars(const ChartArray& chart, ChartArray& series,
                                        std::int32_t& position) {
    if (chart.size() == 0)
        return false;
    return series.period < 3000 ? MergeMinuteBars(chart, series, position)
                                : MergeLongBars(chart, series, position);
}

bool MarketDataServices::UpdateBarFromPrice(const Price& price, ChartArray& series) {
    const int code = series.period;
    if (code < 3000)
        return false;
    Bar* last = LastBar(series);
    const bool starts = !last || (code == 3000 && last->date < price.date) ||
                        bar_calendar::DifferentPeriod(code, last->date, price.date);
    Bar* bar = nullptr;
    if (starts) {
        bar = AppendBar(series);
        bar->date = price.date;
    } else if (last->date == price.date) {
        bar = last;
    }
    if (bar) {
        bar->time = price.time;
        bar->open = price.open;
        bar->high = price.high;
        bar->low = price.low;
        bar->volume = price.volume;
        bar->value = price.value;
        bar->close = price.last;
        bar->bs = price.last - price.prev_close > TOLERANCE ? '1' : '2';
    }
    return series.source.empty();
}
