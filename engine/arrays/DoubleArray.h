#pragma once

#include <vector>

#include "engine/arrays/ScriptMemory.h"

// A growable array of doubles: a script's own work area, passed to the
// indicator functions as input or output.
class DoubleArray {
public:
    int size() const;
    // New elements are 0; existing ones keep their values. The storage counts against
    // the memory of the script that made the array. Throws std::length_error for a
    // negative size, ScriptMemoryExhausted beyond the script's memory.
    void resize(int n);
    // Throw std::out_of_range for an index outside [0, size()).
    double get(int i) const;
    void set(int i, double v);

    std::vector<double>& values() { return values_; }
    const std::vector<double>& values() const { return values_; }

private:
    std::vector<double> values_;
    MemoryCharge charge_;
};
