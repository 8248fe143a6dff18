// The Lua side of a bound C++ object: one full userdata per push, holding a
// pointer to the object, the identity of its class and, for objects that the
// Lua state owns, the function that deletes them.
#pragma once

#include <cstdint>
#include <type_traits>

#include <lua.hpp>

namespace bind {

// One address per C++ class, the same in every Lua state: it names the class
// in instances and keys the class's metatable in the Lua registry.
template <class T>
struct TypeTag {
    static constexpr char id = 0;
};

template <class T>
constexpr const void* tagOf() {
    return &TypeTag<std::remove_cv_t<T>>::id;
}

struct Instance {
    std::uint32_t magic;
    const void* tag;
    void* object;             // null once an owned object has been deleted
    void (*destroy)(void*);   // set only when the Lua state owns the object
};

// Marks our userdata, so that a foreign userdata of the same size (a file
// handle of the io library, say) is never read as one of ours.
inline constexpr std::uint32_t kInstanceMagic = 0x4F424A31u;

inline Instance* instanceAt(lua_State* L, int index) {
    if (lua_type(L, index) != LUA_TUSERDATA || lua_rawlen(L, index) != sizeof(Instance)) {
        return nullptr;
    }
    auto* instance = static_cast<Instance*>(lua_touserdata(L, index));
    return instance->magic == kInstanceMagic ? instance : nullptr;
}

// The object at `index` when it is a live instance of exactly the class `tag`.
inline void* objectAt(lua_State* L, int index, const void* tag) {
    Instance* instance = instanceAt(L, index);
    return instance != nullptr && instance->tag == tag ? instance->object : nullptr;
}

template <class T>
void deleteObject(void* object) noexcept {
    try {
        delete static_cast<T*>(object);
    } catch (...) {
        // A destructor that throws cannot be reported from a finalizer.
    }
}

// Pushes a new userdata for `object` of class `tag`. `destroy` is null for a
// lent object. When `keepAlive` is a stack index (not 0), the value there is
// kept alive for as long as the new userdata lives. Returns false, with an
// error message pushed instead, when the class is not registered in this state.
bool pushInstance(lua_State* L, const void* tag, void* object, void (*destroy)(void*), int keepAlive);

// Pushes a lent reference, or nil for a null pointer.
template <class T>
bool pushLent(lua_State* L, T* object, int keepAlive = 0) {
    if (object == nullptr) {
        lua_pushnil(L);
        return true;
    }
    return pushInstance(L, tagOf<T>(), const_cast<std::remove_cv_t<T>*>(object), nullptr, keepAlive);
}

// Pushes an instance with no object yet, for a constructor to fill; null, with
// an error message pushed instead, when the class is not registered.
Instance* pushEmptyInstance(lua_State* L, const void* tag);

// Pushes the Lua name of the class `tag`, or "?" when it is not registered.
void pushClassName(lua_State* L, const void* tag);

}  // namespace bind
