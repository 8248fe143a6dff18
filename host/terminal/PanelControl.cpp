/*
 * Drives the plug-in's panel from outside by finding its lists by window id and reading them
 * through their virtual list models. Rows reads only the visible columns, each through its model
 * column, so that the cells line up with the titles. Start selects a strategy by matching the
 * model's first column, sends the Order-mode command if asked, then sends start while a
 * modal-dialog hook answers the start question with yes.
 */
#include "host/terminal/PanelControl.h"

#include <wx/dataview.h>
#include <wx/dialog.h>
#include <wx/modalhook.h>
#include <wx/window.h>

namespace {

// Null when no window under the panel has that id or when that window is not a wxDataViewCtrl.
wxDataViewCtrl* FindList(wxWindow* panel, int id) {
    return wxDynamicCast(wxWindow::FindWindowById(id, panel), wxDataViewCtrl);
}

// Null for a null list or a model of another kind, so callers treat both as no list.
wxDataViewVirtualListModel* RowModel(wxDataViewCtrl* list) {
    return list ? dynamic_cast<wxDataViewVirtualListModel*>(list->GetModel()) : nullptr;
}

// Answers the one question that an Order-mode start asks, while it is armed.
class StartQuestionAnswer : public wxModalDialogHook {
public:
    StartQuestionAnswer() { Register(); }
    ~StartQuestionAnswer() override { Unregister(); }

protected:
    // Returning wxID_YES ends that dialog with that result without showing it; wxID_NONE lets
    // every other dialog show as usual.
    int Enter(wxDialog* dialog) override {
        return dialog->GetTitle() == "Start strategy" ? wxID_YES : wxID_NONE;
    }
    void Exit(wxDialog*) override {}
};

}  // namespace

ListRows PanelControl::Rows(int listId) const {
    ListRows found;
    wxDataViewCtrl* list = FindList(panel, listId);
    wxDataViewVirtualListModel* model = RowModel(list);
    if (!model)
        return found;
    // Hidden columns are skipped, and the model column is kept because the view's column order can
    // differ from the model's.
    std::vector<unsigned int> columns;
    for (unsigned int i = 0; i < list->GetColumnCount(); ++i) {
        const wxDataViewColumn* column = list->GetColumn(i);
        if (column->IsHidden())
            continue;
        columns.push_back(column->GetModelColumn());
        found.titles.push_back(column->GetTitle().utf8_string());
    }
    for (unsigned int row = 0; row < model->GetCount(); ++row) {
        std::vector<std::string> cells;
        for (unsigned int column : columns) {
            wxVariant value;
            model->GetValueByRow(value, row, column);
            // A null value still gives an empty cell, so every row has as many cells as there are
            // titles.
            cells.push_back(value.IsNull() ? std::string() : value.MakeString().utf8_string());
        }
        found.rows.push_back(std::move(cells));
    }
    return found;
}

bool PanelControl::Select(const std::string& name) {
    wxDataViewCtrl* list = FindList(panel, PANEL_STRATEGY_LIST);
    wxDataViewVirtualListModel* model = RowModel(list);
    if (!model)
        return false;
    for (unsigned int row = 0; row < model->GetCount(); ++row) {
        wxVariant value;
        model->GetValueByRow(value, row, 0);  // the strategy's name
        if (value.MakeString().utf8_string() == name) {
            // Clearing first leaves the found row as the only selection; with duplicate names the
            // first row wins.
            list->UnselectAll();
            list->Select(model->GetItem(row));
            return true;
        }
    }
    return false;
}

void PanelControl::Command(int id) {
    wxCommandEvent command(wxEVT_MENU, id);
    command.SetEventObject(panel);
    panel->GetEventHandler()->ProcessEvent(command);
}

bool PanelControl::Start(const std::string& name, bool orderMode) {
    if (!Select(name))
        return false;
    if (orderMode)
        Command(PANEL_MODE_ORDER);
    // Armed only while the start command is processed and unregistered on return; the Order
    // command above runs before the hook exists.
    StartQuestionAnswer answer;
    Command(PANEL_START);
    // True once the name was found, whatever the start itself did.
    return true;
}
