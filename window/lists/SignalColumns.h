// The Signals list's columns by model column number: title, cell renderer and
// alignment, used to build the columns from the stored layout, to re-title them and to
// head exported sheets and copied rows.
#pragma once

#include <wx/string.h>

class wxDataViewRenderer;

wxString OrderColumnTitle(unsigned int column);
// A new renderer that the caller hands to its column, which owns it.
wxDataViewRenderer* OrderColumnRenderer(unsigned int column);
int OrderColumnAlign(unsigned int column);
