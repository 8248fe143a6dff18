#include "platform/wxDataViewCtrlEx.h"

wxDataViewCtrlEx::wxDataViewCtrlEx(wxWindow* parent, wxWindowID id, const wxPoint& pos,
                                   const wxSize& size, long style, const wxValidator& validator,
                                   const wxString& name)
    : wxDataViewCtrl(parent, id, pos, size, style, validator, name) {}

bool wxDataViewCtrlEx::SetAlternateRowColour(const wxColour& colour) {
    alternateRowColour = colour;
    wxDataViewCtrl::SetAlternateRowColour(colour);  // shown where the toolkit can
    return true;
}

bool wxDataViewCtrlEx::AppendColumn(wxDataViewColumn* column, int width) {
    if (!column)
        return false;
    column->SetWidth(width);
    if (!wxDataViewCtrl::AppendColumn(column))
        return false;
    specifiedWidths[column] = width;
    return true;
}

void wxDataViewCtrlEx::SetColumnWidth(wxDataViewColumn* column, int width) {
    if (!column)
        return;
    column->SetWidth(width);
    specifiedWidths[column] = width;
}

int wxDataViewCtrlEx::GetColumnWidth(const wxDataViewColumn* column) const {
    if (!column)
        return 0;
    const int shown = column->GetWidth();
    if (shown > 0)
        return shown;
    auto found = specifiedWidths.find(column);
    return found == specifiedWidths.end() ? shown : found->second;
}

bool wxDataViewCtrlEx::DeleteColumn(wxDataViewColumn* column) {
    specifiedWidths.erase(column);
    return wxDataViewCtrl::DeleteColumn(column);
}

bool wxDataViewCtrlEx::ClearColumns() {
    specifiedWidths.clear();
    return wxDataViewCtrl::ClearColumns();
}
