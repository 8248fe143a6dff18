#include <bind/overload.h>

#include <cstring>

#include <bind/status.h>

namespace bind::detail {

namespace {

// The userdata of an overload set: this header, then `count` entries.
struct OverloadSet {
    int count;
};

constexpr std::size_t kEntriesOffset = (sizeof(OverloadSet) + alignof(Entry) - 1) / alignof(Entry) * alignof(Entry);

Entry* entriesOf(OverloadSet* set) {
    return reinterpret_cast<Entry*>(reinterpret_cast<unsigned char*>(set) + kEntriesOffset);
}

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

int dispatch(lua_State* L) {
    auto* set = static_cast<OverloadSet*>(lua_touserdata(L, lua_upvalueindex(1)));
    const Entry* entries = entriesOf(set);
    const int arguments = lua_gettop(L);
    if (set->count == 1) {
        if (entries[0].arity == arguments) {
            const int results = entries[0].invoke(L, entries[0]);
            if (results != kNoMatch) return results;
        }
        return pushNoMatch(L, entries, 1, lua_tostring(L, lua_upvalueindex(2)));
    }
    const Entry* chosen = nullptr;
    int matches = 0;
    for (int i = 0; i < set->count; ++i) {
        if (entries[i].arity == arguments && entries[i].match(L)) {
            if (chosen == nullptr) chosen = &entries[i];
            ++matches;
        }
    }
    const char* name = lua_tostring(L, lua_upvalueindex(2));
    if (matches == 0) return pushNoMatch(L, entries, set->count, name);
    if (matches > 1) {
        // Only the tied candidates; the arguments are still at 1..arguments.
        return pushCandidates(L, "Ambiguous, candidates:\n", entries, set->count, name, arguments);
    }
    const int results = chosen->invoke(L, *chosen);
    return results == kNoMatch ? pushNoMatch(L, entries, set->count, name) : results;
}

}  // namespace

int pushNoMatch(lua_State* L, const Entry* entries, int count, const char* name) {
    return pushCandidates(L, "No matching overload found, candidates:\n", entries, count, name, -1);
}

int callOverloads(lua_State* L) {
    const int results = dispatch(L);
    if (results < 0) return lua_error(L);
    return results;
}

void addOverload(lua_State* L, int table, const char* key, const char* name, const Entry& entry) {
    table = lua_absindex(L, table);
    lua_pushstring(L, key);
    lua_rawget(L, table);
    int oldCount = 0;
    const Entry* oldEntries = nullptr;
    const bool extending = lua_tocfunction(L, -1) == &callOverloads && lua_getupvalue(L, -1, 1) != nullptr;
    if (extending) {
        auto* old = static_cast<OverloadSet*>(lua_touserdata(L, -1));
        oldCount = old->count;
        oldEntries = entriesOf(old);
    }
    // The old set stays on the stack, and so alive, while it is copied.
    void* memory = lua_newuserdata(L, kEntriesOffset + sizeof(Entry) * static_cast<std::size_t>(oldCount + 1));
    auto* set = static_cast<OverloadSet*>(memory);
    set->count = oldCount + 1;
    if (oldCount > 0) {
        std::memcpy(static_cast<void*>(entriesOf(set)), oldEntries, sizeof(Entry) * static_cast<std::size_t>(oldCount));
    }
    std::memcpy(static_cast<void*>(entriesOf(set) + oldCount), &entry, sizeof(Entry));
    lua_pushstring(L, name);
    lua_pushcclosure(L, &callOverloads, 2);
    lua_pushstring(L, key);
    lua_insert(L, -2);
    lua_rawset(L, table);
    lua_pop(L, extending ? 2 : 1);
}

}  // namespace bind::detail
