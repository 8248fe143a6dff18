// The whole binding library: class and function registration, the prepared
// Lua state and calls into Lua.
#pragma once

#include <bind/call.h>
#include <bind/class.h>
#include <bind/function.h>
#include <bind/instance.h>
#include <bind/state.h>
