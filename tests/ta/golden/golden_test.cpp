// Runs every golden case through the tool's core and compares it with the
// reference results: return code, begin index and count exactly, integer
// outputs exactly, real outputs within a relative 1e-9.
#include <gtest/gtest.h>

#include <cctype>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "cases.h"
#include "golden.h"
#include "registry.h"
#include "runner.h"
#include "series.h"

namespace {

using namespace ta::tool;

// Directory comes from the TA_GOLDEN_DIR macro; every golden file is read relative to it.
const std::string kGoldenDir = TA_GOLDEN_DIR;

// One line of cases.txt paired with the line at the same position in expected.txt.
struct GoldenCase {
    std::string line;
    std::string expected;
};

// Failure messages show the case line, not the object's bytes.
void PrintTo(const GoldenCase& golden, std::ostream* out) { *out << golden.line; }

// A missing file gives an empty list instead of throwing, so GoldenData.IsComplete can report it.
std::vector<std::string> readFile(const std::string& name) {
    std::ifstream in(kGoldenDir + "/" + name);
    return in ? readLines(in) : std::vector<std::string>{};
}

// Lines are paired purely by position. When the lengths differ, no cases are produced at all, so
// the parameterised suite is empty.
std::vector<GoldenCase> loadCases() {
    const std::vector<std::string> cases = readFile("cases.txt");
    const std::vector<std::string> expected = readFile("expected.txt");
    std::vector<GoldenCase> result;
    if (cases.size() != expected.size()) return result;  // GoldenData.IsComplete reports it
    for (size_t i = 0; i < cases.size(); ++i) result.push_back({cases[i], expected[i]});
    return result;
}

// Loaded once and reused by the suite instantiation.
const std::vector<GoldenCase>& goldenCases() {
    static const std::vector<GoldenCase> cases = loadCases();
    return cases;
}

// If the file cannot be opened, the throw fails the test that first asks for the series. The
// static stays uninitialised, so a later call tries again.
const Series& goldenSeries() {
    static const Series series = [] {
        std::ifstream in(kGoldenDir + "/series.csv");
        if (!in) throw std::runtime_error("cannot open " + kGoldenDir + "/series.csv");
        return Series::read(in);
    }();
    return series;
}

const Registry& registry() {
    static const Registry instance = buildRegistry();
    return instance;
}

// The golden series must have exactly 300 bars.
TEST(GoldenData, IsComplete) {
    const std::vector<std::string> cases = readFile("cases.txt");
    ASSERT_FALSE(cases.empty()) << "no golden cases in " << kGoldenDir;
    EXPECT_EQ(cases.size(), readFile("expected.txt").size())
        << "cases.txt and expected.txt differ in length";
    EXPECT_EQ(goldenSeries().size(), 300);
}

class Golden : public ::testing::TestWithParam<GoldenCase> {};

// Before comparing, checks that both files describe the same case, runs it, and collects every
// difference into one failure message. Unimplemented functions get the distinct "NOT IMPLEMENTED"
// prefix.
TEST_P(Golden, MatchesReference) {
    const GoldenCase& golden = GetParam();
    const ResultLine expected = parseResultLine(golden.expected);
    ASSERT_EQ(expected.caseLine, golden.line) << "expected.txt is out of step with cases.txt";

    const Outcome outcome = runCase(registry(), goldenSeries(), golden.line);
    if (outcome.status == Outcome::Status::NotImplemented)
        FAIL() << "NOT IMPLEMENTED: " << golden.line << " (" << outcome.message << ")";
    ASSERT_EQ(outcome.status, Outcome::Status::Ran) << golden.line << ": " << outcome.message;

    std::string report;
    for (const std::string& difference : compareWithGolden(outcome, expected))
        report += "\n  " + difference;
    EXPECT_TRUE(report.empty()) << "MISMATCH: " << golden.line << report;
}

// "MA close 30 1" -> "MA_close_30_1", "T3 close 5 0.7" -> "T3_close_5_0p7".
std::string testName(const ::testing::TestParamInfo<GoldenCase>& info) {
    // Builds a test name from letters, digits and underscores only: spaces become _, dots p, minus
    // signs m, and any other character x. For example, "SMA close -1" becomes "SMA_close_m1".
    std::string name;
    for (char c : info.param.line) {
        if (std::isalnum(static_cast<unsigned char>(c)) || c == '_')
            name += c;
        else if (c == ' ')
            name += '_';
        else if (c == '.')
            name += 'p';
        else if (c == '-')
            name += 'm';
        else
            name += 'x';
    }
    // The index suffix keeps names unique when two case lines map to the same text, such as "a.b"
    // and "apb".
    return name + "_" + std::to_string(info.index);
}

// Registers one MatchesReference test per golden case.
INSTANTIATE_TEST_SUITE_P(Cases, Golden, ::testing::ValuesIn(goldenCases()), testName);

}  // namespace
