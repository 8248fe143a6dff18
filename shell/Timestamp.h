// Time stamps of the form YYYYMMDD-HH:MM:SS.ffffff (24 characters and a NUL), local for
// events and order times, UTC for FIX transaction times.
#pragma once

#include <cstddef>
#include <cstdint>

constexpr std::size_t TIMESTAMP_BUFFER_SIZE = 25;

// buffer must hold TIMESTAMP_BUFFER_SIZE bytes; both return buffer.
char* FormatLocalTimestamp(char* buffer);
char* FormatUtcTimestamp(char* buffer);

// The same for a given clock reading, in 100-nanosecond ticks since 1970-01-01 UTC.
char* FormatTimestampAt(char* buffer, std::int64_t ticks, bool utc);
