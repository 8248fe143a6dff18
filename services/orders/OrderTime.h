// The creation time of a recorded order.
#pragma once

#include <string>

// Rewrites a time stamp of the form YYYYMMDD-HH:MM:SS.ffffff as
// YYYY-MM-DD HH:MM:SS.ffffff: the first eight characters become the date, the ninth is
// dropped, the rest is kept as it is. Any text of nine characters or more is rewritten
// by position, whatever it holds; a shorter one throws std::out_of_range (a
// script that gives such a time gets a Lua error from its order call).
std::string SignalOrderTime(const std::string& stamp);
