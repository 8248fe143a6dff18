#include "window/lists/OrderRenderers.h"

#include <wx/dc.h>
#include <wx/filefn.h>
#include <wx/image.h>
#include <wx/log.h>

#include "engine/records/Instrument.h"
#include "engine/records/Order.h"
#include "shell/TextConversion.h"
#include "window/lists/OrderModel.h"

bool OrderSideRenderer::Render(wxRect cell, wxDC* dc, int state) {
    PaintBackground(*dc, cell, state);
    const OrderModel* model = ListModel<OrderModel>();
    DrawCentred(*dc, cell, Text(), model ? model->textColour : *wxBLACK);
    return true;
}

void OrderSideRenderer::RenderBackground(wxDC* dc, const wxRect& rect) {
    const OrderModel* model = ListModel<OrderModel>();
    if (!model)
        return;  // outside a Signals list there are no side colours
    Fill(*dc, rect, Text() == "B" ? model->buyColour : model->sellColour);
}

namespace {

// The product text comes from the host's market data: with ".png" after it, a text
// without separators names a file inside the asset folder whatever it holds ("" names
// ".png", ".." names "...png"); one with a separator or a control character names none.
bool NamesAFileInTheFolder(const wxString& name) {
    for (const wxUniChar c : name)
        if (c == '/' || c == '\\' || c.GetValue() < 0x20)
            return false;
    return true;
}

}  // namespace

wxBitmap InstrumentNameRenderer::AssetIcon(const Order* order) {
    if (!order || !order->instrument)
        return wxNullBitmap;
    const wxString product = FromBytes(order->instrument->product);
    if (!NamesAFileInTheFolder(product))
        return wxNullBitmap;
    const wxString path = "./icon/asset/" + product + ".png";
    if (!wxFileExists(path))
        return wxNullBitmap;
    if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG))
        wxImage::AddHandler(new wxPNGHandler);
    wxLogNull quiet;  // a damaged icon is skipped, not reported in a dialog
    wxImage image;
    if (!image.LoadFile(path, wxBITMAP_TYPE_PNG) || !image.IsOk())
        return wxNullBitmap;
    return wxBitmap(image);
}

bool InstrumentNameRenderer::IsCompatibleVariantType(const wxString& variantType) const {
    return variantType == ORDER_NAME_CELL_TYPE || variantType == GetVariantType();
}

wxRect InstrumentNameRenderer::DrawIcon(wxRect cell, wxDC& dc) const {
    // The order travels with the cell's value, so the row need not be looked up.
    const wxBitmap icon = AssetIcon(OrderOfNameCell(Value()));
    if (icon.IsOk()) {
        dc.DrawBitmap(icon, cell.x, cell.y + (cell.height - icon.GetHeight()) / 2, false);
        cell.x += cell.height;
        cell.width -= cell.height;
    }
    const int down = (cell.height - dc.GetTextExtent(Text()).y) / 2;
    cell.y += down;
    cell.height -= down;
    return cell;
}

bool InstrumentNameRenderer::Render(wxRect cell, wxDC* dc, int state) {
    // The toolkit's own text drawing applies the column's alignment and the row's
    // attributes (selection, colours).
    RenderText(Text(), 0, DrawIcon(cell, *dc), dc, state);
    return true;
}
