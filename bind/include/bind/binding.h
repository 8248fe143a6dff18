// Turns a C++ callable into an overload entry: the code that converts the Lua
// arguments, calls, translates exceptions and pushes the result.
//
// The frames here hold only trivially destructible values while they call the
// Lua API, and every C++ exception is caught and turned into an error value;
// raising it is left to the outermost lua_CFunction.
#pragma once

#include <cstring>
#include <functional>
#include <string>
#include <tuple>
#include <type_traits>
#include <utility>

#include <lua.hpp>

#include <bind/arguments.h>
#include <bind/results.h>
#include <bind/overload.h>
#include <bind/status.h>

namespace bind::detail {

// Lua arguments First, First + 1, ... converted by the slots S.
template <int First, class... S>
struct Slots {
    using Stored = std::tuple<typename S::Stored...>;
    using Sequence = std::index_sequence_for<S...>;
    static constexpr int kArity = First - 1 + static_cast<int>(sizeof...(S));
    static_assert(std::is_trivially_destructible_v<Stored>, "bind: converted arguments must not need destructors");

    template <std::size_t... I>
    static bool convert(lua_State* L, Stored& values, std::index_sequence<I...>) {
        (void)L;
        (void)values;
        return (S::get(L, First + static_cast<int>(I), std::get<I>(values)) && ...);
    }
    static bool match(lua_State* L) {
        Stored values{};
        return convert(L, values, Sequence{});
    }
    // The Lua index of the first argument outside its parameter's range; 0 for none.
    template <std::size_t... I>
    static int outOfRange(const Stored& values, std::index_sequence<I...>) {
        (void)values;
        int index = 0;
        ((index == 0 && !inRange(std::get<I>(values)) ? index = First + static_cast<int>(I) : 0), ...);
        return index;
    }
    // Appends "A, B, C" to the buffer.
    static void describe(lua_State* L, luaL_Buffer& buffer) {
        bool first = true;
        auto add = [&](auto pushName) {
            if (!first) luaL_addstring(&buffer, ", ");
            first = false;
            pushName(L);
            luaL_addvalue(&buffer);
        };
        (add(&S::pushName), ...);
        (void)add;
    }
};

// Calls a function pointer, a member function pointer or reads a data member.
template <class F>
struct InvokePolicy {
    using Callable = F;
    template <class... A>
    static decltype(auto) call(const F& f, A&&... args) {
        return std::invoke(f, std::forward<A>(args)...);
    }
};

// Writes a data member.
template <class F>
struct AssignPolicy {
    using Callable = F;
    template <class C, class V>
    static void call(const F& member, C& self, V&& value) {
        self.*member = std::forward<V>(value);
    }
};

// R is the C++ result type; KeepAlive the stack index of the object that
// reference results keep alive (0 for none).
template <class Policy, class R, int KeepAlive, class Args>
struct Binding;

template <class Policy, class R, int KeepAlive, int First, class... S>
struct Binding<Policy, R, KeepAlive, Slots<First, S...>> {
    using Callable = typename Policy::Callable;
    using Args = Slots<First, S...>;
    static constexpr int kArity = Args::kArity;

    static int invoke(lua_State* L, const Entry& entry) {
        Callable callable;
        std::memcpy(static_cast<void*>(&callable), entry.callable, sizeof callable);
        typename Args::Stored values{};
        if (!Args::convert(L, values, typename Args::Sequence{})) return kNoMatch;
        if (const int index = Args::outOfRange(values, typename Args::Sequence{})) {
            return pushOutOfRange(L, index);
        }
        return callAndPush(L, callable, values, typename Args::Sequence{});
    }

    static bool match(lua_State* L) { return Args::match(L); }

    static void describe(lua_State* L, const char* name) {
        luaL_Buffer buffer;
        luaL_buffinit(L, &buffer);
        Result<R>::pushName(L);
        luaL_addvalue(&buffer);
        luaL_addchar(&buffer, ' ');
        luaL_addstring(&buffer, name);
        luaL_addchar(&buffer, '(');
        Args::describe(L, buffer);
        luaL_addchar(&buffer, ')');
        luaL_pushresult(&buffer);
    }

private:
    template <std::size_t... I>
    static int callAndPush(lua_State* L, const Callable& callable, typename Args::Stored& values,
                           std::index_sequence<I...>) {
        (void)values;
        if constexpr (std::is_void_v<R>) {
            try {
                Policy::call(callable, S::pass(std::get<I>(values))...);
            } catch (...) {
                return raiseCurrentException(L);
            }
            return 0;
        } else {
            using Stored = typename Result<R>::Stored;
            // A string or a shared object is pushed in a protected call of its own.
            static_assert(std::is_trivially_destructible_v<Stored> || kPushedProtected<Result<R>>);
            Stored result{};
            try {
                result = Result<R>::capture(Policy::call(callable, S::pass(std::get<I>(values))...));
            } catch (...) {
                return raiseCurrentException(L);
            }
            return Result<R>::push(L, result, KeepAlive);
        }
    }
};

// A constructor called as ClassName(args...): argument 1 is the class table.
// The userdata is made first and filled afterwards, so that no object is
// left without an owner if Lua runs out of memory.
template <class T, class... A>
struct ConstructorBinding {
    struct Callable {};
    using Args = Slots<2, Arg<A>...>;
    static constexpr int kArity = Args::kArity;

    static int invoke(lua_State* L, const Entry&) {
        typename Args::Stored values{};
        if (!Args::convert(L, values, typename Args::Sequence{})) return kNoMatch;
        if (const int index = Args::outOfRange(values, typename Args::Sequence{})) {
            // Argument 1 is the class table; the caller counts from the first value.
            return pushOutOfRange(L, index - 1);
        }
        return construct(L, values, typename Args::Sequence{});
    }

    static bool match(lua_State* L) { return Args::match(L); }

    static void describe(lua_State* L, const char* name) {
        luaL_Buffer buffer;
        luaL_buffinit(L, &buffer);
        luaL_addstring(&buffer, name);
        luaL_addchar(&buffer, '(');
        SlotsWithoutClass::describe(L, buffer);
        luaL_addchar(&buffer, ')');
        luaL_pushresult(&buffer);
    }

private:
    using SlotsWithoutClass = Slots<1, Arg<A>...>;

    template <std::size_t... I>
    static int construct(lua_State* L, typename Args::Stored& values, std::index_sequence<I...>) {
        (void)values;
        Instance* instance = pushEmptyInstance(L, tagOf<T>());
        if (instance == nullptr) return kRaise;
        try {
            std::shared_ptr<T> object = std::make_shared<T>(Arg<A>::pass(std::get<I>(values))...);
            T* address = object.get();
            hold(*instance, std::move(object), address);
        } catch (...) {
            return raiseCurrentException(L);
        }
        return 1;
    }
};

template <class B>
Entry makeEntry(const typename B::Callable& callable) {
    static_assert(std::is_trivially_copyable_v<typename B::Callable>);
    static_assert(sizeof(typename B::Callable) <= kCallableSize, "bind: callable too large");
    Entry entry{};
    entry.arity = B::kArity;
    entry.invoke = &B::invoke;
    entry.match = &B::match;
    entry.describe = &B::describe;
    std::memcpy(entry.callable, static_cast<const void*>(&callable), sizeof callable);
    return entry;
}

}  // namespace bind::detail
