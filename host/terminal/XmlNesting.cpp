#include "host/terminal/XmlNesting.h"

namespace {

// The position just past `end` searched from `from`, or the text's end.
std::size_t After(const std::string& text, std::size_t from, const char* end) {
    const std::size_t found = text.find(end, from);
    return found == std::string::npos ? text.size() : found + std::char_traits<char>::length(end);
}

bool StartsAt(const std::string& text, std::size_t at, const char* what) {
    return text.compare(at, std::char_traits<char>::length(what), what) == 0;
}

// Past the document type, whose internal subset in brackets may hold '>' of its own.
std::size_t AfterDocumentType(const std::string& text, std::size_t at) {
    int brackets = 0;
    for (; at < text.size(); ++at) {
        const char c = text[at];
        if (c == '[')
            ++brackets;
        else if (c == ']')
            --brackets;
        else if (c == '>' && brackets <= 0)
            return at + 1;
    }
    return at;
}

// Past the end of a start tag that begins at `at` (on its '<'), stepping over quoted
// attribute values; `empty` tells whether it closed itself ("/>").
std::size_t AfterStartTag(const std::string& text, std::size_t at, bool& empty) {
    char quote = 0;
    for (++at; at < text.size(); ++at) {
        const char c = text[at];
        if (quote) {
            if (c == quote)
                quote = 0;
        } else if (c == '"' || c == '\'') {
            quote = c;
        } else if (c == '>') {
            empty = text[at - 1] == '/';
            return at + 1;
        }
    }
    empty = false;
    return at;
}

}  // namespace

std::size_t XmlNestingDepth(const std::string& text, std::size_t limit) {
    std::size_t depth = 0;
    std::size_t deepest = 0;
    std::size_t at = text.find('<');
    while (at < text.size()) {
        if (StartsAt(text, at, "<!--")) {
            at = After(text, at + 4, "-->");
        } else if (StartsAt(text, at, "<![CDATA[")) {
            at = After(text, at + 9, "]]>");
        } else if (StartsAt(text, at, "<?")) {
            at = After(text, at + 2, "?>");
        } else if (StartsAt(text, at, "<!")) {
            at = AfterDocumentType(text, at + 2);
        } else if (StartsAt(text, at, "</")) {
            if (depth > 0)
                --depth;
            at = After(text, at + 2, ">");
        } else {
            // An element that closes itself is still one level below its parent.
            bool empty = false;
            at = AfterStartTag(text, at, empty);
            const std::size_t level = depth + 1;
            if (level > deepest) {
                deepest = level;
                if (deepest > limit)
                    return deepest;
            }
            if (!empty)
                depth = level;
        }
        at = text.find('<', at);
    }
    return deepest;
}
