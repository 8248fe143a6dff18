// Checks of the terminal's option values, made before anything starts, so that a bad
// value ends the run at once with a message on standard error and never reaches a
// window or a computation that it would overflow.
#pragma once

#include <string>

// False, with the message, when value is outside lowest..highest.
bool CheckNumber(const std::string& option, long value, long lowest, long highest,
                 std::string& error);
// A file that the terminal writes before it closes: its folder must exist and the name
// must not be that of a folder. False with the message otherwise.
bool CheckOutputFile(const std::string& option, const std::string& path, std::string& error);
