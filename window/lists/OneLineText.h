// Texts of several lines in a list whose rows are one line tall. The list's toolkit
// gives every row the height of the one it measures, so a cell of four lines would make
// every row four lines tall; such a text is drawn on one line instead, with a mark where
// each line broke, and its whole text is kept for the tip, the export and the filters.
#pragma once

#include <wx/dataview.h>

// What stands for a line break on the one line.
extern const wxString LINE_BREAK_MARK;

// The text on one line: each line break, with the blanks around it (a continued line's
// indent), becomes LINE_BREAK_MARK; breaks at the start or the end are left out.
wxString OneLine(const wxString& text);

// The plain text renderer, made as the plain one is, that draws its text on one line.
class OneLineTextRenderer : public wxDataViewTextRenderer {
public:
    OneLineTextRenderer();

    bool SetValue(const wxVariant& value) override;
};
