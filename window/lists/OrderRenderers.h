// The cell renderers of the Signals list's special columns. They take their colours and
// orders from the list's OrderModel.
#pragma once

#include <wx/bitmap.h>

#include "window/lists/TextCellRenderer.h"

struct Order;

// "B/S": centred text on the buy colour for "B", on the sell colour otherwise. It says
// it centres, so that the column's header stands over its text.
class OrderSideRenderer : public TextCellRenderer {
public:
    OrderSideRenderer() : TextCellRenderer(wxALIGN_CENTER) {}
    bool Render(wxRect cell, wxDC* dc, int state) override;
    void RenderBackground(wxDC* dc, const wxRect& rect) override;
};

// "Name": the instrument's asset icon ("./icon/asset/<product>.png") at the cell's left
// edge, when the order has an instrument whose product text is a plain file name (no
// path separators) and the file loads, then the name drawn as the
// toolkit draws text. The icon file is read at every paint, as the host may add icons.
class InstrumentNameRenderer : public TextCellRenderer {
public:
    InstrumentNameRenderer() = default;
    bool Render(wxRect cell, wxDC* dc, int state) override;
    // The model's "Name" cells, and plain texts.
    bool IsCompatibleVariantType(const wxString& variantType) const override;

    // The icon of the order's instrument; invalid when there is none or it does not load.
    static wxBitmap AssetIcon(const Order* order);
    // Draws the icon of the cell's order, when there is one, and gives the rest of the
    // cell, where the name goes (moved down to centre the text vertically).
    wxRect DrawIcon(wxRect cell, wxDC& dc) const;
};
