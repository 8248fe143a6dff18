// The base of the lists' own cell renderers: a renderer of one text per cell that draws
// the text itself. The toolkit's text renderer cannot be drawn over on every platform,
// so these derive from the custom renderer and keep the text they are given.
#pragma once

#include <wx/dataview.h>

class TextCellRenderer : public wxDataViewCustomRenderer {
public:
    // Right-aligned text keeps this far from the cell's right edge, as the toolkit's own
    // text cells keep their texts, so numbers do not touch the next column.
    static constexpr int RIGHT_MARGIN = 3;

    explicit TextCellRenderer(int align = wxDVR_DEFAULT_ALIGNMENT);

    // A cell without a value has the empty text.
    bool SetValue(const wxVariant& value) override;
    bool GetValue(wxVariant& value) const override;
    // The whole cell is handed to Render, which places the text itself.
    wxSize GetSize() const override { return wxSize(-1, -1); }
    // Draws nothing; subclasses paint their own backgrounds.
    void RenderBackground(wxDC* dc, const wxRect& rect) override;

    const wxString& Text() const { return text; }
    const wxVariant& Value() const { return value; }

protected:
    // The model of the list that this renderer draws in, when it is a Model.
    template <class Model>
    Model* ListModel() const {
        const wxDataViewColumn* column = GetOwner();
        wxDataViewCtrl* view = column ? column->GetOwner() : nullptr;
        return view ? dynamic_cast<Model*>(view->GetModel()) : nullptr;
    }

    // Draws the text in the colour: centred both ways, or right-aligned (RIGHT_MARGIN
    // from the cell's right edge) and centred vertically.
    void DrawCentred(wxDC& dc, const wxRect& cell, const wxString& shown,
                     const wxColour& colour) const;
    void DrawRightAligned(wxDC& dc, const wxRect& cell, const wxString& shown,
                          const wxColour& colour) const;
    // Paints the cell's background (RenderBackground) unless the row is selected, which
    // keeps the selection's colour. Not every toolkit's list asks a custom renderer for
    // its background, so the renderers that have one call this first in Render.
    void PaintBackground(wxDC& dc, const wxRect& cell, int state);
    // Fills the rectangle with the colour, without an outline.
    static void Fill(wxDC& dc, const wxRect& rect, const wxColour& colour);

private:
    wxString text;
    wxVariant value;
};
