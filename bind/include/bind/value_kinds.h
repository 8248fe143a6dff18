// What the conversions between Lua values and C++ types share: which types
// are bound classes, and how types are named in signatures.
#pragma once

#include <string>
#include <type_traits>
#include <vector>

#include <lua.hpp>

#include <bind/instance.h>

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

}  // namespace bind::detail
