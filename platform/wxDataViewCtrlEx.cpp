#include "platform/wxDataViewCtrlEx.h"

#include "platform/ToolkitStyle.h"

#if defined(__WXGTK3__)
#include <dlfcn.h>
#endif

namespace {

#if defined(__WXGTK3__)
// The header's place as the toolkit itself has laid it out: the column's offset in the
// tree, turned into the tree widget's coordinates (which follow the scrolling). The GTK
// functions are looked up in the running process, which has loaded GTK already.
bool ToolkitHeaderLeft(GtkWidget* tree, GtkWidget* column, int* left) {
    using XOffset = int (*)(void*);
    using TreeToWidget = void (*)(void*, int, int, int*, int*);
    static const auto xOffset =
        reinterpret_cast<XOffset>(dlsym(RTLD_DEFAULT, "gtk_tree_view_column_get_x_offset"));
    static const auto treeToWidget = reinterpret_cast<TreeToWidget>(
        dlsym(RTLD_DEFAULT, "gtk_tree_view_convert_tree_to_widget_coords"));
    if (!xOffset || !treeToWidget || !tree || !column)
        return false;
    int y = 0;
    treeToWidget(tree, xOffset(column), 0, left, &y);
    return true;
}
#endif

}  // namespace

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

int wxDataViewCtrlEx::GetHeaderLeft(const wxDataViewColumn* column) const {
#if defined(__WXGTK3__)
    int laidOut = 0;
    auto* self = const_cast<wxDataViewCtrlEx*>(this);
    if (column && ToolkitHeaderLeft(self->GtkGetTreeView(), column->GetGtkHandle(), &laidOut))
        return laidOut;
#endif
    // Elsewhere: the widths of the shown columns displayed before it, unscrolled.
    const int position = GetColumnPosition(column);
    int left = 0;
    for (unsigned int index = 0; index < GetColumnCount(); ++index) {
        const wxDataViewColumn* other = GetColumn(index);
        if (!other->IsHidden() && GetColumnPosition(other) < position)
            left += GetColumnWidth(other);
    }
    return left;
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
