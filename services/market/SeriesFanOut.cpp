// Delivery of the host's tick, queue and chart events: the strategies' own arrays and
// bar series are brought up to date, then handed to the scripts.
#include "services/market/MarketDataServices.h"

#include <algorithm>
#include <cstdio>
#include <limits>

#include "engine/Strategy.h"
#include "engine/StrategyEvent.h"
#include "services/ServicesHost.h"

namespace {

// printf-style formatting into a byte string of whatever length it needs.
template <class... Args>
std::string Format(const char* format, Args... arguments) {
    // With a null buffer and size 0, snprintf writes nothing and returns the length the text would
    // have, without its terminating null; a negative value signals an encoding error.
    const int length = std::snprintf(nullptr, 0, format, arguments...);
    if (length <= 0)
        return std::string();
    // One byte more for the null snprintf always writes: a 12-character result needs a 13-byte
    // buffer, and the resize below then drops that null.
    std::string text(static_cast<std::size_t>(length) + 1, '\0');
    std::snprintf(&text[0], text.size(), format, arguments...);
    text.resize(static_cast<std::size_t>(length));
    return text;
}

}  // namespace

// Gives the series' owner either every bar it has not yet had (replay) or only the newest bar,
// with flag true unless x is 1. A false return from OnChart puts the owner on stopList for the
// caller to act on; no owner, an empty series or an owner that may not be called adds nothing.
void MarketDataServices::DeliverSeries(ChartArray* series, bool replay, long x,
                                       std::vector<Strategy*>& stopList) {
    Strategy* owner = OwnerOf(series);
    if (!owner || series->size() == 0 || !Deliverable(owner))
        return;
    if (replay)
        Replay(series, owner, stopList, nullptr, nullptr);
    else if (!owner->OnChart(SharedSeries(series), series->size() - 1, x != 1))
        stopList.push_back(owner);
}

// Calls OnChart once per bar, with flag false, from the index recorded for this series in
// chartIndexes (bar 0 when there is none or it is negative) up to the last bar. When highest is
// given, each bar also widens highest and lowest; only highest is tested, so both must be given
// together.
void MarketDataServices::Replay(ChartArray* series, Strategy* owner,
                                std::vector<Strategy*>& stopList, double* highest,
                                double* lowest) {
    const auto known = owner->chartIndexes.find(series);
    const int from = known == owner->chartIndexes.end() ? 0 : std::max(known->second, 0);
    // The bars there are when the replay starts; a script that grows its series while
    // it is replayed does not keep the replay going.
    const int last = series->size() - 1;
    const std::shared_ptr<ChartArray> shared = SharedSeries(series);
    for (int i = from; i <= last; ++i) {
        // A script may unsubscribe or replace the series (or lose its state) meanwhile.
        if (OwnerOf(series) != owner || !Deliverable(owner) || i >= series->size())
            break;
        if (highest) {
            if (const ChartArray::Item* bar = series->get(i)) {
                *highest = std::max(*highest, bar->high);
                *lowest = std::min(*lowest, bar->low);
            }
        }
        // A failed call does not end the replay, so the owner can land on stopList once per
        // failing bar.
        if (!owner->OnChart(shared, i, false))
            stopList.push_back(owner);
    }
}

// Posts a note event on the panel for owner: code, first and last dates, first open, last close,
// the given extremes, amplitude (highest - lowest) / lowest and gain (close - open) / open in
// percent. Example: open 10, close 11, high 12, low 8 give amplitude=50.00% and gain/loss=10.00%.
void MarketDataServices::RecordBackTestSummary(ChartArray* series, Strategy* owner,
                                               double highest, double lowest) {
    const ChartArray::Item* first = series->get(0);
    const ChartArray::Item* last = series->get(series->size() - 1);
    const ChartArray::Item none;
    if (!first)
        first = &none;
    if (!last)
        last = &none;
    const double open = first->open;
    const double close = last->close;
    const std::string text = Format(
        "%s from %s to %s,open=%f,high=%f,low=%f,close=%f,amplitude=%.2f%%,gain/loss=%.2f%%",
        series->code(), first->date.c_str(), last->date.c_str(), open, highest, lowest, close,
        (highest - lowest) / lowest * 100.0, (close - open) / open * 100.0);
    panel.AddEvent(new StrategyEvent(owner, EVENT_NOTE, text.c_str()));
}

