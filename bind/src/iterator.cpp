// Lists returned to Lua: a generic-for iterator over a snapshot of the list.
#include <bind/results.h>

#include <cstring>

#include "internal.h"

namespace bind::detail {

namespace {

// The userdata of a snapshot: this header, then `count` object pointers.
// The count comes first: a one-item snapshot has the size of an instance, and
// its first bytes must never read as an instance's mark.
struct Snapshot {
    std::size_t count;
    std::size_t next;
    const void* tag;
};

void** itemsOf(Snapshot* snapshot) {
    return reinterpret_cast<void**>(snapshot + 1);
}

// Upvalue 1: the snapshot; upvalue 2: the object the list came from, kept
// alive while the loop runs and by each item handed out. Null entries are
// skipped: nil would end the loop.
int iterateSnapshot(lua_State* L) {
    auto* snapshot = static_cast<Snapshot*>(lua_touserdata(L, lua_upvalueindex(1)));
    void** items = itemsOf(snapshot);
    const int source = lua_upvalueindex(2);
    while (snapshot->next < snapshot->count) {
        void* item = items[snapshot->next++];
        if (item == nullptr) continue;
        // The items lie in the object the list came from: once its reference has let
        // go of it, they may be gone.
        if (const Instance* owner = instanceAt(L, source); owner != nullptr && owner->object == nullptr) {
            return raiseReleased(L, source);
        }
        if (!pushInstance(L, snapshot->tag, item, lua_isnil(L, source) ? 0 : source)) return lua_error(L);
        return 1;
    }
    lua_pushnil(L);
    return 1;
}

}  // namespace

bool pushSnapshotIterator(lua_State* L, const void* tag, void* const* items, std::size_t count, int keepAlive) {
    static_assert(sizeof(Snapshot) % alignof(void*) == 0);
    auto* snapshot = static_cast<Snapshot*>(lua_newuserdata(L, sizeof(Snapshot) + count * sizeof(void*)));
    *snapshot = Snapshot{count, 0, tag};
    if (count > 0) std::memcpy(static_cast<void*>(itemsOf(snapshot)), items, count * sizeof(void*));
    if (keepAlive != 0) {
        lua_pushvalue(L, keepAlive);
    } else {
        lua_pushnil(L);
    }
    lua_pushcclosure(L, &iterateSnapshot, 2);
    return true;
}

}  // namespace bind::detail
