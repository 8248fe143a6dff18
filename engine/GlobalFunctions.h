// The global functions of every strategy's Lua state. None of them knows which script
// called it, and none reports a failure to the script.
#pragma once

void LuaLog(const char* text);
void LuaSound(const char* file);
// Blocks the calling (GUI) thread for that long, like the terminal's own sleep call.
void LuaSleep(unsigned long milliseconds);
