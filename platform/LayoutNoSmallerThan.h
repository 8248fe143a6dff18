// A window manager takes a new top-level window through a size of a pixel or two while
// it decorates it, before the window's own size arrives. Native controls laid out that
// small misbehave: GTK warns of a negative content size, and a text area scrolls to keep
// its insertion point in a view that small. A window whose layout goes through this lays
// its sizer out in its client area but never smaller than the least size given, showing
// what fits until its own size arrives.
#pragma once

#include <wx/sizer.h>
#include <wx/window.h>

#include <algorithm>

// False when the window has no sizer (nothing was laid out).
inline bool LayoutNoSmallerThan(wxWindow* window, const wxSize& least) {
    wxSizer* sizer = window->GetSizer();
    if (!sizer)
        return false;
    const wxSize room = window->GetClientSize();
    sizer->SetDimension(wxPoint(0, 0),
                        wxSize(std::max(room.x, least.x), std::max(room.y, least.y)));
    return true;
}
