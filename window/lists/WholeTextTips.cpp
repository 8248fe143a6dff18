#include "window/lists/WholeTextTips.h"

#include <wx/dataview.h>
#include <wx/utils.h>

#include "window/lists/OneLineText.h"

namespace {

// The toolkit's text cells keep this much room on each side of their text.
constexpr int CELL_PADDING = 2;

// The text of the cell under the point (in the list's client area) when the cell does
// not show it whole; otherwise the empty text.
wxString HiddenText(wxDataViewCtrl* list, const wxPoint& point) {
    wxDataViewItem item;
    wxDataViewColumn* column = nullptr;
    list->HitTest(point, item, column);
    if (!item.IsOk() || !column || !list->GetModel())
        return wxString();
    wxVariant value;
    list->GetModel()->GetValue(value, item, column->GetModelColumn());
    if (value.IsNull() || value.GetType() != "string")
        return wxString();
    const wxString text = value.GetString();
    const wxString shown = OneLine(text);
    if (shown != text)
        return text;
    const wxRect cell = list->GetItemRect(item, column);
    return list->GetTextExtent(shown).x > cell.width - 2 * CELL_PADDING ? text : wxString();
}

void RemoveTip(wxWindow* rows) {
    if (rows->GetToolTip())
        rows->UnsetToolTip();
}

}  // namespace

void ShowWholeTextTips(wxDataViewCtrl* list) {
    wxWindow* rows = list->GetMainWindow();
    rows->Bind(wxEVT_MOTION, [list, rows](wxMouseEvent& event) {
        event.Skip();
        // The pointer's own place: the toolkit reports a move over the rows relative to
        // the rows alone, while the list's cells are placed under its header too.
        const wxPoint point = list->ScreenToClient(wxGetMousePosition());
        const wxString tip = HiddenText(list, point);
        if (tip.empty())
            RemoveTip(rows);
        else if (rows->GetToolTipText() != tip)
            rows->SetToolTip(tip);
    });
    rows->Bind(wxEVT_LEAVE_WINDOW, [rows](wxMouseEvent& event) {
        event.Skip();
        RemoveTip(rows);
    });
}
