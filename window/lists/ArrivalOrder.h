// The order in which records reached a list (the Signals or Events list), over all
// strategies. The panel keeps its records per strategy, so rows rebuilt from them come
// strategy by strategy; put back in the order they came, they stand as the list showed
// them before, and equal rows of a sorted list keep that order too.
//
// A record arrives with every new signal or event, and the order is read back only
// when the rows are rebuilt. So an arrival is just written down at the end of a log,
// which costs the same however many records came before; the log is read when the
// rows are put back in order.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <unordered_map>
#include <utility>
#include <vector>

class ArrivalOrder {
public:
    // The record reached the list now. A record at the address of one that was freed is
    // a new one and arrives anew.
    void Arrived(const void* record) { log.push_back(record); }

    // Sorts the rows into the order they arrived, stably; rows never seen go last.
    template <class Rows>
    void Sort(Rows& rows) const {
        const auto stamps = Stamps();
        using Row = typename Rows::value_type;
        std::vector<std::pair<std::size_t, Row>> stamped;
        stamped.reserve(rows.size());
        for (const Row row : rows) {
            const auto found = stamps.find(row);
            stamped.emplace_back(found == stamps.end() ? kUnseen : found->second, row);
        }
        std::stable_sort(stamped.begin(), stamped.end(),
                         [](const auto& a, const auto& b) { return a.first < b.first; });
        std::size_t index = 0;
        for (auto& row : rows)
            row = stamped[index++].second;
    }

    // Forgets the records that are gone, once the log holds more than twice as many
    // arrivals as there are kept records; each kept record is handed to keep(record) by
    // forEachRecord.
    template <class ForEachRecord>
    void ForgetGone(std::size_t keptCount, ForEachRecord forEachRecord) {
        if (log.size() <= 2 * keptCount + 1024)
            return;
        const auto stamps = Stamps();
        std::vector<std::pair<std::size_t, const void*>> kept;
        kept.reserve(keptCount);
        forEachRecord([&stamps, &kept](const void* record) {
            const auto found = stamps.find(record);
            if (found != stamps.end())
                kept.emplace_back(found->second, record);
        });
        std::sort(kept.begin(), kept.end());
        log.clear();
        for (const auto& [stamp, record] : kept)
            log.push_back(record);
    }

private:
    static constexpr std::size_t kUnseen = std::numeric_limits<std::size_t>::max();

    // Each record's place in the log; a record that arrived more than once (a new
    // record at a freed one's address) has the place of its last arrival.
    std::unordered_map<const void*, std::size_t> Stamps() const {
        std::unordered_map<const void*, std::size_t> stamps;
        stamps.reserve(log.size());
        for (std::size_t place = 0; place < log.size(); ++place)
            stamps[log[place]] = place;
        return stamps;
    }

    std::vector<const void*> log;
};
