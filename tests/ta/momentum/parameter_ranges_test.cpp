// Parameters outside their ranges, and missing arrays, are refused with the
// bad-parameter code, and the look-back functions answer -1 for them.
#include <gtest/gtest.h>

#include <cctype>
#include <functional>
#include <string>
#include <vector>

#include "family_harness.h"
#include "ta/momentum.h"
#include "ta/volatility.h"
#include "ta/volume.h"

namespace ta::testing {
namespace {

// One refused call: a label, a call that picks what its function needs from the four price
// columns, the begin and count pointers and three outputs, and the matching look-back call with
// the same values.
struct BadParameter {
    const char* what;
    // The four columns arrive in a fixed order (high, low, close, volume), whatever the function
    // takes, so every case fits one signature.
    std::function<RetCode(const double* h, const double* l, const double* c, const double* v,
                          int* beg, int* nb, double* out1, double* out2, double* out3)>
        call;
    std::function<int()> lookback;  // null where a null pointer is the fault
};

// Every case runs over bars 0..99, and the test sizes bars and outputs to kEnd + 1 = 100. The
// range itself is always valid, so only the parameter or the missing pointer can cause the
// refusal.
constexpr int kEnd = 99;

// Each case changes exactly one value from a working call, so the refusal can only come from that
// value. Which period is too small differs by function, as the labels show (1 for some, 0 for
// others); the upper cases use 100001, one past the 100000 the labels name.
const std::vector<BadParameter>& badParameters() {
    static const std::vector<BadParameter> cases = {
        {"RSI period 1", [](auto, auto, auto c, auto, auto b, auto n, auto o, auto, auto) {
             return RSI(0, kEnd, c, 1, b, n, o); }, [] { return RSI_Lookback(1); }},
        {"CMO period above 100000", [](auto, auto, auto c, auto, auto b, auto n, auto o, auto, auto) {
             return CMO(0, kEnd, c, 100001, b, n, o); }, [] { return CMO_Lookback(100001); }},
        {"MOM period 0", [](auto, auto, auto c, auto, auto b, auto n, auto o, auto, auto) {
             return MOM(0, kEnd, c, 0, b, n, o); }, [] { return MOM_Lookback(0); }},
        {"ROC period -1", [](auto, auto, auto c, auto, auto b, auto n, auto o, auto, auto) {
             return ROC(0, kEnd, c, -1, b, n, o); }, [] { return ROC_Lookback(-1); }},
        {"ROCP period 0", [](auto, auto, auto c, auto, auto b, auto n, auto o, auto, auto) {
             return ROCP(0, kEnd, c, 0, b, n, o); }, [] { return ROCP_Lookback(0); }},
        {"ROCR period 0", [](auto, auto, auto c, auto, auto b, auto n, auto o, auto, auto) {
             return ROCR(0, kEnd, c, 0, b, n, o); }, [] { return ROCR_Lookback(0); }},
        {"ROCR100 period above 100000", [](auto, auto, auto c, auto, auto b, auto n, auto o, auto, auto) {
             return ROCR100(0, kEnd, c, 100001, b, n, o); }, [] { return ROCR100_Lookback(100001); }},
        {"TRIX period 0", [](auto, auto, auto c, auto, auto b, auto n, auto o, auto, auto) {
             return TRIX(0, kEnd, c, 0, b, n, o); }, [] { return TRIX_Lookback(0); }},
        {"APO fast period 1", [](auto, auto, auto c, auto, auto b, auto n, auto o, auto, auto) {
             return APO(0, kEnd, c, 1, 26, 0, b, n, o); }, [] { return APO_Lookback(1, 26, 0); }},
        {"APO average type 9", [](auto, auto, auto c, auto, auto b, auto n, auto o, auto, auto) {
             return APO(0, kEnd, c, 12, 26, 9, b, n, o); }, [] { return APO_Lookback(12, 26, 9); }},
        {"PPO average type -1", [](auto, auto, auto c, auto, auto b, auto n, auto o, auto, auto) {
             return PPO(0, kEnd, c, 12, 26, -1, b, n, o); }, [] { return PPO_Lookback(12, 26, -1); }},
        {"PPO slow period above 100000", [](auto, auto, auto c, auto, auto b, auto n, auto o, auto, auto) {
             return PPO(0, kEnd, c, 12, 100001, 0, b, n, o); }, [] { return PPO_Lookback(12, 100001, 0); }},
        {"MACD fast period 1", [](auto, auto, auto c, auto, auto b, auto n, auto o1, auto o2, auto o3) {
             return MACD(0, kEnd, c, 1, 26, 9, b, n, o1, o2, o3); }, [] { return MACD_Lookback(1, 26, 9); }},
        {"MACD signal period 0", [](auto, auto, auto c, auto, auto b, auto n, auto o1, auto o2, auto o3) {
             return MACD(0, kEnd, c, 12, 26, 0, b, n, o1, o2, o3); }, [] { return MACD_Lookback(12, 26, 0); }},
        {"MACDFIX signal period 0", [](auto, auto, auto c, auto, auto b, auto n, auto o1, auto o2, auto o3) {
             return MACDFIX(0, kEnd, c, 0, b, n, o1, o2, o3); }, [] { return MACDFIX_Lookback(0); }},
        {"STOCHF fast K period 0", [](auto h, auto l, auto c, auto, auto b, auto n, auto o1, auto o2, auto) {
             return STOCHF(0, kEnd, h, l, c, 0, 3, 0, b, n, o1, o2); }, [] { return STOCHF_Lookback(0, 3, 0); }},
        {"STOCHF average type 9", [](auto h, auto l, auto c, auto, auto b, auto n, auto o1, auto o2, auto) {
             return STOCHF(0, kEnd, h, l, c, 5, 3, 9, b, n, o1, o2); }, [] { return STOCHF_Lookback(5, 3, 9); }},
        {"STOCHRSI period 1", [](auto, auto, auto c, auto, auto b, auto n, auto o1, auto o2, auto) {
             return STOCHRSI(0, kEnd, c, 1, 5, 3, 0, b, n, o1, o2); }, [] { return STOCHRSI_Lookback(1, 5, 3, 0); }},
        {"STOCHRSI fast D period 0", [](auto, auto, auto c, auto, auto b, auto n, auto o1, auto o2, auto) {
             return STOCHRSI(0, kEnd, c, 14, 5, 0, 0, b, n, o1, o2); }, [] { return STOCHRSI_Lookback(14, 5, 0, 0); }},
        {"PLUS_DM period 0", [](auto h, auto l, auto, auto, auto b, auto n, auto o, auto, auto) {
             return PLUS_DM(0, kEnd, h, l, 0, b, n, o); }, [] { return PLUS_DM_Lookback(0); }},
        {"MINUS_DM period 0", [](auto h, auto l, auto, auto, auto b, auto n, auto o, auto, auto) {
             return MINUS_DM(0, kEnd, h, l, 0, b, n, o); }, [] { return MINUS_DM_Lookback(0); }},
        {"PLUS_DI period 0", [](auto h, auto l, auto c, auto, auto b, auto n, auto o, auto, auto) {
             return PLUS_DI(0, kEnd, h, l, c, 0, b, n, o); }, [] { return PLUS_DI_Lookback(0); }},
        {"MINUS_DI period above 100000", [](auto h, auto l, auto c, auto, auto b, auto n, auto o, auto, auto) {
             return MINUS_DI(0, kEnd, h, l, c, 100001, b, n, o); }, [] { return MINUS_DI_Lookback(100001); }},
        {"DX period 1", [](auto h, auto l, auto c, auto, auto b, auto n, auto o, auto, auto) {
             return DX(0, kEnd, h, l, c, 1, b, n, o); }, [] { return DX_Lookback(1); }},
        {"ADX period 1", [](auto h, auto l, auto c, auto, auto b, auto n, auto o, auto, auto) {
             return ADX(0, kEnd, h, l, c, 1, b, n, o); }, [] { return ADX_Lookback(1); }},
        {"ADXR period 1", [](auto h, auto l, auto c, auto, auto b, auto n, auto o, auto, auto) {
             return ADXR(0, kEnd, h, l, c, 1, b, n, o); }, [] { return ADXR_Lookback(1); }},
        {"AROON period 1", [](auto h, auto l, auto, auto, auto b, auto n, auto o1, auto o2, auto) {
             return AROON(0, kEnd, h, l, 1, b, n, o1, o2); }, [] { return AROON_Lookback(1); }},
        {"AROONOSC period 1", [](auto h, auto l, auto, auto, auto b, auto n, auto o, auto, auto) {
             return AROONOSC(0, kEnd, h, l, 1, b, n, o); }, [] { return AROONOSC_Lookback(1); }},
        {"CCI period 1", [](auto h, auto l, auto c, auto, auto b, auto n, auto o, auto, auto) {
             return CCI(0, kEnd, h, l, c, 1, b, n, o); }, [] { return CCI_Lookback(1); }},
        {"WILLR period 1", [](auto h, auto l, auto c, auto, auto b, auto n, auto o, auto, auto) {
             return WILLR(0, kEnd, h, l, c, 1, b, n, o); }, [] { return WILLR_Lookback(1); }},
        {"ULTOSC second period 0", [](auto h, auto l, auto c, auto, auto b, auto n, auto o, auto, auto) {
             return ULTOSC(0, kEnd, h, l, c, 7, 0, 28, b, n, o); }, [] { return ULTOSC_Lookback(7, 0, 28); }},
        {"MFI period 1", [](auto h, auto l, auto c, auto v, auto b, auto n, auto o, auto, auto) {
             return MFI(0, kEnd, h, l, c, v, 1, b, n, o); }, [] { return MFI_Lookback(1); }},
        {"SAR negative acceleration", [](auto h, auto l, auto, auto, auto b, auto n, auto o, auto, auto) {
             return SAR(0, kEnd, h, l, -0.01, 0.2, b, n, o); }, [] { return SAR_Lookback(-0.01, 0.2); }},
        {"SAR negative maximum", [](auto h, auto l, auto, auto, auto b, auto n, auto o, auto, auto) {
             return SAR(0, kEnd, h, l, 0.02, -1.0, b, n, o); }, [] { return SAR_Lookback(0.02, -1.0); }},
        {"ATR period 0", [](auto h, auto l, auto c, auto, auto b, auto n, auto o, auto, auto) {
             return ATR(0, kEnd, h, l, c, 0, b, n, o); }, [] { return ATR_Lookback(0); }},
        {"NATR period 0", [](auto h, auto l, auto c, auto, auto b, auto n, auto o, auto, auto) {
             return NATR(0, kEnd, h, l, c, 0, b, n, o); }, [] { return NATR_Lookback(0); }},
        {"ADOSC fast period 1", [](auto h, auto l, auto c, auto v, auto b, auto n, auto o, auto, auto) {
             return ADOSC(0, kEnd, h, l, c, v, 1, 10, b, n, o); }, [] { return ADOSC_Lookback(1, 10); }},
        {"RSI without input", [](auto, auto, auto, auto, auto b, auto n, auto o, auto, auto) {
             return RSI(0, kEnd, nullptr, 14, b, n, o); }, nullptr},
        {"AROON without up output", [](auto h, auto l, auto, auto, auto b, auto n, auto o1, auto, auto) {
             return AROON(0, kEnd, h, l, 14, b, n, o1, nullptr); }, nullptr},
        {"OBV without volume", [](auto, auto, auto c, auto, auto b, auto n, auto o, auto, auto) {
             return OBV(0, kEnd, c, nullptr, b, n, o); }, nullptr},
        {"ATR without begin index", [](auto h, auto l, auto c, auto, auto, auto n, auto o, auto, auto) {
             return ATR(0, kEnd, h, l, c, 14, nullptr, n, o); }, nullptr},
    };
    return cases;
}

// gtest copies each BadParameter out of the static vector. The vector lives for the whole run, so
// the copied std::function objects stay valid.
class ParameterRanges : public ::testing::TestWithParam<BadParameter> {};

TEST_P(ParameterRanges, AreRefused) {
    const BadParameter& bad = GetParam();
    // The bars cover the same 100 values as kEnd, so every input column is long enough for the
    // range.
    const Bars bars(kEnd + 1);
    // All three outputs are allocated for every case, and functions with a single output ignore
    // the other two.
    std::vector<double> out[3];
    for (auto& values : out) values.assign(kEnd + 1, 0.0);
    // Begin and count start at -1. A refusal is expected, and nothing here reads them afterwards.
    int beg = -1;
    int nb = -1;
    // The refusal is expected whatever the data, because one bad value is enough for it.
    EXPECT_EQ(bad.call(bars.column[tool::High].data(), bars.column[tool::Low].data(),
                       bars.column[tool::Close].data(), bars.column[tool::Volume].data(), &beg,
                       &nb, out[0].data(), out[1].data(), out[2].data()),
              BadParam);
    // A std::function holding nullptr converts to false, so the null-pointer cases skip the
    // look-back check.
    if (bad.lookback) {
        EXPECT_EQ(bad.lookback(), -1);
    }
}

// Test names must be identifiers, so each label is turned into one. For example, "RSI period 1"
// becomes "RSI_period_1"; labels must stay distinct after that change.
INSTANTIATE_TEST_SUITE_P(Momentum, ParameterRanges, ::testing::ValuesIn(badParameters()),
                         [](const auto& info) {
                             std::string name = info.param.what;
                             // The cast to unsigned char keeps isalnum defined for characters
                             // whose char value is negative.
                             for (char& ch : name)
                                 if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
                             return name;
                         });

}  // namespace
}  // namespace ta::testing
