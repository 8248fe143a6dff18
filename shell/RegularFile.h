// Script files are read only when they are regular files (a symbolic link to one counts):
// opening a FIFO or a device for reading can block for ever or never reach an end.
#pragma once

#include <string>

bool IsRegularFile(const std::string& path);
