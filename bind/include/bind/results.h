// C++ results of bound functions to Lua values.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include <lua.hpp>

#include <bind/instance.h>
#include <bind/status.h>
#include <bind/value_kinds.h>

namespace bind::detail {

// Result<R>: Stored, capture (R to Stored), push (returns the count of values
// pushed or kRaise) and pushName. `keepAlive` is the stack index of the object
// the result was read from (0 for none): references to objects keep it alive.

template <class R, class = void>
struct Result {
    static_assert(kAlwaysFalse<R>, "bind: unsupported result type");
};

// Whether a result kind pushes in a protected call of its own, which lets its
// stored form have a destructor.
template <class K, class = void>
inline constexpr bool kPushedProtected = false;
template <class K>
inline constexpr bool kPushedProtected<K, std::void_t<decltype(K::kPushedProtected)>> = K::kPushedProtected;

template <>
struct Result<void> {
    static void pushName(lua_State* L) { lua_pushliteral(L, "void"); }
};

template <>
struct Result<bool> {
    using Stored = bool;
    static bool capture(bool value) { return value; }
    static int push(lua_State* L, bool value, int) {
        lua_pushboolean(L, value ? 1 : 0);
        return 1;
    }
    static void pushName(lua_State* L) { lua_pushliteral(L, "bool"); }
};

template <class T>
struct Result<T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool>>> {
    using Stored = T;
    static T capture(T value) { return value; }
    static int push(lua_State* L, T value, int) {
        lua_pushinteger(L, static_cast<lua_Integer>(value));
        return 1;
    }
    static void pushName(lua_State* L) { lua_pushstring(L, integerName<T>()); }
};

template <class T>
struct Result<T, std::enable_if_t<std::is_floating_point_v<T>>> {
    using Stored = T;
    static T capture(T value) { return value; }
    static int push(lua_State* L, T value, int) {
        lua_pushnumber(L, static_cast<lua_Number>(value));
        return 1;
    }
    static void pushName(lua_State* L) { lua_pushstring(L, std::is_same_v<T, float> ? "float" : "double"); }
};

template <>
struct Result<const char*> {
    using Stored = const char*;
    static const char* capture(const char* value) { return value; }
    static int push(lua_State* L, const char* value, int) {
        if (value == nullptr) {
            lua_pushnil(L);
        } else {
            lua_pushstring(L, value);
        }
        return 1;
    }
    static void pushName(lua_State* L) { lua_pushliteral(L, "const char*"); }
};

// A string held by an object (a member, or a reference result): pushed as a copy.
template <>
struct Result<const std::string&> {
    using Stored = const std::string*;
    static const std::string* capture(const std::string& value) { return &value; }
    static int push(lua_State* L, const std::string* value, int) {
        lua_pushlstring(L, value->data(), value->size());
        return 1;
    }
    static void pushName(lua_State* L) { lua_pushliteral(L, "std::string"); }
};
template <>
struct Result<std::string&> : Result<const std::string&> {};

// Pushes a copy of the text in a protected call: the caller holds a
// std::string, which a memory error must not jump over.
int pushStringProtected(lua_State* L, const std::string& text) noexcept;

template <>
struct Result<std::string> {
    static constexpr bool kPushedProtected = true;
    using Stored = std::string;
    static std::string capture(std::string value) { return value; }
    static int push(lua_State* L, const std::string& value, int) { return pushStringProtected(L, value); }
    static void pushName(lua_State* L) { lua_pushliteral(L, "std::string"); }
};

template <class T>
struct Result<T*, std::enable_if_t<kIsBoundClass<T>>> {
    using Stored = T*;
    static T* capture(T* value) { return value; }
    static int push(lua_State* L, T* value, int keepAlive) { return pushLent(L, value, keepAlive) ? 1 : kRaise; }
    static void pushName(lua_State* L) { pushClassText(L, tagOf<T>(), constPrefix<T>(), "*"); }
};

template <class T>
struct Result<T&, std::enable_if_t<kIsBoundClass<T>>> {
    using Stored = T*;
    static T* capture(T& value) { return &value; }
    static int push(lua_State* L, T* value, int keepAlive) { return pushLent(L, value, keepAlive) ? 1 : kRaise; }
    static void pushName(lua_State* L) { pushClassText(L, tagOf<T>(), constPrefix<T>(), "&"); }
};

// An object of shared ownership: the reference holds a share, so the object
// outlives whatever the C++ side drops while a script still refers to it.
template <class T>
struct Result<std::shared_ptr<T>, std::enable_if_t<kIsBoundClass<T>>> {
    static constexpr bool kPushedProtected = true;
    using Stored = std::shared_ptr<T>;
    static Stored capture(std::shared_ptr<T> value) { return value; }
    static int push(lua_State* L, const Stored& value, int) { return pushShared(L, value) ? 1 : kRaise; }
    static void pushName(lua_State* L) { pushClassText(L, tagOf<T>(), "shared ", "*"); }
};

// A reference to a scalar (a data member read through its pointer): the value.
template <class T>
struct Result<T&, std::enable_if_t<std::is_scalar_v<std::remove_cv_t<T>>>> : Result<std::remove_cv_t<T>> {
    using Base = Result<std::remove_cv_t<T>>;
    static typename Base::Stored capture(T& value) { return Base::capture(value); }
};

// A list of objects: an iterator function for a generic for loop, which owns
// a snapshot of the list taken now, so that refilling the list later does not
// disturb a loop that is running.
bool pushSnapshotIterator(lua_State* L, const void* tag, void* const* items, std::size_t count, int keepAlive);

template <class T>
struct Result<std::vector<T*>&, std::enable_if_t<kIsBoundClass<T>>> {
    using Stored = const std::vector<T*>*;
    static Stored capture(const std::vector<T*>& list) { return &list; }
    static int push(lua_State* L, Stored list, int keepAlive) {
        static_assert(sizeof(T*) == sizeof(void*));
        auto items = reinterpret_cast<void* const*>(list->data());
        return pushSnapshotIterator(L, tagOf<T>(), items, list->size(), keepAlive) ? 1 : kRaise;
    }
    static void pushName(lua_State* L) { pushClassText(L, tagOf<T>(), "iterator<", "*>"); }
};
template <class T>
struct Result<const std::vector<T*>&, std::enable_if_t<kIsBoundClass<T>>> : Result<std::vector<T*>&> {};

}  // namespace bind::detail
