// Reads back what a workbook file holds: an .xlsx file is a zip of XML parts. Enough of
// the format for tests: the first worksheet's name, its cells as texts (shared strings,
// inline strings and plain values) and the number format of each cell's style.
#pragma once

#include <wx/wfstream.h>
#include <wx/zipstrm.h>

#include <map>
#include <memory>
#include <regex>
#include <string>
#include <vector>

struct XlsxContent {
    bool opened = false;
    std::string sheetName;
    // Cells by row number (from 1), each row as wide as its rightmost cell.
    std::map<int, std::vector<std::string>> rows;
    // Number format id of the style of each cell that has one, by "A1" reference.
    std::map<std::string, int> numberFormats;
};

namespace xlsx_reader {

inline std::string Unescape(std::string text) {
    static const std::pair<const char*, const char*> entities[] = {
        {"&lt;", "<"}, {"&gt;", ">"}, {"&quot;", "\""}, {"&apos;", "'"}, {"&amp;", "&"}};
    for (const auto& [entity, plain] : entities)
        for (size_t at = text.find(entity); at != std::string::npos;
             at = text.find(entity, at + 1))
            text.replace(at, std::string(entity).size(), plain);
    return text;
}

inline std::map<std::string, std::string> ReadParts(const std::string& path) {
    std::map<std::string, std::string> parts;
    wxFFileInputStream file(path);
    if (!file.IsOk())
        return parts;
    wxZipInputStream zip(file);
    for (std::unique_ptr<wxZipEntry> entry(zip.GetNextEntry()); entry;
         entry.reset(zip.GetNextEntry())) {
        std::string content;
        char buffer[4096];
        while (zip.Read(buffer, sizeof buffer).LastRead() > 0)
            content.append(buffer, zip.LastRead());
        parts[entry->GetName(wxPATH_UNIX).ToStdString()] = content;
    }
    return parts;
}

inline int ColumnIndex(const std::string& letters) {
    int index = 0;
    for (char c : letters)
        index = index * 26 + (c - 'A' + 1);
    return index - 1;
}

// Texts of the <t> elements inside each match of the outer pattern.
inline std::vector<std::string> Texts(const std::string& xml, const std::regex& outer) {
    static const std::regex text("<t[^>]*>([^<]*)</t>|<t[^>]*/>");
    std::vector<std::string> texts;
    for (std::sregex_iterator it(xml.begin(), xml.end(), outer), end; it != end; ++it) {
        const std::string item = (*it)[1];
        std::string joined;
        for (std::sregex_iterator t(item.begin(), item.end(), text); t != end; ++t)
            joined += Unescape((*t)[1]);
        texts.push_back(joined);
    }
    return texts;
}

}  // namespace xlsx_reader

// A cell's text as a reader that follows the file format shows it: each "_xHHHH_" is the
// character HHHH (those below 0x80 are all the writer makes).
inline std::string DecodeFormatEscapes(const std::string& stored) {
    static const std::regex escape("_x([0-9A-Fa-f]{4})_");
    std::string text;
    auto at = stored.cbegin();
    for (std::sregex_iterator it(stored.begin(), stored.end(), escape), end; it != end; ++it) {
        text.append(at, (*it)[0].first);
        text += static_cast<char>(std::stoi((*it)[1], nullptr, 16));
        at = (*it)[0].second;
    }
    text.append(at, stored.cend());
    return text;
}

inline XlsxContent ReadXlsx(const std::string& path) {
    using namespace xlsx_reader;
    XlsxContent content;
    std::map<std::string, std::string> parts = ReadParts(path);
    const std::string& workbook = parts["xl/workbook.xml"];
    const std::string& sheet = parts["xl/worksheets/sheet1.xml"];
    if (workbook.empty() || sheet.empty())
        return content;
    content.opened = true;

    std::smatch match;
    if (std::regex_search(workbook, match, std::regex("<sheet [^>]*name=\"([^\"]*)\"")))
        content.sheetName = Unescape(match[1]);

    const std::vector<std::string> shared =
        Texts(parts["xl/sharedStrings.xml"], std::regex("<si>([\\s\\S]*?)</si>"));
    const std::vector<std::string> cellFormats = [&] {
        std::vector<std::string> formats;
        std::smatch xfs;
        const std::string& styles = parts["xl/styles.xml"];
        if (std::regex_search(styles, xfs, std::regex("<cellXfs[^>]*>([\\s\\S]*?)</cellXfs>"))) {
            const std::string list = xfs[1];
            const std::regex xf("<xf [^>]*numFmtId=\"(\\d+)\"");
            for (std::sregex_iterator it(list.begin(), list.end(), xf), end; it != end; ++it)
                formats.push_back((*it)[1]);
        }
        return formats;
    }();

    const std::regex cell("<c r=\"([A-Z]+)(\\d+)\"([^>]*?)(/>|>([\\s\\S]*?)</c>)");
    const std::regex style("s=\"(\\d+)\"");
    const std::regex type("t=\"(\\w+)\"");
    const std::regex value("<v>([^<]*)</v>");
    for (std::sregex_iterator it(sheet.begin(), sheet.end(), cell), end; it != end; ++it) {
        const std::string reference = (*it)[1].str() + (*it)[2].str();
        const int row = std::stoi((*it)[2]);
        const int column = ColumnIndex((*it)[1]);
        const std::string attributes = (*it)[3];
        const std::string inner = (*it)[5];
        std::smatch found;
        if (std::regex_search(attributes, found, style)) {
            const size_t index = std::stoul(found[1]);
            if (index < cellFormats.size())
                content.numberFormats[reference] = std::stoi(cellFormats[index]);
        }
        std::string text;
        const std::string kind =
            std::regex_search(attributes, found, type) ? found[1].str() : std::string();
        if (kind == "inlineStr") {
            text = Texts("<is>" + inner + "</is>", std::regex("<is>([\\s\\S]*?)</is>")).front();
        } else if (std::regex_search(inner, found, value)) {
            text = Unescape(found[1]);
            if (kind == "s") {
                const size_t index = std::stoul(text);
                text = index < shared.size() ? shared[index] : "?";
            }
        }
        std::vector<std::string>& cells = content.rows[row];
        if (cells.size() <= static_cast<size_t>(column))
            cells.resize(column + 1);
        cells[column] = text;
    }
    return content;
}
