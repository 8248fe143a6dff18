// A strategy's own tick and queue arrays take the host's new items by reference; with
// the panel's restore_order on, consecutive items of one order are joined into one, in
// a copy that the own array owns so the host's item stays as it was.
#include "services/market/MarketDataServices.h"

#include <algorithm>
#include <cmath>

#include "services/ServicesHost.h"

namespace {

constexpr double TOLERANCE = 1e-8;

bool SameOrder(const TickArray::Item& last, const TickArray::Item& item) {
    return last.date == item.date && last.time == item.time &&
           std::fabs(last.price - item.price) < TOLERANCE && last.side == item.side &&
           (item.side == '1' || item.side == '2');
}

bool SameOrder(const QueueArray::Item& last, const QueueArray::Item& item) {
    return item.level == 0 && last.date == item.date && last.time == item.time &&
           std::fabs(last.price - item.price) < TOLERANCE && last.side == item.side &&
           (item.side == '1' || item.side == '2');
}

template <class Array>
std::int32_t Merge(const Array& host, Array& own, bool restoreOrder) {
    const int count = host.size();
    std::int32_t first = -1;
    for (int i = std::max(own.processed, 0); i < count; ++i) {
        auto* item = host.items[static_cast<std::size_t>(i)];
        if (!item)
            continue;
        const int lastIndex = own.size() - 1;
        auto* last = own.get(lastIndex);
        if (restoreOrder && last && SameOrder(*last, *item)) {
            last = own.ownItem(lastIndex);  // a copy, unless it is one already
            last->qty += item->qty;
            last->nb += item->nb;
        } else {
            own.items.push_back(item);
        }
        if (first == -1)
            first = own.size() - 1;
    }
    // Also when the host array shrank: the count follows it down.
    own.processed = count;
    return first;
}

}  // namespace

std::int32_t MarketDataServices::MergeTicks(const TickArray& ticks, TickArray& own) {
    return Merge(ticks, own, panel.RestoreOrder());
}

std::int32_t MarketDataServices::MergeQueue(const QueueArray& queue, QueueArray& own) {
    return Merge(queue, own, panel.RestoreOrder());
}