// Merges the host array's new items into each filed strategy's own array and calls the script:
// with n nonzero only the own array's last item, with n zero every item from the first one the
// merge added. Strategies whose call fails are collected and passed to Finish once after the walk.
template <class HostArray, class OwnArray, class Merge, class Call>
void MarketDataServices::DeliverOwnArrays(
    std::map<HostArray*, std::map<Strategy*, std::shared_ptr<OwnArray>>>& table,
    HostArray* hostArray, int n, long x, Merge merge, Call call) {
    const auto entry = table.find(hostArray);
    if (entry == table.end())
        return;
    // The filing is copied because a script's call can subscribe or unsubscribe and so change
    // table during the walk.
    std::vector<std::pair<Strategy*, std::shared_ptr<OwnArray>>> walk;
    for (const auto& filed : entry->second)
        walk.emplace_back(filed.first, filed.second);
    // An own array that a script's unsubscription removed is no longer filed under
    // the host array (and one filed again is a different array).
    const auto stillFiled = [&](Strategy* strategy, const std::shared_ptr<OwnArray>& own) {
        const auto live = table.find(hostArray);
        if (live == table.end())
            return false;
        const auto found = live->second.find(strategy);
        return found != live->second.end() && found->second == own;
    };

    std::vector<Strategy*> stopList;
    for (const auto& [strategy, own] : walk) {
        if (!stillFiled(strategy, own))
            continue;
        // A back test always gets flag false; otherwise flag is false only when x is 1.
        const bool flag = strategy->backTest ? false : x != 1;
        if (n != 0) {
            own->finished_flag = hostArray->finished_flag;
            merge(*hostArray, *own);
            // The merge happens even when the strategy may not be called, so its own array keeps
            // up with the host.
            if (Deliverable(strategy) && !call(strategy, own, own->size() - 1, flag))
                stopList.push_back(strategy);
            continue;
        }
        // The merge gives the own-array index of its first added item, or -1 when it added
        // nothing.
        const int first = merge(*hostArray, *own);
        if (first < 0)
            continue;
        const int last = own->size() - 1;
        for (int i = first; i <= last; ++i) {
            if (!stillFiled(strategy, own) || !Deliverable(strategy))
                break;
            if (!call(strategy, own, i, flag))
                stopList.push_back(strategy);
        }
    }
    Finish(stopList, true);
}

// Busy defers the freeing of retired arrays to the end of the outermost delivery, so an
// unsubscription made inside a script's call frees nothing still being walked. Own tick arrays are
// served before the tick-built bar series.
void MarketDataServices::OnTickEvent(TickArray* ticks, int n, long x) {
    if (!ticks || ticks->size() == 0)
        return;
    Busy busy(*this);
    DeliverOwnArrays(
        tickSubscribers, ticks, n, x,
        [this](const TickArray& host, TickArray& own) { return MergeTicks(host, own); },
        [](Strategy* strategy, const std::shared_ptr<TickArray>& own, int index, bool flag) {
            return strategy->OnTick(own, index, flag);
        });
    FeedTickSeries(ticks, x);
}

// For each series built from these ticks, advances its bars from the tick position saved for it
// and writes the new position back; the owner is served when bars changed or x is 1, a back test
// by replay.
void MarketDataServices::FeedTickSeries(TickArray* ticks, long x) {
    const auto entry = tickBarSeries.find(ticks);
    if (entry == tickBarSeries.end())
        return;
    std::vector<ChartArray*> walk;
    for (const auto& filed : entry->second)
        walk.push_back(filed.first);

    std::vector<Strategy*> stopList;
    for (ChartArray* series : walk) {
        Strategy* owner = OwnerOf(series);
        if (!owner)
            continue;
        // Looked up again on every pass, since a previous pass's script call may have changed the
        // filing.
        auto& positions = tickBarSeries[ticks];
        const auto position = positions.find(series);
        if (position == positions.end())
            continue;
        std::int32_t next = position->second;
        const bool updated = UpdateBarsFromTicks(*ticks, *series, next);
        position->second = next;
        if (updated || x == 1)
            DeliverSeries(series, owner->backTest, x, stopList);
    }
    Finish(stopList, true);
}

void MarketDataServices::OnQueueEvent(QueueArray* queue, int n, long x) {
    if (!queue || queue->size() == 0)
        return;
    Busy busy(*this);
    DeliverOwnArrays(
        queueSubscribers, queue, n, x,
        [this](const QueueArray& host, QueueArray& own) { return MergeQueue(host, own); },
        [](Strategy* strategy, const std::shared_ptr<QueueArray>& own, int index, bool flag) {
            return strategy->OnQueue(own, index, flag);
        });
}

// Merges the host chart's bars into every series filed under it from its saved position;
// back-testing owners then get the replay and the summary note.
void MarketDataServices::OnChartEvent(ChartArray* chart) {
    if (!chart || chart->size() == 0)
        return;
    Busy busy(*this);
    const auto entry = chartBarSeries.find(chart);
    if (entry == chartBarSeries.end())
        return;
    std::vector<ChartArray*> walk;
    for (const auto& filed : entry->second)
        walk.push_back(filed.first);

    std::vector<Strategy*> stopList;
    for (ChartArray* series : walk) {
        if (!OwnerOf(series))
            continue;
        auto& positions = chartBarSeries[chart];
        const auto position = positions.find(series);
        if (position == positions.end())
            continue;
        std::int32_t next = position->second;
        const bool merged = MergeChartBars(*chart, *series, next);
        position->second = next;
        // Only a back test hears of the history; running strategies get their bars
        // from the price and tick events.
        Strategy* owner = OwnerOf(series);
        if (merged && series->size() > 0 && owner->backTest && Deliverable(owner)) {
            double highest = std::numeric_limits<double>::min();
            double lowest = std::numeric_limits<double>::max();
            Replay(series, owner, stopList, &highest, &lowest);
            RecordBackTestSummary(series, owner, highest, lowest);
        }
    }
    Finish(stopList, true);
}
