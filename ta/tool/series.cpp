/*
 * Parses CSV text into columns. The header line names them, and each later non-blank line must
 * supply one number per name, appended to the matching column, with size_ counting those rows.
 * column() searches the names linearly and returns the stored vector; for repeated names the first
 * match wins.
 */
#include "series.h"

#include <cerrno>
#include <cstdlib>
#include <limits>
#include <sstream>
#include <stdexcept>

namespace ta::tool {
namespace {

std::vector<std::string> splitCommas(const std::string& line) {
    std::vector<std::string> fields;
    std::string field;
    std::istringstream stream(line);
    while (std::getline(stream, field, ',')) fields.push_back(field);
    // getline drops a final empty field, so 'a,b,' would give only two fields. Adding the empty
    // one keeps the field-count check accurate.
    if (!line.empty() && line.back() == ',') fields.emplace_back();
    return fields;
}

std::string trimEnd(std::string text) {
    while (!text.empty() && (text.back() == '\r' || text.back() == ' ')) text.pop_back();
    return text;
}

}  // namespace

Series Series::read(std::istream& in) {
    Series series;
    std::string line;
    if (!std::getline(in, line)) throw std::runtime_error("series: missing header line");
    series.names_ = splitCommas(trimEnd(line));
    series.columns_.resize(series.names_.size());
    int lineNumber = 1;
    while (std::getline(in, line)) {
        ++lineNumber;
        line = trimEnd(line);
        // Blank lines are skipped but still counted, so error line numbers match the file.
        if (line.empty()) continue;
        const std::vector<std::string> fields = splitCommas(line);
        if (fields.size() != series.names_.size())
            throw std::runtime_error("series line " + std::to_string(lineNumber) +
                                     ": expected " + std::to_string(series.names_.size()) +
                                     " fields");
        for (size_t i = 0; i < fields.size(); ++i) {
            const char* text = fields[i].c_str();
            char* end = nullptr;
            errno = 0;
            const double value = std::strtod(text, &end);
            // Empty fields, and fields with trailing text such as '1 ', fail, because the whole
            // field must be consumed.
            if (end == text || *end != '\0')
                throw std::runtime_error("series line " + std::to_string(lineNumber) +
                                         ": '" + fields[i] + "' is not a number");
            series.columns_[i].push_back(value);
        }
        // Checked before the increment so the int count cannot overflow.
        if (series.size_ == std::numeric_limits<int>::max())
            throw std::runtime_error("series: too many lines");
        ++series.size_;
    }
    return series;
}

const std::vector<double>* Series::column(const std::string& name) const {
    for (size_t i = 0; i < names_.size(); ++i)
        if (names_[i] == name) return &columns_[i];
    return nullptr;
}

}  // namespace ta::tool
