// Compares an outcome with a golden result line: return code, begin index and
// count exactly, integer outputs exactly, real outputs within a relative 1e-9
// (absolute 1e-12 near zero), NaN equal to NaN.
#pragma once

#include <string>
#include <vector>

#include "cases.h"
#include "runner.h"

namespace ta::tool {

bool realsMatch(double actual, double expected);

// One description per difference; empty when the outcome matches.
std::vector<std::string> compareWithGolden(const Outcome& outcome, const ResultLine& expected);

}  // namespace ta::tool
