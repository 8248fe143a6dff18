// How the indicator methods size their outputs, which input sets the length of a call,
// and what a failed call returns and logs.
#include <string>
#include <vector>

#include <ta/ta.h>

#include "IndicatorFixture.h"

namespace {

// Inherits from the fixture Run, Call, the ramp and array helpers, journal and HostLogger.
class IndicatorEdgeCasesTest : public IndicatorFixture {};

// A chunk with the usual objects: an empty series e, Integer objects b and c, real
// outputs r1 (7 elements), r2 (3), r3 (1) and an integer output i1 (4). It calls the
// method and gives the result and the outputs' sizes.
std::string SizesAfter(const std::string& call) {
    // r1, r2 and r3 start at sizes 7, 3 and 1, and i1 at 4. The result string can therefore show
    // which arrays the call resized.
    return R"(
        local s = ...
        local e, b, c = DoubleArray(), Integer(), Integer()
        local r1, r2, r3 = ramp(7, 1, 1), ramp(3, 1, 1), ramp(1, 1, 1)
        local i1 = IntegerArray()
        i1:resize(4)
        local ok = s:)" + call + R"(
        return tostring(ok) .. ' ' .. r1:size() .. ' ' .. r2:size() .. ' ' .. r3:size() .. ' ' .. i1:size()
    )";
}

// One expected failure per call: the result text, plus the line and level it must leave in the
// journal.
struct LoggedCall {
    const char* call;
    const char* result;  // the result and the sizes of r1, r2, r3 and i1
    const char* line;    // the failure line, without the logger's level
    const char* level;
};

// The results show that only outputs are resized. SMA's empty input empties r1 while r2, r3 and i1
// keep 3, 1 and 4, MACD empties its three real outputs, and CDLDOJI empties i1. In the AVGPRICE
// case the empty close series makes the length 0, even though the other inputs have 9 values.
TEST_F(IndicatorEdgeCasesTest, EmptyDesignatedInputFailsAndEmptiesEveryOutput) {
    const LoggedCall cases[] = {
        {"SMA(e, 3, b, c, r1)", "false 0 3 1 4", "SMA", "debug"},
        {"MACD(e, 3, 8, 4, b, c, r1, r2, r3)", "false 0 0 0 4", "MACD", "debug"},
        {"CDLDOJI(e, e, e, e, b, c, i1)", "false 7 3 1 0", "CDLDOJI", "debug"},
        // The close series sets the length; the longer others do not matter.
        {"AVGPRICE(ramp(9, 1, 1), ramp(9, 2, 1), ramp(9, 0, 1), e, b, c, r1)", "false 0 3 1 4",
         "AVGPRICE", "debug"},
    };
    for (const LoggedCall& test : cases) {
        SCOPED_TRACE(test.call);
        // Clearing the journal before each case lets the check require exactly one line from this
        // call.
        journal.lines.clear();
        EXPECT_EQ(Run(SizesAfter(test.call)), test.result);
        EXPECT_EQ(journal.lines, std::vector<std::string>{FailureLine(test.level, test.line)});
    }
}

TEST_F(IndicatorEdgeCasesTest, SeriesShorterThanTheLookBackSucceedsWithoutValues) {
    // An SMA of period 10 over 5 values succeeds. It overwrites count (99) with 0 and still sizes
    // the output to the input's 5.
    EXPECT_EQ(Run(R"(
        local s = ...
        local b, c, out = Integer(), Integer(), DoubleArray()
        c:set(99)
        local ok = s:SMA(ramp(5, 1, 1), 10, b, c, out)
        return tostring(ok) .. ' ' .. c:get() .. ' ' .. out:size()
    )"),
              "true 0 5");
    EXPECT_TRUE(journal.lines.empty());
}

TEST_F(IndicatorEdgeCasesTest, OutputThatIsAlsoTheInputIsComputedInPlace) {
    const PriceSeries series(30);
    DoubleArray inOut = ArrayOf(series.close);
    Integer begin, count;
    // Passing the same array as input and output: the first count entries become the SMA, and
    // later entries keep the closes they held, since the library writes only count values.
    ASSERT_EQ(Call("SMA", &inOut, 4, &begin, &count, &inOut), "true");

    std::vector<double> expected(30);
    int expectedBegin = 0, expectedCount = 0;
    // The reference runs the library on separate buffers over the full range 0..29.
    ASSERT_EQ(ta::SMA(0, 29, series.close.data(), 4, &expectedBegin, &expectedCount, expected.data()),
              ta::Success);
    ASSERT_EQ(count.get(), expectedCount);
    EXPECT_EQ(begin.get(), expectedBegin);
    ASSERT_EQ(inOut.size(), 30);
    for (int k = 0; k < 30; ++k)
        EXPECT_EQ(inOut.get(k), k < expectedCount ? expected[k] : series.close[k]) << k;
}

