/*
 * Parses the golden data's text. readLines gives non-empty trimmed lines and splitSpaces tokenizes
 * on spaces. parseResultLine cuts a result line at " | " into case, status and output sections,
 * and reads ret=, beg= and nb= with parseField. Any malformed part throws std::runtime_error
 * quoting the whole line.
 */
#include "cases.h"

#include <cstdlib>
#include <stdexcept>

namespace ta::tool {
namespace {

// Returns at least one part, and a separator at the end gives a trailing empty part: "x | " split
// on " | " yields "x" and "".
std::vector<std::string> splitOn(const std::string& text, const std::string& separator) {
    std::vector<std::string> parts;
    size_t from = 0;
    for (;;) {
        const size_t at = text.find(separator, from);
        if (at == std::string::npos) {
            parts.push_back(text.substr(from));
            return parts;
        }
        parts.push_back(text.substr(from, at - from));
        from = at + separator.size();
    }
}

// The token must begin with key and the rest must be a whole base-10 number: "nb=12" gives 12,
// while "nb=" or "nb=12x" throws.
int parseField(const std::string& token, const std::string& key, const std::string& line) {
    if (token.compare(0, key.size(), key) != 0)
        throw std::runtime_error("result line lacks '" + key + "': " + line);
    const char* text = token.c_str() + key.size();
    char* end = nullptr;
    const long value = std::strtol(text, &end, 10);
    if (end == text || *end != '\0')
        throw std::runtime_error("result line has a bad '" + key + "': " + line);
    return static_cast<int>(value);
}

}  // namespace

// Only the space character separates. Runs of spaces collapse and leading or trailing spaces give
// no empty tokens, so "  a  b " yields "a" and "b", and an all-space string yields none.
std::vector<std::string> splitSpaces(const std::string& text) {
    std::vector<std::string> tokens;
    size_t from = 0;
    while (from < text.size()) {
        const size_t start = text.find_first_not_of(' ', from);
        if (start == std::string::npos) break;
        size_t stop = text.find(' ', start);
        if (stop == std::string::npos) stop = text.size();
        tokens.push_back(text.substr(start, stop - start));
        from = stop;
    }
    return tokens;
}

std::vector<std::string> readLines(std::istream& in) {
    std::vector<std::string> lines;
    std::string line;
    while (std::getline(in, line)) {
        while (!line.empty() && (line.back() == '\r' || line.back() == ' ')) line.pop_back();
        if (!line.empty()) lines.push_back(line);
    }
    return lines;
}

ResultLine parseResultLine(const std::string& line) {
    const std::vector<std::string> sections = splitOn(line, " | ");
    if (sections.size() < 2) throw std::runtime_error("not a result line: " + line);
    ResultLine result;
    result.caseLine = sections[0];
    const std::vector<std::string> status = splitSpaces(sections[1]);
    // The status section must be exactly three tokens, in the order ret=, beg=, nb=.
    if (status.size() != 3) throw std::runtime_error("bad status section: " + line);
    result.ret = parseField(status[0], "ret=", line);
    result.begIdx = parseField(status[1], "beg=", line);
    result.nbElement = parseField(status[2], "nb=", line);
    // Section k must start with the label out(k-1):, so the third section (k = 2) needs "out1:".
    // Values stay as text for the comparer.
    for (size_t k = 2; k < sections.size(); ++k) {
        std::vector<std::string> tokens = splitSpaces(sections[k]);
        const std::string label = "out" + std::to_string(k - 1) + ":";
        if (tokens.empty() || tokens[0] != label)
            throw std::runtime_error("expected '" + label + "' in: " + line);
        tokens.erase(tokens.begin());
        result.outputs.push_back(std::move(tokens));
    }
    return result;
}

}  // namespace ta::tool
