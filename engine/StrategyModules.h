// Where require finds a strategy's Lua modules: in the two strategy folders, the one
// beside the host's executable and the user's own, before anything else. The folders
// are searched as they are named, never written into package.path, whose ';' and '?'
// would split or fill in a folder's name that holds them. package.path starts empty and
// is still followed after the two folders, so that a script that sets it finds its
// modules as under stock Lua.
#pragma once

#include <string>
#include <vector>

struct lua_State;

// Puts, in place of require's Lua-file searcher, one that looks for a module named
// "a.b" as "<folder>/a/b.lua" in each of the folders in turn, then calls the searcher
// it replaced (text-only, along package.path). A module found in a folder loads as
// text only. Only a regular file is a module's file: a FIFO, a folder, a socket or a
// device of that name is no file. A module found nowhere gives the lines of stock
// Lua's message, one "no file" line for each file tried. Runs in a protected call; returns the Lua status, with the
// error value on top of the stack on failure.
int SearchModulesIn(lua_State* L, const std::vector<std::string>& folders);
