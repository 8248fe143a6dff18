// Scripts are source text. Lua's loader of precompiled chunks trusts its input, so a
// crafted binary chunk can read and write outside the Lua state; every way a script
// reaches the loader accepts text only.
#pragma once

struct lua_State;

// Replaces load, loadfile, dofile and the Lua-file searcher of require with forms that
// load text only; a binary chunk fails with Lua's own "attempt to load a binary chunk"
// error. Runs in a protected call; returns the Lua status, with the error value on top
// of the stack on failure.
int RestrictToTextChunks(lua_State* L);
