// Global functions: bind::function(L, "log", &log) makes the global `log`.
// Binding the same name again adds an overload.
#pragma once

#include <lua.hpp>

#include <bind/binding.h>
#include <bind/callables.h>

namespace bind {

namespace detail {
void addGlobalFunction(lua_State* L, const char* name, const Entry& entry);
}

template <class F>
void function(lua_State* L, const char* name, F function) {
    using B = typename detail::FunctionOf<F>::type;
    detail::addGlobalFunction(L, name, detail::makeEntry<B>(function));
}

}  // namespace bind
