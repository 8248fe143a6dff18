// The Lua side of a bound C++ object: one full userdata per push, holding a
// pointer to the object, the identity of its class and, for objects that the
// reference keeps alive, how to let go of them: an object the Lua state owns is
// deleted; a shared object is held by a std::shared_ptr inside the userdata,
// so it lives for as long as the C++ side or any script reference holds it.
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

// Room for one std::shared_ptr of any class.
inline constexpr std::size_t kHolderSize = 2 * sizeof(void*);

struct Instance {
    std::uint32_t magic;
    const void* tag;
    void* object;                 // null once the reference has let go of it
    void (*release)(Instance&);   // null for a lent object
    alignas(void*) unsigned char holder[kHolderSize];  // a shared object's std::shared_ptr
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

// Releases of an owned and of a shared object; called once, by the finalizer.
template <class T>
void deleteObject(Instance& instance) noexcept {
    try {
        delete static_cast<T*>(instance.object);
    } catch (...) {
        // A destructor that throws cannot be reported from a finalizer.
    }
}

template <class T>
std::shared_ptr<T>* holderOf(Instance& instance) {
    return std::launder(reinterpret_cast<std::shared_ptr<T>*>(instance.holder));
}

template <class T>
void dropShare(Instance& instance) noexcept {
    try {
        holderOf<T>(instance)->~shared_ptr();
    } catch (...) {
        // As above: the last share may run a destructor that throws.
    }
}

// Pushes a new userdata for the lent `object` of class `tag`. When `keepAlive`
// is a stack index (not 0), the value there is kept alive for as long as the new
// userdata lives. Returns false, with an error message pushed instead, when the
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
    static_assert(sizeof(std::shared_ptr<T>) <= kHolderSize && alignof(std::shared_ptr<T>) <= alignof(void*));
    if (object == nullptr) {
        lua_pushnil(L);
        return true;
    }
    Instance* instance = nullptr;
    if (!pushSharedInstance(L, tagOf<T>(), instance)) return false;
    using Object = std::remove_cv_t<T>;
    new (instance->holder) std::shared_ptr<Object>(std::const_pointer_cast<Object>(object));
    instance->object = const_cast<Object*>(object.get());
    instance->release = &dropShare<Object>;
    return true;
}

// Pushes an instance with no object yet, for a constructor to fill; null, with
// an error message pushed instead, when the class is not registered.
Instance* pushEmptyInstance(lua_State* L, const void* tag);

// Pushes the Lua name of the class `tag`, or "?" when it is not registered.
void pushClassName(lua_State* L, const void* tag);

}  // namespace bind
