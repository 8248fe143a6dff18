// The Lua side of a bound C++ object: one full userdata per push, holding a
// pointer to the object, the identity of its class and, for objects that the
// reference keeps alive, a std::shared_ptr that holds them. An object a script
// made is held by its reference alone; a shared object lives for as long as the
// C++ side or any script reference holds it. A lent object is the C++ side's to
// keep alive.
#pragma once

#include <cstdint>
#include <memory>
#include <new>
#include <type_traits>
#include <utility>

#include <lua.hpp>

namespace bind {

// One address per C++ class, the same in every Lua state: it names the class
// in instances and keys the class in the Lua registry. The two bytes after it key
// the metatables of the class's lent and of its owned instances there, so that a
// push finds its metatable with one look-up.
template <class T>
struct TypeTag {
    static constexpr char keys[3] = {};
};

template <class T>
constexpr const void* tagOf() {
    return &TypeTag<std::remove_cv_t<T>>::keys[0];
}

// The std::shared_ptr through which an instance holds the object it refers to. Its
// type is erased: what keeps an object alive may be the object itself or something
// the object lies inside (an item of an array, say).
using Holder = std::shared_ptr<void>;
inline constexpr std::size_t kHolderSize = sizeof(Holder);

struct Instance {
    std::uint32_t magic;
    bool held;       // the holder keeps the object alive; false for a lent object
    const void* tag;
    void* object;    // null once a held object has been let go of
    alignas(Holder) unsigned char holder[kHolderSize];  // a Holder while `held`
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

inline Holder& holderOf(Instance& instance) {
    return *std::launder(reinterpret_cast<Holder*>(instance.holder));
}

// Makes `instance` refer to `object` and hold `owner`, which keeps it alive.
inline void hold(Instance& instance, Holder owner, void* object) noexcept {
    new (instance.holder) Holder(std::move(owner));
    instance.object = object;
    instance.held = true;
}

// Pushes a new userdata for the lent `object` of class `tag`. When `keepAlive`
// is a stack index (not 0), the value there is kept alive for as long as the new
// userdata lives; when that value is an instance that holds its object, the new one
// holds a share of the same owner instead, so that it keeps what `object` lies in
// alive by itself. Returns false, with an error message pushed instead, when the
// class is not registered in this state.
bool pushInstance(lua_State* L, const void* tag, void* object, int keepAlive);

// Pushes a lent reference, or nil for a null pointer. Allocates in the state, so
// call it only inside a Lua call or a protected call.
template <class T>
bool pushLent(lua_State* L, T* object, int keepAlive = 0) {
    if (object == nullptr) {
        lua_pushnil(L);
        return true;
    }
    return pushInstance(L, tagOf<T>(), const_cast<std::remove_cv_t<T>*>(object), keepAlive);
}

// Pushes a reference that shares ownership of `object` (nil for null): the
// object stays alive while the reference does, whatever the C++ side drops
// meanwhile. The userdata is made in a protected call, so a memory error
// leaves an error message pushed instead and gives false; never raises.
bool pushSharedInstance(lua_State* L, const void* tag, Instance*& instance) noexcept;

template <class T>
bool pushShared(lua_State* L, const std::shared_ptr<T>& object) noexcept {
    if (object == nullptr) {
        lua_pushnil(L);
        return true;
    }
    Instance* instance = nullptr;
    if (!pushSharedInstance(L, tagOf<T>(), instance)) return false;
    using Object = std::remove_cv_t<T>;
    hold(*instance, std::const_pointer_cast<Object>(object), const_cast<Object*>(object.get()));
    return true;
}

// Pushes an instance with no object yet, for a constructor to fill; null, with
// an error message pushed instead, when the class is not registered.
Instance* pushEmptyInstance(lua_State* L, const void* tag);

// Pushes the Lua name of the class `tag`, or "?" when it is not registered.
void pushClassName(lua_State* L, const void* tag);

}  // namespace bind
