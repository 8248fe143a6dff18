/*
 * Reads a list as it is displayed. ShownColumns collects the columns that are not hidden, in the
 * control's order. RowTexts reads one text per column through CellText, using each column's model
 * index rather than its position. TabJoined then joins the texts into one line.
 */
#include "window/lists/ListCells.h"

#include <wx/dataview.h>

std::vector<wxDataViewColumn*> ShownColumns(const wxDataViewCtrl& list) {
    std::vector<wxDataViewColumn*> shown;
    for (unsigned int index = 0; index < list.GetColumnCount(); ++index) {
        wxDataViewColumn* column = list.GetColumn(index);
        if (column && !column->IsHidden())
            shown.push_back(column);
    }
    return shown;
}

wxString CellText(const wxDataViewListModel& model, unsigned int row, unsigned int column) {
    wxVariant value;
    model.GetValueByRow(value, row, column);
    return value.MakeString();
}

std::vector<wxString> RowTexts(const wxDataViewListModel& model, unsigned int row,
                               const std::vector<wxDataViewColumn*>& columns) {
    std::vector<wxString> texts;
    texts.reserve(columns.size());
    // A column's position in the list can differ from the model column it displays, so cells are
    // read by GetModelColumn.
    for (const wxDataViewColumn* column : columns)
        texts.push_back(CellText(model, row, column->GetModelColumn()));
    return texts;
}

wxString TabJoined(const std::vector<wxString>& texts) {
    wxString joined;
    for (size_t index = 0; index < texts.size(); ++index) {
        // A tab goes only between texts: {"a", "", "b"} gives "a\t\tb", one text gets no tab, and
        // an empty vector gives an empty string.
        if (index > 0)
            joined += '\t';
        joined += texts[index];
    }
    return joined;
}
