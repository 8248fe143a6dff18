// Conversions between Lua values and the C++ types that bound functions take
// and return. Arguments are tested with lua_type, never with lua_isnumber or
// lua_isstring, which would accept "5" as a number and 5 as a string.
//
// Every converted argument is stored in a trivially destructible form, so a
// Lua error may unwind through the frames that hold it.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include <lua.hpp>

#include <bind/instance.h>
#include <bind/status.h>

namespace bind::detail {

template <class T>
inline constexpr bool kAlwaysFalse = false;

template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {};

// A class type that is bound as a Lua class: std::string crosses as a Lua
// string and a vector as an iterator.
template <class T>
inline constexpr bool kIsBoundClass = std::is_class_v<std::remove_cv_t<T>> &&
                                      !std::is_same_v<std::remove_cv_t<T>, std::string> &&
                                      !IsVector<std::remove_cv_t<T>>::value;

template <class T>
constexpr const char* integerName() {
    if constexpr (std::is_same_v<T, char>) return "char";
    else if constexpr (std::is_same_v<T, signed char>) return "signed char";
    else if constexpr (std::is_same_v<T, unsigned char>) return "unsigned char";
    else if constexpr (std::is_same_v<T, short>) return "short";
    else if constexpr (std::is_same_v<T, unsigned short>) return "unsigned short";
    else if constexpr (std::is_same_v<T, int>) return "int";
    else if constexpr (std::is_same_v<T, unsigned int>) return "unsigned int";
    else if constexpr (std::is_same_v<T, long>) return "long";
    else if constexpr (std::is_same_v<T, unsigned long>) return "unsigned long";
    else if constexpr (std::is_same_v<T, long long>) return "long long";
    else if constexpr (std::is_same_v<T, unsigned long long>) return "unsigned long long";
    else return "integer";
}

// Pushes "<prefix><Lua class name><suffix>".
inline void pushClassText(lua_State* L, const void* tag, const char* prefix, const char* suffix) {
    lua_pushstring(L, prefix);
    pushClassName(L, tag);
    lua_pushstring(L, suffix);
    lua_concat(L, 3);
}

template <class T>
constexpr const char* constPrefix() {
    return std::is_const_v<T> ? "const " : "";
}

// ---- Arguments -------------------------------------------------------------
// Arg<P>: Stored (trivially destructible), get (false when the Lua value does
// not convert), pass (the value handed to the C++ parameter) and pushName.

template <class T, class = void>
struct Arg {
    static_assert(kAlwaysFalse<T>, "bind: unsupported parameter type");
};

template <>
struct Arg<bool> {
    using Stored = bool;
    static bool get(lua_State* L, int index, bool& out) {
        if (lua_type(L, index) != LUA_TBOOLEAN) return false;
        out = lua_toboolean(L, index) != 0;
        return true;
    }
    static bool pass(bool value) { return value; }
    static void pushName(lua_State* L) { lua_pushliteral(L, "bool"); }
};

// Integers, characters (as their codes) included: any number; one that is not an
// integral value (1.5, but also a float beyond the integer range) arrives as 0.
template <class T>
struct Arg<T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool>>> {
    using Stored = T;
    static bool get(lua_State* L, int index, T& out) {
        if (lua_type(L, index) != LUA_TNUMBER) return false;
        int isInteger = 0;
        const lua_Integer value = lua_tointegerx(L, index, &isInteger);
        out = isInteger ? static_cast<T>(value) : T{0};
        return true;
    }
    static T pass(T value) { return value; }
    static void pushName(lua_State* L) { lua_pushstring(L, integerName<T>()); }
};

template <class T>
struct Arg<T, std::enable_if_t<std::is_floating_point_v<T>>> {
    using Stored = T;
    static bool get(lua_State* L, int index, T& out) {
        if (lua_type(L, index) != LUA_TNUMBER) return false;
        out = static_cast<T>(lua_tonumber(L, index));
        return true;
    }
    static T pass(T value) { return value; }
    static void pushName(lua_State* L) { lua_pushstring(L, std::is_same_v<T, float> ? "float" : "double"); }
};

// A string, or nil for a null pointer. The text stays on the Lua stack, and so
// stays valid, for the whole call.
template <>
struct Arg<const char*> {
    using Stored = const char*;
    static bool get(lua_State* L, int index, const char*& out) {
        switch (lua_type(L, index)) {
            case LUA_TNIL: out = nullptr; return true;
            case LUA_TSTRING: out = lua_tostring(L, index); return true;
            default: return false;
        }
    }
    static const char* pass(const char* value) { return value; }
    static void pushName(lua_State* L) { lua_pushliteral(L, "const char*"); }
};

// A byte string from a Lua string only. The std::string is made inside the
// call expression, so it is gone before any Lua function runs again.
struct StringArg {
    using Stored = std::string_view;
    static bool get(lua_State* L, int index, std::string_view& out) {
        if (lua_type(L, index) != LUA_TSTRING) return false;
        std::size_t size = 0;
        const char* data = lua_tolstring(L, index, &size);
        out = std::string_view(data, size);
        return true;
    }
    static std::string pass(std::string_view value) { return std::string(value); }
    static void pushName(lua_State* L) { lua_pushliteral(L, "std::string"); }
};
template <>
struct Arg<std::string> : StringArg {};
template <>
struct Arg<const std::string&> : StringArg {};

// An object of exactly that class, or nil for a null pointer.
template <class T>
struct Arg<T*, std::enable_if_t<kIsBoundClass<T>>> {
    using Stored = T*;
    static bool get(lua_State* L, int index, T*& out) {
        if (lua_type(L, index) == LUA_TNIL) {
            out = nullptr;
            return true;
        }
        out = static_cast<T*>(objectAt(L, index, tagOf<T>()));
        return out != nullptr;
    }
    static T* pass(T* value) { return value; }
    static void pushName(lua_State* L) { pushClassText(L, tagOf<T>(), constPrefix<T>(), "*"); }
};

// An object of exactly that class; nil does not convert.
template <class T>
struct Arg<T&, std::enable_if_t<kIsBoundClass<T>>> {
    using Stored = T*;
    static bool get(lua_State* L, int index, T*& out) {
        out = static_cast<T*>(objectAt(L, index, tagOf<T>()));
        return out != nullptr;
    }
    static T& pass(T* value) { return *value; }
    static void pushName(lua_State* L) { pushClassText(L, tagOf<T>(), constPrefix<T>(), "&"); }
};

// The object a method is called on: a userdata of exactly that class, also
// when the C++ parameter is a pointer (nil is no receiver).
template <class P>
struct Receiver {
    static_assert(kAlwaysFalse<P>, "bind: the first parameter of a method must be a reference or pointer to its class");
};
template <class C>
struct Receiver<C&> : Arg<C&> {};
template <class C>
struct Receiver<C*> {
    using Stored = C*;
    static bool get(lua_State* L, int index, C*& out) {
        out = static_cast<C*>(objectAt(L, index, tagOf<C>()));
        return out != nullptr;
    }
    static C* pass(C* value) { return value; }
    static void pushName(lua_State* L) { pushClassText(L, tagOf<C>(), constPrefix<C>(), "*"); }
};

// ---- Results ---------------------------------------------------------------
// Result<R>: Stored, capture (R to Stored), push (returns the count of values
// pushed or kRaise) and pushName. `keepAlive` is the stack index of the object
// the result was read from (0 for none): references to objects keep it alive.

template <class R, class = void>
struct Result {
    static_assert(kAlwaysFalse<R>, "bind: unsupported result type");
};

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
