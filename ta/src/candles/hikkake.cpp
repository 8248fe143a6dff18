// Hikkake: an inside bar followed by a false breakout. The setup bar gives
// 100 (false breakout down, bullish) or -100; when, within three bars, a
// close goes beyond the inside bar's far side, that bar gives 200 or -200.
#include "candles/candle_kit.h"

namespace ta {

using namespace candles;

namespace {

// How many bars after the setup a confirmation may come.
constexpr int kConfirmationBars = 3;

bool inside(const Candle& inner, const Candle& outer) {
    return inner.high < outer.high && inner.low > outer.low;
}

bool lowerHighAndLow(const Candle& c, const Candle& previous) {
    return c.high < previous.high && c.low < previous.low;
}

bool higherHighAndLow(const Candle& c, const Candle& previous) {
    return c.high > previous.high && c.low > previous.low;
}

// The setup still waiting for its confirmation.
class PendingSetup {
public:
    // Records a setup on `bar`; returns its output value.
    int setUp(int bar, int value) {
        bar_ = bar;
        value_ = value;
        return value;
    }

    // The output value of `w`'s bar if it confirms the pending setup (which
    // is then settled), else 0.
    int confirm(const Window& w) {
        if (bar_ < 0 || w.index > bar_ + kConfirmationBars) return kNone;
        const Candle insideBar = w.prices[bar_ - 1];
        const Candle c = w.ago(0);
        const bool confirmed = (value_ > 0 && c.close > insideBar.high) ||
                               (value_ < 0 && c.close < insideBar.low);
        if (!confirmed) return kNone;
        bar_ = -1;
        return value_ > 0 ? value_ + kBullish : value_ + kBearish;
    }

private:
    int bar_ = -1;
    int value_ = kNone;
};

}  // namespace

// A bar inside the previous one, then a bar breaking out of it on one side
// (lower high and lower low, or higher high and higher low).
int CDLHIKKAKE_Lookback() { return 5; }

RetCode CDLHIKKAKE(int startIdx, int endIdx, const double* open, const double* high,
                   const double* low, const double* close, int* outBegIdx,
                   int* outNBElement, int* outInteger) {
    PatternScan scan({startIdx, endIdx, open, high, low, close, outBegIdx, outNBElement,
                      outInteger},
                     CDLHIKKAKE_Lookback());
    PendingSetup pending;
    // Setups just before the first output bar can still be confirmed on it.
    return scan.runWithWarmup(kConfirmationBars, [&](const Window& w) {
        const Candle mother = w.ago(2), insideBar = w.ago(1), breakout = w.ago(0);
        if (inside(insideBar, mother) &&
            (lowerHighAndLow(breakout, insideBar) || higherHighAndLow(breakout, insideBar)))
            return pending.setUp(w.index, breakout.high < insideBar.high ? kBullish : kBearish);
        return pending.confirm(w);
    });
}

// Two nested inside bars, then a breakout of the inner one, where the first
// inside bar closed near its low (for the bullish form) or near its high
// (bearish).
int CDLHIKKAKEMOD_Lookback() { return std::max(1, longestPeriod({Near})) + 5; }

RetCode CDLHIKKAKEMOD(int startIdx, int endIdx, const double* open, const double* high,
                      const double* low, const double* close, int* outBegIdx,
                      int* outNBElement, int* outInteger) {
    PatternScan scan({startIdx, endIdx, open, high, low, close, outBegIdx, outNBElement,
                      outInteger},
                     CDLHIKKAKEMOD_Lookback());
    auto nearSecond = scan.average<Near>(2);
    PendingSetup pending;
    return scan.runWithWarmup(
        kConfirmationBars,
        [&](const Window& w) {
            // Two nested inside bars are rare: nothing else is worked out
            // unless they are there.
            const Candle mother = w.ago(3), second = w.ago(2), third = w.ago(1);
            if (inside(second, mother) && inside(third, second)) {
                const Candle breakout = w.ago(0);
                const bool bullish = lowerHighAndLow(breakout, third) &&
                                     second.close <= second.low + nearSecond.value();
                const bool bearish = higherHighAndLow(breakout, third) &&
                                     second.close >= second.high - nearSecond.value();
                if (bullish || bearish)
                    return pending.setUp(w.index,
                                         breakout.high < third.high ? kBullish : kBearish);
            }
            return pending.confirm(w);
        },
        nearSecond);
}

}  // namespace ta
