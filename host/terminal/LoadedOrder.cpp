/*
 * Copies the fields the order entry needs out of an engine Order and turns the FIX codes it shows
 * into words. From copies every field into the result's own strings, so the copy stays usable
 * after the source order is gone. Each text function falls back to showing the code itself for any
 * value it has no name for.
 */
#include "host/terminal/LoadedOrder.h"

#include <cstdio>

#include "engine/records/Order.h"

LoadedOrder LoadedOrder::From(const Order& order) {
    LoadedOrder loaded;
    loaded.account = order.account;
    loaded.exchange = order.exchange;
    loaded.code = order.code;
    loaded.currency = order.currency;
    loaded.settlCurrency = order.settl_currency;
    loaded.broker = order.broker;
    // The strategy travels in reserved_s, the field TradingSession fills from tag 9902.
    loaded.strategy = order.reserved_s;
    loaded.side = order.side;
    loaded.handinst = order.handinst;
    loaded.orderType = order.order_type;
    loaded.timeInForce = order.timeinforce;
    loaded.expiryDate = order.expiry_date;
    loaded.quantity = order.order_qty;
    loaded.price = order.order_price;
    return loaded;
}

namespace {

// A code the terminal has no name for is shown as itself.
std::string CodeText(char code) {
    // Printable ASCII shows as the character itself, so 'X' gives "code X"; anything else shows as
    // its number, so a byte of 1 gives "code 1".
    return code >= 0x20 && code < 0x7f ? std::string("code ") + code
                                       : "code " + std::to_string(static_cast<int>(code));
}

}  // namespace

std::string SideText(char side) {
    switch (side) {
    case '1': return "Buy";
    case '2': return "Sell";
    case '5': return "Sell short";
    default: return CodeText(side);
    }
}

std::string OrderTypeText(char type) {
    switch (type) {
    case '1': return "Market";
    case '2': return "Limit";
    case 'K': return "Market to limit";
    default: return CodeText(type);
    }
}

std::string ValidityText(char timeInForce, const std::string& expiryDate) {
    switch (timeInForce) {
    case '0': return "Day";
    case '1': return "Good till cancel";
    case '3': return "Immediate or cancel";
    case '4': return "Fill or kill";
    // A good-till-date order names its date when it has one.
    case '6': return expiryDate.empty() ? "Good till date" : "Good till " + expiryDate;
    default: return CodeText(timeInForce);
    }
}

std::string NumberText(double value) {
    char text[32];
    // %.10g keeps up to ten significant digits and drops trailing zeros: 100.0 shows as "100",
    // 12.50 as "12.5".
    std::snprintf(text, sizeof text, "%.10g", value);
    return text;
}
