// Column filters of the Signals and Events lists: a filter of a column is a list of
// conditions, each an operator code and an operand text, and a row is shown only when
// it passes every condition of every filtered column.
#pragma once

#include <map>
#include <memory>
#include <vector>

#include <wx/string.h>

class OrderModel;
class StrategyEvent;
struct Order;

struct FilterCondition {
    int code = 0;  // 1 to 12 (FilterOperatorNames); any other value tests nothing
    wxString operand;
};

using FilterConditions = std::vector<std::unique_ptr<FilterCondition>>;
// Column number to that column's conditions; an empty map filters nothing.
using FilterMap = std::map<int, FilterConditions>;

// The operator texts, indexed by code; shown untranslated and matched exactly.
extern const wxString FilterOperatorNames[13];

// True when a cell text passes one condition of a text column.
bool TextConditionPass(const wxString& value, const FilterCondition& condition);
// True when a displayed number passes one condition of a numeric column. The operand is
// read as the cells are: its leading number, or 0 when it has none. Text operators
// ("matches", "contains", "start with", "end with") pass every row.
bool NumericConditionPass(double value, const FilterCondition& condition);

// True when the Signals row of the order passes every condition of the column. The
// "Qty" and "Price" columns compare the displayed figures as numbers.
bool OrderFilterPass(const OrderModel* model, const Order* order, int column,
                     const FilterConditions& conditions);
// True when the Events row of the event passes every condition of the column.
bool EventFilterPass(const StrategyEvent* event, int column, const FilterConditions& conditions);

// A row is shown when it passes every column of its list's filter map; the test stops
// at the first column that fails.
bool OrderPassesFilters(const FilterMap& filters, const OrderModel* model, const Order* order);
bool EventPassesFilters(const FilterMap& filters, const StrategyEvent* event);
