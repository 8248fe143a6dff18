/*
 * Reads the time and date texts that bar building compares. It turns a colon-separated time into a
 * minute of the hour, and an eight-digit date into a week, month or year number. Every reader
 * returns nothing rather than throwing. DifferentPeriod picks one of the date readers by period
 * code and compares its results for two dates.
 */
#include "services/market/BarCalendar.h"

#include <cctype>
#include <exception>

#include <boost/date_time/gregorian/gregorian.hpp>

namespace bar_calendar {

namespace {

// Reads a run of digits at `at` (at least one) into value, advancing `at`.
bool ReadNumber(const std::string& text, std::size_t& at, long long& value) {
    const std::size_t start = at;
    value = 0;
    while (at < text.size() && std::isdigit(static_cast<unsigned char>(text[at]))) {
        if (value > 100000000)  // far beyond any hour count of a time of day
            return false;
        // The check runs before multiplying, so the value never passes about 10^9 and hours * 60
        // later cannot overflow a long long.
        value = value * 10 + (text[at] - '0');
        ++at;
    }
    // This is false when no digit was read, so "10:" or ":05" fails instead of reading as zero.
    return at > start;
}

std::optional<boost::gregorian::date> ReadDate(const std::string& text) {
    // Only eight bare digits pass, so a ten-character text with dashes fails here.
    if (text.size() != 8)
        return std::nullopt;
    for (char c : text)
        if (!std::isdigit(static_cast<unsigned char>(c)))
            return std::nullopt;
    try {
        // Every character is a digit, so stoi cannot throw; only Boost's range checks on the year,
        // month and day can.
        return boost::gregorian::date(std::stoi(text.substr(0, 4)), std::stoi(text.substr(4, 2)),
                                      std::stoi(text.substr(6, 2)));
    } catch (const std::exception&) {
        return std::nullopt;  // a day or month out of range
    }
}

}  // namespace

std::optional<int> MinuteOfHour(const std::string& time) {
    std::size_t at = 0;
    long long hours = 0, minutes = 0, seconds = 0;
    if (!ReadNumber(time, at, hours) || at >= time.size() || time[at] != ':')
        return std::nullopt;
    ++at;
    if (!ReadNumber(time, at, minutes))
        return std::nullopt;
    if (at < time.size()) {
        if (time[at] != ':')
            return std::nullopt;
        ++at;
        if (!ReadNumber(time, at, seconds))
            return std::nullopt;
        if (at < time.size()) {
            // A fraction of a second: a point and digits to the end.
            if (time[at] != '.' || at + 1 == time.size())
                return std::nullopt;
            for (++at; at < time.size(); ++at)
                if (!std::isdigit(static_cast<unsigned char>(time[at])))
                    return std::nullopt;
        }
    }
    // Whole minutes of the duration, so 10:75 is 11:15 and 10:05:60 is 10:06.
    const long long wholeMinutes = hours * 60 + minutes + seconds / 60;
    // Worked example: "10:05:59" gives 600 + 5 + 0 = 605, and 605 % 60 = 5. "25:70" gives 1570 %
    // 60 = 10.
    return static_cast<int>(wholeMinutes % 60);
}

std::optional<int> WeekNumber(const std::string& date) {
    const auto read = ReadDate(date);
    if (!read)
        return std::nullopt;
    // Boost gives the ISO week, so a day early in January may fall in week 52 or 53.
    return read->week_number();
}

std::optional<int> MonthNumber(const std::string& date) {
    const auto read = ReadDate(date);
    if (!read)
        return std::nullopt;
    return static_cast<int>(read->month());
}

std::optional<int> YearNumber(const std::string& date) {
    const auto read = ReadDate(date);
    if (!read)
        return std::nullopt;
    return static_cast<int>(read->year());
}

bool DifferentPeriod(int periodCode, const std::string& earlier, const std::string& later) {
    std::optional<int> (*number)(const std::string&) = nullptr;
    switch (periodCode) {
    case 4000:
        number = &WeekNumber;
        break;
    case 5000:
        number = &MonthNumber;
        break;
    case 6000:
        number = &YearNumber;
        break;
    default:
        return false;
    }
    const std::optional<int> a = number(earlier);
    const std::optional<int> b = number(later);
    return a && b && *a != *b;
}

}  // namespace bar_calendar
