// The workbook file behind the spreadsheet interface: a real .xlsx read back, never an
// existing file overwritten, and the file shown only when the workbook was made visible.
#include <gtest/gtest.h>
#include <wx/filefn.h>
#include <wx/filename.h>

#include <fstream>
#include <iterator>
#include <vector>

#include "TempDir.h"
#include "XlsxReader.h"
#include "platform/XlsxSpreadsheet.h"

namespace {

constexpr int TEXT_NUMBER_FORMAT = 49;  // "@": the cell holds text

// Each test gets its own TempDir as the export folder. opened collects, in order, every path
// handed to the launcher.
class XlsxSpreadsheetTest : public ::testing::Test {
protected:
    // A spreadsheet whose "desktop" records the files it is asked to open.
    XlsxSpreadsheet Make(bool opens = true) {
        // The second argument replaces opening on the desktop: it records the path and returns
        // opens, which Release reports as shown.
        return XlsxSpreadsheet(folder.path, [this, opens](const wxString& path) {
            opened.push_back(path.ToStdString());
            return opens;
        });
    }

    // Makes the calls for a one-sheet workbook in the order the interface needs: application,
    // workbook, worksheet 1, then its name. Returns false at the first call that fails.
    static bool Begin(SpreadsheetAutomation& sheet, const wxString& name) {
        if (!sheet.CreateApplication() || !sheet.AddWorkbook(WORKBOOK_ONE_WORKSHEET) ||
            !sheet.TakeWorksheet(1))
            return false;
        sheet.NameWorksheet(name);
        return true;
    }

