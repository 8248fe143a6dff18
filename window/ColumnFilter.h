// Column filters of the Signals and Events lists: a filter of a column is a list of
// conditions, each an operator code and an operand text, and a row is shown only when
// it passes every condition of every filtered column.
#pragma once

#include <map>
#include <memory>
#include <vector>

#include <wx/string.h>

class StrategyEvent;

struct FilterCondition {
    int code = 0;  // 1 to 12 (FilterOperatorNames); any other value tests nothing
    wxString operand;
};

using FilterConditions = std::vector<std::unique_ptr<FilterCondition>>;
// Column number to that column's conditions; an empty map filters nothing.
using FilterMap = std::map<int, FilterConditions>;

extern const wxString FilterOperatorNames[13];

// True when a cell text passes one condition of a text column.
bool TextConditionPass(const wxString& value, const FilterCondition& condition);

// True when the Events row of the event passes every condition of the column.
bool EventFilterPass(const StrategyEvent* event, int column, const FilterConditions& conditions);
