/*
 * Checks what scripts ask of arrays before memory is taken or an element is read: a size must be 0
 * to INT_MAX elements, and its bytes must fit the fixed script memory limit and what the running
 * script has left; an index must lie inside the array.
 */
#include "engine/arrays/ArrayChecks.h"

#include "engine/arrays/ScriptMemory.h"

#include <climits>
#include <stdexcept>
#include <string>

namespace array_checks {

std::size_t checkedSize(long long requested, std::size_t elementBytes) {
    if (requested < 0) {
        throw std::length_error("array size must not be negative");
    }
    // Scripts count elements in 32-bit integers; a longer array could not
    // be indexed to its end.
    if (requested > INT_MAX) {
        throw std::length_error("array size too large");
    }
    // For example, 1000 elements of 8 bytes make 8000 bytes.
    const std::size_t bytes = static_cast<std::size_t>(requested) * elementBytes;
    const std::shared_ptr<ScriptMemory>& running = ScriptMemory::Running();
    // With no running script, only the fixed limit applies.
    if (bytes > SCRIPT_MEMORY_LIMIT || (running && bytes > running->Left())) {
        throw ScriptMemoryExhausted();
    }
    return static_cast<std::size_t>(requested);
}

std::size_t checkedIndex(long long index, std::size_t size) {
    if (index < 0 || static_cast<unsigned long long>(index) >= size) {
        throw std::out_of_range("index " + std::to_string(index) + " outside an array of " +
                                std::to_string(size) + " elements");
    }
    return static_cast<std::size_t>(index);
}

int countOf(std::size_t size) {
    // Sizes past INT_MAX report as INT_MAX rather than wrapping negative.
    return size > static_cast<std::size_t>(INT_MAX) ? INT_MAX : static_cast<int>(size);
}

}  // namespace array_checks
