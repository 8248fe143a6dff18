/*
 * Gives the wx data view control extra colour roles, remembered column widths and header and
 * scroll geometry. On GTK3 builds it resolves GTK functions by name once, in static locals, and
 * asks the tree view itself for a header's left edge, a header's natural width and the vertical
 * scroll position, and to scroll a row to the top. When a lookup fails or the build is not GTK3,
 * it works the answer out from the wx column list and the model instead. Widths given through
 * AppendColumn and SetColumnWidth live in specifiedWidths, keyed by column pointer, until the
 * column is deleted or the columns are cleared. Setting the margin, rule or foreground colour
 * reapplies the header colours.
 */
#include "platform/wxDataViewCtrlEx.h"

#include "platform/CentredHeaderTitle.h"
#include "platform/ToolkitStyle.h"

#if defined(__WXGTK3__)
#include "platform/ToolkitFunctions.h"

#include <string>
#endif

namespace {

#if defined(__WXGTK3__)
// The header's place as the toolkit itself has laid it out: the column's offset in the
// tree, turned into the tree widget's coordinates (which follow the scrolling).
bool ToolkitHeaderLeft(GtkWidget* tree, GtkWidget* column, int* left) {
    using XOffset = int (*)(void*);
    using TreeToWidget = void (*)(void*, int, int, int*, int*);
    // Resolved on the first call only and reused after that; a null pointer makes the function
    // return false so the caller falls back to the portable computation.
    static const auto xOffset = FindToolkitFunction<XOffset>("gtk_tree_view_column_get_x_offset");
    static const auto treeToWidget =
        FindToolkitFunction<TreeToWidget>("gtk_tree_view_convert_tree_to_widget_coords");
    if (!xOffset || !treeToWidget || !tree || !column)
        return false;
    int y = 0;
    // The conversion takes both coordinates; y is passed as 0 and its result is thrown away, so
    // only the horizontal position is used.
    treeToWidget(tree, xOffset(column), 0, left, &y);
    return true;
}

// The natural width of a column's header button.
int ToolkitHeaderWidth(GtkWidget* column) {
    using GetButton = void* (*)(void*);
    using PreferredWidth = void (*)(void*, int*, int*);
    static const auto getButton =
        FindToolkitFunction<GetButton>("gtk_tree_view_column_get_button");
    static const auto preferredWidth =
        FindToolkitFunction<PreferredWidth>("gtk_widget_get_preferred_width");
    // A missing lookup or a column without a button gives 0, which GetHeaderNeededWidth passes on
    // as "the toolkit does not say".
    void* button = getButton && column ? getButton(column) : nullptr;
    if (!button || !preferredWidth)
        return 0;
    int least = 0, natural = 0;
    // The minimum width is read only because the call fills both values; the natural width is the
    // one returned.
    preferredWidth(button, &least, &natural);
    return natural;
}

// The tree's vertical scroll position and its least value.
bool ToolkitVerticalScroll(GtkWidget* tree, double* value, double* lower) {
    using GetAdjustment = void* (*)(void*);
    using AdjustmentValue = double (*)(void*);
    static const auto vadjustment =
        FindToolkitFunction<GetAdjustment>("gtk_scrollable_get_vadjustment");
    static const auto getValue = FindToolkitFunction<AdjustmentValue>("gtk_adjustment_get_value");
    static const auto getLower = FindToolkitFunction<AdjustmentValue>("gtk_adjustment_get_lower");
    // No adjustment, or a failed lookup, makes this return false, and IsScrolledToTop then falls
    // back to the top item.
    void* adjustment = vadjustment && tree ? vadjustment(tree) : nullptr;
    if (!adjustment || !getValue || !getLower)
        return false;
    *value = getValue(adjustment);
    *lower = getLower(adjustment);
    return true;
}

// Puts the row at the top edge of the tree's view.
bool ToolkitScrollToRow(GtkWidget* tree, unsigned int row) {
    using PathFromString = void* (*)(const char*);
    using PathFree = void (*)(void*);
    using ScrollToCell = void (*)(void*, void*, void*, int, float, float);
    static const auto pathFromString =
        FindToolkitFunction<PathFromString>("gtk_tree_path_new_from_string");
    static const auto pathFree = FindToolkitFunction<PathFree>("gtk_tree_path_free");
    static const auto scrollToCell =
        FindToolkitFunction<ScrollToCell>("gtk_tree_view_scroll_to_cell");
    if (!pathFromString || !pathFree || !scrollToCell || !tree)
        return false;
    // A flat list's row is named by its index as decimal text, so row 42 becomes the path "42"; a
    // null path stops here without scrolling.
    void* path = pathFromString(std::to_string(row).c_str());
    if (!path)
        return false;
    // With no column and use_align set, row_align 0.0 puts the row at the top edge and leaves the
    // horizontal scroll alone.
    scrollToCell(tree, path, nullptr, 1, 0.0f, 0.0f);
    // The path is needed only for this call and is freed right after it.
    pathFree(path);
    return true;
}
#endif

}  // namespace

wxDataViewCtrlEx::wxDataViewCtrlEx(wxWindow* parent, wxWindowID id, const wxPoint& pos,
                                   const wxSize& size, long style, const wxValidator& validator,
                                   const wxString& name)
    : wxDataViewCtrl(parent, id, pos, size, style, validator, name) {}

