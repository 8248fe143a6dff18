// A spreadsheet that only writes down the operations it is asked for, in order, into a
// log that outlives it (the panel frees its spreadsheet at the end of an export). It can
// be told to fail at one operation.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/SpreadsheetAutomation.h"

using OperationLog = std::vector<std::string>;

class RecordingSpreadsheet : public SpreadsheetAutomation {
public:
    explicit RecordingSpreadsheet(std::shared_ptr<OperationLog> log, std::string failAt = "")
        : log(std::move(log)), failAt(std::move(failAt)) {}

    bool CreateApplication() override { return Record("create application"); }
    bool AddWorkbook(long templateKind) override {
        return Record("add workbook " + std::to_string(templateKind));
    }
    bool TakeWorksheet(long number) override {
        return Record("worksheet " + std::to_string(number));
    }
    void NameWorksheet(const wxString& name) override {
        Record("name " + name.ToStdString());
    }
    void AssignRowValues(long row, const std::vector<wxString>& values) override {
        std::string line = "row " + std::to_string(row) + ":";
        for (const wxString& value : values)
            line += " [" + value.ToStdString() + "]";
        Record(line);
    }
    bool SetRowStyle(long row, const wxString& styleName) override {
        return Record("style row " + std::to_string(row) + " " + styleName.ToStdString());
    }
    void MakeVisible() override { Record("visible"); }
    SpreadsheetRelease Release() override {
        Record("release");
        return SpreadsheetRelease{};
    }

private:
    bool Record(const std::string& operation) {
        log->push_back(operation);
        return operation.rfind(failAt, 0) != 0 || failAt.empty();
    }

    std::shared_ptr<OperationLog> log;
    std::string failAt;
};
