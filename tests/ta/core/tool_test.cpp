// The tool's file formats, output format and golden comparison.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <sstream>
#include <stdexcept>
#include <string>

#include "cases.h"
#include "golden.h"
#include "registry.h"
#include "runner.h"
#include "series.h"

namespace {

using namespace ta::tool;

// Series::read throws std::runtime_error on malformed text, as RefusesMalformedSeries shows.
Series seriesFrom(const std::string& text) {
    std::istringstream in(text);
    return Series::read(in);
}

// Built on first use and shared by every test in this file.
const Registry& registry() {
    static const Registry instance = buildRegistry();
    return instance;
}

// Four bars. The close column ends in 0, so LN gives -inf. The unit column holds 0, -1, 1 and 0.5,
// so SQRT gives 0, nan, 1 and about 0.7071.
const char* const kSeries =
    "open,high,low,close,volume,periods,unit\n"
    "1,2,0.5,1.5,10,2,0\n"
    "1.5,3,1,2.5,20,3,-1\n"
    "2.5,4,2,3,30,2,1\n"
    "3,3.5,0,0,40,2,0.5\n";

// Trace for "SMA close 2": closes 1.5, 2.5, 3, 0 give 2, 2.75 and 1.5 from bar 1. For MINMAXINDEX,
// the window 2.5, 3, 0 gives minimum index 3 and maximum index 2. A period of 9 exceeds the series
// and succeeds with nb=0, while period 1 returns 2.
TEST(Tool, FormatsOutcomesLikeTheReferenceLines) {
    const Series series = seriesFrom(kSeries);
    const struct {
        std::string caseLine;
        std::string expected;
    } cases[] = {
        {"SMA close 2", "SMA close 2 | ret=0 beg=1 nb=3 | out1: 2 2.75 1.5"},
        {"LN close", "LN close | ret=0 beg=0 nb=4 | out1: 0.40546510810816438 "
                     "0.91629073187415511 1.0986122886681098 -inf"},
        {"MINMAXINDEX close 3", "MINMAXINDEX close 3 | ret=0 beg=2 nb=2 | out1: 0 3 | out2: 2 2"},
        {"SQRT unit", "SQRT unit | ret=0 beg=0 nb=4 | out1: 0 -nan 1 0.70710678118654757"},
        {"SMA close 9", "SMA close 9 | ret=0 beg=0 nb=0 | out1:"},
        {"SMA close 1", "SMA close 1 | ret=2 beg=0 nb=0 | out1:"},
    };
    // Every case must run before it is formatted; the first one that does not run ends the test.
    for (const auto& c : cases) {
        const Outcome outcome = runCase(registry(), series, c.caseLine);
        ASSERT_EQ(outcome.status, Outcome::Status::Ran) << outcome.message;
        std::string text = formatOutcome(c.caseLine, outcome);
        // printf may print the sign of a NaN or not; the format gives it no meaning.
        for (size_t at; (at = text.find("-nan")) != std::string::npos;) text.replace(at, 4, "nan");
        // Both sides are normalised, so only the presence of a NaN is compared.
        std::string expected = c.expected;
        for (size_t at; (at = expected.find("-nan")) != std::string::npos;)
            expected.replace(at, 4, "nan");
        EXPECT_EQ(text, expected);
    }
}

// Every rejected case must carry a non-empty message. The 99999999999 period lies outside int
// range.
TEST(Tool, ReportsCasesItCannotRun) {
    const Series series = seriesFrom(kSeries);
    const struct {
        std::string caseLine;
        Outcome::Status status;
    } cases[] = {
        {"NOSUCHFUNCTION close 3", Outcome::Status::NotImplemented},
        {"SMA close", Outcome::Status::BadCase},           // missing parameter
        {"SMA close 3 4", Outcome::Status::BadCase},       // one too many
        {"SMA nosuchcolumn 3", Outcome::Status::BadCase},
        {"SMA close 3.5", Outcome::Status::BadCase},       // integer parameter
        {"SMA close 99999999999", Outcome::Status::BadCase},
        {"T3 close 5 x", Outcome::Status::BadCase},
    };
    for (const auto& c : cases) {
        const Outcome outcome = runCase(registry(), series, c.caseLine);
        EXPECT_EQ(outcome.status, c.status) << c.caseLine;
        EXPECT_FALSE(outcome.message.empty()) << c.caseLine;
    }
}

// The series is rejected on empty input, a short row or a non-numeric field. CRLF line endings are
// accepted, columns are looked up by header name, and an absent name gives nullptr.
TEST(Tool, RefusesMalformedSeries) {
    EXPECT_THROW(seriesFrom(""), std::runtime_error);
    EXPECT_THROW(seriesFrom("open,close\n1,2\n3\n"), std::runtime_error);
    EXPECT_THROW(seriesFrom("open,close\n1,2\n3,abc\n"), std::runtime_error);
    const Series series = seriesFrom("a,b\r\n1,2\r\n3,4\r\n");
    ASSERT_NE(series.column("b"), nullptr);
    EXPECT_EQ(series.size(), 2);
    EXPECT_EQ((*series.column("b"))[1], 4.0);
    EXPECT_EQ(series.column("c"), nullptr);
}

// Outputs are kept as text, so "nan" survives parsing unchanged. A missing section, a non-numeric
// beg, and out2 without out1 all throw.
TEST(Tool, ParsesResultLines) {
    const ResultLine line =
        parseResultLine("MINMAX close 3 | ret=0 beg=2 nb=2 | out1: 1 2 | out2: 3 nan");
    EXPECT_EQ(line.caseLine, "MINMAX close 3");
    EXPECT_EQ(line.ret, 0);
    EXPECT_EQ(line.begIdx, 2);
    EXPECT_EQ(line.nbElement, 2);
    ASSERT_EQ(line.outputs.size(), 2u);
    EXPECT_EQ(line.outputs[1][1], "nan");
    EXPECT_THROW(parseResultLine("SMA close 3"), std::runtime_error);
    EXPECT_THROW(parseResultLine("SMA close 3 | ret=0 beg=x nb=1 | out1: 1"), std::runtime_error);
    EXPECT_THROW(parseResultLine("SMA close 3 | ret=0 beg=1 nb=1 | out2: 1"), std::runtime_error);
}

// The cases bound a relative tolerance near 1e-9 (5e-10 matches at 100, 2e-9 does not) and an
// absolute floor near zero (5e-13 matches, 2e-12 does not). NaN matches only NaN, and an infinity
// matches only the same infinity, never a large finite value.
TEST(Tool, ComparesRealsWithinTolerance) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    const struct {
        double actual, expected;
        bool match;
    } cases[] = {
        {1.0, 1.0, true},
        {100.0, 100.0 * (1 + 5e-10), true},
        {100.0, 100.0 * (1 + 2e-9), false},
        {5e-13, 0.0, true},
        {2e-12, 0.0, false},
        {nan, nan, true},
        {nan, 1.0, false},
        {1.0, nan, false},
        {inf, inf, true},
        {-inf, inf, false},
        {1e308, inf, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(realsMatch(c.actual, c.expected), c.match) << c.actual << " vs " << c.expected;
}

// Two differing values give two entries. A begin index and count that both differ give a single
// entry, not one per field or value.
TEST(Tool, GoldenComparisonNamesEachDifference) {
    const Series series = seriesFrom(kSeries);
    const Outcome outcome = runCase(registry(), series, "MINMAXINDEX close 3");
    EXPECT_TRUE(compareWithGolden(outcome, parseResultLine("MINMAXINDEX close 3 | ret=0 beg=2 "
                                                           "nb=2 | out1: 0 3 | out2: 2 2"))
                    .empty());
    EXPECT_EQ(compareWithGolden(outcome, parseResultLine("MINMAXINDEX close 3 | ret=0 beg=2 "
                                                         "nb=2 | out1: 0 2 | out2: 1 2"))
                  .size(),
              2u);
    EXPECT_EQ(compareWithGolden(outcome, parseResultLine("MINMAXINDEX close 3 | ret=0 beg=1 "
                                                         "nb=3 | out1: 0 3 0 | out2: 2 2 2"))
                  .size(),
              1u);
}

}  // namespace
