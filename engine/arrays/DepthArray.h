#pragma once

#include <memory>
#include <vector>

struct Instrument;
struct Order;

// The depth of one instrument's book by price level. Host-made and handed
// to scripts as it is; member order and types follow the host's. The array
// owns its levels; the orders that a level lists are borrowed.
struct DepthArray {
    // One price level (Lua: DepthItem).
    struct Item {
        double price = 0.0;
        double volume = 0.0;
        double change = 0.0;
        int orders = 0;
        int level = 0;
        std::vector<Order*> my_orders;  // the user's own orders at this level

        int myordersnumber() const;
        // Own orders of that account; 0 for a null account.
        int acordersnumber(const char* account) const;
        // Open quantity (ordered minus executed) of the own orders.
        double myordersqty() const;
        // The same over the own orders of that account; 0 for a null account.
        double acordersqty(const char* account) const;
        // Own order i, or null when i is outside the list.
        Order* getmyorder(int i) const;
    };

    Instrument* instrument = nullptr;  // borrowed
    std::vector<std::unique_ptr<Item>> bids;
    std::vector<std::unique_ptr<Item>> asks;

    // The instrument's code and exchange; "" without an instrument.
    const char* code() const;
    const char* exchange() const;
    // Side '1' (character code 49) means bids; any other side means asks.
    int size(int side) const;
    // The level of that side, or null when level is outside it.
    Item* get(int side, int level) const;
};
