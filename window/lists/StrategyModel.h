// The strategies list's model: one row per strategy, in display order. The rows only
// refer to the strategies (the panel owns them); every cell is worked out from the
// strategy's statistics when the list asks for it.
#pragma once

#include <vector>

#include <wx/dataview.h>

class Strategy;

constexpr unsigned int STRATEGY_COLUMNS = 13;

// The text of a strategies cell. False for a cell without a value (an unknown status, a
// column outside the table). Reading the "Drawback" cell raises the strategy's stored
// largest drawdown ratio when its current drawdown is larger.
bool StrategyCellText(Strategy* strategy, unsigned int column, wxString& text);
// True when a comes before b in ascending order of the column; never for a column
// outside the table.
bool StrategyColumnLess(unsigned int column, const Strategy* a, const Strategy* b);

class StrategyModel : public wxDataViewVirtualListModel {
public:
    StrategyModel();
    ~StrategyModel() override;

    unsigned int GetColumnCount() const override;
    wxString GetColumnType(unsigned int column) const override;
    // A row or column out of range leaves the variant as it was.
    void GetValueByRow(wxVariant& variant, unsigned int row, unsigned int column) const override;
    bool SetValueByRow(const wxVariant& variant, unsigned int row, unsigned int column) override;
    unsigned int GetCount() const override;

    std::vector<Strategy*> rows;
    wxColour textColour;       // text of every special cell
    wxColour buyColour;        // background of "Nb(Buy)" and "Qty(Buy)"
    wxColour sellColour;       // background of "Nb(Sell)" and "Qty(Sell)"
    wxColour negativeColour;   // text of negative amounts
    wxColour orderModeColour;  // background of a "Mode" cell that reads "Order"
};
