/*
 * Checks one run's outcome against its golden result line in stages: whether it ran, then the
 * return code, begin index and count, then the number of outputs, then each value. Each of the
 * first three stages returns at once on a difference, since later stages would compare values that
 * do not line up. Value mismatches are all counted, but only the first five are described,
 * followed by a total line.
 */
#include "golden.h"

#include <cmath>
#include <cstdlib>

namespace ta::tool {
namespace {

constexpr double kRelativeTolerance = 1e-9;
constexpr double kAbsoluteTolerance = 1e-12;
constexpr size_t kMaxReportedValues = 5;

std::string describe(size_t output, int bar, const std::string& expected, const std::string& got) {
    return "out" + std::to_string(output + 1) + " bar " + std::to_string(bar) + ": expected " +
           expected + ", got " + got;
}

// %.17g prints enough digits for the text to read back as the same double.
std::string printDouble(double value) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.17g", value);
    return buffer;
}

}  // namespace

// NaN matches only NaN, and an infinity matches only the same infinity. Otherwise a difference
// within 1e-12, or within 1e-9 of |expected|, passes: with expected 100 and actual 100.00000005,
// the difference 5e-8 is under 1e-7, so they match.
bool realsMatch(double actual, double expected) {
    if (std::isnan(expected) || std::isnan(actual))
        return std::isnan(expected) && std::isnan(actual);
    if (std::isinf(expected) || std::isinf(actual)) return actual == expected;
    const double difference = std::fabs(actual - expected);
    return difference <= kAbsoluteTolerance ||
           difference <= kRelativeTolerance * std::fabs(expected);
}

std::vector<std::string> compareWithGolden(const Outcome& outcome, const ResultLine& expected) {
    std::vector<std::string> differences;
    if (outcome.status != Outcome::Status::Ran) {
        differences.push_back(outcome.message);
        return differences;
    }
    if (outcome.ret != expected.ret || outcome.begIdx != expected.begIdx ||
        outcome.nbElement != expected.nbElement) {
        differences.push_back("expected ret=" + std::to_string(expected.ret) + " beg=" +
                              std::to_string(expected.begIdx) + " nb=" +
                              std::to_string(expected.nbElement) + ", got ret=" +
                              std::to_string(outcome.ret) + " beg=" +
                              std::to_string(outcome.begIdx) + " nb=" +
                              std::to_string(outcome.nbElement));
        return differences;
    }
    if (outcome.outputs.size() != expected.outputs.size()) {
        differences.push_back("expected " + std::to_string(expected.outputs.size()) +
                              " outputs, got " + std::to_string(outcome.outputs.size()));
        return differences;
    }
    size_t reported = 0;
    size_t mismatches = 0;
    for (size_t k = 0; k < expected.outputs.size(); ++k) {
        const std::vector<std::string>& values = expected.outputs[k];
        const Output& output = outcome.outputs[k];
        const size_t count =
            output.kind == OutputKind::Real ? output.reals.size() : output.ints.size();
        // A length mismatch is reported for that output alone, and the other outputs are still
        // compared.
        if (values.size() != count) {
            differences.push_back("out" + std::to_string(k + 1) + ": expected " +
                                  std::to_string(values.size()) + " values, got " +
                                  std::to_string(count));
            continue;
        }
        for (size_t i = 0; i < count; ++i) {
            // Bars are numbered from the golden begin index, which equals the outcome's once the
            // header check has passed.
            const int bar = expected.begIdx + static_cast<int>(i);
            bool same;
            std::string got;
            if (output.kind == OutputKind::Real) {
                // strtod also reads "nan" and "inf" tokens, so golden NaNs reach the NaN rule in
                // realsMatch.
                same = realsMatch(output.reals[i], std::strtod(values[i].c_str(), nullptr));
                got = printDouble(output.reals[i]);
            } else {
                got = std::to_string(output.ints[i]);
                // Integers are compared as decimal text, so a golden "07" would not match 7.
                same = got == values[i];
            }
            if (same) continue;
            ++mismatches;
            if (reported++ < kMaxReportedValues)
                differences.push_back(describe(k, bar, values[i], got));
        }
    }
    // Seven mismatches give five described values and then "... 7 values differ in all".
    // Length-mismatch lines do not count toward the five.
    if (mismatches > kMaxReportedValues)
        differences.push_back("... " + std::to_string(mismatches) + " values differ in all");
    return differences;
}

}  // namespace ta::tool
