// Benchmark mode: every registered function with its default parameters over
// a long generated series, timed as nanoseconds per input bar.
#pragma once

#include <ostream>
#include <vector>

#include "registry.h"

namespace ta::tool {

// A generated random-walk series with every column a function may take, and
// output buffers, from which calls with default parameters are made.
class BenchInputs {
public:
    explicit BenchInputs(int bars);

    int bars() const { return bars_; }
    const std::vector<double>& close() const { return price_[Close]; }
    // A call of `function` over all bars with its default parameters; the
    // begin index and count land in this object.
    Call callFor(const Function& function);

private:
    int bars_;
    std::vector<double> price_[PriceInputCount];
    std::vector<double> second_;   // a second plain series
    std::vector<double> periods_;  // per-bar periods for variable-period functions
    std::vector<double> realOut_[3];
    std::vector<int> intOut_[3];
    int begIdx_ = 0;
    int nbElement_ = 0;
};

// Prints "NAME <ns per bar>" per function, bars being the series length.
void runBenchmark(const Registry& registry, int bars, std::ostream& out);

}  // namespace ta::tool
