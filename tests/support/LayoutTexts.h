// Layout texts of a chosen size made of one XML construct over and over, for timing how
// the reading of the layout grows with what it has to go through.
#pragma once

#include <cstddef>
#include <string>

struct LayoutConstruct {
    const char* name;
    const char* start;  // ahead of the repetitions
    const char* unit;   // what is repeated
    const char* end;    // after them
    bool read;          // whether the layout reader reads the text or refuses it
};

// Each construct at which a reader might look ahead through the rest of the text.
inline constexpr LayoutConstruct LAYOUT_CONSTRUCTS[] = {
    {"comment", "<panels>", "<!-- a comment kept in the layout -->", "</panels>", true},
    {"processing instruction", "<panels>", "<?layout an instruction to another program?>",
     "</panels>", true},
    {"CDATA section", "<panels>", "<![CDATA[a section of <text> & more]]>", "</panels>", true},
    {"declaration in the document type", "<!DOCTYPE panels [", "<!ELEMENT panel ANY>",
     "]><panels/>", true},
    // No place for a declaration in XML: refused at the first.
    {"declaration among the elements", "<panels>", "<!ELEMENT panel ANY>", "</panels>", false},
};

// The construct repeated to `bytes` bytes in all, blanks making up what a whole
// repetition does not fill.
inline std::string LayoutText(const LayoutConstruct& construct, std::size_t bytes) {
    std::string text = construct.start;
    const std::string unit = construct.unit;
    const std::string end = construct.end;
    text.reserve(bytes);
    while (text.size() + unit.size() + end.size() <= bytes)
        text += unit;
    text.append(bytes - text.size() - end.size(), ' ');
    return text + end;
}
