// Benchmark mode: every registered function with its default parameters over
// a long generated series, timed as nanoseconds per input bar.
#pragma once

#include <ostream>

#include "registry.h"

namespace ta::tool {

// Prints "NAME <ns per bar>" per function, bars being the series length.
void runBenchmark(const Registry& registry, int bars, std::ostream& out);

}  // namespace ta::tool
