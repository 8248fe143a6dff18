/*
 * Keeps the button's colour roles and reapplies them through ShowColours whenever a colour, the
 * focus or the enabled state changes.
 */
#include "platform/wxButtonEx.h"

wxButtonEx::wxButtonEx(wxWindow* parent, wxWindowID id, const wxString& label,
                       const wxPoint& pos, const wxSize& size, long style,
                       const wxValidator& validator, const wxString& name)
    : wxButton(parent, id, label, pos, size, style, validator, name) {
    // Skip lets each focus event carry on to wx and the toolkit's own handling after the colours
    // are updated.
    Bind(wxEVT_SET_FOCUS, [this](wxFocusEvent& event) {
        focused = true;
        ShowColours();
        event.Skip();
    });
    Bind(wxEVT_KILL_FOCUS, [this](wxFocusEvent& event) {
        focused = false;
        ShowColours();
        event.Skip();
    });
}

void wxButtonEx::SetNormalColour(const wxColour& colour) {
    normalColour = colour;
    ShowColours();
}

void wxButtonEx::SetFocusedColour(const wxColour& colour) {
    focusedColour = colour;
    ShowColours();
}

void wxButtonEx::SetNormalTextColour(const wxColour& colour) {
    normalTextColour = colour;
    ShowColours();
}

void wxButtonEx::SetDisabledTextColour(const wxColour& colour) {
    disabledTextColour = colour;
    ShowColours();
}

bool wxButtonEx::Enable(bool enable) {
    const bool changed = wxButton::Enable(enable);
    ShowColours();
    return changed;
}

void wxButtonEx::ShowColours() {
    // The focused face is used only while the button is focused and only when that colour is set.
    // Otherwise the normal face is used, and when that too is unset the background is left as it
    // is.
    const wxColour& face = focused && focusedColour.IsOk() ? focusedColour : normalColour;
    if (face.IsOk())
        wxButton::SetBackgroundColour(face);
    const wxColour& text = IsThisEnabled() ? normalTextColour : disabledTextColour;
    if (text.IsOk())
        wxButton::SetForegroundColour(text);
    Refresh();
}
