// The Signals list's model: one row per recorded order that passed the Signals filters,
// in display order. The rows only refer to the orders (the panel owns them).
#pragma once

#include <vector>

#include <wx/dataview.h>

struct Order;

class OrderModel : public wxDataViewVirtualListModel {
public:
    OrderModel();
    ~OrderModel() override;

    unsigned int GetColumnCount() const override;
    wxString GetColumnType(unsigned int column) const override;
    void GetValueByRow(wxVariant& variant, unsigned int row, unsigned int column) const override;
    bool SetValueByRow(const wxVariant& variant, unsigned int row, unsigned int column) override;
    unsigned int GetCount() const override;

    std::vector<Order*> rows;
    wxColour buyColour;
    wxColour sellColour;
    wxColour textColour;
};