TEST_F(IndicatorEdgeCasesTest, ShortInputThatIsAlsoTheOutputIsReadAfterItsResize) {
    // The second series is also the output: it grows to the first one's length with
    // zeros before the library reads it.
    const std::vector<double> first = {1.5, 2.5, 3.5, 4.5, 5.5, 6.5};
    DoubleArray a = ArrayOf(first), b = ArrayOf({10, 20, 30});
    Integer begin, count;
    ASSERT_EQ(Call("ADD", &a, &b, &begin, &count, &b), "true");

    // The reference reads b as it is after growing, 10, 20, 30 and three zeros, and adds it
    // element by element to the six values of first.
    const std::vector<double> grown = {10, 20, 30, 0, 0, 0};
    std::vector<double> expected(6);
    int expectedBegin = 0, expectedCount = 0;
    ASSERT_EQ(ta::ADD(0, 5, first.data(), grown.data(), &expectedBegin, &expectedCount,
                      expected.data()),
              ta::Success);
    // The count is 6, the length of a, the designated input.
    EXPECT_EQ(count.get(), 6);
    EXPECT_EQ(b.values(), expected);
    EXPECT_TRUE(journal.lines.empty());
}

// Both outputs end with the input's 20 entries. The 50-entry output is cut and keeps 100 + k past
// count. The 5-entry output grows with zeros, so past count it shows 7 below index 5 and 0 from
// there on.
TEST_F(IndicatorEdgeCasesTest, OutputsEndWithTheInputLengthKeepingWhatTheLibraryLeaves) {
    const PriceSeries series(20);
    DoubleArray input = ArrayOf(series.close);
    DoubleArray longer, shorter;
    for (int k = 0; k < 50; ++k)
        longer.values().push_back(100 + k);
    shorter.values().assign(5, 7.0);
    Integer begin, count;
    ASSERT_EQ(Call("MINMAX", &input, 5, &begin, &count, &longer, &shorter), "true");

    std::vector<double> minimum(20), maximum(20);
    int expectedBegin = 0, expectedCount = 0;
    ASSERT_EQ(ta::MINMAX(0, 19, series.close.data(), 5, &expectedBegin, &expectedCount,
                         minimum.data(), maximum.data()),
              ta::Success);
    ASSERT_EQ(count.get(), expectedCount);
    // Count must be below 20, so that some entries are left unwritten and the kept values are
    // checked.
    ASSERT_LT(expectedCount, 20);
    ASSERT_EQ(longer.size(), 20);
    ASSERT_EQ(shorter.size(), 20);
    for (int k = 0; k < 20; ++k) {
        SCOPED_TRACE(k);
        const bool written = k < expectedCount;
        EXPECT_EQ(longer.get(k), written ? minimum[k] : 100 + k);
        EXPECT_EQ(shorter.get(k), written ? maximum[k] : (k < 5 ? 7.0 : 0.0));
    }
}

// AVGPRICE takes its length from close, 5 here against 12-value open, high and low. ATR takes it
// from high, so a 5-value high limits the call to 5 bars of low and close.
TEST_F(IndicatorEdgeCasesTest, LengthComesFromTheDesignatedInput) {
    const PriceSeries series(12);
    DoubleArray open = ArrayOf(series.open), high = ArrayOf(series.high),
                low = ArrayOf(series.low), close = ArrayOf(series.close);
    DoubleArray shortClose = ArrayOf({series.close.begin(), series.close.begin() + 5});
    DoubleArray shortHigh = ArrayOf({series.high.begin(), series.high.begin() + 5});
    std::vector<double> expected(5);
    int expectedBegin = 0, expectedCount = 0;

    DoubleArray average;
    Integer begin, count;
    ASSERT_EQ(Call("AVGPRICE", &open, &high, &low, &shortClose, &begin, &count, &average), "true");
    ASSERT_EQ(ta::AVGPRICE(0, 4, series.open.data(), series.high.data(), series.low.data(),
                           series.close.data(), &expectedBegin, &expectedCount, expected.data()),
              ta::Success);
    EXPECT_EQ(count.get(), 5);
    EXPECT_EQ(average.values(), expected);

    DoubleArray range;
    ASSERT_EQ(Call("ATR", &shortHigh, &low, &close, 2, &begin, &count, &range), "true");
    // The reference buffer is zeroed again because the fresh range output grows with zeros, and
    // entries the library leaves unwritten must compare equal.
    std::fill(expected.begin(), expected.end(), 0.0);
    ASSERT_EQ(ta::ATR(0, 4, series.high.data(), series.low.data(), series.close.data(), 2,
                      &expectedBegin, &expectedCount, expected.data()),
              ta::Success);
    EXPECT_EQ(count.get(), expectedCount);
    EXPECT_EQ(range.values(), expected);
    EXPECT_TRUE(journal.lines.empty());
}

