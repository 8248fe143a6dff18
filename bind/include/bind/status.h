// How the inner functions of a binding report back to the lua_CFunction that
// called them. Lua errors are raised only by that outer function, after every
// C++ frame with live objects has returned: the Lua library raises errors by
// longjmp, which must never jump over a destructor.
#pragma once

#include <lua.hpp>

namespace bind::detail {

// The arguments do not convert to this signature; nothing was pushed.
inline constexpr int kNoMatch = -1;
// An error value is on top of the stack, to be raised by the caller.
inline constexpr int kRaise = -2;

// Call only inside a catch handler: pushes the text of the exception being
// handled and returns kRaise. Never raises itself.
int raiseCurrentException(lua_State* L) noexcept;

// Pushes the concatenation of the three texts without raising (a memory
// error leaves Lua's own message instead) and returns kRaise.
int pushErrorText(lua_State* L, const char* a, const char* b = "", const char* c = "") noexcept;

// Pushes "bad argument #<index> (number out of range)" for the Lua argument at
// `index` and returns kRaise.
int pushOutOfRange(lua_State* L, int index) noexcept;

}  // namespace bind::detail
