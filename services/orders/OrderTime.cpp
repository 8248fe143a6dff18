/*
 * Rewrites an order stamp by position: "12345678X9" gives "1234-56-78 9", and a stamp of eight
 * characters or fewer throws.
 */
#include "services/orders/OrderTime.h"

#include <stdexcept>

std::string SignalOrderTime(const std::string& stamp) {
    constexpr std::size_t DATE_LENGTH = 8;
    if (stamp.size() <= DATE_LENGTH)
        throw std::out_of_range("order time \"" + stamp +
                                "\" is too short for the form YYYYMMDD-HH:MM:SS.ffffff");
    return stamp.substr(0, 4) + "-" + stamp.substr(4, 2) + "-" + stamp.substr(6, 2) + " " +
           stamp.substr(DATE_LENGTH + 1);
}
