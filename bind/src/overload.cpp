#include <bind/overload.h>

#include <bind/instance.h>
#include <bind/status.h>

#include "internal.h"

namespace bind::detail {

namespace {

// Pushes the heading and the signatures, one per line: all of them, or with
// `arguments` >= 0 only those that the current arguments match.
int pushCandidates(lua_State* L, const char* heading, const Entry* entries, int count, const char* name,
                   int arguments) {
    luaL_Buffer buffer;
    luaL_buffinit(L, &buffer);
    luaL_addstring(&buffer, heading);
    bool first = true;
    for (int i = 0; i < count; ++i) {
        if (arguments >= 0 && (entries[i].arity != arguments || !entries[i].match(L))) continue;
        if (!first) luaL_addchar(&buffer, '\n');
        first = false;
        entries[i].describe(L, name);
        luaL_addvalue(&buffer);
    }
    luaL_pushresult(&buffer);
    return kRaise;
}

// Picks and calls the one signature the arguments match; the count of results,
// or kRaise with the error value pushed.
int dispatch(lua_State* L, const OverloadSet& set) {
    const Entry* entries = set.entries.data();
    const int count = static_cast<int>(set.entries.size());
    const char* name = set.name.c_str();
    const int arguments = lua_gettop(L);
    if (count == 1) {
        if (entries[0].arity == arguments) {
            const int results = entries[0].invoke(L, entries[0]);
            if (results != kNoMatch) return results;
        }
        return pushNoMatch(L, entries, 1, name);
    }
    const Entry* chosen = nullptr;
    int matches = 0;
    for (int i = 0; i < count; ++i) {
        if (entries[i].arity == arguments && entries[i].match(L)) {
            if (chosen == nullptr) chosen = &entries[i];
            ++matches;
        }
    }
    if (matches == 0) return pushNoMatch(L, entries, count, name);
    if (matches > 1) {
        // Only the tied candidates; the arguments are still at 1..arguments.
        return pushCandidates(L, "Ambiguous, candidates:\n", entries, count, name, arguments);
    }
    const int results = chosen->invoke(L, *chosen);
    return results == kNoMatch ? pushNoMatch(L, entries, count, name) : results;
}

// The lua_CFunction of every bound name; upvalue 1 is its overload set.
int callOverloads(lua_State* L) {
    const OverloadSet* set = overloadSetAt(L, lua_upvalueindex(1));
    if (set == nullptr) return luaL_error(L, "bind: a bound function lost its signatures");
    return callOverloadSet(L, *set);
}

}  // namespace

int pushNoMatch(lua_State* L, const Entry* entries, int count, const char* name) {
    // No signature takes an object that is gone; saying so helps more than the list.
    for (int argument = 1, arguments = lua_gettop(L); argument <= arguments; ++argument) {
        const bind::Instance* instance = instanceAt(L, argument);
        if (instance != nullptr && instance->object == nullptr) {
            pushReleased(L, argument);
            return kRaise;
        }
    }
    return pushCandidates(L, "No matching overload found, candidates:\n", entries, count, name, -1);
}

int callOverloadSet(lua_State* L, const OverloadSet& set) {
    const int results = dispatch(L, set);
    if (results < 0) return lua_error(L);
    return results;
}

void pushOverloads(lua_State* L, const OverloadSet* set) {
    lua_pushlightuserdata(L, const_cast<OverloadSet*>(set));
    lua_pushcclosure(L, &callOverloads, 1);
}

void addGlobalFunction(lua_State* L, const char* name, const Entry& entry) {
    lua_rawgeti(L, LUA_REGISTRYINDEX, LUA_RIDX_GLOBALS);
    lua_getfield(L, -1, name);
    // A name bound before gains an overload; anything else is replaced.
    const OverloadSet* base = nullptr;
    if (lua_tocfunction(L, -1) == &callOverloads && lua_getupvalue(L, -1, 1) != nullptr) {
        base = overloadSetAt(L, -1);
        lua_pop(L, 1);
    }
    lua_pop(L, 1);
    const OverloadSet* set = extendOverloads(base, name, entry);
    if (set == nullptr) raiseNoMemory(L);
    pushOverloads(L, set);
    lua_setfield(L, -2, name);
    lua_pop(L, 1);
}

}  // namespace bind::detail
