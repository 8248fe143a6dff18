#pragma once

#include <vector>

#include "engine/arrays/ScriptMemory.h"

// A growable array of 32-bit integers: a script's own work area for the
// indicator functions.
class IntegerArray {
public:
    int size() const;
    // New elements are 0; existing ones keep their values. The storage counts against
    // the memory of the script that made the array. Throws std::length_error for a
    // negative size, ScriptMemoryExhausted beyond the script's memory.
    void resize(int n);
    // Throw std::out_of_range for an index outside [0, size()).
    int get(int i) const;
    // Stores v truncated toward zero; values beyond the 32-bit range are
    // stored as its nearest limit and NaN as 0.
    void set(int i, double v);

    // The conversion that set applies.
    static int toInteger(double v);

    std::vector<int>& values() { return values_; }
    const std::vector<int>& values() const { return values_; }

private:
    std::vector<int> values_;
    MemoryCharge charge_;
};
