// Every indicator method of Strategy, called from Lua, against the library function
// called directly on the same series with the same parameters.
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "IndicatorFixture.h"
#include "registry.h"

namespace {

// The methods scripts can call, one group per shape of arguments.
const std::vector<std::vector<const char*>> kMethodsByShape = {
    {"ADD", "SUB", "MULT", "DIV"},
    {"MEDPRICE"},
    {"OBV"},
    {"ACOS", "ASIN", "ATAN", "CEIL", "COS", "COSH", "EXP", "FLOOR", "LN", "LOG10", "SIN", "SINH",
     "SQRT", "TAN", "TANH", "HT_TRENDLINE", "HT_DCPERIOD", "HT_DCPHASE"},
    {"HT_PHASOR", "HT_SINE"},
    {"HT_TRENDMODE"},
    {"MAX", "MIN", "SUM", "LINEARREG", "LINEARREG_ANGLE", "LINEARREG_INTERCEPT", "LINEARREG_SLOPE",
     "TSF", "CMO", "MOM", "ROC", "ROCP", "ROCR", "ROCR100", "TRIX", "SMA", "DEMA", "EMA", "KAMA",
     "TRIMA", "WMA", "TEMA", "RSI"},
    {"MAXINDEX", "MININDEX"},
    {"MINMAX"},
    {"MINMAXINDEX"},
    {"STDDEV", "VAR"},
    {"T3"},
    {"MA"},
    {"APO", "PPO"},
    {"MACD"},
    {"MACDFIX"},
    {"MAMA"},
    {"BOLL"},
    {"STOCHRSI"},
    {"MAVP"},
    {"BETA", "CORREL"},
    {"AROONOSC", "MINUS_DM", "PLUS_DM"},
    {"AROON"},
    {"SAR"},
    {"TYPPRICE", "WCLPRICE", "TRANGE"},
    {"ADX", "ADXR", "MINUS_DI", "PLUS_DI", "ATR", "NATR"},
    {"CCI", "DX", "WILLR"},
    {"ULTOSC"},
    {"STOCHF"},
    {"AVGPRICE"},
    {"BOP"},
    {"AD"},
    {"ADOSC"},
    {"MFI"},
    {"CDL2CROWS", "CDL3BLACKCROWS", "CDL3INSIDE", "CDL3LINESTRIKE", "CDL3OUTSIDE",
     "CDL3STARSINSOUTH", "CDL3WHITESOLDIERS", "CDLADVANCEBLOCK", "CDLBELTHOLD", "CDLBREAKAWAY",
     "CDLCLOSINGMARUBOZU", "CDLCONCEALBABYSWALL", "CDLCOUNTERATTACK", "CDLDOJI", "CDLDOJISTAR",
     "CDLDRAGONFLYDOJI", "CDLENGULFING", "CDLGAPSIDESIDEWHITE", "CDLGRAVESTONEDOJI", "CDLHAMMER",
     "CDLHANGINGMAN", "CDLHARAMI", "CDLHARAMICROSS", "CDLHIGHWAVE", "CDLHIKKAKE", "CDLHIKKAKEMOD",
     "CDLHOMINGPIGEON", "CDLIDENTICAL3CROWS", "CDLINNECK", "CDLINVERTEDHAMMER", "CDLKICKING",
     "CDLKICKINGBYLENGTH", "CDLLADDERBOTTOM", "CDLLONGLEGGEDDOJI", "CDLLONGLINE", "CDLMARUBOZU",
     "CDLMATCHINGLOW", "CDLONNECK", "CDLPIERCING", "CDLRICKSHAWMAN", "CDLRISEFALL3METHODS",
     "CDLSEPARATINGLINES", "CDLSHOOTINGSTAR", "CDLSHORTLINE", "CDLSPINNINGTOP",
     "CDLSTALLEDPATTERN", "CDLSTICKSANDWICH", "CDLTAKURI", "CDLTASUKIGAP", "CDLTHRUSTING",
     "CDLTRISTAR", "CDLUNIQUE3RIVER", "CDLUPSIDEGAP2CROWS", "CDLXSIDEGAP3METHODS"},
    {"CDLABANDONEDBABY", "CDLDARKCLOUDCOVER", "CDLEVENINGDOJISTAR", "CDLEVENINGSTAR", "CDLMATHOLD",
     "CDLMORNINGDOJISTAR", "CDLMORNINGSTAR"},
};

// Merges every group into one sorted set, so a name listed in two groups is kept once and the
// count of 153 checked by the first test would then come up short.
std::set<std::string> AllMethods() {
    std::set<std::string> names;
    for (const auto& group : kMethodsByShape)
        names.insert(group.begin(), group.end());
    return names;
}

// Makes the fixture's protected Arg, Invoke and journal public, because CompareWithLibrary is a
// free function that reaches them through a reference to the test.
class IndicatorMethodsTest : public IndicatorFixture {
public:
    using IndicatorFixture::Arg;
    using IndicatorFixture::Invoke;
    using IndicatorFixture::journal;
};

// Lists the capitalized function members of the Lua table Strategy, sorted and joined with spaces,
// and requires them to equal the expected names joined the same way, so a missing and an extra
// indicator method both fail.
TEST_F(IndicatorMethodsTest, StrategyHasExactlyTheIndicatorMethods) {
    const std::set<std::string> expected = AllMethods();
    // Checks the list itself: 153 distinct names across all groups.
    ASSERT_EQ(expected.size(), 153u);
    // Methods in capitals are the indicator functions; the other methods of the class
    // are in lower camel case.
    const std::string found = Run(R"(
        local names = {}
        for name, value in pairs(Strategy) do
          if name:match('^[A-Z][A-Z0-9_]*$') and type(value) == 'function' then
            names[#names + 1] = name
          end
        end
        table.sort(names)
        return table.concat(names, ' ')
    )");
    // Joins the sorted set with single spaces and no leading space, e.g. ADD and SUB give "ADD
    // SUB", the form table.concat produces on the Lua side.
    std::string wanted;
    for (const std::string& name : expected)
        wanted += (wanted.empty() ? "" : " ") + name;
    EXPECT_EQ(found, wanted);
}

// One method called from Lua and its library function called directly, on the same
// series and parameters; both runs' results side by side.
class MethodAgainstLibrary {
public:
    // Holds a reference to the registry's function, so the registry must outlive this object;
    // series builds n bars the same way for every method.
    MethodAgainstLibrary(const ta::tool::Function& function, int n)
        : function(function), n(n), series(n) {}

    const ta::tool::Function& function;
    const int n;
    const PriceSeries series;

    // The inputs in the library function's order: plain series first, then price columns.
    std::vector<const std::vector<double>*> Inputs() const {
        std::vector<const std::vector<double>*> inputs;
        // The first real input is unit and the second is periods; a function with one real input
        // gets unit alone.
        const std::vector<double>* plain[] = {&series.unit, &series.periods};
        for (int i = 0; i < function.realInputs; ++i)
            inputs.push_back(plain[i]);
        const std::vector<double>* prices[] = {&series.open, &series.high, &series.low,
                                               &series.close, &series.volume};
        // Indexes the columns by the PriceInput value, so its values 0 to 4 must stand for open,
        // high, low, close and volume in that order.
        for (ta::tool::PriceInput column : function.prices)
            inputs.push_back(prices[column]);
        return inputs;
    }

    // Real parameters get a fractional part, so a method that took them as integers
    // would compute with other values.
    double Parameter(int i) const {
        // Integer parameters keep their default; a whole real default gets 0.25 added, e.g. 2.0
        // becomes 2.25, while 0.5 stays 0.5.
        const ta::tool::Param& param = function.params[i];
        if (param.kind == ta::tool::ParamKind::Integer)
            return param.defaultValue;
        return param.defaultValue == std::floor(param.defaultValue) ? param.defaultValue + 0.25
                                                                    : param.defaultValue;
    }
};

// Fails on its own for one method, so every mismatching method is reported.
void CompareWithLibrary(IndicatorMethodsTest& test, const ta::tool::Registry& registry,
                        const std::string& name) {
    // Both runs use the same 240 bars, and every output element is compared over all of them.
    const int n = 240;
    const ta::tool::Function* function = registry.find(name);
    // An ASSERT here returns only from this function, so the test's loop goes on with the next
    // method.
    ASSERT_NE(function, nullptr) << "the library offers no function for " << name;
    MethodAgainstLibrary run(*function, n);

    // Through Lua: the script's own arrays and Integer objects.
    std::vector<DoubleArray> inputs;
    // The script's inputs are copies of the series; their addresses are taken only after this
    // vector is complete, since a push_back could move its elements.
    for (const std::vector<double>* input : run.Inputs())
        inputs.push_back(ArrayOf(*input));
    // Three arrays of each kind match the three output slots of the direct call; reals and
    // integers later count how many were handed out.
    std::vector<DoubleArray> realOutputs(3);
    std::vector<IntegerArray> integerOutputs(3);
    Integer begin, count;
    for (DoubleArray& input : inputs)
        test.Arg(&input);
    // Arguments go in the order the method takes them: inputs, parameters, the two Integer
    // objects, then outputs. Integer parameters go as int, real ones as double with their
    // fractional part.
    for (std::size_t i = 0; i < function->params.size(); ++i) {
        if (function->params[i].kind == ta::tool::ParamKind::Integer)
            test.Arg(static_cast<int>(run.Parameter(i)));
        else
            test.Arg(run.Parameter(i));
    }
    // begin and count receive the first index and number of valid elements, compared later with
    // the direct call's outBegIdx and outNBElement.
    test.Arg(&begin);
    test.Arg(&count);
    std::size_t reals = 0, integers = 0;
    for (ta::tool::OutputKind kind : function->outputs) {
        if (kind == ta::tool::OutputKind::Real)
            test.Arg(&realOutputs[reals++]);
        else
            test.Arg(&integerOutputs[integers++]);
    }
    // Only "true" passes; "false" or an error message stops the comparison for this method.
    ASSERT_EQ(test.Invoke(name.c_str()), "true");

    // Directly.
    ta::tool::Call call;
    call.startIdx = 0;
    call.endIdx = n - 1;
    const auto direct = run.Inputs();
    // Points straight into the series that the Lua inputs were copied from, so both runs see the
    // same values.
    for (int i = 0; i < function->realInputs; ++i)
        call.real[i] = direct[i]->data();
    for (std::size_t i = 0; i < function->prices.size(); ++i)
        call.price[function->prices[i]] = direct[function->realInputs + i]->data();
    for (std::size_t i = 0; i < function->params.size(); ++i)
        call.param[i] = run.Parameter(i);
    // Start at -1 so a value the call never writes shows up in the comparison.
    int directBegin = -1, directCount = -1;
    call.outBegIdx = &directBegin;
    call.outNBElement = &directCount;
    // Each direct output holds n elements starting at zero; since all n are compared, the method's
    // arrays must match these zeros past the written count.
    std::vector<std::vector<double>> directReals(3, std::vector<double>(n));
    std::vector<std::vector<int>> directIntegers(3, std::vector<int>(n));
    for (std::size_t i = 0; i < 3; ++i) {
        call.realOut[i] = directReals[i].data();
        call.intOut[i] = directIntegers[i].data();
    }
    ASSERT_EQ(function->call(call), ta::Success);

    // A positive count keeps the element comparison from passing on empty output.
    EXPECT_GT(directCount, 0);
    EXPECT_EQ(begin.get(), directBegin);
    EXPECT_EQ(count.get(), directCount);
    for (std::size_t i = 0; i < reals; ++i) {
        // Each real output must have been resized to n; the first differing element stops this
        // method, and SameValue lets NaN match NaN.
        ASSERT_EQ(realOutputs[i].size(), n);
        for (int k = 0; k < n; ++k)
            ASSERT_TRUE(SameValue(realOutputs[i].get(k), directReals[i][k]))
                << "output " << i << " element " << k << ": " << realOutputs[i].get(k)
                << " against " << directReals[i][k];
    }
    // Integer outputs are compared as whole vectors, so their length must be n as well.
    for (std::size_t i = 0; i < integers; ++i)
        EXPECT_EQ(integerOutputs[i].values(), directIntegers[i]) << "output " << i;
    // The journal is cleared only in SetUp, so once any method logs a line, this check fails for
    // it and every later method in the loop.
    EXPECT_TRUE(test.journal.lines.empty());
}

// Builds the registry once and checks the methods in sorted order; SCOPED_TRACE adds each method's
// name to every failure inside.
TEST_F(IndicatorMethodsTest, EveryMethodComputesWhatItsLibraryFunctionComputes) {
    const ta::tool::Registry registry = ta::tool::buildRegistry();
    for (const std::string& name : AllMethods()) {
        SCOPED_TRACE(name);
        CompareWithLibrary(*this, registry, name);
    }
}

}  // namespace
