// A spreadsheet reached through a workbook file: the workbook is kept in memory while
// it is filled, saved as a new .xlsx file in a folder when it is released, and shown
// with the desktop's default application for such files when it was made visible.
#pragma once

#include <functional>
#include <map>

#include "platform/SpreadsheetAutomation.h"

class XlsxSpreadsheet : public SpreadsheetAutomation {
public:
    // Opens a saved file for the user; true when an application took it.
    using Opener = std::function<bool(const wxString& path)>;

    // Workbooks are saved in the folder (made when missing). Without an opener the
    // desktop's default application is asked to open them.
    explicit XlsxSpreadsheet(const wxString& folder, Opener opener = Opener());

    bool CreateApplication() override;
    bool AddWorkbook(long templateKind) override;
    bool TakeWorksheet(long number) override;
    void NameWorksheet(const wxString& name) override;
    void AssignRowValues(long row, const std::vector<wxString>& values) override;
    bool SetRowStyle(long row, const wxString& styleName) override;
    void MakeVisible() override;
    SpreadsheetRelease Release() override;

    // The style a row can be given: its cells hold text, never numbers or dates.
    static constexpr const char* TEXT_STYLE = "Text";

private:
    struct Row {
        std::vector<wxString> values;
        bool textStyle = false;
    };

    wxString SaveWorkbook(const wxString& path) const;

    wxString folder;
    Opener opener;
    bool created = false;
    bool hasWorkbook = false;
    bool visible = false;
    wxString sheetName;
    std::map<long, Row> rows;
};
