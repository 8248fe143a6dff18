/*
 * Paints the notebook's tab strip itself and turns clicks into page selections. Tab geometry is
 * worked out on each call from the book's page count, texts, images and padding: tabs run left to
 * right from STRIP_MARGIN, each as wide as its label plus padding and frame, plus a 16-pixel
 * picture when it has one. TabRect feeds both painting and hit testing (TabAt, used by the
 * notebook's HitTest and by clicks), so what is drawn and what is clicked always agree. Unset
 * colours fall back to system colours.
 */
#include "platform/wxFlatNotebookTabs.h"

#include <algorithm>

#include <wx/dcbuffer.h>
#include <wx/settings.h>

#include "platform/wxFlatNotebook.h"

namespace {

constexpr int STRIP_MARGIN = 2;  // before the first tab
constexpr int TAB_FRAME = 4;     // between a tab's padding and its edges
constexpr int IMAGE_GAP = 4;     // between a tab's picture and its label

// An unset (invalid) colour takes the system colour instead.
wxColour Or(const wxColour& colour, wxSystemColour fallback) {
    return colour.IsOk() ? colour : wxSystemSettings::GetColour(fallback);
}

}  // namespace

wxFlatNotebookTabs::wxFlatNotebookTabs(wxFlatNotebook* book)
    : wxWindow(book, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxBORDER_NONE), book(book) {
    // The paint handler covers the whole client area, and wxAutoBufferedPaintDC needs this paint
    // background style.
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    Bind(wxEVT_PAINT, &wxFlatNotebookTabs::OnPaint, this);
    Bind(wxEVT_LEFT_DOWN, &wxFlatNotebookTabs::OnLeftDown, this);
}

wxSize wxFlatNotebookTabs::DoGetBestSize() const {
    const int textHeight = GetCharHeight();
    int height = textHeight;
    // Pictures are taken as 16 pixels high, so a book with images is never shorter than that.
    if (book->HasImages())
        height = std::max(height, 16);
    int width = STRIP_MARGIN;
    for (size_t i = 0; i < book->GetPageCount(); ++i)
        width += TabWidth(i);
    // With a character height of 15 and padding (6, 2), the strip is 15 + 4 + 8 = 27 high.
    return wxSize(width, height + 2 * book->GetPadding().y + 2 * TAB_FRAME);
}

int wxFlatNotebookTabs::TabWidth(size_t index) const {
    // A label 40 wide with padding x 6 gives 40 + 12 + 8 = 60; a picture adds 16 + 4, for 80.
    int width = GetTextExtent(book->GetPageText(index)).x + 2 * book->GetPadding().x +
                2 * TAB_FRAME;
    if (book->GetPageImage(index) >= 0 && book->HasImages())
        width += 16 + IMAGE_GAP;
    return width;
}

wxRect wxFlatNotebookTabs::TabRect(size_t index) const {
    int x = STRIP_MARGIN;
    // x is the sum of the widths of the tabs before this one.
    for (size_t i = 0; i < index && i < book->GetPageCount(); ++i)
        x += TabWidth(i);
    // Each rect is 2 pixels shorter than the strip. At the top it starts at y 2, so with a height
    // of 27 it covers rows 2 to 26 and reaches the separator row next to the pages.
    const int height = GetClientSize().y;
    // The active tab joins its page: it reaches the edge that faces the pages.
    return book->TabsAtBottom() ? wxRect(x, 0, TabWidth(index), height - 2)
                                : wxRect(x, 2, TabWidth(index), height - 2);
}

int wxFlatNotebookTabs::TabAt(const wxPoint& point) const {
    // Tabs do not overlap, so the first match is the only one.
    for (size_t i = 0; i < book->GetPageCount(); ++i)
        if (TabRect(i).Contains(point))
            return static_cast<int>(i);
    return wxNOT_FOUND;
}

