// GTK and GLib functions looked up in the running process: wx has loaded GTK already,
// so building needs no GTK headers. Null when the process has no such function.
#pragma once

#include <dlfcn.h>

template <class Function>
Function FindToolkitFunction(const char* name) {
    return reinterpret_cast<Function>(dlsym(RTLD_DEFAULT, name));
}
