#pragma once

#include <cstddef>
#include <vector>

#include "engine/arrays/ArrayChecks.h"
#include "engine/records/Instrument.h"

// The item handling that TickArray and QueueArray share. Both hold a list of
// item pointers: the host's array owns every item, a strategy's own array
// (borrowed = true) refers to the host's items and owns only the copies it
// made, which carry the own_copy mark. The arrays' layout follows the host's,
// so the shared code lives here as free functions over the array's members.
namespace borrowed_items {

// Whether an array with this borrowed flag owns the item.
template <class Item>
bool owns(bool borrowed, const Item* item) {
    return !borrowed || item->own_copy;
}

// The instrument's code or exchange text; "" without an instrument.
inline const char* codeOf(const Instrument* instrument) {
    return instrument ? instrument->code.c_str() : "";
}

inline const char* exchangeOf(const Instrument* instrument) {
    return instrument ? instrument->exchange.c_str() : "";
}

// Item i, or null when i is outside the items or the entry is empty.
template <class Item>
Item* itemAt(const std::vector<Item*>& items, int i) {
    if (i < 0 || static_cast<std::size_t>(i) >= items.size()) {
        return nullptr;
    }
    return items[static_cast<std::size_t>(i)];
}

// Deletes the owned items and empties the list, keeping its storage.
template <class Item>
void clear(std::vector<Item*>& items, bool borrowed) {
    for (Item* item : items) {
        if (item != nullptr && owns(borrowed, item)) {
            delete item;
        }
    }
    items.clear();
}

// Makes entry i an owned item, replacing a borrowed item by a copy marked
// own_copy, and returns it (null for an empty entry). Throws
// std::out_of_range for an index outside the items.
template <class Item>
Item* ownItem(std::vector<Item*>& items, bool borrowed, int i) {
    Item*& entry = items[array_checks::checkedIndex(i, items.size())];
    if (entry != nullptr && !owns(borrowed, entry)) {
        Item* copy = new Item(*entry);
        copy->own_copy = true;
        entry = copy;
    }
    return entry;
}

// Makes every entry an owned item.
template <class Item>
void ownAll(std::vector<Item*>& items, bool borrowed) {
    for (std::size_t i = 0; i < items.size(); ++i)
        ownItem(items, borrowed, static_cast<int>(i));
}

}  // namespace borrowed_items