    TempDir folder;
    std::vector<std::string> opened;
};

TEST_F(XlsxSpreadsheetTest, SavesTheSheetAsTextsAndOpensIt) {
    XlsxSpreadsheet sheet = Make();
    ASSERT_TRUE(Begin(sheet, "Strategy Signals"));
    sheet.AssignRowValues(1, {"Qty", "Price", "Note"});
    sheet.MakeVisible();
    // Row 1 gets the "Text" style after its values were assigned; an unknown style name is
    // refused.
    EXPECT_TRUE(sheet.SetRowStyle(1, "Text"));
    EXPECT_FALSE(sheet.SetRowStyle(1, "Heading 9")) << "no such style in the workbook";
    // Texts that a spreadsheet would otherwise read as a number, a formula or a date.
    sheet.AssignRowValues(2, {"00123", "=1+1", "1/2"});
    sheet.AssignRowValues(3, {"", "a<b & \"c\"", wxString::FromUTF8("Ünïcode")});
    // Release saves the file, named after the sheet. Only if MakeVisible was called does it then
    // hand the path to the launcher.
    const SpreadsheetRelease outcome = sheet.Release();

    EXPECT_TRUE(outcome.failure.empty()) << outcome.failure;
    EXPECT_EQ(outcome.savedAs, folder.File("Strategy Signals.xlsx"));
    EXPECT_TRUE(outcome.shown);
    EXPECT_EQ(opened, std::vector<std::string>{folder.File("Strategy Signals.xlsx")});

    const XlsxContent content = ReadXlsx(folder.File("Strategy Signals.xlsx"));
    ASSERT_TRUE(content.opened);
    EXPECT_EQ(content.sheetName, "Strategy Signals");
    const std::map<int, std::vector<std::string>> expected{
        {1, {"Qty", "Price", "Note"}},
        {2, {"00123", "=1+1", "1/2"}},
        {3, {"", "a<b & \"c\"", "Ünïcode"}},
    };
    EXPECT_EQ(content.rows, expected);
    // Row 1 was styled "Text", so A1 carries the text number format; row 2 had no style, so A2 has
    // none.
    EXPECT_EQ(content.numberFormats.at("A1"), TEXT_NUMBER_FORMAT);
    EXPECT_EQ(content.numberFormats.count("A2"), 0u);
}

TEST_F(XlsxSpreadsheetTest, NeverOverwritesAnExistingFile) {
    // Report.xlsx and Report (2).xlsx already exist, so the first free name is Report (3).xlsx,
    // and both older files keep their contents.
    for (const char* name : {"Report.xlsx", "Report (2).xlsx"})
        std::ofstream(folder.File(name)) << "keep " << name;

    XlsxSpreadsheet sheet = Make();
    ASSERT_TRUE(Begin(sheet, "Report"));
    sheet.AssignRowValues(1, {"x"});
    const SpreadsheetRelease outcome = sheet.Release();

    EXPECT_EQ(outcome.savedAs, folder.File("Report (3).xlsx"));
    EXPECT_EQ(TempDir::Read(folder.File("Report.xlsx")), "keep Report.xlsx");
    EXPECT_EQ(TempDir::Read(folder.File("Report (2).xlsx")), "keep Report (2).xlsx");
    EXPECT_EQ(ReadXlsx(folder.File("Report (3).xlsx")).rows.at(1),
              std::vector<std::string>{"x"});
    EXPECT_TRUE(opened.empty()) << "the workbook was never made visible";
    EXPECT_FALSE(outcome.shown);
}

TEST_F(XlsxSpreadsheetTest, FileStaysWhenNothingOpensIt) {
    // The launcher returns false: the file is still saved and was offered once, but the outcome is
    // not shown.
    XlsxSpreadsheet sheet = Make(false);
    ASSERT_TRUE(Begin(sheet, "Strategy Events"));
    sheet.MakeVisible();
    const SpreadsheetRelease outcome = sheet.Release();
    EXPECT_FALSE(outcome.shown);
    EXPECT_EQ(opened.size(), 1u);
    EXPECT_EQ(ReadXlsx(outcome.savedAs.ToStdString()).sheetName, "Strategy Events");
}

TEST_F(XlsxSpreadsheetTest, SheetNamesMakeSafeFileNames) {
    struct Case {
        const char* sheetName;
        const char* fileName;
        const char* savedSheetName;  // the file format refuses some names
    };
    // Slashes and colons become underscores in the file name, for example "Q1/Q2: all" gives
    // "Q1_Q2_ all.xlsx". An empty name, or one starting with a dot, gets "Workbook" in front. A
    // sheet name the format refuses is saved as Sheet1, while ".hidden" is kept.
    const Case cases[] = {
        {"Q1/Q2: all", "Q1_Q2_ all.xlsx", "Sheet1"},
        {"../up", "Workbook.._up.xlsx", "Sheet1"},
        {"", "Workbook.xlsx", "Sheet1"},
        {".hidden", "Workbook.hidden.xlsx", ".hidden"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sheetName);
        XlsxSpreadsheet sheet = Make();
        ASSERT_TRUE(Begin(sheet, wxString::FromUTF8(c.sheetName)));
        const SpreadsheetRelease outcome = sheet.Release();
        EXPECT_EQ(outcome.savedAs, folder.File(c.fileName));
        EXPECT_EQ(ReadXlsx(folder.File(c.fileName)).sheetName, c.savedSheetName);
    }
}

// A reader that follows the file format turns "_xHHHH_" into the character HHHH, so the
// stored text of each cell must read back as the text the list showed, NULs included.
TEST_F(XlsxSpreadsheetTest, TextsThatLookLikeTheFormatsEscapesReadBackAsTheyWere) {
    struct Case {
        wxString shown;
        const char* stored;  // the cell's text in the workbook's XML
    };
    // An underscore that starts a well-formed _xHHHH_ (x in either case) is stored as _x005F_, so
    // a format reader yields a plain underscore. Control characters such as NUL and 0x01 are
    // stored as _x0000_ and _x0001_, while a tab stays as is. Anything without exactly four hex
    // digits between _x and _ is left alone.
    const Case cases[] = {
        {"_x0041_", "_x005F_x0041_"},
        {"_x005F_", "_x005F_x005F_"},
        {"a_X00ff_b", "a_x005F_X00ff_b"},
        {wxString(L"a\0b", 3), "a_x0000_b"},
        {wxString(L"\0_x0041_\0", 9), "_x0000__x005F_x0041__x0000_"},
        {"_x00G1_ _x004_ _x0041", "_x00G1_ _x004_ _x0041"},  // not escapes: as they are
        {"tab\tline\x01", "tab\tline_x0001_"},
    };
    XlsxSpreadsheet sheet = Make();
    ASSERT_TRUE(Begin(sheet, "Strategy Events"));
    std::vector<wxString> row;
    for (const Case& c : cases)
        row.push_back(c.shown);
    sheet.AssignRowValues(1, row);
    const SpreadsheetRelease outcome = sheet.Release();
    ASSERT_TRUE(outcome.failure.empty()) << outcome.failure;

    const std::vector<std::string> stored = ReadXlsx(outcome.savedAs.ToStdString()).rows[1];
    ASSERT_EQ(stored.size(), std::size(cases));
    for (std::size_t i = 0; i < stored.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(stored[i], cases[i].stored);
        // The expected text is built with its byte length so that embedded NULs survive.
        // DecodeFormatEscapes must turn the stored form back into exactly that text.
        EXPECT_EQ(DecodeFormatEscapes(stored[i]), std::string(cases[i].shown.utf8_str().data(),
                                                              cases[i].shown.utf8_str().length()));
    }
}

TEST_F(XlsxSpreadsheetTest, NoWorkbookWithoutAUsableFolder) {
    // A plain file where a folder is expected stops the export folder from being made. The first
    // call therefore fails, and Release saves nothing.
    std::ofstream(folder.File("plain-file")) << "not a folder";
    XlsxSpreadsheet blocked(folder.File("plain-file") + "/exports");
    EXPECT_FALSE(blocked.CreateApplication());
    EXPECT_FALSE(blocked.AddWorkbook(WORKBOOK_ONE_WORKSHEET));
    EXPECT_TRUE(blocked.Release().savedAs.empty());

    // A missing folder is made.
    XlsxSpreadsheet nested(folder.File("a/b"), [](const wxString&) { return true; });
    ASSERT_TRUE(Begin(nested, "S"));
    EXPECT_FALSE(nested.TakeWorksheet(2)) << "the workbook has one worksheet";
    // Both missing levels, a and b, were created, and the file lies in the innermost one.
    EXPECT_EQ(nested.Release().savedAs, folder.File("a/b/S.xlsx"));
}

TEST_F(XlsxSpreadsheetTest, RelativeFolderGivesTheLauncherAnAbsolutePath) {
    const wxString previous = wxGetCwd();
    ASSERT_TRUE(wxSetWorkingDirectory(folder.path));
    const std::string here = wxGetCwd().ToStdString();  // the temporary folder, resolved
    // "-data" is relative and starts with a dash; the launcher must still get the absolute path
    // under the working directory.
    XlsxSpreadsheet sheet("-data", [this](const wxString& path) {
        opened.push_back(path.ToStdString());
        return true;
    });
    const bool begun = Begin(sheet, "S");
    sheet.MakeVisible();
    const SpreadsheetRelease outcome = sheet.Release();
    // The previous working directory is restored before any ASSERT can return early, so a failure
    // does not leave later tests running in the temporary folder.
    wxSetWorkingDirectory(previous);
    ASSERT_TRUE(begun);
    EXPECT_EQ(opened, std::vector<std::string>{here + "/-data/S.xlsx"});
    EXPECT_TRUE(outcome.shown);
}

}  // namespace
