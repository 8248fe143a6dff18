// The least size a native control can be given: below it GTK 3 has no room for the
// control's own borders and padding and warns of a negative content size. Elsewhere,
// or when the toolkit's functions cannot be found, it is zero.
#pragma once

#include <wx/gdicmn.h>

class wxWindow;

wxSize ToolkitMinimumSize(wxWindow* control);
