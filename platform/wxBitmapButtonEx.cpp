/*
 * Passes every constructor argument on to wxBitmapButton. ChangeBitmap swaps the label picture and
 * asks for a repaint so that the new picture shows at once.
 */
#include "platform/wxBitmapButtonEx.h"

wxBitmapButtonEx::wxBitmapButtonEx(wxWindow* parent, wxWindowID id, const wxBitmapBundle& bitmap,
                                   const wxPoint& pos, const wxSize& size, long style,
                                   const wxValidator& validator, const wxString& name)
    : wxBitmapButton(parent, id, bitmap, pos, size, style, validator, name) {}

void wxBitmapButtonEx::ChangeBitmap(const wxBitmapBundle& bitmap) {
    SetBitmapLabel(bitmap);
    Refresh();
}
