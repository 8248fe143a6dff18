#pragma once

#include <cstddef>

// Checks shared by the arrays that scripts index and resize. A failed check
// throws a standard exception, which the Lua binding turns into a script
// error; nothing outside an array is ever read or written.
namespace array_checks {

// The element count for a requested size of elements of `elementBytes` each: throws
// std::length_error when the size is negative or beyond what an array reachable from a
// script can index, and ScriptMemoryExhausted when the storage could not fit in a
// script's memory (what the running script has left, or the limit itself).
std::size_t checkedSize(long long requested, std::size_t elementBytes);

// Throws std::out_of_range unless 0 <= index < size.
std::size_t checkedIndex(long long index, std::size_t size);

// A container size as the 32-bit count that scripts see.
int countOf(std::size_t size);

}  // namespace array_checks
