// What every candlestick pattern is built from: a candle's parts, gaps
// between candles, the trailing averages that decide whether a body is long
// or a shadow short, and the scan that checks the arguments and walks the
// bars.
//
// Thresholds are computed in a fixed order of floating-point operations (a
// running total per average, updated by "add the newest range minus the
// oldest"), because a pattern sits on sharp comparisons: computing the same
// threshold another way can move it by one ulp and flip a borderline bar.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstring>
#include <initializer_list>

#include "internal/checks.h"
#include "ta/candles.h"

namespace ta::candles {

using Setting = CandleSetting;

// Short names, so that pattern definitions read as written in prose.
constexpr Setting BodyLong = Setting::BodyLong;
constexpr Setting BodyVeryLong = Setting::BodyVeryLong;
constexpr Setting BodyShort = Setting::BodyShort;
constexpr Setting BodyDoji = Setting::BodyDoji;
constexpr Setting ShadowLong = Setting::ShadowLong;
constexpr Setting ShadowVeryLong = Setting::ShadowVeryLong;
constexpr Setting ShadowShort = Setting::ShadowShort;
constexpr Setting ShadowVeryShort = Setting::ShadowVeryShort;
constexpr Setting Near = Setting::Near;
constexpr Setting Far = Setting::Far;
constexpr Setting Equal = Setting::Equal;

constexpr int kBullish = 100;
constexpr int kBearish = -100;
constexpr int kNone = 0;

// One bar's prices, and the parts of the candle they draw.
struct Candle {
    double open;
    double high;
    double low;
    double close;

    bool isWhite() const { return close >= open; }
    bool isBlack() const { return close < open; }
    // +1 for a white (rising or unchanged) candle, -1 for a black one.
    int color() const { return isWhite() ? 1 : -1; }

    double body() const { return std::fabs(close - open); }
    double bodyTop() const { return close >= open ? close : open; }
    double bodyBottom() const { return close >= open ? open : close; }
    double upperShadow() const { return high - bodyTop(); }
    double lowerShadow() const { return bodyBottom() - low; }
    double highLowRange() const { return high - low; }
};

// Gaps between the bodies of a later and an earlier candle.
inline bool bodyGapUp(const Candle& later, const Candle& earlier) {
    return later.bodyBottom() > earlier.bodyTop();
}
inline bool bodyGapDown(const Candle& later, const Candle& earlier) {
    return later.bodyTop() < earlier.bodyBottom();
}

// bodyGapUp(later, earlier) || bodyGapDown(later, earlier), the same
// comparisons spelled out per pair of colours with non-short-circuit
// operators. It compiles without branches, where the body ends would branch
// on the colours, which are close to random; a scan that gates on this rare
// condition first then has one well-predicted branch.
inline bool bodyGapEitherWay(const Candle& later, const Candle& earlier) {
    const bool lw = later.isWhite();
    const bool ew = earlier.isWhite();
    // later's body bottom above earlier's body top
    const bool up = (lw & ew & (later.open > earlier.close)) |
                    (lw & !ew & (later.open > earlier.open)) |
                    (!lw & ew & (later.close > earlier.close)) |
                    (!lw & !ew & (later.close > earlier.open));
    // later's body top below earlier's body bottom
    const bool down = (lw & ew & (later.close < earlier.open)) |
                      (lw & !ew & (later.close < earlier.close)) |
                      (!lw & ew & (later.open < earlier.open)) |
                      (!lw & !ew & (later.open < earlier.close));
    return up | down;
}

// Gaps between the whole ranges, shadows included.
inline bool gapUp(const Candle& later, const Candle& earlier) {
    return later.low > earlier.high;
}
inline bool gapDown(const Candle& later, const Candle& earlier) {
    return later.high < earlier.low;
}

inline double measure(CandleRange range, const Candle& candle) {
    switch (range) {
        case CandleRange::RealBody: return candle.body();
        case CandleRange::HighLow: return candle.highLowRange();
        case CandleRange::Shadows: return candle.upperShadow() + candle.lowerShadow();
    }
    return 0.0;
}

constexpr int averagePeriod(Setting setting) { return candleSetting(setting).averagePeriod; }

// The longest averaging period among the settings a pattern uses.
constexpr int longestPeriod(std::initializer_list<Setting> settings) {
    int longest = 0;
    for (const Setting setting : settings) longest = std::max(longest, averagePeriod(setting));
    return longest;
}

// The four price series of a call.
struct Prices {
    const double* open;
    const double* high;
    const double* low;
    const double* close;

