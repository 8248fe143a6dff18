// One generic adapter between a script's array objects and an indicator function of
// the ta library. Every indicator method runs the same steps; only the shape of its
// arguments (how many input series, which parameters, which outputs) and the library
// function differ, so each method is an instantiation of Adapter<...>::Call.
#pragma once

#include <array>
#include <cstddef>
#include <type_traits>
#include <utility>

#include <spdlog/common.h>
#include <ta/common.h>

#include "engine/arrays/DoubleArray.h"
#include "engine/arrays/Integer.h"
#include "engine/arrays/IntegerArray.h"

class Strategy;

namespace indicators {

// The line logged when a call fails, and the level it is logged at.
struct FailureLine {
    const char* text;
    spdlog::level::level_enum level;
};

// Logs the line (when the host logger admits it) and gives false.
bool Fail(const FailureLine& line);

template <class... T>
struct List {};

namespace detail {

inline double* Storage(DoubleArray& array) { return array.values().data(); }
inline int* Storage(IntegerArray& array) { return array.values().data(); }

// What the library function takes for an input series and for an output of each kind.
template <class Input>
struct InputStorage {
    using type = const double*;
};
template <class Output>
struct OutputStorage {
    using type = decltype(Storage(std::declval<Output&>()));
};

template <class... Objects>
bool AllPresent(const Objects*... objects) {
    return ((objects != nullptr) && ...);
}

}  // namespace detail

// Inputs: the DoubleArray series in the library function's order; Designated: the
// input whose size sets the length n of the call; Parameters: the plain int and double
// parameters; Outputs: DoubleArray or IntegerArray results.
template <class Inputs, std::size_t Designated, class Parameters, class Outputs>
struct Adapter;

template <class... In, std::size_t Designated, class... P, class... Out>
struct Adapter<List<In...>, Designated, List<P...>, List<Out...>> {
    static_assert(Designated < sizeof...(In), "the designated input must be one of the inputs");

    // The Strategy method: (inputs, parameters, begin index, element count, outputs).
    // Scripts may pass nil for any array or Integer; that call fails like any other.
    template <auto Function, const FailureLine& failure>
    static bool Call(Strategy&, In*... inputs, P... parameters, Integer* begin, Integer* count,
                     Out*... outputs) {
        // Implicit conversions (an int parameter passed as a double) would compile
        // silently, so the shape must spell the library function's parameters exactly.
        static_assert(std::is_same_v<decltype(Function),
                                     ta::RetCode (*)(int, int, typename detail::InputStorage<In>::type...,
                                                     P..., int*, int*,
                                                     typename detail::OutputStorage<Out>::type...)>,
                      "the shape does not match the library function");
        if (!detail::AllPresent(inputs..., begin, count, outputs...))
            return Fail(failure);
        const std::array<DoubleArray*, sizeof...(In)> series{inputs...};
        const int n = series[Designated]->size();
        (outputs->resize(n), ...);
        // Checked only after the resizes: an output that is also an input has n elements
        // by now. Any other input shorter than n would be read beyond its end.
        for (const DoubleArray* input : series)
            if (input->size() < n)
                return Fail(failure);
        // Storage is taken only now, after every resize.
        const ta::RetCode code = Function(0, n - 1, detail::Storage(*inputs)..., parameters...,
                                          begin->data(), count->data(), detail::Storage(*outputs)...);
        return code == ta::Success || Fail(failure);
    }
};

}  // namespace indicators
