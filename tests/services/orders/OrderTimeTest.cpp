// The order time of a Signal-mode order, rewritten from the time stamp form.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "services/orders/OrderTime.h"

namespace {

TEST(SignalOrderTime, RewritesDateAndTimeByPosition) {
    const struct { const char* stamp; const char* rewritten; } cases[] = {
        {"20240305-06:07:08.123456", "2024-03-05 06:07:08.123456"},
        {"20240305 09:30", "2024-03-05 09:30"},  // the ninth character goes whatever it is
        {"202403051", "2024-03-05 "},           // nothing after the ninth
        {"abcdefgh|rest", "abcd-ef-gh rest"},   // not looked at, only cut
    };
    for (const auto& c : cases)
        EXPECT_EQ(SignalOrderTime(c.stamp), c.rewritten) << c.stamp;
}

TEST(SignalOrderTime, TooShortATimeThrowsOutOfRange) {
    for (const char* stamp : {"", "2", "2024", "202403", "2024030", "20240305"})
        EXPECT_THROW(SignalOrderTime(stamp), std::out_of_range) << stamp;
}

}  // namespace