    Candle operator[](int bar) const { return {open[bar], high[bar], low[bar], close[bar]}; }
};

// The bars as seen from the bar being judged.
struct Window {
    const Prices& prices;
    int index;  // the bar being judged

    // The candle `bars` bars before the judged one (0: the judged one).
    Candle ago(int bars) const { return prices[index - bars]; }
};

// Two adjacent bars judged at once, one bar per lane of a vector (the
// compiler's vector extensions: one SSE2 instruction per operation on
// x86-64). A comparison of two BarPairs gives a LaneMask, all ones in the
// lanes where it holds. Branch-free tests over prices that are close to
// random (colours, gaps) then cost half as many instructions per bar.
using BarPair = double __attribute__((vector_size(16)));
using LaneMask = decltype(BarPair{} < BarPair{});

// The open and close of two adjacent bars.
struct CandlePair {
    BarPair open;
    BarPair close;
};

// The bars as seen from a pair of judged bars, `index` and `index + 1`.
struct PairWindow {
    const Prices& prices;
    int index;

    CandlePair ago(int bars) const {
        CandlePair pair;
        std::memcpy(&pair.open, prices.open + index - bars, sizeof pair.open);
        std::memcpy(&pair.close, prices.close + index - bars, sizeof pair.close);
        return pair;
    }
};

// A test's outcome as a mask of all ones or zeros, so that one test written
// with &, | and ~ serves both a Window (int) and a PairWindow (LaneMask).
inline int mask(bool holds) { return -static_cast<int>(holds); }
inline LaneMask mask(LaneMask holds) { return holds; }

// The threshold of one setting for the candle `lag` bars before the judged
// bar: the setting's factor times the mean range of the averagePeriod
// candles before that one (half of it for shadows, which come in pairs), or
// times that candle's own range when the setting has no averaging period.
// The setting is a template argument so that its constants fold into the
// arithmetic of the scan's inner loop.
template <Setting kSetting>
class Average {
public:
    Average(const Prices& prices, int lag) : prices_(prices), lag_(lag) {}

    // Positions the average on `firstBar` as the first judged bar.
    void start(int firstBar) {
        current_ = firstBar;
        total_ = 0.0;
        for (int bar = firstBar - kPeriod; bar < firstBar; ++bar) total_ += rangeOf(bar - lag_);
    }

    double value() const {
        const double mean = kPeriod != 0 ? total_ / kPeriod : rangeOf(current_ - lag_);
        return kValue.factor * mean / (kValue.range == CandleRange::Shadows ? 2.0 : 1.0);
    }

    // Moves on to the next judged bar.
    void advance() {
        if constexpr (kPeriod != 0) {
            const int measured = current_ - lag_;
            total_ += rangeOf(measured) - rangeOf(measured - kPeriod);
        }
        ++current_;
    }

private:
    static constexpr CandleSettingValue kValue = candleSetting(kSetting);
    static constexpr int kPeriod = kValue.averagePeriod;

    double rangeOf(int bar) const { return measure(kValue.range, prices_[bar]); }

