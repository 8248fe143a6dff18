// Colours that the toolkit's own theme would paint over. On GTK 3 some native widgets
// (tool bars, list headers) ignore the colours that wx gives them and draw from their
// theme's style sheet; these calls add a small style sheet of their own. Elsewhere, or
// when the toolkit's style functions cannot be found, they do nothing.
#pragma once

#include <wx/colour.h>

class wxWindow;

// Paints the whole background of a native tool bar in the colour.
void ShowToolBarBackground(wxWindow* toolbar, const wxColour& colour);

// Paints the column headers of a native list in the colours (text and face).
void ShowListHeaderColours(wxWindow* list, const wxColour& face, const wxColour& text,
                           const wxColour& border);
