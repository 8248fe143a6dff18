// Which binding a C++ callable becomes: as a method, a global function, a
// property getter or a property setter.
#pragma once

#include <type_traits>

#include <bind/arguments.h>
#include <bind/binding.h>

namespace bind::detail {

// A callable bound as a method of T: a member function (of T or of a base of
// T; the receiver must still be a T), or a free function whose first
// parameter is the object (an adapter).
template <class T, class F>
struct MethodOf {
    static_assert(kAlwaysFalse<F>, "bind: a method must be a member function or a function taking the object first");
};
template <class T, class R, class C, class... A, bool NE>
struct MethodOf<T, R (C::*)(A...) noexcept(NE)> {
    static_assert(std::is_base_of_v<C, T>, "bind: a method must be a member of the class or of one of its bases");
    using type = Binding<InvokePolicy<R (C::*)(A...) noexcept(NE)>, R, 1, Slots<1, Receiver<T&>, Arg<A>...>>;
};
template <class T, class R, class C, class... A, bool NE>
struct MethodOf<T, R (C::*)(A...) const noexcept(NE)> {
    static_assert(std::is_base_of_v<C, T>, "bind: a method must be a member of the class or of one of its bases");
    using type =
        Binding<InvokePolicy<R (C::*)(A...) const noexcept(NE)>, R, 1, Slots<1, Receiver<const T&>, Arg<A>...>>;
};
template <class T, class R, class P, class... A, bool NE>
struct MethodOf<T, R (*)(P, A...) noexcept(NE)> {
    static_assert(std::is_base_of_v<std::remove_cv_t<std::remove_pointer_t<std::remove_reference_t<P>>>, T>,
                  "bind: the first parameter of an adapter must be the class");
    using type = Binding<InvokePolicy<R (*)(P, A...) noexcept(NE)>, R, 1, Slots<1, Receiver<P>, Arg<A>...>>;
};

// A callable bound as a global function.
template <class F>
struct FunctionOf {
    static_assert(kAlwaysFalse<F>, "bind: a global function must be a function pointer");
};
template <class R, class... A, bool NE>
struct FunctionOf<R (*)(A...) noexcept(NE)> {
    using type = Binding<InvokePolicy<R (*)(A...) noexcept(NE)>, R, 0, Slots<1, Arg<A>...>>;
};

// Reading a property: a data member, a getter method, or a function of the object.
template <class C, class G, class = void>
struct GetterOf {
    using type = typename MethodOf<C, G>::type;
};
template <class C, class M, class D>
struct GetterOf<C, M D::*, std::enable_if_t<std::is_member_object_pointer_v<M D::*>>> {
    static_assert(std::is_base_of_v<D, C>, "bind: a property must be a member of the class or of one of its bases");
    using type = Binding<InvokePolicy<M D::*>, const M&, 1, Slots<1, Receiver<C&>>>;
};

// The argument conversion for writing a data member of type M.
template <class M>
struct MemberValue {
    static_assert(!std::is_same_v<std::remove_cv_t<M>, const char*>,
                  "bind: a const char* member cannot be written from Lua (the text would not outlive the call)");
    using type = Arg<M>;
};

// Writing a property: a data member, a setter method, or a function of the
// object and the value.
template <class C, class S, class = void>
struct SetterOf {
    using type = typename MethodOf<C, S>::type;
};
template <class C, class M, class D>
struct SetterOf<C, M D::*, std::enable_if_t<std::is_member_object_pointer_v<M D::*>>> {
    static_assert(std::is_base_of_v<D, C>, "bind: a property must be a member of the class or of one of its bases");
    static_assert(!kIsBoundClass<M>, "bind: an embedded object can only be a read-only property");
    static_assert(!std::is_const_v<M>, "bind: a const member can only be a read-only property");
    using type = Binding<AssignPolicy<M D::*>, void, 0, Slots<1, Receiver<C&>, typename MemberValue<M>::type>>;
};

}  // namespace bind::detail
