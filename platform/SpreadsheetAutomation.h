// Driving a spreadsheet program the way its automation interface does: one application
// instance, a workbook added to it, a worksheet of that workbook named and filled row by
// row, a named style given to a row, and the application shown to the user. Callers make
// the calls in the order a user of the program would see them happen; an implementation
// may keep them until Release.
#pragma once

#include <vector>

#include <wx/string.h>

// The template argument of AddWorkbook that asks for a workbook of one worksheet.
constexpr long WORKBOOK_ONE_WORKSHEET = -4167;

// What Release did with the workbook: where it was saved (empty when it lives only in
// the application) and whether the user was shown it. A workbook that could not be saved
// carries the reason.
struct SpreadsheetRelease {
    wxString savedAs;
    bool shown = false;
    wxString failure;
};

class SpreadsheetAutomation {
public:
    virtual ~SpreadsheetAutomation() = default;

    // Creates the application instance; false when no spreadsheet program can be reached.
    virtual bool CreateApplication() = 0;
    // Adds a workbook to the application's workbooks, made from the template; false when
    // none could be added.
    virtual bool AddWorkbook(long templateKind) = 0;
    // Takes worksheet number `number` (from 1) of the workbook as the one the next calls
    // act on; false when the workbook has no such worksheet.
    virtual bool TakeWorksheet(long number) = 0;
    virtual void NameWorksheet(const wxString& name) = 0;
    // Assigns the values to row `row` (from 1) of the worksheet, its range resized to as
    // many columns as there are values. Every value is a text.
    virtual void AssignRowValues(long row, const std::vector<wxString>& values) = 0;
    // Gives the row the workbook's style of that name; false when the workbook has none.
    virtual bool SetRowStyle(long row, const wxString& styleName) = 0;
    virtual void MakeVisible() = 0;
    // Lets go of the application's objects. The workbook stays with the application.
    virtual SpreadsheetRelease Release() = 0;
};
