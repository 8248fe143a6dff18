// Script and module files are loaded from regular files only. Lua's own file loader opens
// whatever the name stands for, and opening a FIFO waits for a writer: a FIFO planted in
// a strategy folder would hold the GUI thread for good. These files are opened without
// ever waiting, and anything but a regular file is refused before it is read.
#pragma once

struct lua_State;

// As luaL_loadfilex(L, path, "t"): the chunk, named "@<path>", on top of the stack, or
// Lua's message for a file that cannot be opened or read, or loaded as text. A first
// line that starts with '#' and a UTF-8 byte order mark are skipped as Lua skips them.
// Anything but a regular file cannot be opened ("not a regular file").
int LoadTextFile(lua_State* L, const char* path);

// Whether require may load a module from `file`: a regular file that can be opened for
// reading. What else stands there (a FIFO, a folder, a socket, a device) is no file.
bool IsModuleFile(const char* file);
