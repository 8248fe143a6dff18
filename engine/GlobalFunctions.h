// The global functions of every strategy's Lua state. None of them knows which script
// called it, and none reports a failure to the script.
#pragma once

void LuaLog(const char* text);
void LuaSound(const char* file);
// Blocks the calling (GUI) thread for that long, like the terminal's own sleep call; a
// count that is not positive returns at once. Throws std::out_of_range beyond 32 bits.
void LuaSleep(long long milliseconds);
