// The simulated market's time. It moves only when the market takes a step, by a fixed
// number of seconds per step, so a run is the same whatever the wall clock does; the
// session schedule (pre-open, open, closed, weekends) is kept here too.
#pragma once

#include <string>

class MarketClock {
public:
    // Starts at the opening bell of the given day (YYYYMMDD).
    explicit MarketClock(const std::string& firstDay = "20250106", int secondsPerStep = 15);

    // What one step did to the session.
    enum class Change { Trading, Opened, Closed, NewDay };

    // One step of trading time. The step that reaches the close stops there; the next
    // one jumps to the pre-open of the next weekday, and the one after opens it.
    Change Advance();

    std::string Date() const;  // YYYYMMDD
    std::string Time() const;  // HH:MM:SS
    bool IsOpen() const { return second >= OPEN && second < CLOSE; }
    bool IsPreOpen() const { return second < OPEN; }
    bool IsClosed() const { return second >= CLOSE; }

    // The weekday before a date, as YYYYMMDD; the history of daily bars ends there.
    static std::string PreviousWeekday(const std::string& date);

    static constexpr int OPEN = 9 * 3600 + 30 * 60;
    static constexpr int CLOSE = 16 * 3600;

private:
    int day;     // days since 1970-01-01
    int second;  // seconds since midnight
    int step;
};
