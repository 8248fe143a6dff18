/*
 * Turns operator codes into tests on a cell's text and applies a column's conditions to an event's
 * row. FilterOperatorNames gives each code's shown name by its index.
 */
#include "window/ColumnFilter.h"

#include <wx/tokenzr.h>

#include "window/EventModel.h"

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

// Splits the operand on commas only, with no trimming, so value "b" matches "a,b" but not "a, b",
// whose piece is " b".
bool EqualsAPiece(const wxString& value, const wxString& operand) {
    for (const wxString& piece : wxStringTokenize(operand, ","))
        if (value == piece)
            return true;
    return false;
}

}  // namespace

// Comparisons are by text, case-sensitive, not by number: "10" sorts before "9". Code 3 uses
// wildcard matching, and unknown codes pass.
bool TextConditionPass(const wxString& value, const FilterCondition& condition) {
    const wxString& operand = condition.operand;
    switch (condition.code) {
    case 1: return value.Cmp(operand) >= 0;
    case 2: return value.Cmp(operand) > 0;
    case 3: return value.Matches(operand);
    case 4: return !EqualsAPiece(value, operand);
    case 5: return EqualsAPiece(value, operand);
    case 6: return value == operand;
    case 7: return value != operand;
    case 8: return value.Contains(operand);
    case 9: return value.StartsWith(operand);
    case 10: return value.EndsWith(operand);
    case 11: return value.Cmp(operand) < 0;
    case 12: return value.Cmp(operand) <= 0;
    default: return true;
    }
}

// A negative column tests an empty text. Null conditions are skipped, and the first failing
// condition ends the test.
bool EventFilterPass(const StrategyEvent* event, int column, const FilterConditions& conditions) {
    const wxString value =
        column < 0 ? wxString() : EventColumnText(event, static_cast<unsigned int>(column));
    for (const auto& condition : conditions)
        if (condition && !TextConditionPass(value, *condition))
            return false;
    return true;
}
