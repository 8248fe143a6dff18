// Lua values to the C++ parameters of bound functions. Arguments are tested
// with lua_type, never with lua_isnumber or lua_isstring, which would accept
// "5" as a number and 5 as a string.
//
// Every converted argument is stored in a trivially destructible form, so a
// Lua error may unwind through the frames that hold it.
#pragma once

#include <cstddef>
#include <limits>
#include <string>
#include <string_view>
#include <type_traits>

#include <lua.hpp>

#include <bind/instance.h>
#include <bind/value_kinds.h>

namespace bind::detail {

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

// An integer argument as converted: its value, or the mark that the Lua number lies
// outside the parameter's range, which refuses the call (never wrapped or cut).
template <class T>
struct IntegerValue {
    T value;
    bool inRange;
};

template <class T>
IntegerValue<T> integerFrom(lua_State* L, int index) {
    using Limits = std::numeric_limits<T>;
    int isInteger = 0;
    const lua_Integer value = lua_tointegerx(L, index, &isInteger);
    if (isInteger) {
        bool inRange = false;
        if constexpr (std::is_signed_v<T>) {
            inRange = value >= static_cast<lua_Integer>(Limits::min()) &&
                      value <= static_cast<lua_Integer>(Limits::max());
        } else {
            inRange = value >= 0 && static_cast<unsigned long long>(value) <= Limits::max();
        }
        return {inRange ? static_cast<T>(value) : T{0}, inRange};
    }
    // A float without an integer value: with a fraction inside the range (1.5) it
    // arrives as 0, as does NaN; beyond the range (1e300, inf) it is refused.
    const lua_Number number = lua_tonumber(L, index);
    const bool beyond = number <= static_cast<lua_Number>(Limits::min()) - 1 ||
                        number >= static_cast<lua_Number>(Limits::max()) + 1;
    return {T{0}, !beyond};
}

// Integers, characters (as their codes) included: any number. One that is not an
// integral value but lies inside the range (1.5) arrives as 0; one outside the
// parameter's range refuses the call with an error.
template <class T>
struct Arg<T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool>>> {
    using Stored = IntegerValue<T>;
    static bool get(lua_State* L, int index, Stored& out) {
        if (lua_type(L, index) != LUA_TNUMBER) return false;
        out = integerFrom<T>(L, index);
        return true;
    }
    static T pass(Stored value) { return value.value; }
    static void pushName(lua_State* L) { lua_pushstring(L, integerName<T>()); }
};

// Whether a converted argument may be passed; only integers can be out of range.
template <class V>
bool inRange(const V&) {
    return true;
}
template <class T>
bool inRange(const IntegerValue<T>& value) {
    return value.inRange;
}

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

}  // namespace bind::detail
