#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct Instrument;

// The host's record of the party behind a queue entry; the plug-in reads
// only its identifying text.
struct PartyRecord {
    std::string party_id;
};

// The queue entries of one instrument. Ownership works as in TickArray: the
// host's array owns its items, a strategy's own array (borrowed = true)
// owns only its merged copies. Member order and types follow the host's;
// note that the flags and the counter stand in another order than in
// TickArray.
struct QueueArray {
    // One queue entry (Lua: QueueItem).
    struct Item {
        std::string date;
        std::string time;
        int host_number = 0;
        double price = 0.0;
        double qty = 0.0;
        double qty_changed = 0.0;
        int nb = 0;
        int level = 0;
        char host_code1 = 0;
        char host_code2 = 0;
        char side = 0;
        bool own_copy = false;  // a merged copy, owned by the array holding it
        PartyRecord* party_record = nullptr;  // the host's; may be null

        Item() = default;
        // A copy is a new object: it is nobody's own copy until marked.
        Item(const Item& other);
        // Takes over the content, keeping this item's own_copy mark.
        Item& operator=(const Item& other);

        // The party record's identifying text; "" without a record.
        const char* party() const;
    };

    Instrument* instrument = nullptr;  // borrowed
    std::vector<Item*> items;
    std::string name;  // the source text
    int processed = 0;  // host items already merged into this array
    bool finished_flag = false;  // the host's end-of-data mark
    bool borrowed = false;  // true: only own_copy items are owned; false: all are
    std::uint64_t host_word1 = 0;
    std::uint64_t host_word2 = 0;

    QueueArray() = default;
    // A strategy's own array over the host's queue of that instrument and source.
    QueueArray(Instrument* instrument, const std::string& source);
    QueueArray(const QueueArray&) = delete;
    QueueArray& operator=(const QueueArray&) = delete;
    ~QueueArray();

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
