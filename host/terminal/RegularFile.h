// Reading a file that something else may have put in the place of the one expected: a
// link to a device, a FIFO, a folder, or a file far larger than any the program writes.
// Only a regular file of a bounded size is read; anything else is refused unread, so
// that a start never blocks on a FIFO, never reads a device without end and never fills
// the memory.
#pragma once

#include <cstddef>
#include <string>

enum class FileRead { Missing, Read, Refused };

// The whole of the file at `path` into `text`. Missing when there is no such file (a
// link to nothing included); Refused, with the reason in `problem`, when it cannot be
// opened, is not a regular file or holds more than `mostBytes`.
FileRead ReadRegularFile(const std::string& path, std::size_t mostBytes, std::string& text,
                         std::string& problem);
