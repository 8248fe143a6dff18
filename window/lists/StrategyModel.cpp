/*
 * Turns Strategy records into the strategies list's cell text and per-column sort order, and
 * serves them through a virtual list model whose rows are Strategy pointers. StrategyCellText and
 * StrategyColumnLess switch on the same column numbers. Reading a cell is not free of effects: the
 * drawdown cell raises the stored largest drawdown, so the value the drawdown column sorts by
 * depends on which cells have been shown.
 */
#include "window/lists/StrategyModel.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/Strategy.h"
#include "shell/TextConversion.h"
#include "window/lists/CellNumbers.h"

namespace {

enum StrategyColumn : unsigned int {
    NAME, MODE, STATUS, CODES, BUY_NB, BUY_QTY, SELL_NB, SELL_QTY,
    WIN_LOSS, DRAWBACK, ROI, UNREALIZED, REALIZED,
};

wxString CountOrDash(int count) { return count == 0 ? wxString("-") : CountText(count); }

wxString QuantityOrDash(double quantity) {
    // Negative quantities also fall below the tolerance and show a dash; the rest show with no
    // decimals.
    return quantity < AMOUNT_TOLERANCE ? wxString("-") : AmountText(quantity, 0);
}

// Wins and losses as percentages of the completed buy-and-sell pairs.
wxString WinLossText(const Strategy& strategy) {
    if (strategy.buy_nb < 1 || strategy.sell_nb < 1)
        return "-";
    // Example: 4 buys, 2 sells, 1 win and 1 loss give 2 pairs and 50/50; pairs is a double, so the
    // division keeps fractions.
    const double pairs = std::min(strategy.buy_nb, strategy.sell_nb);
    return AmountText(strategy.winCount / pairs * 100.0, 0) + "/" +
           AmountText(strategy.lossCount / pairs * 100.0, 0);
}

// The drawdown since the last profit peak is only known here and to the order route,
// which raises the stored ratio on a new peak; showing the cell raises it too.
wxString DrawbackText(Strategy& strategy) {
    const double peak = strategy.profitPeak;
    // A peak within the tolerance of zero is skipped so the ratio never divides by it. Example:
    // peak 200 and low 150 give 0.25, shown as 25 with two decimals and a percent sign.
    if (std::fabs(peak) > AMOUNT_TOLERANCE) {
        const double drawdown = (peak - strategy.profitLow) / peak;
        if (drawdown > strategy.largestDrawdown)
            strategy.largestDrawdown = drawdown;
    }
    return AmountText(strategy.largestDrawdown * 100.0, 2) + "%";
}

wxString RoiText(const Strategy& strategy) {
    // Example: a realized profit of 50 against a largest position value of 1000 shows 5 with two
    // decimals and a percent sign.
    if (std::fabs(strategy.largestPositionValue) <= AMOUNT_TOLERANCE)
        return "-";
    return AmountText(strategy.realizedProfit / strategy.largestPositionValue * 100.0, 2) + "%";
}

// Wins per completed pair. A strategy without a buy or a sell has no ratio: not a
// number, which sorts before every ratio.
double WinRatio(const Strategy& strategy) {
    const int pairs = std::min(strategy.buy_nb, strategy.sell_nb);
    if (pairs <= 0)
        return std::numeric_limits<double>::quiet_NaN();
    // The cast makes the division floating point: 3 wins over 4 pairs give 0.75.
    return static_cast<double>(strategy.winCount) / pairs;
}

}  // namespace

// Returns false and leaves text as it was for a status other than the three known ones and for an
// unknown column; GetValueByRow then leaves the cell's variant unset.
bool StrategyCellText(Strategy* strategy, unsigned int column, wxString& text) {
    switch (column) {
    case NAME: text = strategy->name; return true;
    case MODE: text = strategy->mode != MODE_SIGNAL ? "Order" : "Signal"; return true;
    case STATUS:
        switch (strategy->status) {
        case STATUS_RUNNING: text = "R"; return true;
        case STATUS_STOPPED: text = "S"; return true;
        case STATUS_ERROR: text = "E"; return true;
        default: return false;
        }
    case CODES: text = FromBytes(strategy->codes); return true;
    case BUY_NB: text = CountOrDash(strategy->buy_nb); return true;
    case BUY_QTY: text = QuantityOrDash(strategy->buy_qty); return true;
    case SELL_NB: text = CountOrDash(strategy->sell_nb); return true;
    case SELL_QTY: text = QuantityOrDash(strategy->sell_qty); return true;
    case WIN_LOSS: text = WinLossText(*strategy); return true;
    case DRAWBACK: text = DrawbackText(*strategy); return true;
    case ROI: text = RoiText(*strategy); return true;
    case UNREALIZED: text = AmountText(strategy->unrealizedProfit, 2); return true;
    case REALIZED: text = AmountText(strategy->realizedProfit, 2); return true;
    default: return false;
    }
}

bool StrategyColumnLess(unsigned int column, const Strategy* a, const Strategy* b) {
    switch (column) {
    // Names compare with wxString::Cmp, which is case-sensitive; an unknown column returns false
    // for every pair, so all its rows compare equal.
    case NAME: return a->name.Cmp(b->name) < 0;
    case MODE: return a->mode < b->mode;
    case STATUS: return a->status < b->status;
    case CODES: return a->codes < b->codes;
    case BUY_NB: return a->buy_nb < b->buy_nb;
    case BUY_QTY: return FigureLess(a->buy_qty, b->buy_qty);
    case SELL_NB: return a->sell_nb < b->sell_nb;
    case SELL_QTY: return FigureLess(a->sell_qty, b->sell_qty);
    case WIN_LOSS: return FigureLess(WinRatio(*a), WinRatio(*b));
    case DRAWBACK: return FigureLess(a->largestDrawdown, b->largestDrawdown);
    case ROI:  // by profit and loss, not by the ratio shown
    case REALIZED: return FigureLess(a->realizedProfit, b->realizedProfit);
    case UNREALIZED: return FigureLess(a->unrealizedProfit, b->unrealizedProfit);
    default: return false;
    }
}

// The base starts with zero rows; GetCount reads the row container itself.
StrategyModel::StrategyModel() : wxDataViewVirtualListModel(0) {}

StrategyModel::~StrategyModel() = default;

unsigned int StrategyModel::GetColumnCount() const { return STRATEGY_COLUMNS; }

// Every column is a string column, the only type GetValueByRow ever sets.
wxString StrategyModel::GetColumnType(unsigned int) const { return "string"; }

void StrategyModel::GetValueByRow(wxVariant& variant, unsigned int row,
                                  unsigned int column) const {
    // A row past the container leaves the variant untouched.
    if (row >= rows.size())
        return;
    wxString text;
    if (StrategyCellText(rows[row], column, text))
        variant = text;
}

bool StrategyModel::SetValueByRow(const wxVariant&, unsigned int, unsigned int) {
    return true;  // the list is read-only
}

unsigned int StrategyModel::GetCount() const { return static_cast<unsigned int>(rows.size()); }
