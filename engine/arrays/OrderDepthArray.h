#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/arrays/DepthArray.h"

struct Instrument;
struct Order;

// The order-by-order book of one instrument, with its best bid and ask
// summaries. Host-made and handed to scripts as it is; member order and
// types follow the host's. The array owns its entries; the user's orders
// that entries point to are borrowed.
struct OrderDepthArray {
    // One order-book entry (Lua: OrderDepthItem).
    struct Item {
        double price = 0.0;
        double qty = 0.0;
        double accqty = 0.0;
        double prev_price = 0.0;
        double prev_qty = 0.0;
        double host_amount = 0.0;
        std::string orderid;
        int level = 0;
        char exectype = 0;
        int exectypereason = 0;
        std::string broker;
        std::string date;
        std::string time;
        Order* my_order = nullptr;  // the user's own order, null for others' entries

        // The user's own order for this entry, or null.
        Order* ismyorder() const { return my_order; }
    };

    Instrument* instrument = nullptr;  // borrowed
    std::vector<std::unique_ptr<Item>> bids;
    std::vector<std::unique_ptr<Item>> asks;
    DepthArray::Item best_bid;
    DepthArray::Item best_ask;

    // The instrument's code and exchange; "" without an instrument.
    const char* code() const;
    const char* exchange() const;
    // Side '1' (character code 49) means bids; any other side means asks.
    int size(int side) const;
    // The entry of that side, or null when level is outside it.
    Item* get(int side, int level) const;
    DepthArray::Item* bestbid() { return &best_bid; }
    DepthArray::Item* bestask() { return &best_ask; }
};
