// Clearing the Events list, and exporting the Signals or the Events list to a new
// workbook: one worksheet, the shown column titles in row 1, then the rows as shown.
#include <unordered_set>

#include <wx/msgdlg.h>

#include "engine/StrategyEvent.h"
#include "platform/XlsxSpreadsheet.h"
#include "platform/wxDataViewCtrlEx.h"
#include "shell/TextConversion.h"
#include "window/lists/EventModel.h"
#include "window/lists/ListCells.h"
#include "window/panel/Strategies.h"

namespace {

// The style row 1 is given before each data row.
const char* const ROW_STYLE = "Text";

void ShowSpreadsheetFailure() {
    wxMessageBox("Failed to create Excel", "Error", wxOK | wxICON_ERROR, nullptr);
}

}  // namespace

void Strategies::OnClearEvents(wxCommandEvent&) {
    if (released)
        return;
    // Every strategy with a shown event loses all its events, filtered out or not. The
    // rows point into those events: they are all read, and the list emptied, before any
    // event is freed.
    std::vector<Strategy*> shown;
    std::unordered_set<Strategy*> seen;
    for (const StrategyEvent* event : eventModel->rows)
        if (seen.insert(event->strategy).second)
            shown.push_back(event->strategy);
    eventModel->rows.clear();
    for (Strategy* strategy : shown)
        events.erase(strategy);
    eventModel->Reset(0);
}

void Strategies::OnExportSignals(wxCommandEvent&) {
    ExportList(signalList, "Strategy Signals");
}

void Strategies::OnExportEvents(wxCommandEvent&) {
    ExportList(eventList, "Strategy Events");
}

void Strategies::ExportList(wxDataViewCtrlEx* list, const wxString& sheetName) {
    if (released)
        return;
    std::unique_ptr<SpreadsheetAutomation> sheet;
    if (makeSpreadsheet) {
        sheet = makeSpreadsheet();
    } else if (HostApi* host = Host()) {
        const wxString folder = FromBytes(host->GetUserDataDir());
        if (!folder.empty())
            sheet = std::make_unique<XlsxSpreadsheet>(folder, openWorkbook);
    }
    if (!sheet || !sheet->CreateApplication() || !sheet->AddWorkbook(WORKBOOK_ONE_WORKSHEET) ||
        !sheet->TakeWorksheet(1)) {
        reportSpreadsheetFailure ? reportSpreadsheetFailure() : ShowSpreadsheetFailure();
        return;
    }
    sheet->NameWorksheet(sheetName);

    const std::vector<wxDataViewColumn*> columns = ShownColumns(*list);
    // A row of no columns cannot be written: such a sheet keeps only its name.
    if (!columns.empty()) {
        std::vector<wxString> titles;
        for (const wxDataViewColumn* column : columns)
            titles.push_back(column->GetTitle());
        sheet->AssignRowValues(1, titles);
    }
    // The user sees the sheet while the rows arrive.
    sheet->MakeVisible();
    const auto* model = dynamic_cast<const wxDataViewListModel*>(list->GetModel());
    if (model && !columns.empty()) {
        const unsigned int count = model->GetCount();
        for (unsigned int row = 0; row < count; ++row) {
            sheet->SetRowStyle(1, ROW_STYLE);
            sheet->AssignRowValues(static_cast<long>(row) + 2, RowTexts(*model, row, columns));
        }
    }

    const SpreadsheetRelease outcome = sheet->Release();
    if (!outcome.failure.empty()) {
        auto* failed = new StrategyEvent(nullptr, EVENT_ERROR, "");
        failed->message = sheetName + " not saved, " + outcome.failure;
        AddEvent(nullptr, failed);
    } else if (!outcome.savedAs.empty() && !outcome.shown) {
        auto* saved = new StrategyEvent(nullptr, EVENT_NOTE, "");
        saved->message = sheetName + " saved as " + outcome.savedAs +
                         ", no application could open it";
        AddEvent(nullptr, saved);
    }
}
