// Overload sets: every bound name (a method, a global function, a constructor)
// is one Lua C closure over a set of signatures. A call picks the one
// signature whose arity (receiver included) equals the argument count and
// whose arguments all convert; none or several raise an error that lists the
// candidates.
//
// The sets are plain data kept once per process, outside every Lua heap; a
// closure refers to its set by a light userdata.
#pragma once

#include <cstddef>
#include <cstdint>

#include <lua.hpp>

namespace bind::detail {

struct Entry;

// Converts the arguments, calls, pushes the results. Returns their count,
// kNoMatch when the arguments do not convert, or kRaise.
using InvokeFn = int (*)(lua_State* L, const Entry& entry);
// True when the arguments convert; pushes nothing.
using MatchFn = bool (*)(lua_State* L);
// Pushes the signature as text, e.g. "int get(ChartArray&, int)".
using DescribeFn = void (*)(lua_State* L, const char* name);

// Room for any function or member pointer, whatever the C++ ABI makes of them.
// The bytes are only ever copied with memcpy, so nothing in here may ask for
// more than 8-byte alignment.
inline constexpr std::size_t kCallableSize = 32;

struct Entry {
    int arity;
    InvokeFn invoke;
    MatchFn match;
    DescribeFn describe;
    unsigned char callable[kCallableSize];
};

// Pushes "No matching overload found, candidates:\n" and the candidates'
// signatures, one per line; returns kRaise.
int pushNoMatch(lua_State* L, const Entry* entries, int count, const char* name);

}  // namespace bind::detail
