/*
 * Copies each foreground colour into textColour so that GetTextColour returns the last colour set
 * by either setter.
 */
#include "platform/wxStaticTextEx.h"

wxStaticTextEx::wxStaticTextEx(wxWindow* parent, wxWindowID id, const wxString& label,
                               const wxPoint& pos, const wxSize& size, long style,
                               const wxString& name)
    : wxStaticText(parent, id, label, pos, size, style, name) {
    SetBackgroundStyle(wxBG_STYLE_SYSTEM);
}

// Goes through SetForegroundColour so that the kept colour and the shown colour stay the same.
void wxStaticTextEx::SetTextColour(const wxColour& colour) {
    SetForegroundColour(colour);
}

bool wxStaticTextEx::SetForegroundColour(const wxColour& colour) {
    textColour = colour;
    return wxStaticText::SetForegroundColour(colour);
}
