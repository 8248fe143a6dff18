// Declarative registration of a C++ class as a Lua class:
//
//     bind::Class<Shape>(L, "Shape")
//         .constructor()
//         .property("kind", &Shape::kind)
//         .property_readonly("area", &Shape::area)
//         .property("width", &Shape::width, &Shape::setWidth)
//         .method("contains", &Shape::contains)
//         .method("corner", static_cast<Point* (Shape::*)(int)>(&Shape::corner));
//
// The class becomes one global: a table that constructs when called (when the
// class has a constructor) and holds the methods. Instances are userdata whose
// metatable resolves methods and properties. Registering a name again adds an
// overload; a class may be reopened by constructing Class<T> again.
//
// Registration calls the Lua API directly; a memory error there raises a Lua
// error, so run it inside a protected call (bind::runProtected) to be safe.
// The builder holds only the state pointer, so such an error unwinds cleanly.
#pragma once

#include <lua.hpp>

#include <bind/binding.h>
#include <bind/callables.h>
#include <bind/instance.h>

namespace bind {

namespace detail {

// Makes the metatable and the global class table, unless the class is
// registered already.
void registerClass(lua_State* L, const void* tag, const char* name);
void addMethod(lua_State* L, const void* tag, const char* name, const Entry& entry);
void addConstructor(lua_State* L, const void* tag, const Entry& entry);
// `setter` is null for a read-only property.
void addProperty(lua_State* L, const void* tag, const char* name, const Entry& getter, const Entry* setter);

}  // namespace detail

template <class T>
class Class {
public:
    Class(lua_State* L, const char* name) : L_(L) { detail::registerClass(L, tagOf<T>(), name); }

    // A Lua constructor ClassName(args...); the object belongs to the Lua
    // state, which deletes it when it is collected or the state is closed.
    template <class... A>
    Class& constructor() {
        using B = detail::ConstructorBinding<T, A...>;
        detail::addConstructor(L_, tagOf<T>(), detail::makeEntry<B>(typename B::Callable{}));
        return *this;
    }

    // A member function (of T or of a base of T), or a free function taking
    // the object first.
    template <class F>
    Class& method(const char* name, F function) {
        using B = typename detail::MethodOf<T, F>::type;
        detail::addMethod(L_, tagOf<T>(), name, detail::makeEntry<B>(function));
        return *this;
    }

    // A data member: readable and writable. A getter alone: read-only.
    template <class M>
    Class& property(const char* name, M member) {
        if constexpr (std::is_member_object_pointer_v<M>) {
            return property(name, member, member);
        } else {
            return property_readonly(name, member);
        }
    }

    // A getter and a setter: member functions, functions of the object, or
    // data members.
    template <class G, class S>
    Class& property(const char* name, G getter, S setter) {
        using Get = typename detail::GetterOf<T, G>::type;
        using Set = typename detail::SetterOf<T, S>::type;
        static_assert(Get::kArity == 1, "bind: a getter takes only the object");
        static_assert(Set::kArity == 2, "bind: a setter takes the object and the value");
        const detail::Entry setEntry = detail::makeEntry<Set>(setter);
        detail::addProperty(L_, tagOf<T>(), name, detail::makeEntry<Get>(getter), &setEntry);
        return *this;
    }

    template <class G>
    Class& property_readonly(const char* name, G getter) {
        using Get = typename detail::GetterOf<T, G>::type;
        static_assert(Get::kArity == 1, "bind: a getter takes only the object");
        detail::addProperty(L_, tagOf<T>(), name, detail::makeEntry<Get>(getter), nullptr);
        return *this;
    }

private:
    lua_State* L_;
};

}  // namespace bind
