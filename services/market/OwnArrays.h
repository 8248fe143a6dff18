// The strategies' own tick and queue arrays as the market-data services file them: per
// host array, each subscribed strategy's own array over it.
#pragma once

#include <map>
#include <memory>
#include <vector>

class Strategy;
struct Instrument;

template <class HostArray>
using OwnArrayTable = std::map<HostArray*, std::map<Strategy*, std::shared_ptr<HostArray>>>;

// Gives the strategy an own array over the host array. A strategy that
// subscribes again keeps the array it has, with its items.
template <class HostArray>
void FileOwnArray(OwnArrayTable<HostArray>& table, HostArray* hostArray, Strategy* strategy) {
    auto& inner = table[hostArray];
    if (inner.find(strategy) == inner.end())
        inner[strategy] = std::make_shared<HostArray>(hostArray->instrument, hostArray->name);
}

// Takes the strategy's own arrays over the instrument (null: over every instrument) out
// of the table: each goes to `retired` (a handler may still be walking it) and leaves the
// strategy's read positions. One that a script still holds is detached first, while the
// host's items it refers to still exist. A host array nobody reads any more is passed to
// `unsubscribeAtHost` and forgotten.
template <class HostArray, class Unsubscribe>
void RemoveOwnArrays(OwnArrayTable<HostArray>& table, Strategy* strategy, Instrument* instrument,
                     std::map<HostArray*, int>& strategyIndexes,
                     std::vector<std::shared_ptr<HostArray>>& retired,
                     Unsubscribe unsubscribeAtHost) {
    for (auto entry = table.begin(); entry != table.end();) {
        if (instrument && entry->first->instrument != instrument) {
            ++entry;
            continue;
        }
        auto& inner = entry->second;
        const auto own = inner.find(strategy);
        if (own != inner.end()) {
            strategyIndexes.erase(own->second.get());
            if (own->second.use_count() > 1)
                own->second->ownAllItems();
            retired.push_back(std::move(own->second));
            inner.erase(own);
        }
        if (!inner.empty()) {
            ++entry;
            continue;
        }
        unsubscribeAtHost(entry->first);
        entry = table.erase(entry);
    }
}
