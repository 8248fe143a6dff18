// A strategy's script runs inside the terminal's process. Two functions of Lua's os
// library act on the whole process rather than on the script: os.exit would end the
// terminal with every other strategy in it, and os.setlocale would change how the
// terminal and every strategy read and write numbers and text.
#pragma once

struct lua_State;

// Replaces os.exit with a function that raises "os.exit cannot end the terminal; a
// strategy ends itself with terminate", and os.setlocale with one that still reports
// the current locale but honours no request to change it (it returns nil, as Lua's
// does for a locale it cannot set). Runs in a protected call; returns the Lua status,
// with the error value on top of the stack on failure.
int GuardTheProcess(lua_State* L);
