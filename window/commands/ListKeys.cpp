// The keys of the Signals list: Enter fires the selected signals, Ctrl+C copies them.
// The keys that the menus and the toolbar show work wherever the panel has the focus.
// The commands of the lists that the menus and the host send are bound here as well.
#include <wx/accel.h>
#include <wx/clipbrd.h>
#include <wx/dataview.h>

#include <iterator>

#include "platform/wxDataViewCtrlEx.h"
#include "shell/HostEvents.h"
#include "window/lists/ListCells.h"
#include "window/lists/OrderModel.h"
#include "window/lists/SignalColumns.h"
#include "window/panel/Strategies.h"

void Strategies::BindListCommands() {
    Bind(wxEVT_MENU, &Strategies::OnClearEvents, this, ID_CLEAR_EVENTS);
    Bind(wxEVT_MENU, &Strategies::OnExportSignals, this, ID_EXPORT_SIGNALS);
    Bind(wxEVT_MENU, &Strategies::OnExportEvents, this, ID_EXPORT_EVENTS);
    Bind(wxEVT_MENU, &Strategies::OnFitColumns, this, ID_FIT_COLUMNS);
    Bind(wxEVT_MENU, &Strategies::OnFitColumns, this, ID_HOST_FIT_COLUMNS);
    Bind(wxEVT_MENU, &Strategies::OnThemeChanged, this, ID_HOST_THEME_CHANGED);
    signalList->GetItemArea()->Bind(wxEVT_KEY_DOWN, &Strategies::OnSignalsKeyDown, this);

    // Shown in the strategies menu ("Edit...", "Duplicate...") and on the clear-filters
    // tool's tip; each sends the command of its item, whose handler checks what the
    // menu or the toolbar checks.
    wxAcceleratorEntry keys[] = {
        {wxACCEL_CTRL, 'E', ID_EDIT},
        {wxACCEL_CTRL, 'D', ID_DUPLICATE},
        {wxACCEL_ALT, 'C', ID_CLEAR_FILTER},
    };
    SetAcceleratorTable(wxAcceleratorTable(static_cast<int>(std::size(keys)), keys));
}

void Strategies::OnSignalsKeyDown(wxKeyEvent& event) {
    switch (event.GetKeyCode()) {
    case WXK_RETURN:
    case WXK_NUMPAD_ENTER: {
        // The same as the Signals menu's fire command.
        wxCommandEvent fire(wxEVT_MENU, ID_FIRE_ORDER);
        fire.SetEventObject(this);
        ProcessWindowEvent(fire);
        return;
    }
    case 'C':
        if (event.ControlDown())
            CopySignals();
        return;  // a plain C does nothing either
    default:
        event.Skip();
    }
}

void Strategies::CopySignals() {
    if (released)
        return;
    wxDataViewItemArray selected;
    signalList->GetSelections(selected);
    const std::vector<wxDataViewColumn*> columns = ShownColumns(*signalList);

    // The header line goes with the first row; no row, no titles.
    wxString header;
    wxString lines;
    for (size_t index = 0; index < selected.size(); ++index) {
        if (index == 0) {
            std::vector<wxString> titles;
            for (const wxDataViewColumn* column : columns)
                titles.push_back(OrderColumnTitle(column->GetModelColumn()));
            header = TabJoined(titles);
        }
        const unsigned int row = orderModel->GetRow(selected[index]);
        lines += TabJoined(RowTexts(*orderModel, row, columns)) + "\r\n";
    }

    if (!wxTheClipboard->Open())
        return;  // someone else holds it: the copy is dropped
    wxTheClipboard->SetData(new wxTextDataObject(header + "\r\n" + lines));
    wxTheClipboard->Close();
}
