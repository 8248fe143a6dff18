#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct Instrument;

// The ticks of one instrument. The host keeps one per subscription and owns
// its items; each subscribed strategy gets an own array (borrowed = true)
// that refers to the host's items and owns only the merged copies it made,
// which carry the own_copy mark. Member order and types follow the host's.
struct TickArray {
    // One tick (Lua: TickItem).
    struct Item {
        int host_number = 0;
        std::string date;
        std::string time;
        double price = 0.0;
        double qty = 0.0;
        double value = 0.0;
        char side = 0;  // '1' buy, '2' sell
        bool own_copy = false;  // a merged copy, owned by the array holding it
        int nb = 0;             // how many ticks this one stands for
        std::uint64_t host_word = 0;

        Item() = default;
        // A copy is a new object: it is nobody's own copy until marked.
        Item(const Item& other);
        // Takes over the content, keeping this item's own_copy mark.
        Item& operator=(const Item& other);
    };

    Instrument* instrument = nullptr;  // borrowed
    std::vector<Item*> items;
    std::string name;  // the source text
    bool finished_flag = false;  // the host's end-of-data mark
    bool borrowed = false;  // true: only own_copy items are owned; false: all are
    int processed = 0;      // host items already merged into this array

    TickArray() = default;
    // A strategy's own array over the host's ticks of that instrument and source.
    TickArray(Instrument* instrument, const std::string& source);
    TickArray(const TickArray&) = delete;
    TickArray& operator=(const TickArray&) = delete;
    ~TickArray();

    const char* code() const;
    const char* exchange() const;
    int size() const;
    // Item i, or null when i is outside the items or the entry is empty.
    Item* get(int i) const;
    bool finished() const { return finished_flag; }

    // Deletes the items this array owns and empties the list, keeping its
    // storage.
    void clear();
    // Makes entry i an item this array owns, replacing a borrowed item by a
    // copy marked own_copy, and returns it (null for an empty entry).
    // Throws std::out_of_range for an index outside the items.
    Item* ownItem(int i);
    // Replaces every borrowed item by an own copy, so the array no longer depends on
    // the host's array (kept by a script after its subscription ended).
    void ownAllItems();
};
