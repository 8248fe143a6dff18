/*
 * Formats a tick count without allocating: the ticks are split into whole seconds for the C
 * calendar functions and a microsecond remainder printed separately, and both now-based forms read
 * system_clock once.
 */
#include "shell/Timestamp.h"

#include <chrono>
#include <ctime>

namespace {

constexpr std::int64_t TICKS_PER_SECOND = 10'000'000;
constexpr std::int64_t TICKS_PER_MICROSECOND = 10;

std::int64_t NowInTicks() {
    using Ticks = std::chrono::duration<std::int64_t, std::ratio<1, TICKS_PER_SECOND>>;
    return std::chrono::duration_cast<Ticks>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

// Writes exactly width digits right to left, zero-padded and keeping only the low ones: value 7
// with width 2 gives 07, and 1234 with width 2 gives 34.
char* PutDigits(char* out, long value, int width) {
    for (int i = width - 1; i >= 0; --i) {
        out[i] = static_cast<char>('0' + value % 10);
        value /= 10;
    }
    return out + width;
}

}  // namespace

char* FormatTimestampAt(char* buffer, std::int64_t ticks, bool utc) {
    // Floor division keeps seconds and microseconds consistent for times before 1970 too.
    std::int64_t seconds = ticks / TICKS_PER_SECOND;
    // Example: ticks -15 gives seconds 0 and rest -15, which is corrected to seconds -1 and rest
    // 9999985, so micros is 999998.
    std::int64_t rest = ticks % TICKS_PER_SECOND;
    if (rest < 0) {
        rest += TICKS_PER_SECOND;
        --seconds;
    }
    // Integer arithmetic: a double round trip can print ".000000" with the old second.
    const long micros = static_cast<long>(rest / TICKS_PER_MICROSECOND);

    // The _r forms fill the local fields rather than a static struct that other callers share.
    const std::time_t whole = static_cast<std::time_t>(seconds);
    std::tm fields{};
    if (utc)
        gmtime_r(&whole, &fields);
    else
        localtime_r(&whole, &fields);

    char* out = buffer;
    out = PutDigits(out, fields.tm_year + 1900L, 4);
    out = PutDigits(out, fields.tm_mon + 1L, 2);
    out = PutDigits(out, fields.tm_mday, 2);
    *out++ = '-';
    out = PutDigits(out, fields.tm_hour, 2);
    *out++ = ':';
    out = PutDigits(out, fields.tm_min, 2);
    *out++ = ':';
    out = PutDigits(out, fields.tm_sec, 2);
    *out++ = '.';
    // Eight date digits, '-', eight clock characters, '.' and these six make 24 characters,
    // leaving byte 25 of the buffer for the NUL.
    out = PutDigits(out, micros, 6);
    *out = '\0';
    return buffer;
}

char* FormatLocalTimestamp(char* buffer) {
    return FormatTimestampAt(buffer, NowInTicks(), false);
}

char* FormatUtcTimestamp(char* buffer) {
    return FormatTimestampAt(buffer, NowInTicks(), true);
}
