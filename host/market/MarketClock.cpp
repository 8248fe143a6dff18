/*
 * Keeps the date as a count of days and the time as seconds since midnight, and converts to and
 * from YYYYMMDD text with calendar arithmetic. Saturdays and Sundays are skipped, and Advance
 * takes each day through close, pre-open and open before trading starts again.
 */
#include "host/market/MarketClock.h"

#include <cstdio>
#include <cstdlib>

namespace {

// Civil-calendar conversions (proleptic Gregorian), so the clock needs no time zone.
int DaysFromCivil(int y, int m, int d) {
    // Counts years from March, so the leap day falls at the end of a year; January becomes month
    // index 10 of the year before.
    y -= m <= 2;
    const int era = (y >= 0 ? y : y - 399) / 400;
    const int yoe = y - era * 400;
    const int doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const int doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

void CivilFromDays(int z, int& y, int& m, int& d) {
    z += 719468;
    const int era = (z >= 0 ? z : z - 146096) / 146097;
    const int doe = z - era * 146097;
    const int yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const int mp = (5 * doy + 2) / 153;
    d = doy - (153 * mp + 2) / 5 + 1;
    m = mp + (mp < 10 ? 3 : -9);
    y = yoe + era * 400 + (m <= 2);
}

// Reads the text as one number: 20250106 splits into year 2025, month 1, day 6.
int ParseDay(const std::string& date) {
    const int value = std::atoi(date.c_str());
    return DaysFromCivil(value / 10000, value / 100 % 100, value % 100);
}

std::string FormatDay(int days) {
    int y, m, d;
    CivilFromDays(days, y, m, d);
    char text[32];
    std::snprintf(text, sizeof text, "%04d%02d%02d", y, m, d);
    return text;
}

bool IsWeekend(int days) {
    const int weekday = (days + 4) % 7;  // 1970-01-01 was a Thursday; 0 is Sunday
    return weekday == 0 || weekday == 6;
}

// The pre-open stands for the quarter hour before the bell in one step.
constexpr int PRE_OPEN = MarketClock::OPEN - 1;

}  // namespace

// A first day on a Saturday or Sunday moves on to the Monday, still at the open.
MarketClock::MarketClock(const std::string& firstDay, int secondsPerStep)
    : day(ParseDay(firstDay)), second(OPEN), step(secondsPerStep > 0 ? secondsPerStep : 1) {
    while (IsWeekend(day))
        ++day;
}

// With 15-second steps, 15:59:50 plus 15 passes 16:00:00, so it is held at CLOSE and reports
// Closed. The next call jumps to the next weekday at 09:29:59 and reports NewDay, and the one
// after sets 09:30:00 and reports Opened.
MarketClock::Change MarketClock::Advance() {
    if (second >= CLOSE) {
        do
            ++day;
        while (IsWeekend(day));
        second = PRE_OPEN;
        return Change::NewDay;
    }
    if (second < OPEN) {
        second = OPEN;
        return Change::Opened;
    }
    second += step;
    if (second < CLOSE)
        return Change::Trading;
    second = CLOSE;
    return Change::Closed;
}

std::string MarketClock::Date() const { return FormatDay(day); }

std::string MarketClock::Time() const {
    char text[32];
    std::snprintf(text, sizeof text, "%02d:%02d:%02d", second / 3600, second / 60 % 60,
                  second % 60);
    return text;
}

// A Monday gives the Friday before.
std::string MarketClock::PreviousWeekday(const std::string& date) {
    int days = ParseDay(date);
    do
        --days;
    while (IsWeekend(days));
    return FormatDay(days);
}
