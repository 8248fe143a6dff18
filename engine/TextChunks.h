// Scripts are Lua source text. Lua's loader of precompiled chunks trusts its input,
// so a crafted binary chunk can read and write outside the Lua state, and a C library
// loaded into the terminal's process can do anything at all: every way a script
// reaches code takes Lua text only.
#pragma once

struct lua_State;

// Replaces load, loadfile, dofile and the Lua-file searcher of require with forms that
// refuse binary chunks with Lua's own "attempt to load a binary chunk" error and keep
// Lua's rules for every other mode. package.loadlib raises an error, and require finds
// preloaded modules and Lua files only (package.cpath is not searched). Runs in a
// protected call; returns the Lua status, with the error value on top of the stack on
// failure.
int RestrictToTextChunks(lua_State* L);

// Loads the module file that a searcher found for the module `name`, as text only, and
// returns what a searcher returns for it: the chunk and the file's name. Raises stock
// Lua's "error loading module" error when the file cannot be loaded. For searchers,
// called by require.
int LoadModuleText(lua_State* L, const char* name, const char* file);
