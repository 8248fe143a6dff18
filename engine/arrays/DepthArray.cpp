/*
 * Answers a script's questions about one book: a level's own orders, counted or summed in total or
 * per account, and the levels of either side by index. Each lookup by index returns null outside
 * its list instead of throwing. The counts and sums skip null order entries, except
 * myordersnumber, which counts every entry.
 */
#include "engine/arrays/DepthArray.h"

#include "engine/arrays/ArrayChecks.h"
#include "engine/records/Instrument.h"
#include "engine/records/Order.h"

namespace {

bool ofAccount(const Order* order, const char* account) {
    return order != nullptr && order->account == account;
}

double openQuantity(const Order& order) {
    // The part still open: 100 ordered with 30 executed gives 70.
    return order.order_qty - order.exec_qty;
}

}  // namespace

int DepthArray::Item::myordersnumber() const {
    return array_checks::countOf(my_orders.size());
}

int DepthArray::Item::acordersnumber(const char* account) const {
    if (account == nullptr) {
        return 0;
    }
    int count = 0;
    for (const Order* order : my_orders) {
        // ofAccount also rejects null entries, so they are never counted.
        if (ofAccount(order, account)) {
            ++count;
        }
    }
    return count;
}

double DepthArray::Item::myordersqty() const {
    double sum = 0.0;
    for (const Order* order : my_orders) {
        if (order != nullptr) {
            sum += openQuantity(*order);
        }
    }
    return sum;
}

double DepthArray::Item::acordersqty(const char* account) const {
    if (account == nullptr) {
        return 0.0;
    }
    double sum = 0.0;
    for (const Order* order : my_orders) {
        if (ofAccount(order, account)) {
            sum += openQuantity(*order);
        }
    }
    return sum;
}

Order* DepthArray::Item::getmyorder(int i) const {
    if (i < 0 || static_cast<std::size_t>(i) >= my_orders.size()) {
        return nullptr;
    }
    return my_orders[static_cast<std::size_t>(i)];
}

const char* DepthArray::code() const {
    return instrument ? instrument->code.c_str() : "";
}

const char* DepthArray::exchange() const {
    return instrument ? instrument->exchange.c_str() : "";
}

int DepthArray::size(int side) const {
    // Any side other than '1' selects asks, so 2 and '2' both do.
    return array_checks::countOf(side == '1' ? bids.size() : asks.size());
}

DepthArray::Item* DepthArray::get(int side, int level) const {
    const auto& levels = side == '1' ? bids : asks;
    if (level < 0 || static_cast<std::size_t>(level) >= levels.size()) {
        return nullptr;
    }
    return levels[static_cast<std::size_t>(level)].get();
}