void wxFlatNotebookTabs::OnLeftDown(wxMouseEvent& event) {
    const int tab = TabAt(event.GetPosition());
    // A click on the selected tab does nothing; other tabs go through SetSelection, which sends
    // the page events.
    if (tab != wxNOT_FOUND && tab != book->GetSelection())
        book->SetSelection(static_cast<size_t>(tab));
    event.Skip();
}

void wxFlatNotebookTabs::OnPaint(wxPaintEvent&) {
    wxAutoBufferedPaintDC dc(this);
    const wxSize size = GetClientSize();
    const wxColour area = Or(book->GetTabAreaColour(), wxSYS_COLOUR_BTNFACE);
    const wxColour border = Or(book->GetGradientColorBorder(), wxSYS_COLOUR_BTNSHADOW);

    dc.SetBackground(wxBrush(area));
    dc.Clear();
    // The line that separates the strip from the pages.
    dc.SetPen(wxPen(border));
    // The separator lies on the edge that faces the pages: row 0 when the tabs are below them, the
    // last row when they are above.
    const int edge = book->TabsAtBottom() ? 0 : size.y - 1;
    dc.DrawLine(0, edge, size.x, edge);

    dc.SetFont(GetFont());
    const int selection = book->GetSelection();
    // With no pages the selection is wxNOT_FOUND, so no tab is drawn active.
    for (size_t i = 0; i < book->GetPageCount(); ++i)
        DrawTab(dc, i, static_cast<int>(i) == selection);
}

void wxFlatNotebookTabs::DrawTab(wxDC& dc, size_t index, bool active) const {
    const wxRect tab = TabRect(index);
    const wxColour border = Or(book->GetGradientColorBorder(), wxSYS_COLOUR_BTNSHADOW);
    const bool bottom = book->TabsAtBottom();
    // near is the side that faces the pages.
    const int near = bottom ? tab.GetTop() : tab.GetBottom();  // the page side
    const int far = bottom ? tab.GetBottom() : tab.GetTop();

    // The active tab's fill covers the separator under it, and its outline leaves out the near
    // side, so the tab opens onto its page.
    if (active) {
        dc.SetPen(*wxTRANSPARENT_PEN);
        dc.SetBrush(wxBrush(Or(book->GetActiveTabColour(), wxSYS_COLOUR_WINDOW)));
        dc.DrawRectangle(tab);
        dc.SetPen(wxPen(border));
        dc.DrawLine(tab.GetLeft(), near, tab.GetLeft(), far);
        dc.DrawLine(tab.GetLeft(), far, tab.GetRight(), far);
        dc.DrawLine(tab.GetRight(), far, tab.GetRight(), near);
        dc.SetTextForeground(Or(book->GetActiveTabTextColour(), wxSYS_COLOUR_WINDOWTEXT));
    } else {
        dc.SetPen(wxPen(border));
        // An inactive tab gets only a divider on its right edge, inset 3 pixels at each end.
        dc.DrawLine(tab.GetRight(), tab.GetTop() + 3, tab.GetRight(), tab.GetBottom() - 3);
        dc.SetTextForeground(Or(book->GetNonActiveTabTextColour(), wxSYS_COLOUR_GRAYTEXT));
    }

    // Content starts past the frame and the horizontal padding, matching TabWidth.
    int x = tab.GetLeft() + TAB_FRAME + book->GetPadding().x;
    const int image = book->GetPageImage(index);
    if (image >= 0 && book->HasImages()) {
        const wxBitmap bitmap = book->GetImageBitmapFor(this, image);
        if (bitmap.IsOk())
            dc.DrawBitmap(bitmap, x, tab.GetTop() + (tab.GetHeight() - bitmap.GetHeight()) / 2,
                          true);
        // x moves past the picture slot even when the bitmap is not valid, so the label stays
        // where TabWidth measured it.
        x += 16 + IMAGE_GAP;
    }
    const wxString text = book->GetPageText(index);
    const int textHeight = dc.GetTextExtent(text).y;
    // The label is centred vertically with the font set on the dc in OnPaint.
    dc.DrawText(text, x, tab.GetTop() + (tab.GetHeight() - textHeight) / 2);
}
