// Runs one case line over a series and formats the result like the golden
// result lines.
#pragma once

#include <string>
#include <vector>

#include "registry.h"
#include "series.h"

namespace ta::tool {

struct Output {
    OutputKind kind = OutputKind::Real;
    std::vector<double> reals;  // when kind is Real: the outNBElement values
    std::vector<int> ints;      // when kind is Integer
};

struct Outcome {
    enum class Status { Ran, NotImplemented, BadCase };
    Status status = Status::BadCase;
    std::string message;  // why a case did not run
    int ret = 0;
    int begIdx = 0;
    int nbElement = 0;
    std::vector<Output> outputs;
};

// Calls the case's function once over the whole series (start 0, end n-1).
Outcome runCase(const Registry& registry, const Series& series, const std::string& caseLine);

// "<case> | ret=R beg=B nb=N | out1: ..." with doubles as %.17g.
std::string formatOutcome(const std::string& caseLine, const Outcome& outcome);

}  // namespace ta::tool
