/*
 * Checks column filter conditions against the text a row shows. Order and event cells come from
 * their models' text functions; the order "Qty" and "Price" cells are read back as numbers and
 * compared with a tolerance, and every other cell is compared as text.
 */
#include "window/lists/ColumnFilter.h"

#include <cmath>

#include <wx/tokenzr.h>

#include "window/lists/CellNumbers.h"
#include "window/lists/EventModel.h"
#include "window/lists/OrderModel.h"

// Indexed by operator code, so entry 0, the code that tests nothing, has no text, and each later
// entry names the enum value with the same number.
const wxString FilterOperatorNames[13] = {
    "",
    "greater or euqal to",
    "greater than",
    "matches",
    "not in",
    "in",
    "equals to",
    "different from",
    "contains",
    "start with",
    "end with",
    "lesser than",
    "lesser or equal to",
};

namespace {

enum FilterOperator : int {
    GREATER_OR_EQUAL = 1, GREATER, MATCHES, NOT_IN, IN, EQUALS, DIFFERENT, CONTAINS,
    STARTS_WITH, ENDS_WITH, LESSER, LESSER_OR_EQUAL,
};

// Pieces of an "in" operand: split at every comma, untrimmed; an empty operand has none.
wxArrayString Pieces(const wxString& operand) { return wxStringTokenize(operand, ","); }

// Exact, case-sensitive match against each piece: the operand "a, b" gives the pieces "a" and "
// b", so the value "b" is not in it.
bool EqualsAPiece(const wxString& value, const wxString& operand) {
    for (const wxString& piece : Pieces(operand))
        if (value == piece)
            return true;
    return false;
}

// Each piece is read as a displayed number, so a piece with no leading number stands for 0 and
// matches a zero cell.
bool NumberEqualsAPiece(double value, const wxString& operand) {
    for (const wxString& piece : Pieces(operand))
        if (std::fabs(value - ReadDisplayedNumber(piece)) < AMOUNT_TOLERANCE)
            return true;
    return false;
}

bool IsNumericOrderColumn(int column) {
    return column == static_cast<int>(ORDER_QTY_COLUMN) ||
           column == static_cast<int>(ORDER_PRICE_COLUMN);
}

template <class Pass>
bool AllPass(const FilterConditions& conditions, Pass pass) {
    for (const auto& condition : conditions)
        if (condition && !pass(*condition))
            return false;
    return true;
}

}  // namespace

bool TextConditionPass(const wxString& value, const FilterCondition& condition) {
    const wxString& operand = condition.operand;
    switch (condition.code) {
    // Cmp compares character by character, so figures shown as text order lexically: "10" is less
    // than "9".
    case GREATER_OR_EQUAL: return value.Cmp(operand) >= 0;
    case GREATER: return value.Cmp(operand) > 0;
    case MATCHES: return value.Matches(operand);
    case NOT_IN: return !EqualsAPiece(value, operand);
    case IN: return EqualsAPiece(value, operand);
    case EQUALS: return value == operand;
    case DIFFERENT: return value != operand;
    case CONTAINS: return value.Contains(operand);
    case STARTS_WITH: return value.StartsWith(operand);
    case ENDS_WITH: return value.EndsWith(operand);
    case LESSER: return value.Cmp(operand) < 0;
    case LESSER_OR_EQUAL: return value.Cmp(operand) <= 0;
    default: return true;
    }
}

bool NumericConditionPass(double value, const FilterCondition& condition) {
    switch (condition.code) {
    case NOT_IN: return !NumberEqualsAPiece(value, condition.operand);
    case IN: return NumberEqualsAPiece(value, condition.operand);
    default: break;
    }
    // Every other operator compares the difference with AMOUNT_TOLERANCE. Value 10 against operand
    // "10.000000005" gives d = -5e-9, so equals and lesser-or-equal pass, while lesser, which
    // needs d <= -1e-8, fails.
    const double d = value - ReadDisplayedNumber(condition.operand);
    switch (condition.code) {
    case GREATER_OR_EQUAL: return d >= -AMOUNT_TOLERANCE;
    case GREATER: return d >= AMOUNT_TOLERANCE;
    case EQUALS: return std::fabs(d) <= AMOUNT_TOLERANCE;
    case DIFFERENT: return std::fabs(d) >= AMOUNT_TOLERANCE;
    case LESSER: return d <= -AMOUNT_TOLERANCE;
    case LESSER_OR_EQUAL: return d <= AMOUNT_TOLERANCE;
    default: return true;
    }
}

bool OrderFilterPass(const OrderModel*, const Order* order, int column,
                     const FilterConditions& conditions) {
    wxString value;
    // A negative column leaves the value empty, and every condition is then tested against that
    // empty text.
    if (column >= 0)
        OrderCellText(order, static_cast<unsigned int>(column), value);
    if (IsNumericOrderColumn(column)) {
        // The displayed text is read back once, before the loop, so the thousands separators and
        // the decimals shown decide the number that is compared.
        const double number = ReadDisplayedNumber(value);
        return AllPass(conditions, [number](const FilterCondition& condition) {
            return NumericConditionPass(number, condition);
        });
    }
    return AllPass(conditions, [&value](const FilterCondition& condition) {
        return TextConditionPass(value, condition);
    });
}

bool EventFilterPass(const StrategyEvent* event, int column, const FilterConditions& conditions) {
    const wxString value =
        column < 0 ? wxString() : EventColumnText(event, static_cast<unsigned int>(column));
    return AllPass(conditions, [&value](const FilterCondition& condition) {
        return TextConditionPass(value, condition);
    });
}

bool OrderPassesFilters(const FilterMap& filters, const OrderModel* model, const Order* order) {
    for (const auto& [column, conditions] : filters)
        if (!OrderFilterPass(model, order, column, conditions))
            return false;
    return true;
}

bool EventPassesFilters(const FilterMap& filters, const StrategyEvent* event) {
    for (const auto& [column, conditions] : filters)
        if (!EventFilterPass(event, column, conditions))
            return false;
    return true;
}
