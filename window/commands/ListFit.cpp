// Fitting the columns of the three lists to the panel: each column as wide as its
// widest text, then, where the list is wider than all its shown columns together, every
// shown column stretched by the same factor.
#include <algorithm>
#include <utility>
#include <vector>

#include <wx/dataview.h>
#include <wx/dcclient.h>

#include "platform/wxDataViewCtrlEx.h"
#include "window/lists/ListCells.h"
#include "window/panel/Strategies.h"

namespace {

// Room the toolkit leaves around a cell's text, and around a header's title with its
// sort arrow. The toolkit's own automatic width cannot be used: it never goes below the
// column's minimum width and ignores most of the texts.
constexpr int CELL_PADDING = 12;
constexpr int HEADER_PADDING = 28;

int TextWidth(wxDC& dc, const wxString& text) {
    wxCoord width = 0, height = 0;
    dc.GetTextExtent(text, &width, &height);
    return width;
}

// The width that shows the column's title and every cell of the model whole.
int ContentWidth(wxDataViewCtrlEx& list, const wxDataViewColumn& column,
                 const wxDataViewListModel& model) {
    wxClientDC dc(list.GetItemArea());
    const wxFont headerFont = list.GetHeaderFont();
    dc.SetFont(headerFont.IsOk() ? headerFont : list.GetFont());
    // The title as the header shows it: with the sort arrow and the filter picture.
    int widest = std::max(TextWidth(dc, column.GetTitle()) + HEADER_PADDING,
                          list.GetHeaderNeededWidth(&column));
    dc.SetFont(list.GetItemArea()->GetFont());
    const unsigned int count = model.GetCount();
    for (unsigned int row = 0; row < count; ++row)
        widest = std::max(widest, TextWidth(dc, CellText(model, row, column.GetModelColumn())) +
                                      CELL_PADDING);
    return widest;
}

void FitList(wxDataViewCtrlEx& list) {
    const auto* model = dynamic_cast<const wxDataViewListModel*>(list.GetModel());
    if (!model)
        return;
    long long shownTotal = 0;
    std::vector<std::pair<wxDataViewColumn*, int>> shown;
    for (unsigned int index = 0; index < list.GetColumnCount(); ++index) {
        wxDataViewColumn* column = list.GetColumn(index);
        const int width = ContentWidth(list, *column, *model);
        list.SetColumnWidth(column, width);
        if (!column->IsHidden()) {
            shown.emplace_back(column, width);
            shownTotal += width;
        }
    }
    const long long listWidth = list.GetSize().GetWidth();
    if (shownTotal <= 0 || shownTotal >= listWidth)
        return;  // too narrow to stretch: a scroll bar shows the rest
    for (const auto& [column, width] : shown)
        list.SetColumnWidth(column, static_cast<int>(width * listWidth / shownTotal));
}

}  // namespace

void Strategies::OnFitColumns(wxCommandEvent&) {
    if (released)
        return;
    FitList(*strategyList);
    FitList(*signalList);
    FitList(*eventList);
}
