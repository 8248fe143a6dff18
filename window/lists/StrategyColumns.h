// The strategies list's columns by model column number: title, cell renderer and
// alignment, used to build the columns from the stored layout and to re-title them.
#pragma once

#include <wx/string.h>

class wxDataViewRenderer;

wxString StrategyColumnTitle(unsigned int column);
// A new renderer that the caller hands to its column, which owns it.
wxDataViewRenderer* StrategyColumnRenderer(unsigned int column);
int StrategyColumnAlign(unsigned int column);
