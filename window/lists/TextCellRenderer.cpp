/*
 * This is a base for custom renderers. It keeps the variant it is handed and the variant's string
 * form, which subclasses read in Render through Text(). It also gives them helpers for centred or
 * right-aligned text and for filled backgrounds.
 */
#include "window/lists/TextCellRenderer.h"

#include <wx/dc.h>

TextCellRenderer::TextCellRenderer(int align)
    : wxDataViewCustomRenderer("string", wxDATAVIEW_CELL_INERT, align) {}

bool TextCellRenderer::SetValue(const wxVariant& newValue) {
    value = newValue;
    // A null variant gives the empty text instead of being asked for a string.
    text = newValue.IsNull() ? wxString() : newValue.GetString();
    return true;
}

bool TextCellRenderer::GetValue(wxVariant& out) const {
    out = text;
    return true;
}

void TextCellRenderer::RenderBackground(wxDC*, const wxRect&) {}

void TextCellRenderer::DrawCentred(wxDC& dc, const wxRect& cell, const wxString& shown,
                                   const wxColour& colour) const {
    const wxSize size = dc.GetTextExtent(shown);
    dc.SetTextForeground(colour);
    dc.DrawText(shown, cell.x + (cell.width - size.x) / 2, cell.y + (cell.height - size.y) / 2);
}

void TextCellRenderer::DrawRightAligned(wxDC& dc, const wxRect& cell, const wxString& shown,
                                        const wxColour& colour) const {
    const wxSize size = dc.GetTextExtent(shown);
    dc.SetTextForeground(colour);
    // In a cell at x 10 that is 100 wide, a text 40 wide starts at 10 + 100 - 3 - 40 = 67.
    dc.DrawText(shown, cell.x + cell.width - RIGHT_MARGIN - size.x, cell.y + (cell.height - size.y) / 2);
}

void TextCellRenderer::PaintBackground(wxDC& dc, const wxRect& cell, int state) {
    if (!(state & wxDATAVIEW_CELL_SELECTED))
        RenderBackground(&dc, cell);
}

void TextCellRenderer::Fill(wxDC& dc, const wxRect& rect, const wxColour& colour) {
    dc.SetPen(*wxTRANSPARENT_PEN);
    dc.SetBrush(wxBrush(colour, wxBRUSHSTYLE_SOLID));
    dc.DrawRectangle(rect);
}
