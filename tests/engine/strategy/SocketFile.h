// A socket's name in the file system, for tests of files that are not regular ones. On
// its own: the socket API's bind would clash with the binding library's namespace.
#pragma once

#include <string>

// Binds a Unix-domain socket to `path` and closes it, which leaves the name in place.
bool MakeSocketFile(const std::string& path);
