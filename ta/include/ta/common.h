// Shared vocabulary of the indicator library: return codes and moving-average
// types, numbered as callers of TA-Lib expect them.
#pragma once

namespace ta {

enum RetCode : int {
    Success = 0,
    LibNotInitialized = 1,
    BadParam = 2,
    AllocError = 3,
    OutOfRangeStartIndex = 12,
    OutOfRangeEndIndex = 13,
    InternalError = 5000,
};

enum class MAType : int {
    SMA = 0,
    EMA = 1,
    WMA = 2,
    DEMA = 3,
    TEMA = 4,
    TRIMA = 5,
    KAMA = 6,
    MAMA = 7,
    T3 = 8,
};

}  // namespace ta
