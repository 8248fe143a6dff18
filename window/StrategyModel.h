// The strategies list's model: one row per strategy, in display order. The rows only
// refer to the strategies (the panel owns them); cells are worked out when the list
// asks for them.
#pragma once

#include <vector>

#include <wx/dataview.h>

class Strategy;

class StrategyModel : public wxDataViewVirtualListModel {
public:
    StrategyModel();
    ~StrategyModel() override;

    unsigned int GetColumnCount() const override;
    wxString GetColumnType(unsigned int column) const override;
    void GetValueByRow(wxVariant& variant, unsigned int row, unsigned int column) const override;
    bool SetValueByRow(const wxVariant& variant, unsigned int row, unsigned int column) override;
    unsigned int GetCount() const override;

    std::vector<Strategy*> rows;
    wxColour textColour;
    wxColour buyColour;
    wxColour sellColour;
    wxColour negativeColour;
    wxColour orderModeColour;
};
