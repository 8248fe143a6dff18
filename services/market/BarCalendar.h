// Reading the date and time texts of ticks, bars and prices for bar building.
#pragma once

#include <optional>
#include <string>

namespace bar_calendar {

// The minute of the hour of a time text read as a duration: hours, minutes and
// optional seconds with an optional fraction, separated by colons ("10:05" and
// "10:05:59" both give 5). Nothing for a text that does not read that way.
std::optional<int> MinuteOfHour(const std::string& time);

// The ISO 8601 week number, the month (1 to 12) and the year of a date text of eight
// digits YYYYMMDD. Nothing for a text that is not a valid date of that form.
std::optional<int> WeekNumber(const std::string& date);
std::optional<int> MonthNumber(const std::string& date);
std::optional<int> YearNumber(const std::string& date);

// Whether two dates fall in different periods of a period code: 4000 weeks, 5000
// months, 6000 years (only the number is compared, so week 1 of two years is one
// week). A date that does not read starts no period of its own: false, as for any
// other code, so text that is not a date never makes bars pile up.
bool DifferentPeriod(int periodCode, const std::string& earlier, const std::string& later);

}  // namespace bar_calendar