// A library error still sizes the outputs to the designated input: a period of 0 over 10 values
// leaves r1 at 10, and CDLMORNINGSTAR grows i1 to 9. Only the MA case logs at critical. Each
// case's expected line text is checked exactly as listed.
TEST_F(IndicatorEdgeCasesTest, LibraryErrorsGiveFalseAndTheirLine) {
    const LoggedCall cases[] = {
        // A period out of range: the outputs are sized all the same.
        {"SMA(ramp(10, 1, 1), 0, b, c, r1)", "false 10 3 1 4", "SMA", "debug"},
        {"MA(ramp(10, 1, 1), 5, 99, b, c, r1)", "false 10 3 1 4", "MA", "critical"},
        {"MACDFIX(e, 9, b, c, r1, r2, r3)", "false 0 0 0 4", "TA_MACDFIX", "debug"},
        {"BOLL(e, 5, 2.0, 2.0, 0, b, c, r1, r2, r3)", "false 0 0 0 4", "BOOL", "debug"},
        {"CDLMORNINGSTAR(ramp(9, 1, 1), ramp(9, 2, 1), ramp(9, 0, 1), ramp(9, 1, 1), -1.0, b, c, i1)",
         "false 7 3 1 9", "CDLMORNINGSTAR", "debug"},
    };
    for (const LoggedCall& test : cases) {
        SCOPED_TRACE(test.call);
        journal.lines.clear();
        EXPECT_EQ(Run(SizesAfter(test.call)), test.result);
        EXPECT_EQ(journal.lines, std::vector<std::string>{FailureLine(test.level, test.line)});
    }
}

TEST_F(IndicatorEdgeCasesTest, MaFailsAtCriticalLevelWhereOtherFailuresStaySilent) {
    // At the critical level only the MA failure is written, and the debug line from SMA is
    // filtered out.
    HostLogger->set_level(spdlog::level::critical);
    const std::string failures = R"(
        local s = ...
        local e, b, c, o = DoubleArray(), Integer(), Integer(), DoubleArray()
        return tostring(s:MA(e, 3, 0, b, c, o)) .. ' ' .. tostring(s:SMA(e, 3, b, c, o))
    )";
    EXPECT_EQ(Run(failures), "false false");
    EXPECT_EQ(journal.lines, std::vector<std::string>{FailureLine("critical", "MA")});

    // Without a logger the calls fail the same way, writing nothing.
    HostLogger.reset();
    journal.lines.clear();
    EXPECT_EQ(Run(failures), "false false");
    EXPECT_TRUE(journal.lines.empty());
}

TEST_F(IndicatorEdgeCasesTest, InputShorterThanTheLengthIsRefusedUnread) {
    // b starts at -7: a refused call leaves it alone, since the library is never called.
    const LoggedCall cases[] = {
        {"SUB(ramp(10, 1, 1), ramp(4, 1, 1), b, c, r1)", "false -7 10", "SUB", "debug"},
        {"CCI(ramp(4, 2, 1), ramp(10, 0, 1), ramp(10, 1, 1), 3, b, c, r1)", "false -7 10", "CCI", "debug"},
        {"ATR(ramp(10, 2, 1), ramp(10, 0, 1), ramp(4, 1, 1), 3, b, c, r1)", "false -7 10", "ATR", "debug"},
        {"AVGPRICE(ramp(4, 1, 1), ramp(10, 2, 1), ramp(10, 0, 1), ramp(10, 1, 1), b, c, r1)",
         "false -7 10", "AVGPRICE", "debug"},
        {"AD(ramp(10, 2, 1), ramp(10, 0, 1), ramp(10, 1, 1), ramp(4, 5, 1), b, c, r1)",
         "false -7 10", "AD", "debug"},
        {"MAVP(ramp(10, 1, 1), ramp(9, 2, 0), 2, 5, 0, b, c, r1)", "false -7 10", "MAVP", "debug"},
    };
    for (const LoggedCall& test : cases) {
        SCOPED_TRACE(test.call);
        journal.lines.clear();
        EXPECT_EQ(Run(std::string(R"(
            local s = ...
            local b, c, r1 = Integer(), Integer(), DoubleArray()
            b:set(-7)
            local ok = s:)") + test.call + R"(
            return tostring(ok) .. ' ' .. b:get() .. ' ' .. r1:size()
        )"),
                  test.result);
        EXPECT_EQ(journal.lines, std::vector<std::string>{FailureLine(test.level, test.line)});
    }
}

TEST_F(IndicatorEdgeCasesTest, NilForAnArrayOrIntegerIsAFailedCall) {
    // nil for any array or Integer argument, including an output past the first, yields false
    // instead of a Lua error, with one debug line.
    const char* const calls[] = {
        "SMA(nil, 3, b, c, o)",
        "SMA(a, 3, nil, c, o)",
        "SMA(a, 3, b, nil, o)",
        "SMA(a, 3, b, c, nil)",
        "MACD(a, 3, 8, 4, b, c, o, nil, o)",
    };
    for (const char* call : calls) {
        SCOPED_TRACE(call);
        journal.lines.clear();
        EXPECT_EQ(Run(std::string(R"(
            local s = ...
            local a, b, c, o = ramp(10, 1, 1), Integer(), Integer(), DoubleArray()
            return tostring(s:)") + call + R"()
        )"),
                  "false");
        // The expected log line names the method: the call text before its first parenthesis.
        const std::string name = std::string(call).substr(0, std::string(call).find('('));
        EXPECT_EQ(journal.lines, std::vector<std::string>{FailureLine("debug", name)});
    }
}

}  // namespace
