// Time-stamp texts from given clock readings, in UTC and in a fixed local zone.
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <string>

#include "shell/Timestamp.h"

namespace {

constexpr std::int64_t SECOND = 10'000'000;

std::string At(std::int64_t ticks, bool utc) {
    char buffer[TIMESTAMP_BUFFER_SIZE];
    return FormatTimestampAt(buffer, ticks, utc);
}

TEST(Timestamp, UtcFields) {
    const struct { std::int64_t ticks; const char* text; } cases[] = {
        {0, "19700101-00:00:00.000000"},
        {1704412800LL * SECOND, "20240105-00:00:00.000000"},                  // exact second
        {(1704412800LL + 3 * 3600 + 4 * 60 + 5) * SECOND + 1234567, "20240105-03:04:05.123456"},
        {1735689600LL * SECOND - 10, "20241231-23:59:59.999999"},             // last microsecond
        {1735689600LL * SECOND - 1, "20241231-23:59:59.999999"},              // below a microsecond
        // A clock value whose double round trip lands on the next second.
        {17000000009999999LL, "20231114-22:13:20.999999"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(At(c.ticks, true), c.text) << c.ticks;
}

TEST(Timestamp, LocalUsesTheTimeZone) {
    const char* saved = std::getenv("TZ");
    std::string previous = saved ? saved : "";
    setenv("TZ", "EST5", 1);  // five hours behind UTC, no daylight saving
    tzset();
    EXPECT_EQ(At(1704412800LL * SECOND + 70, false), "20240104-19:00:00.000007");
    if (saved)
        setenv("TZ", previous.c_str(), 1);
    else
        unsetenv("TZ");
    tzset();
}

TEST(Timestamp, NowHasTheFormAndNeverGoesBack) {
    char first[TIMESTAMP_BUFFER_SIZE], second[TIMESTAMP_BUFFER_SIZE];
    FormatUtcTimestamp(first);
    FormatUtcTimestamp(second);
    ASSERT_EQ(std::string(first).size(), 24u);
    EXPECT_EQ(first[8], '-');
    EXPECT_EQ(first[11], ':');
    EXPECT_EQ(first[14], ':');
    EXPECT_EQ(first[17], '.');
    EXPECT_LE(std::string(first), std::string(second));
    EXPECT_EQ(std::string(FormatLocalTimestamp(first)).size(), 24u);
}

}  // namespace
