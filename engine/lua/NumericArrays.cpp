// Lua classes of the indicator arguments: DoubleArray, IntegerArray, Integer.
#include <bind/class.h>

#include "engine/arrays/DoubleArray.h"
#include "engine/arrays/Integer.h"
#include "engine/arrays/IntegerArray.h"
#include "engine/lua/Registration.h"

namespace lua_api {

// The constructor lets scripts make their own arrays to pass as indicator inputs and outputs. An
// output need not be sized beforehand, since each indicator call resizes it to its input's length.
void RegisterDoubleArray(lua_State* L) {
    bind::Class<DoubleArray>(L, "DoubleArray")
        .constructor()
        .method("size", &DoubleArray::size)
        .method("resize", &DoubleArray::resize)
        .method("get", &DoubleArray::get)
        .method("set", &DoubleArray::set);
}

// Receives the results of the index and candle-pattern indicators.
void RegisterIntegerArray(lua_State* L) {
    bind::Class<IntegerArray>(L, "IntegerArray")
        .constructor()
        .method("size", &IntegerArray::size)
        .method("resize", &IntegerArray::resize)
        .method("get", &IntegerArray::get)
        .method("set", &IntegerArray::set);
}

// Holds one int. Indicator calls pass its storage to the library for the begin index and the
// element count.
void RegisterInteger(lua_State* L) {
    bind::Class<Integer>(L, "Integer")
        .constructor()
        .method("get", &Integer::get)
        .method("set", &Integer::set);
}

}  // namespace lua_api
