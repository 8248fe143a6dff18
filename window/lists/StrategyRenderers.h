// The cell renderers of the strategies list's special columns. They take their colours
// from the list's StrategyModel (the theme's colours, kept up to date by the panel).
#pragma once

#include <wx/bitmap.h>

#include "window/lists/TextCellRenderer.h"

// "UnP/L(Est.)" and "P/L(Est.)": a negative amount in brackets in the negative colour,
// flush with the cell's right edge.
class AmountRenderer : public TextCellRenderer {
public:
    AmountRenderer() = default;
    bool Render(wxRect cell, wxDC* dc, int state) override;
    wxSize GetSize() const override;
};

// "Mode": centred text, on the Order-mode colour when the cell reads "Order".
class StrategyModeRenderer : public TextCellRenderer {
public:
    StrategyModeRenderer() = default;
    bool Render(wxRect cell, wxDC* dc, int state) override;
    void RenderBackground(wxDC* dc, const wxRect& rect) override;
};

// "Nb(...)" and "Qty(...)": text on the buy or sell colour; centred when the renderer is
// made centred, otherwise flush with the cell's right edge.
class StrategySideRenderer : public TextCellRenderer {
public:
    bool Render(wxRect cell, wxDC* dc, int state) override;
    void RenderBackground(wxDC* dc, const wxRect& rect) override;

protected:
    StrategySideRenderer(bool buy, int align) : TextCellRenderer(align), buy(buy) {}

private:
    bool buy;
};

class StrategyBuyRenderer : public StrategySideRenderer {
public:
    explicit StrategyBuyRenderer(int align = wxDVR_DEFAULT_ALIGNMENT)
        : StrategySideRenderer(true, align) {}
};

class StrategySellRenderer : public StrategySideRenderer {
public:
    explicit StrategySellRenderer(int align = wxDVR_DEFAULT_ALIGNMENT)
        : StrategySideRenderer(false, align) {}
};

// "Status": no text, a 16x16 icon centred in the cell: online for "R", offline for "S",
// error for anything else. A missing icon file draws as blank.
class StrategyStatusRenderer : public TextCellRenderer {
public:
    StrategyStatusRenderer();
    bool Render(wxRect cell, wxDC* dc, int state) override;

    // The icon that the cell text selects.
    const wxBitmap& IconFor(const wxString& status) const;

private:
    wxBitmap online;
    wxBitmap offline;
    wxBitmap error;
};
