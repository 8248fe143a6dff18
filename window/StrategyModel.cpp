/*
 * A virtual list model over rows, pointers to strategies in display order: the count follows
 * rows.size() and each of the 13 columns is declared a string. Only columns 0 to 2 yield text
 * (name, firing mode, status letter); any other column, a row past the end or an unlisted status
 * leaves the variant as it was given.
 */
#include "window/StrategyModel.h"

#include "engine/Strategy.h"

namespace {
constexpr unsigned int STRATEGY_COLUMNS = 13;
}

StrategyModel::StrategyModel() : wxDataViewVirtualListModel(0) {}

StrategyModel::~StrategyModel() = default;

unsigned int StrategyModel::GetColumnCount() const { return STRATEGY_COLUMNS; }

wxString StrategyModel::GetColumnType(unsigned int) const { return "string"; }

void StrategyModel::GetValueByRow(wxVariant& variant, unsigned int row,
                                  unsigned int column) const {
    if (row >= rows.size())
        return;
    const Strategy* strategy = rows[row];
    switch (column) {
    case 0:
        variant = strategy->name;
        break;
    case 1:
        // Any mode but MODE_SIGNAL reads as Order.
        variant = wxString(strategy->mode != MODE_SIGNAL ? "Order" : "Signal");
        break;
    case 2:
        if (strategy->status == STATUS_RUNNING)
            variant = wxString("R");
        else if (strategy->status == STATUS_STOPPED)
            variant = wxString("S");
        else if (strategy->status == STATUS_ERROR)
            variant = wxString("E");
        break;
    default:
        break;
    }
}

bool StrategyModel::SetValueByRow(const wxVariant&, unsigned int, unsigned int) {
    return true;  // the list is read-only
}

unsigned int StrategyModel::GetCount() const { return static_cast<unsigned int>(rows.size()); }
