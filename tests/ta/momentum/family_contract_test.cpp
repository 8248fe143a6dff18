// The calling contract every momentum, volatility, volume and cycle function
// keeps: range codes, the begin index and count its look-back implies, the
// "use the default" markers, and outputs that share storage with an input.
#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <map>

#include "family_harness.h"
#include "ta/cycle.h"
#include "ta/momentum.h"
#include "ta/volatility.h"
#include "ta/volume.h"

namespace ta::testing {
namespace {

// Gives each function's look-back under fixed parameter values. OutputBeginsWhereTheLookbackEnds
// checks these against run(), which uses the registry's default parameters, so each entry here
// must use the same values as those defaults or the begin-index checks fail.
int defaultLookback(const std::string& name) {
    // The map is built once, on the first call, and shared by every test instance.
    static const std::map<std::string, std::function<int()>> lookbacks = {
        {"RSI", [] { return RSI_Lookback(14); }},
        {"CMO", [] { return CMO_Lookback(14); }},
        {"MOM", [] { return MOM_Lookback(10); }},
        {"ROC", [] { return ROC_Lookback(10); }},
        {"ROCP", [] { return ROCP_Lookback(10); }},
        {"ROCR", [] { return ROCR_Lookback(10); }},
        {"ROCR100", [] { return ROCR100_Lookback(10); }},
        {"TRIX", [] { return TRIX_Lookback(30); }},
        {"APO", [] { return APO_Lookback(12, 26, 0); }},
        {"PPO", [] { return PPO_Lookback(12, 26, 0); }},
        {"MACD", [] { return MACD_Lookback(12, 26, 9); }},
        {"MACDFIX", [] { return MACDFIX_Lookback(9); }},
        {"STOCHF", [] { return STOCHF_Lookback(5, 3, 0); }},
        {"STOCHRSI", [] { return STOCHRSI_Lookback(14, 5, 3, 0); }},
        {"PLUS_DM", [] { return PLUS_DM_Lookback(14); }},
        {"MINUS_DM", [] { return MINUS_DM_Lookback(14); }},
        {"AROON", [] { return AROON_Lookback(14); }},
        {"AROONOSC", [] { return AROONOSC_Lookback(14); }},
        {"PLUS_DI", [] { return PLUS_DI_Lookback(14); }},
        {"MINUS_DI", [] { return MINUS_DI_Lookback(14); }},
        {"DX", [] { return DX_Lookback(14); }},
        {"ADX", [] { return ADX_Lookback(14); }},
        {"ADXR", [] { return ADXR_Lookback(14); }},
        {"CCI", [] { return CCI_Lookback(14); }},
        {"WILLR", [] { return WILLR_Lookback(14); }},
        {"ULTOSC", [] { return ULTOSC_Lookback(7, 14, 28); }},
        {"BOP", [] { return BOP_Lookback(); }},
        {"MFI", [] { return MFI_Lookback(14); }},
        {"SAR", [] { return SAR_Lookback(0.02, 0.2); }},
        {"TRANGE", [] { return TRANGE_Lookback(); }},
        {"ATR", [] { return ATR_Lookback(14); }},
        {"NATR", [] { return NATR_Lookback(14); }},
        {"AD", [] { return AD_Lookback(); }},
        {"ADOSC", [] { return ADOSC_Lookback(3, 10); }},
        {"OBV", [] { return OBV_Lookback(); }},
        {"HT_DCPERIOD", [] { return HT_DCPERIOD_Lookback(); }},
        {"HT_PHASOR", [] { return HT_PHASOR_Lookback(); }},
        {"HT_DCPHASE", [] { return HT_DCPHASE_Lookback(); }},
        {"HT_SINE", [] { return HT_SINE_Lookback(); }},
        {"HT_TRENDLINE", [] { return HT_TRENDLINE_Lookback(); }},
        {"HT_TRENDMODE", [] { return HT_TRENDMODE_Lookback(); }},
    };
    // at() throws for a name with no entry, so a function added to familyFunctions() without one
    // here fails that test by exception.
    return lookbacks.at(name)();
}

// Each instance gets one name from familyFunctions() and calls it through the harness's registry
// path.
class FamilyContract : public ::testing::TestWithParam<std::string> {};

// 120 bars, so every end index here lies inside the series and only the start or end itself can be
// refused.
TEST_P(FamilyContract, RefusesRangesOutsideTheSeries) {
    Bars bars(120);
    EXPECT_EQ(run(GetParam(), bars, -1, 119).ret, OutOfRangeStartIndex);
    EXPECT_EQ(run(GetParam(), bars, 0, -1).ret, OutOfRangeEndIndex);
    // When the end falls before the start, the end is what is reported, not the start.
    EXPECT_EQ(run(GetParam(), bars, 10, 9).ret, OutOfRangeEndIndex);
}

// Uses a hypothetical look-back of L = 10 as the example: 50 bars; the whole series gives 40
// values from bar 10, and starting at 15 gives 35 values from bar 15.
TEST_P(FamilyContract, OutputBeginsWhereTheLookbackEnds) {
    const int lookback = defaultLookback(GetParam());
    // A look-back of -1 means the registry's defaults were refused, so the arithmetic below would
    // be meaningless.
    ASSERT_GE(lookback, 0);
    Bars bars(lookback + 40);
    const int last = bars.size() - 1;
    // With no look-back, the too-short range would end at -1, which RefusesRangesOutsideTheSeries
    // already expects to be an end-index error.
    if (lookback > 0) {
        // A range that ends before enough history has accumulated is not an error: it succeeds
        // with begin 0 and no values.
        const Result tooShort = run(GetParam(), bars, 0, lookback - 1);
        EXPECT_EQ(tooShort.ret, Success);
        EXPECT_EQ(tooShort.begIdx, 0);
        EXPECT_EQ(tooShort.nbElement, 0);
    }
    // Ending exactly at the look-back is the smallest range that yields a value, and it yields
    // exactly one.
    const Result justEnough = run(GetParam(), bars, 0, lookback);
    EXPECT_EQ(justEnough.ret, Success);
    EXPECT_EQ(justEnough.begIdx, lookback);
    EXPECT_EQ(justEnough.nbElement, 1);

    const Result whole = run(GetParam(), bars, 0, last);
    EXPECT_EQ(whole.ret, Success);
    EXPECT_EQ(whole.begIdx, lookback);
    EXPECT_EQ(whole.nbElement, bars.size() - lookback);

    // Once the start lies past the look-back, the history before it is enough, so output begins at
    // the start itself.
    const Result later = run(GetParam(), bars, lookback + 5, last);
    EXPECT_EQ(later.ret, Success);
    EXPECT_EQ(later.begIdx, lookback + 5);
    EXPECT_EQ(later.nbElement, bars.size() - lookback - 5);
}

// Instantiated only for functions that take parameters, because a function without any has nothing
// to mark.
class DefaultMarkers : public ::testing::TestWithParam<std::string> {};

// Both runs go through the same bars and range, so any difference comes from how the markers are
// read.
TEST_P(DefaultMarkers, SelectTheDefaults) {
    const tool::Function& function = lookUp(GetParam());
    std::vector<double> markers;
    // INT_MIN for integer parameters and -4e37 for real ones are the values that must make a
    // function choose its own default. This equals the explicit run only if the registry's
    // defaults are the function's own.
    for (const tool::Param& param : function.params)
        markers.push_back(param.kind == tool::ParamKind::Integer ? static_cast<double>(INT_MIN)
                                                                 : -4e37);
    Bars bars(150);
    // Empty params make run() fill in each parameter's registry default.
    const Result defaults = run(GetParam(), bars, 0, 149);
    const Result marked = run(GetParam(), bars, 0, 149, markers);
    // An ASSERT, because with a failing baseline the comparisons below would prove nothing.
    ASSERT_EQ(defaults.ret, Success);
    EXPECT_EQ(marked.ret, Success);
    EXPECT_EQ(marked.begIdx, defaults.begIdx);
    // run() trims every output to nbElement, so the comparison covers only computed values and no
    // filler.
    EXPECT_EQ(marked.reals, defaults.reals);
    EXPECT_EQ(marked.ints, defaults.ints);
}

// The script adapters may pass one array as both an input and an output.
TEST_P(FamilyContract, OutputMayBeOneOfTheInputArrays) {
    // Only real outputs can share storage with an input, because every input is a double array.
    const tool::Function& function = lookUp(GetParam());
    // The const original is copied for each run. An aliased run overwrites the shared column, and
    // each later run must start from the same data.
    const Bars original(220);
    Bars separate = original;
    // The baseline, with every output in its own array.
    const Result expected = run(GetParam(), separate, 0, 219);
    ASSERT_EQ(expected.ret, Success);
    // Without at least one value, the equality checks below would pass on empty vectors.
    ASSERT_GT(expected.nbElement, 0);
    for (size_t output = 0; output < function.outputs.size(); ++output) {
        if (function.outputs[output] != tool::OutputKind::Real) continue;
        Bars probe = original;
        // One slot for each price column plus one for each plain series. Plain series all point at
        // the close column, so several slots can be the same array.
        const size_t slots = inputSlots(function, probe).size();
        for (size_t slot = 0; slot < slots; ++slot) {
            Bars shared = original;
            // Output `output` is written into slot `slot` of this copy and read back from there,
            // nbElement values long.
            const Result aliased = run(GetParam(), shared, 0, 219, {},
                                       static_cast<int>(output), static_cast<int>(slot));
            EXPECT_EQ(aliased.ret, Success);
            EXPECT_EQ(aliased.nbElement, expected.nbElement);
            // Writing into an input it still reads must not change any value, for every pairing of
            // real output and input slot.
            EXPECT_EQ(aliased.reals, expected.reals)
                << "output " << output << " written over input " << slot;
        }
    }
}

// Keeps the order of familyFunctions(), so the DefaultMarkers instances follow the same order.
std::vector<std::string> functionsWithParameters() {
    std::vector<std::string> names;
    for (const std::string& name : familyFunctions())
        if (!lookUp(name).params.empty()) names.push_back(name);
    return names;
}

// The function's name becomes the test name. The names use only letters, digits and underscores,
// which gtest accepts as they are.
INSTANTIATE_TEST_SUITE_P(Momentum, FamilyContract, ::testing::ValuesIn(familyFunctions()),
                         [](const auto& info) { return info.param; });
INSTANTIATE_TEST_SUITE_P(Momentum, DefaultMarkers,
                         ::testing::ValuesIn(functionsWithParameters()),
                         [](const auto& info) { return info.param; });

}  // namespace
}  // namespace ta::testing
