#include <bind/instance.h>

#include "internal.h"

namespace bind {

namespace {

// Pushes the metatable of `tag`, or an error message; false when the class
// is not registered.
bool pushMetatableOrError(lua_State* L, const void* tag) {
    if (detail::pushMetatable(L, tag)) return true;
    lua_pushliteral(L, "object of a class that is not registered in this Lua state");
    return false;
}

// Sets the metatable under the new userdata on top and leaves the userdata.
void attachMetatable(lua_State* L) {
    lua_insert(L, -2);
    lua_setmetatable(L, -2);
}

}  // namespace

bool pushInstance(lua_State* L, const void* tag, void* object, void (*destroy)(void*), int keepAlive) {
    if (!pushMetatableOrError(L, tag)) return false;
    auto* instance = static_cast<Instance*>(lua_newuserdata(L, sizeof(Instance)));
    *instance = Instance{kInstanceMagic, tag, object, destroy};
    attachMetatable(L);
    if (keepAlive != 0) {
        lua_pushvalue(L, keepAlive);
        lua_setuservalue(L, -2);
    }
    return true;
}

Instance* pushEmptyInstance(lua_State* L, const void* tag) {
    if (!pushMetatableOrError(L, tag)) return nullptr;
    auto* instance = static_cast<Instance*>(lua_newuserdata(L, sizeof(Instance)));
    *instance = Instance{kInstanceMagic, tag, nullptr, nullptr};
    attachMetatable(L);
    return instance;
}

void pushClassName(lua_State* L, const void* tag) {
    if (!detail::pushMetatable(L, tag)) {
        lua_pushliteral(L, "?");
        return;
    }
    lua_pushliteral(L, "__name");
    lua_rawget(L, -2);
    lua_remove(L, -2);
}

namespace detail {

bool pushMetatable(lua_State* L, const void* tag) {
    if (lua_rawgetp(L, LUA_REGISTRYINDEX, tag) == LUA_TTABLE) return true;
    lua_pop(L, 1);
    return false;
}

int collectInstance(lua_State* L) {
    Instance* instance = instanceAt(L, 1);
    if (instance == nullptr || instance->destroy == nullptr || instance->object == nullptr) return 0;
    void* object = instance->object;
    void (*destroy)(void*) = instance->destroy;
    // Cleared first: a finalizer may resurrect the userdata, which must then
    // never reach the deleted object.
    instance->object = nullptr;
    instance->destroy = nullptr;
    destroy(object);
    return 0;
}

}  // namespace detail

}  // namespace bind