// Stored first, because ShowHeaderColours reads the member.
void wxDataViewCtrlEx::SetMarginColour(const wxColour& colour) {
    marginColour = colour;
    ShowHeaderColours();
}

void wxDataViewCtrlEx::SetRuleColour(const wxColour& colour) {
    ruleColour = colour;
    ShowHeaderColours();
}

// The header text follows the foreground, so the header colours are reapplied after the base has
// taken the new colour; the base's result is returned unchanged.
bool wxDataViewCtrlEx::SetForegroundColour(const wxColour& colour) {
    const bool changed = wxDataViewCtrl::SetForegroundColour(colour);
    ShowHeaderColours();
    return changed;
}

// Nothing is shown until both the margin and the foreground colour are valid; the rule colour is
// passed as it stands, even when unset.
void wxDataViewCtrlEx::ShowHeaderColours() {
    if (marginColour.IsOk() && GetForegroundColour().IsOk())
        ShowListHeaderColours(this, marginColour, GetForegroundColour(), ruleColour);
}

// The colour is kept for GetAlternateRowColour whatever the base does with it, and the call always
// reports success.
bool wxDataViewCtrlEx::SetAlternateRowColour(const wxColour& colour) {
    alternateRowColour = colour;
    wxDataViewCtrl::SetAlternateRowColour(colour);  // shown where the toolkit can
    return true;
}

int wxDataViewCtrlEx::GetHeaderLeft(const wxDataViewColumn* column) const {
#if defined(__WXGTK3__)
    int laidOut = 0;
    auto* self = const_cast<wxDataViewCtrlEx*>(this);
    // On GTK3 the laid-out position wins; a null column or a failed lookup drops to the sum below.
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

int wxDataViewCtrlEx::GetHeaderNeededWidth(const wxDataViewColumn* column) const {
#if defined(__WXGTK3__)
    // Off GTK3, or for a null column, the answer is 0.
    if (column)
        return ToolkitHeaderWidth(column->GetGtkHandle());
#endif
    return 0;
}

bool wxDataViewCtrlEx::IsScrolledToTop() const {
#if defined(__WXGTK3__)
    double value = 0, lower = 0;
    auto* self = const_cast<wxDataViewCtrlEx*>(this);
    // At the top when the scroll value has not moved above its least value.
    if (ToolkitVerticalScroll(self->GtkGetTreeView(), &value, &lower))
        return value <= lower;
#endif
    // Without GTK3 help, an empty list (no top item) or a missing model counts as scrolled to the
    // top; otherwise the top item must be row 0. The cast relies on the model being a list model.
    const wxDataViewItem top = GetTopItem();
    const auto* model = static_cast<const wxDataViewVirtualListModel*>(GetModel());
    return !top.IsOk() || !model || model->GetRow(top) == 0;
}

void wxDataViewCtrlEx::ScrollToRow(const wxDataViewItem& item) {
    const auto* model = static_cast<const wxDataViewVirtualListModel*>(GetModel());
    if (!item.IsOk() || !model)
        return;
#if defined(__WXGTK3__)
    // If the toolkit cannot scroll, EnsureVisible only brings the item into view and need not put
    // it at the top.
    if (ToolkitScrollToRow(GtkGetTreeView(), model->GetRow(item)))
        return;
#endif
    EnsureVisible(item);
}

bool wxDataViewCtrlEx::AppendColumn(wxDataViewColumn* column, int width) {
    if (!column)
        return false;
    // The width goes onto the column before it is appended, and it is recorded only after the
    // append succeeds, so a refused column leaves no entry.
    column->SetWidth(width);
    if (!wxDataViewCtrl::AppendColumn(column))
        return false;
    specifiedWidths[column] = width;
    CentreHeaderTitle(column);
    return true;
}

void wxDataViewCtrlEx::SetColumnWidth(wxDataViewColumn* column, int width) {
    if (!column)
        return;
    column->SetWidth(width);
    // Replaces any width recorded earlier for the column.
    specifiedWidths[column] = width;
}

int wxDataViewCtrlEx::GetColumnWidth(const wxDataViewColumn* column) const {
    if (!column)
        return 0;
    // A laid-out width wins: given 100 and then dragged to 140, the answer is 140. If the toolkit
    // reports 0 for a hidden column, the recorded 100 is returned. With no record, the toolkit's
    // own value is returned.
    const int shown = column->GetWidth();
    if (shown > 0)
        return shown;
    auto found = specifiedWidths.find(column);
    return found == specifiedWidths.end() ? shown : found->second;
}

int wxDataViewCtrlEx::GetGivenWidth(const wxDataViewColumn* column) const {
    auto found = specifiedWidths.find(column);
    // Reads only the record and never asks the toolkit, so it answers at once, even before layout.
    return found == specifiedWidths.end() ? wxCOL_WIDTH_DEFAULT : found->second;
}

bool wxDataViewCtrlEx::DeleteColumn(wxDataViewColumn* column) {
    // The entry is dropped first, whatever the base call then returns, so no entry outlives its
    // column.
    specifiedWidths.erase(column);
    return wxDataViewCtrl::DeleteColumn(column);
}

bool wxDataViewCtrlEx::ClearColumns() {
    specifiedWidths.clear();
    return wxDataViewCtrl::ClearColumns();
}
