// The two text formats of the golden data: case lines
// ("NAME [COLUMN ...] [PARAM ...]") and result lines
// ("<case> | ret=R beg=B nb=N | out1: v ... | out2: ...").
#pragma once

#include <istream>
#include <string>
#include <vector>

namespace ta::tool {

std::vector<std::string> splitSpaces(const std::string& text);

// Non-empty lines of a case or result file, line ends stripped.
std::vector<std::string> readLines(std::istream& in);

struct ResultLine {
    std::string caseLine;
    int ret = 0;
    int begIdx = 0;
    int nbElement = 0;
    std::vector<std::vector<std::string>> outputs;  // value tokens per output
};

// Throws std::runtime_error when the line is not a result line.
ResultLine parseResultLine(const std::string& line);

}  // namespace ta::tool
