/*
 * Draws the strategies list's special cells. Each renderer reads the text that TextCellRenderer
 * kept for the cell and gets its colours from the list's StrategyModel through ListModel. It then
 * draws with the base class's helpers. The Mode and side renderers paint their background through
 * PaintBackground before the text, so a selected row keeps the selection's colour. The amount and
 * status cells paint no background of their own.
 */
#include "window/lists/StrategyRenderers.h"

#include <wx/dc.h>

#include "window/lists/Pictures.h"
#include "window/lists/StrategyModel.h"

namespace {
constexpr int STATUS_ICON_SIZE = 16;

struct Colours {
    wxColour text, buy, sell, negative, orderMode;
};

// A renderer outside a strategies list has no theme colours: plain ones stand in.
Colours ColoursOf(const StrategyModel* model) {
    // ListModel gives null when the column is not yet in a list or when the list holds a model of
    // another class.
    if (!model)
        return {*wxBLACK, *wxWHITE, *wxWHITE, *wxRED, *wxWHITE};
    return {model->textColour, model->buyColour, model->sellColour, model->negativeColour,
            model->orderModeColour};
}
}  // namespace

bool AmountRenderer::Render(wxRect cell, wxDC* dc, int) {
    const Colours colours = ColoursOf(ListModel<StrategyModel>());
    const wxString& text = Text();
    // The length test leaves a lone "-" as it is. For example, "-12.5" is drawn as "(12.5)" in the
    // negative colour.
    if (text.length() > 1 && text[0] == '-')
        DrawRightAligned(*dc, cell, "(" + text.Mid(1) + ")", colours.negative);
    else
        DrawRightAligned(*dc, cell, text, colours.text);
    return true;
}

wxSize AmountRenderer::GetSize() const { return GetTextExtent(Text()); }

bool StrategyModeRenderer::Render(wxRect cell, wxDC* dc, int state) {
    PaintBackground(*dc, cell, state);
    DrawCentred(*dc, cell, Text(), ColoursOf(ListModel<StrategyModel>()).text);
    return true;
}

void StrategyModeRenderer::RenderBackground(wxDC* dc, const wxRect& rect) {
    if (Text() == "Order")
        Fill(*dc, rect, ColoursOf(ListModel<StrategyModel>()).orderMode);
}

bool StrategySideRenderer::Render(wxRect cell, wxDC* dc, int state) {
    PaintBackground(*dc, cell, state);
    const wxColour colour = ColoursOf(ListModel<StrategyModel>()).text;
    // GetAlignment gives the align passed to the constructor, and only wxALIGN_CENTER centres. The
    // default alignment is therefore drawn right-aligned.
    if (GetAlignment() == wxALIGN_CENTER)
        DrawCentred(*dc, cell, Text(), colour);
    else
        DrawRightAligned(*dc, cell, Text(), colour);
    return true;
}

void StrategySideRenderer::RenderBackground(wxDC* dc, const wxRect& rect) {
    const Colours colours = ColoursOf(ListModel<StrategyModel>());
    // The subclass fixes buy: StrategyBuyRenderer fills with the buy colour and
    // StrategySellRenderer with the sell colour.
    Fill(*dc, rect, buy ? colours.buy : colours.sell);
}

// Each renderer loads its three pictures once, when it is made, and not on every paint.
StrategyStatusRenderer::StrategyStatusRenderer()
    : TextCellRenderer(),
      online(LoadPicture("./icon/online.png")),
      offline(LoadPicture("./icon/offline.png")),
      error(LoadPicture("./icon/error.png")) {}

const wxBitmap& StrategyStatusRenderer::IconFor(const wxString& status) const {
    // The text must match exactly. An empty text, such as a cell without a value, gets the error
    // icon.
    if (status == "R")
        return online;
    if (status == "S")
        return offline;
    return error;
}

bool StrategyStatusRenderer::Render(wxRect cell, wxDC* dc, int) {
    // This centres a STATUS_ICON_SIZE square: in a 40x20 cell at (0,0), the icon goes at (12,2).
    // The final true draws the bitmap with its mask.
    dc->DrawBitmap(IconFor(Text()), cell.x + (cell.width - STATUS_ICON_SIZE) / 2,
                   cell.y + (cell.height - STATUS_ICON_SIZE) / 2, true);
    return true;
}
