/*
 * Records each background colour in lineColour so that GetLineColour returns it, then lets the
 * base line use it.
 */
#include "platform/wxStaticLineEx.h"

wxStaticLineEx::wxStaticLineEx(wxWindow* parent, wxWindowID id, const wxPoint& pos,
                               const wxSize& size, long style, const wxString& name)
    : wxStaticLine(parent, id, pos, size, style, name) {}

bool wxStaticLineEx::SetBackgroundColour(const wxColour& colour) {
    lineColour = colour;
    return wxStaticLine::SetBackgroundColour(colour);
}
