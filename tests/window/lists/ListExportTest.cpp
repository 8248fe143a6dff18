// Exporting the Signals and Events lists: a real workbook file under the user's data
// folder read back cell by cell, and the order of the spreadsheet operations.
#include "RecordingSpreadsheet.h"
#include "SignalRowsFixture.h"
#include "XlsxReader.h"
#include "engine/StrategyEvent.h"
#include "platform/wxDataViewCtrlEx.h"
#include "window/lists/EventModel.h"

namespace {

// The number format the workbook reader reports for a cell styled as Text; the first test expects
// it on cell A1 of the written file.
constexpr int TEXT_NUMBER_FORMAT = 49;

// Command sends a menu command straight to the panel without pumping pending events, Record swaps
// the panel's spreadsheet factory for a recorder, and failuresReported counts the panel's failure
// reports.
class ListExportTest : public SignalRowsFixture {
protected:
    void Command(int id) {
        wxCommandEvent command(wxEVT_MENU, id);
        panel->ProcessWindowEvent(command);
    }

    // Every export goes to a recording spreadsheet that may fail at one operation.
    void Record(const std::string& failAt = "") {
        // Each export gets a new recorder, but every recorder writes into the one shared log, so a
        // second export appends to it unless the test clears it; failAt is captured by value so
        // the factory keeps it after Record returns.
        panel->makeSpreadsheet = [this, failAt] {
            return std::make_unique<RecordingSpreadsheet>(log, failAt);
        };
        panel->reportSpreadsheetFailure = [this] { ++failuresReported; };
    }

    // The text the recorder logs for a written row, e.g. Row(1, {"A", "B"}) gives "row 1: [A]
    // [B]"; empty cells still show as "[]" here, unlike in the file read back.
    static std::string Row(long row, const std::vector<std::string>& cells) {
        std::string line = "row " + std::to_string(row) + ":";
        for (const std::string& cell : cells)
            line += " [" + cell + "]";
        return line;
    }

    // Shared because the fixture and every recorder made by the factory hold the same log.
    std::shared_ptr<OperationLog> log = std::make_shared<OperationLog>();
    int failuresReported = 0;
};

// With no recorder installed the export writes a real file; openWorkbook is replaced so the test
// records each path and answers that nothing showed it.
TEST_F(ListExportTest, SignalsBecomeAWorkbookFileInTheUserDataFolder) {
    std::vector<wxString> opened;
    panel->openWorkbook = [&opened](const wxString& path) {
        opened.push_back(path);
        return false;  // no application on this desktop
    };
    Command(ID_EXPORT_SIGNALS);

    const std::string path = userData.path + "/Strategy Signals.xlsx";
    EXPECT_EQ(opened, std::vector<wxString>{path});
    const XlsxContent content = ReadXlsx(path);
    ASSERT_TRUE(content.opened);
    EXPECT_EQ(content.sheetName, "Strategy Signals");
    // Row 1 holds the titles of the shown columns and data starts at row 2, so list row 0 lands in
    // sheet row 2.
    std::map<int, std::vector<std::string>> expected{{1, ShownTitles()}};
    for (size_t row = 0; row < ShownCells().size(); ++row)
        expected[static_cast<int>(row) + 2] = ShownCells()[row];
    // Empty cells are not stored: the file's rows end at their last text.
    for (auto& [row, cells] : expected)
        while (!cells.empty() && cells.back().empty())
            cells.pop_back();
    EXPECT_EQ(content.rows, expected);
    EXPECT_EQ(content.numberFormats.at("A1"), TEXT_NUMBER_FORMAT) << "row 1 has the Text style";

    // Nothing showed the file: an event says where it is.
    const auto& noted = panel->Events().at(nullptr);
    // Events with no strategy are kept under the nullptr key; at() throws if the panel noted
    // nothing.
    ASSERT_EQ(noted.size(), 1u);
    EXPECT_NE(noted[0]->message.find(path), wxString::npos) << noted[0]->message;

    // A second export never replaces the first.
    Command(ID_EXPORT_SIGNALS);
    ASSERT_EQ(opened.size(), 2u);
    // The taken name gets " (2)" before the extension, and the first file reads back unchanged.
    EXPECT_EQ(opened[1], userData.path + "/Strategy Signals (2).xlsx");
    EXPECT_EQ(ReadXlsx(path).rows, expected);
}

// The workbook is made visible right after the header row; each data row is preceded by a Text
// style call on row 1, and release comes last.
TEST_F(ListExportTest, OperationsComeInTheirOrder) {
    Record();
    Command(ID_EXPORT_SIGNALS);
    OperationLog expected{"create application", "add workbook -4167", "worksheet 1",
                          "name Strategy Signals", Row(1, ShownTitles()), "visible"};
    for (size_t row = 0; row < ShownCells().size(); ++row) {
        expected.push_back("style row 1 Text");
        expected.push_back(Row(static_cast<long>(row) + 2, ShownCells()[row]));
    }
    expected.push_back("release");
    EXPECT_EQ(*log, expected);
    // Nothing failed, so the failure callback never ran.
    EXPECT_EQ(failuresReported, 0);
}

// An empty list still writes its header row but no style call; with every column hidden not even
// the header row is written, yet the sheet is still named, shown and released.
TEST_F(ListExportTest, EmptyListsAndListsWithoutShownColumns) {
    Record();
    Command(ID_EXPORT_EVENTS);  // no events yet: the header row only, no style
    EXPECT_EQ(*log, (OperationLog{"create application", "add workbook -4167", "worksheet 1",
                                  "name Strategy Events",
                                  Row(1, {"Strategy", "Date/Time", "Event"}), "visible",
                                  "release"}));

    // The log is shared, so it is emptied before the second export.
    log->clear();
    wxDataViewCtrlEx* signals = panel->GetSignalList();
    for (unsigned int index = 0; index < signals->GetColumnCount(); ++index)
        signals->GetColumn(index)->SetHidden(true);
    Command(ID_EXPORT_SIGNALS);
    EXPECT_EQ(*log, (OperationLog{"create application", "add workbook -4167", "worksheet 1",
                                  "name Strategy Signals", "visible", "release"}));
}

// Each case fails at one of the first three steps: the log stops at the failing step, with no
// "release" after it, and the failure is reported exactly once.
TEST_F(ListExportTest, UnreachableSpreadsheetEndsTheExportWithTheFailureBox) {
    const struct {
        const char* failAt;
        OperationLog seen;
    } cases[] = {
        {"create", {"create application"}},
        {"add workbook", {"create application", "add workbook -4167"}},
        {"worksheet", {"create application", "add workbook -4167", "worksheet 1"}},
    };
    // Log and counter are reset per case, and Record installs a factory with that case's failure
    // point.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.failAt);
        log->clear();
        failuresReported = 0;
        Record(c.failAt);
        Command(ID_EXPORT_SIGNALS);
        EXPECT_EQ(*log, c.seen);
        EXPECT_EQ(failuresReported, 1);
    }
}

}  // namespace
