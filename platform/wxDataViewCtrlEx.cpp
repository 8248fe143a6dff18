#include "platform/wxDataViewCtrlEx.h"

#include "platform/ToolkitStyle.h"

wxDataViewCtrlEx::wxDataViewCtrlEx(wxWindow* parent, wxWindowID id, const wxPoint& pos,
                                   const wxSize& size, long style, const wxValidator& validator,
                                   const wxString& name)
    : wxDataViewCtrl(parent, id, pos, size, style, validator, name) {}

void wxDataViewCtrlEx::SetMarginColour(const wxColour& colour) {
    marginColour = colour;
    ShowHeaderColours();
}

void wxDataViewCtrlEx::SetRuleColour(const wxColour& colour) {
    ruleColour = colour;
    ShowHeaderColours();
}

bool wxDataViewCtrlEx::SetForegroundColour(const wxColour& colour) {
    const bool changed = wxDataViewCtrl::SetForegroundColour(colour);
    ShowHeaderColours();
    return changed;
}

void wxDataViewCtrlEx::ShowHeaderColours() {
    if (marginColour.IsOk() && GetForegroundColour().IsOk())
        ShowListHeaderColours(this, marginColour, GetForegroundColour(), ruleColour);
}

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

int wxDataViewCtrlEx::GetGivenWidth(const wxDataViewColumn* column) const {
    auto found = specifiedWidths.find(column);
    return found == specifiedWidths.end() ? wxCOL_WIDTH_DEFAULT : found->second;
}

bool wxDataViewCtrlEx::DeleteColumn(wxDataViewColumn* column) {
    specifiedWidths.erase(column);
    return wxDataViewCtrl::DeleteColumn(column);
}

bool wxDataViewCtrlEx::ClearColumns() {
    specifiedWidths.clear();
    return wxDataViewCtrl::ClearColumns();
}
