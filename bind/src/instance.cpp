#include <bind/instance.h>

#include "internal.h"

namespace bind {

namespace {

// Pushes the instance metatable of `tag`, or an error message; false when
// the class is not registered.
bool pushMetaOrError(lua_State* L, const void* tag, bool owned) {
    if (detail::pushInstanceMeta(L, tag, owned)) return true;
    lua_pushliteral(L, "object of a class that is not registered in this Lua state");
    return false;
}

// Sets the metatable under the new userdata on top and leaves the userdata.
void attachMetatable(lua_State* L) {
    lua_insert(L, -2);
    lua_setmetatable(L, -2);
}

Instance* newInstance(lua_State* L, const void* tag, void* object) {
    auto* instance = static_cast<Instance*>(lua_newuserdata(L, sizeof(Instance)));
    *instance = Instance{kInstanceMagic, false, tag, object, {}};
    return instance;
}

struct SharedPush {
    const void* tag;
    Instance* instance;
};

// Protected: leaves the empty instance, or the error message.
int pushEmptyShared(lua_State* L) {
    auto* push = static_cast<SharedPush*>(lua_touserdata(L, 1));
    if (!pushMetaOrError(L, push->tag, true)) return lua_error(L);
    push->instance = newInstance(L, push->tag, nullptr);
    attachMetatable(L);
    return 1;
}

}  // namespace

bool pushInstance(lua_State* L, const void* tag, void* object, int keepAlive) {
    Instance* keeper = keepAlive != 0 ? instanceAt(L, keepAlive) : nullptr;
    if (keeper != nullptr && keeper->held) {
        if (!pushMetaOrError(L, tag, true)) return false;
        Instance* instance = newInstance(L, tag, nullptr);
        attachMetatable(L);
        hold(*instance, holderOf(*keeper), object);
        return true;
    }
    if (!pushMetaOrError(L, tag, false)) return false;
    newInstance(L, tag, object);
    attachMetatable(L);
    if (keepAlive != 0) {
        lua_pushvalue(L, keepAlive);
        lua_setuservalue(L, -2);
    }
    return true;
}

Instance* pushEmptyInstance(lua_State* L, const void* tag) {
    if (!pushMetaOrError(L, tag, true)) return nullptr;
    Instance* instance = newInstance(L, tag, nullptr);
    attachMetatable(L);
    return instance;
}

bool pushSharedInstance(lua_State* L, const void* tag, Instance*& instance) noexcept {
    SharedPush push{tag, nullptr};
    if (!detail::runLeavingOne(L, &pushEmptyShared, &push)) return false;
    instance = push.instance;
    return true;
}

void pushClassName(lua_State* L, const void* tag) {
    if (const detail::ClassShape* shape = detail::registeredShape(L, tag)) {
        lua_pushstring(L, shape->name().c_str());
    } else {
        lua_pushliteral(L, "?");
    }
}

namespace detail {

void pushReleased(lua_State* L, int index) {
    const Instance* instance = instanceAt(L, index);
    pushClassName(L, instance != nullptr ? instance->tag : nullptr);
    lua_pushfstring(L, "this %s was released by its finalizer and can no longer be used", lua_tostring(L, -1));
    lua_remove(L, -2);
}

int collectInstance(lua_State* L) {
    Instance* instance = instanceAt(L, 1);
    if (instance == nullptr || !instance->held) return 0;
    // Let go of exactly once, whoever calls this and however often; afterwards the
    // object is unreachable through this userdata, which a finalizer may have
    // resurrected.
    instance->held = false;
    instance->object = nullptr;
    Holder last = std::move(holderOf(*instance));
    holderOf(*instance).~Holder();
    last.reset();
    return 0;
}

}  // namespace detail

}  // namespace bind
