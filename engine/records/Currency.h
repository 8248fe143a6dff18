#pragma once

#include <string>

// One currency pair's quote. The host owns the ones it hands out; scripts
// may also make their own with the Lua constructor.
struct Currency {
    std::string pair;
    double bid = 0.0;
    double ask = 0.0;
    std::string update_time;
};
