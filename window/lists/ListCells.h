// Reading a list as the user sees it: the columns it shows and the texts of a row in
// them, for copies and exported sheets.
#pragma once

#include <vector>

#include <wx/string.h>

class wxDataViewColumn;
class wxDataViewCtrl;
class wxDataViewListModel;

// The columns that are not hidden, in the list's column order.
std::vector<wxDataViewColumn*> ShownColumns(const wxDataViewCtrl& list);
// The text of one cell as the model gives it, read into a value of its own; empty for
// a cell without a value.
wxString CellText(const wxDataViewListModel& model, unsigned int row, unsigned int column);
// The row's cells in those columns, as texts. A fresh value per cell keeps a cell
// without a value empty rather than showing the text of the cell before it.
std::vector<wxString> RowTexts(const wxDataViewListModel& model, unsigned int row,
                               const std::vector<wxDataViewColumn*>& columns);
// The texts joined with one tab between neighbours, taken as they are.
wxString TabJoined(const std::vector<wxString>& texts);
