// A table of named numeric columns read from a CSV file with a header line.
#pragma once

#include <istream>
#include <string>
#include <vector>

namespace ta::tool {

class Series {
public:
    // Throws std::runtime_error with the line number on malformed input.
    static Series read(std::istream& in);

    // nullptr when there is no such column.
    const std::vector<double>* column(const std::string& name) const;
    int size() const { return size_; }

private:
    std::vector<std::string> names_;
    std::vector<std::vector<double>> columns_;
    int size_ = 0;
};

}  // namespace ta::tool