    Prices prices_;
    int lag_;
    int current_ = 0;
    double total_ = 0.0;
};

// Everything a pattern function receives besides its own parameter.
struct PatternCall {
    int startIdx;
    int endIdx;
    const double* open;
    const double* high;
    const double* low;
    const double* close;
    int* outBegIdx;
    int* outNBElement;
    int* outInteger;
};

// Checks a call and runs a pattern over its bars. A pattern is a callable
// taking the Window of the judged bar and returning its output value; the
// Averages it reads are passed to run() so they slide along with the bars.
class PatternScan {
public:
    PatternScan(const PatternCall& call, int lookback)
        : call_(call), prices_{call.open, call.high, call.low, call.close}, lookback_(lookback) {
        status_ = detail::checkRange(call.startIdx, call.endIdx);
        if (status_ == Success &&
            !detail::allSet(call.open, call.high, call.low, call.close, call.outBegIdx,
                            call.outNBElement, call.outInteger))
            status_ = BadParam;
    }

    // The penetration to use: `requested`, or `fallback` for the default
    // marker. Anything outside 0..3e37 makes the call a bad-parameter one.
    double penetration(double requested, double fallback) {
        if (!detail::resolveReal(requested, fallback, 0.0, detail::kRealLimit) &&
            status_ == Success)
            status_ = BadParam;
        return requested;
    }

    template <Setting kSetting>
    Average<kSetting> average(int lag) const {
        return Average<kSetting>(prices_, lag);
    }

    template <typename Pattern, typename... Averages>
    RetCode run(Pattern&& pattern, Averages&... averages) {
        return runWithWarmup(0, pattern, averages...);
    }

    // As run(), for a pattern in two steps: `test`, a generic callable
    // written with mask(), given a Window gives a bar's value and given a
    // PairWindow the LaneMask of the values of two bars; `finish` then takes
    // the Window of each bar and its value and gives the output, reading the
    // Averages (it may return the value unchanged).
    template <typename Test, typename Finish, typename... Averages>
    RetCode runInPairs(Test&& test, Finish&& finish, Averages&... averages) {
        if (status_ != Success) return status_;
        const int first = std::max(call_.startIdx, lookback_);
        if (first > call_.endIdx) return detail::noOutput(call_.outBegIdx, call_.outNBElement);

        (averages.start(first), ...);
        const int last = call_.endIdx - first;  // the last output's index
        int written = 0;
        // Inlined at its three uses, so the averages stay in registers.
        auto emit = [&](int value) __attribute__((always_inline)) {
            call_.outInteger[written] = finish(Window{prices_, first + written}, value);
            ++written;
            (averages.advance(), ...);
        };
        while (written < last) {  // two bars left at least
            const LaneMask values = test(PairWindow{prices_, first + written});
            emit(static_cast<int>(values[0]));
            emit(static_cast<int>(values[1]));
        }
        if (written == last) emit(test(Window{prices_, first + written}));
        *call_.outBegIdx = first;
        *call_.outNBElement = last + 1;
        return Success;
    }

    // As run(), but first feeds the pattern `warmupBars` bars before the
    // first output bar, for patterns that carry state from bar to bar.
    template <typename Pattern, typename... Averages>
    RetCode runWithWarmup(int warmupBars, Pattern&& pattern, Averages&... averages) {
        if (status_ != Success) return status_;
        const int first = std::max(call_.startIdx, lookback_);
        if (first > call_.endIdx) return detail::noOutput(call_.outBegIdx, call_.outNBElement);

        (averages.start(first - warmupBars), ...);
        // One loop, so the pattern has a single call site and is inlined.
        int written = 0;
        for (int bar = first - warmupBars;; ++bar) {
            const int value = pattern(Window{prices_, bar});
            if (bar >= first) call_.outInteger[written++] = value;
            (averages.advance(), ...);
            if (bar == call_.endIdx) break;  // stepping past could overflow at INT_MAX
        }
        *call_.outBegIdx = first;
        *call_.outNBElement = written;
        return Success;
    }

private:
    PatternCall call_;
    Prices prices_;
    int lookback_;
    RetCode status_ = Success;
};

// The look-back of a pattern with a penetration: -1 when the value is bad.
inline int lookbackWithPenetration(double penetration, int lookback) {
    return detail::resolveReal(penetration, 0.0, 0.0, detail::kRealLimit) ? lookback : -1;
}

}  // namespace ta::candles
