// Calling into Lua from C++. Everything that can raise runs in protected mode,
// and errors are left on the stack for the caller to read and pop.
//
//     switch (bind::callGlobal(L, {"OnUpdate", 0, true}, shape, 3, false)) { ... }
//
// looks the global up, pushes the arguments (registered objects as lent
// references, integers, booleans), calls it and then runs a full garbage
// collection cycle, all inside one protected call.
#pragma once

#include <cstddef>
#include <string>
#include <tuple>
#include <utility>

#include <lua.hpp>

#include <bind/results.h>

namespace bind {

// Runs `body` in protected mode with `data` as a light userdata at index 1.
// Whatever `body` returns stays on the stack. Returns the Lua status; on
// failure the error value is on top of the stack, except when the stack
// cannot grow by the two slots the call needs: then LUA_ERRMEM, nothing pushed.
int runProtected(lua_State* L, lua_CFunction body, void* data = nullptr);

// Runs one step of setting a state up, `body`, in protected mode, so that memory
// running out cannot abort the process. On success the stack is as it was; on
// failure the error value is on top. Returns the Lua status.
int runSetUpStep(lua_State* L, lua_CFunction body);

// One full garbage-collection cycle in protected mode, so that a finalizer
// that raises cannot abort the process. Returns the Lua status; on failure
// the error value is on top of the stack.
int collectGarbage(lua_State* L);

// The text of the value at `index`, as tostring gives it for a string or a number;
// "" for any other value. The value is read where it is, never converted on the
// stack: the conversion would allocate, and an allocation can run a finalizer.
std::string errorText(lua_State* L, int index);

// Reads a Lua boolean; false when the value at `index` is not a boolean.
bool readBoolean(lua_State* L, int index, bool& value);

enum class CallStatus {
    Called,        // the function ran; its results are on the stack
    NotAFunction,  // the global is not a function: nothing called, nothing pushed
    Failed,        // a Lua error: its value is on top of the stack
    NoStack,       // the Lua stack cannot grow: nothing called, nothing pushed
};

struct GlobalCall {
    const char* name;
    int results = 0;            // values the function's results are adjusted to
    bool collectAfter = true;   // run a full collection cycle after the call
};

namespace detail {

template <class... Args>
struct GlobalCallFrame {
    const GlobalCall* call;
    std::tuple<Args...> arguments;
    bool found;
};

template <class... Args, std::size_t... I>
bool pushArguments(lua_State* L, const std::tuple<Args...>& arguments, std::index_sequence<I...>) {
    (void)L;
    (void)arguments;
    return ((Result<Args>::push(L, std::get<I>(arguments), 0) == 1) && ...);
}

template <class... Args>
int runGlobalCall(lua_State* L) {
    auto* frame = static_cast<GlobalCallFrame<Args...>*>(lua_touserdata(L, 1));
    if (lua_getglobal(L, frame->call->name) != LUA_TFUNCTION) {
        frame->found = false;
        return 0;
    }
    luaL_checkstack(L, static_cast<int>(sizeof...(Args)), "too many arguments");
    if (!pushArguments(L, frame->arguments, std::index_sequence_for<Args...>{})) {
        return lua_error(L);
    }
    lua_call(L, static_cast<int>(sizeof...(Args)), frame->call->results);
    const int results = lua_gettop(L) - 1;
    if (frame->call->collectAfter) {
        // A collection shrinks the stack to what is in use when it runs; keeping
        // room for the next call (a Lua function calling a C function) spares
        // reallocating the stack down and up again on every call.
        lua_checkstack(L, 2 * LUA_MINSTACK);
        lua_gc(L, LUA_GCCOLLECT, 0);
    }
    return results;
}

}  // namespace detail

// Calls the global function `call.name` with `arguments`; see CallStatus.
// Arguments: pointers to registered classes (lent, nil for null), integers,
// booleans, floating-point numbers and C strings.
template <class... Args>
CallStatus callGlobal(lua_State* L, const GlobalCall& call, Args... arguments) {
    detail::GlobalCallFrame<Args...> frame{&call, {arguments...}, true};
    if (!lua_checkstack(L, 2)) {
        return CallStatus::NoStack;
    }
    if (runProtected(L, &detail::runGlobalCall<Args...>, &frame) != LUA_OK) {
        return CallStatus::Failed;
    }
    return frame.found ? CallStatus::Called : CallStatus::NotAFunction;
}

}  // namespace bind
