#include "window/OrderModel.h"

namespace {
constexpr unsigned int ORDER_COLUMNS = 13;
}

OrderModel::OrderModel() : wxDataViewVirtualListModel(0) {}

OrderModel::~OrderModel() = default;

unsigned int OrderModel::GetColumnCount() const { return ORDER_COLUMNS; }

wxString OrderModel::GetColumnType(unsigned int) const { return "string"; }

void OrderModel::GetValueByRow(wxVariant&, unsigned int, unsigned int) const {
    // The cell texts of the Signals columns come with the order records' columns.
}

bool OrderModel::SetValueByRow(const wxVariant&, unsigned int, unsigned int) {
    return true;  // the list is read-only
}

unsigned int OrderModel::GetCount() const { return static_cast<unsigned int>(rows.size()); }
