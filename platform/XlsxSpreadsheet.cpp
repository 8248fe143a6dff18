#include "platform/XlsxSpreadsheet.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <string>

#include <xlsxwriter.h>

#include <wx/filename.h>
#include <wx/log.h>
#include <wx/utils.h>

namespace {

// The largest worksheet the file format holds, and the longest text of one cell.
constexpr long MAX_ROWS = 1048576;
constexpr size_t MAX_COLUMNS = 16384;
constexpr size_t MAX_CELL_BYTES = 32767;
// Tries at a free file name before giving up ("Name (2).xlsx" ... ).
constexpr int MAX_NAME_TRIES = 10000;
// The file format's own number format "@": the cell holds text.
constexpr uint8_t BUILT_IN_TEXT_FORMAT = 49;

// A file name made of the sheet name: characters that a file name or a desktop's
// launcher would treat specially become underscores.
wxString FileBaseName(const wxString& sheetName) {
    wxString base;
    for (wxUniChar c : sheetName) {
        const bool special = c < 0x20 || c == '/' || c == '\\' || c == ':' || c == '*' ||
                             c == '?' || c == '"' || c == '<' || c == '>' || c == '|';
        base += special ? wxUniChar('_') : c;
    }
    base.Trim(true).Trim(false);
    if (base.empty() || base.StartsWith("."))
        base = "Workbook" + base;
    return base;
}

// Creates a new empty file in the folder, named after the sheet and never one that
// exists already (the creation itself fails on an existing name, so a file that appears
// meanwhile is not overwritten either). Empty when none could be made.
wxString ReserveNewFile(const wxString& folder, const wxString& sheetName) {
    const wxString base = FileBaseName(sheetName);
    for (int attempt = 1; attempt <= MAX_NAME_TRIES; ++attempt) {
        const wxString name =
            attempt == 1 ? base + ".xlsx" : wxString::Format("%s (%d).xlsx", base, attempt);
        // Absolute, so that the launcher never reads the path as one of its options.
        wxFileName file(folder, name);
        file.MakeAbsolute();
        const wxString path = file.GetFullPath();
        const int fd = ::open(path.fn_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
        if (fd >= 0) {
            ::close(fd);
            return path;
        }
        if (errno != EEXIST)
            return wxString();
    }
    return wxString();
}

bool IsHexDigit(char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

// The file format writes a character that XML cannot hold as "_xHHHH_", so a text that
// holds such a sequence literally keeps it only with its underscore written as
// "_x005F_". The writing library escapes the other control characters itself but takes
// a C string, so a NUL is escaped here and reaches it as "_x0000_".
std::string FormatEscape(const std::string& bytes, std::size_t at) {
    if (bytes[at] == '\0')
        return "_x0000_";
    const bool literalEscape = bytes[at] == '_' && at + 6 < bytes.size() &&
                               (bytes[at + 1] == 'x' || bytes[at + 1] == 'X') &&
                               IsHexDigit(bytes[at + 2]) && IsHexDigit(bytes[at + 3]) &&
                               IsHexDigit(bytes[at + 4]) && IsHexDigit(bytes[at + 5]) &&
                               bytes[at + 6] == '_';
    return literalEscape ? "_x005F_" : std::string(1, bytes[at]);
}

// The cell's text as the writing library takes it: the whole text, NULs included, cut
// at the longest text a cell holds without splitting a character or an escape.
std::string CellBytes(const wxString& text) {
    const wxScopedCharBuffer utf8 = text.utf8_str();
    const std::string bytes(utf8.data(), utf8.length());
    std::string cell;
    for (std::size_t at = 0; at < bytes.size();) {
        // One character: its lead byte and the continuation bytes after it.
        std::size_t end = at + 1;
        while (end < bytes.size() && (static_cast<unsigned char>(bytes[end]) & 0xC0) == 0x80)
            ++end;
        const std::string piece =
            end == at + 1 ? FormatEscape(bytes, at) : bytes.substr(at, end - at);
        if (cell.size() + piece.size() > MAX_CELL_BYTES)
            break;
        cell += piece;
        at = end;
    }
    return cell;
}

}  // namespace

XlsxSpreadsheet::XlsxSpreadsheet(const wxString& folder, Opener opener)
    : folder(folder), opener(std::move(opener)) {
    if (!this->opener)
        this->opener = [](const wxString& path) { return wxLaunchDefaultApplication(path); };
}

bool XlsxSpreadsheet::CreateApplication() {
    if (folder.empty())
        return false;
    wxLogNull quiet;  // a folder that cannot be made is reported by the result
    created = wxFileName::DirExists(folder) ||
              wxFileName::Mkdir(folder, wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
    return created;
}

bool XlsxSpreadsheet::AddWorkbook(long) {
    // Every template gives a workbook of one worksheet: nothing else is ever written.
    if (!created || hasWorkbook)
        return false;
    hasWorkbook = true;
    return true;
}

bool XlsxSpreadsheet::TakeWorksheet(long number) {
    return hasWorkbook && number == 1;
}

void XlsxSpreadsheet::NameWorksheet(const wxString& name) {
    sheetName = name;
}

void XlsxSpreadsheet::AssignRowValues(long row, const std::vector<wxString>& values) {
    if (!hasWorkbook || row < 1 || row > MAX_ROWS)
        return;
    std::vector<wxString>& cells = rows[row].values;
    cells.assign(values.begin(),
                 values.begin() + static_cast<long>(std::min(values.size(), MAX_COLUMNS)));
}

bool XlsxSpreadsheet::SetRowStyle(long row, const wxString& styleName) {
    if (!hasWorkbook || row < 1 || row > MAX_ROWS || styleName != TEXT_STYLE)
        return false;
    rows[row].textStyle = true;
    return true;
}

void XlsxSpreadsheet::MakeVisible() {
    visible = hasWorkbook;
}

SpreadsheetRelease XlsxSpreadsheet::Release() {
    SpreadsheetRelease result;
    if (!hasWorkbook)
        return result;
    hasWorkbook = false;
    const wxString path = ReserveNewFile(folder, sheetName);
    if (path.empty()) {
        result.failure = "no new file could be made in " + folder;
        return result;
    }
    result.failure = SaveWorkbook(path);
    if (!result.failure.empty()) {
        wxRemoveFile(path);
        return result;
    }
    result.savedAs = path;
    result.shown = visible && opener(path);
    rows.clear();
    return result;
}

wxString XlsxSpreadsheet::SaveWorkbook(const wxString& path) const {
    lxw_workbook* workbook = workbook_new(path.utf8_str());
    if (!workbook)
        return "the workbook could not be made";
    // A name the file format refuses leaves the worksheet its default name.
    const std::string name(sheetName.utf8_str());
    const bool nameUsable =
        !name.empty() && workbook_validate_sheet_name(workbook, name.c_str()) == LXW_NO_ERROR;
    lxw_worksheet* sheet = workbook_add_worksheet(workbook, nameUsable ? name.c_str() : nullptr);
    lxw_format* text = workbook_add_format(workbook);
    if (text)
        format_set_num_format_index(text, BUILT_IN_TEXT_FORMAT);
    if (sheet) {
        for (const auto& [row, content] : rows) {
            const auto index = static_cast<lxw_row_t>(row - 1);
            if (content.textStyle && text)
                worksheet_set_row(sheet, index, LXW_DEF_ROW_HEIGHT, text);
            for (size_t column = 0; column < content.values.size(); ++column)
                worksheet_write_string(sheet, index, static_cast<lxw_col_t>(column),
                                       CellBytes(content.values[column]).c_str(),
                                       content.textStyle ? text : nullptr);
        }
    }
    const lxw_error error = workbook_close(workbook);  // writes the file and frees
    if (!sheet)
        return "the worksheet could not be made";
    return error == LXW_NO_ERROR ? wxString() : wxString(lxw_strerror(error));
}
