// The order in which records reached a list (the Signals or Events list), over all
// strategies. The panel keeps its records per strategy, so rows rebuilt from them come
// strategy by strategy; put back in the order they came, they stand as the list showed
// them before, and equal rows of a sorted list keep that order too.
#pragma once

#include <algorithm>
#include <cstdint>
#include <limits>
#include <unordered_map>

class ArrivalOrder {
public:
    // The record reached the list now. A record at the address of one that was freed is
    // a new one and arrives anew.
    void Arrived(const void* record) { stamps[record] = ++last; }

    // Sorts the rows into the order they arrived, stably; rows never seen go last.
    template <class Rows>
    void Sort(Rows& rows) const {
        std::stable_sort(rows.begin(), rows.end(), [this](const void* a, const void* b) {
            return StampOf(a) < StampOf(b);
        });
    }

    // Forgets the records that are gone, once they outnumber the ones still kept; each
    // kept record is handed to keep(record) by forEachRecord.
    template <class ForEachRecord>
    void ForgetGone(std::size_t keptCount, ForEachRecord forEachRecord) {
        if (stamps.size() <= 2 * keptCount + 1024)
            return;
        std::unordered_map<const void*, std::uint64_t> kept;
        kept.reserve(keptCount);
        forEachRecord([this, &kept](const void* record) {
            const auto found = stamps.find(record);
            if (found != stamps.end())
                kept.insert(*found);
        });
        stamps.swap(kept);
    }

private:
    std::uint64_t StampOf(const void* record) const {
        const auto found = stamps.find(record);
        return found == stamps.end() ? std::numeric_limits<std::uint64_t>::max() : found->second;
    }

    std::unordered_map<const void*, std::uint64_t> stamps;
    std::uint64_t last = 0;
};
