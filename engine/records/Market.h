#pragma once

#include <string>

// The status of one trading session of one market (Lua: TradingSession).
// Host-made and read in place; member order and types follow the host.
struct Market {
    std::string exchange;
    std::string market;
    std::string host_text1;
    char holiday = 0;
    std::string trade_date;
    int status = 0;  // session status code
    std::string name;
    std::string timezone;
    std::string start_time;
    std::string end_time;
};
