// The Events list's columns by model column number: title and cell renderer. Every
// Events column is left-aligned.
#pragma once

#include <wx/string.h>

class wxDataViewRenderer;

wxString EventColumnTitle(unsigned int column);
// A new plain text renderer that the caller hands to its column, which owns it. It
// draws a message of several lines on one line, so that the rows keep one line's height.
wxDataViewRenderer* EventColumnRenderer();
