#include "host/terminal/XmlTree.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

using Ptree = boost::property_tree::ptree;

// Why and where the text cannot be read.
struct Refusal {
    std::string what;
    std::size_t at;
};

bool IsBlank(char c) {
    return c == ' ' || c == '\n' || c == '\r' || c == '\t';
}

bool InElementName(char c) {
    return c != '\0' && !IsBlank(c) && c != '/' && c != '>' && c != '?';
}

bool InAttributeName(char c) {
    return InElementName(c) && c != '<' && c != '=' && c != '!';
}

// The value of a hexadecimal digit, or -1.
int HexDigit(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

void AppendUtf8(std::string& out, unsigned long code) {
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        out += static_cast<char>(0xC0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        out += static_cast<char>(0xE0 | (code >> 12));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (code >> 18));
        out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
}

constexpr unsigned long LAST_CODE_POINT = 0x10FFFF;

class Reader {
public:
    Reader(const std::string& text, std::size_t mostLevels)
        : text(text), mostLevels(mostLevels) {}

    void Read(Ptree& root) {
        // A UTF-8 byte order mark is no part of the text.
        if (text.compare(0, 3, "\xEF\xBB\xBF") == 0)
            at = 3;
        // The elements open at this point, innermost last, under the tree's root; their
        // number is the level of the element that opens next.
        std::vector<Ptree*> open{&root};
        for (;;) {
            if (open.size() == 1) {
                // Between the document's own nodes: blanks only.
                while (IsBlank(At(at)))
                    ++at;
                if (At(at) == '\0')
                    return;
                if (At(at) != '<')
                    throw Refusal{"expected <", at};
                ++at;
                Markup(open);
            } else if (At(at) == '<' && At(at + 1) == '/') {
                at += 2;
                while (InElementName(At(at)))
                    ++at;
                SkipBlanks();
                Expect('>');
                open.pop_back();
            } else if (At(at) == '<') {
                ++at;
                Markup(open);
            } else if (At(at) == '\0') {
                throw Refusal{"unexpected end of data", at};
            } else {
                open.back()->data() += Expanded([](char c) { return c == '<'; });
            }
        }
    }

private:
    // The character there; a NUL, as past the text's end, ends the text.
    char At(std::size_t position) const {
        return position < text.size() ? text[position] : '\0';
    }

    bool Follows(const char* what) const {
        return text.compare(at, std::strlen(what), what) == 0;
    }

    void SkipBlanks() {
        while (IsBlank(At(at)))
            ++at;
    }

    void Expect(char c) {
        if (At(at) != c)
            throw Refusal{std::string("expected ") + c, at};
        ++at;
    }

    // The text up to `end`, which is stepped over. A NUL before it is the text's end.
    std::string Until(const char* end) {
        const std::size_t found = text.find(end, at);
        const std::size_t stop = std::min(found, text.find('\0', at));
        if (found == std::string::npos || stop < found)
            throw Refusal{"unexpected end of data", std::min(stop, text.size())};
        std::string between = text.substr(at, found - at);
        at = found + std::strlen(end);
        return between;
    }

    // What follows '<': a node, or what is skipped.
    void Markup(std::vector<Ptree*>& open) {
        if (At(at) == '?') {
            // The declaration and processing instructions.
            ++at;
            Until("?>");
        } else if (Follows("!--")) {
            at += 3;
            open.back()->push_back(std::make_pair("<xmlcomment>", Ptree(Until("-->"))));
        } else if (Follows("![CDATA[")) {
            at += 8;
            open.back()->data() += Until("]]>");
        } else if (Follows("!DOCTYPE") && IsBlank(At(at + 8))) {
            at += 9;
            SkipDocumentType();
        } else if (At(at) == '!') {
            // Any other declaration ends at its first '>'.
            ++at;
            Until(">");
        } else {
            Element(open);
        }
    }

    // Past the document type's '>'; its internal subset in brackets may hold '>' of its
    // own, and brackets within brackets.
    void SkipDocumentType() {
        while (At(at) != '>') {
            if (At(at) == '\0')
                throw Refusal{"unexpected end of data", at};
            if (At(at++) != '[')
                continue;
            for (int brackets = 1; brackets > 0; ++at) {
                if (At(at) == '[')
                    ++brackets;
                else if (At(at) == ']')
                    --brackets;
                else if (At(at) == '\0')
                    throw Refusal{"unexpected end of data", at};
            }
        }
        ++at;
    }

    void Element(std::vector<Ptree*>& open) {
        const std::size_t nameStart = at;
        while (InElementName(At(at)))
            ++at;
        if (at == nameStart)
            throw Refusal{"expected element name", at};
        if (open.size() > mostLevels)
            throw Refusal{"its elements nest deeper than " + std::to_string(mostLevels) +
                              " levels",
                          nameStart};
        Ptree& element =
            open.back()->push_back(std::make_pair(text.substr(nameStart, at - nameStart), Ptree()))
                ->second;
        SkipBlanks();
        Ptree* attributes = nullptr;
        while (InAttributeName(At(at))) {
            const std::size_t attributeStart = at;
            while (InAttributeName(At(at)))
                ++at;
            const std::string name = text.substr(attributeStart, at - attributeStart);
            SkipBlanks();
            Expect('=');
            SkipBlanks();
            const char quote = At(at);
            if (quote != '"' && quote != '\'')
                throw Refusal{"expected ' or \"", at};
            ++at;
            std::string value = Expanded([quote](char c) { return c == quote; });
            if (At(at) != quote)
                throw Refusal{"expected ' or \"", at};
            ++at;
            if (!attributes)
                attributes = &element.push_back(std::make_pair("<xmlattr>", Ptree()))->second;
            attributes->push_back(std::make_pair(name, Ptree(std::move(value))));
            SkipBlanks();
        }
        if (At(at) == '>') {
            ++at;
            open.push_back(&element);
        } else if (At(at) == '/') {
            ++at;
            Expect('>');
        } else {
            throw Refusal{"expected >", at};
        }
    }

    // The text up to where `ends` holds or the text ends, with the predefined entities
    // and character references replaced.
    template <typename Ends>
    std::string Expanded(Ends ends) {
        std::string out;
        while (At(at) != '\0' && !ends(At(at))) {
            if (At(at) != '&') {
                out += text[at++];
                continue;
            }
            if (Replaced("&amp;", '&', out) || Replaced("&apos;", '\'', out) ||
                Replaced("&quot;", '"', out) || Replaced("&gt;", '>', out) ||
                Replaced("&lt;", '<', out))
                continue;
            if (At(at + 1) != '#') {
                out += text[at++];
                continue;
            }
            const bool hex = At(at + 2) == 'x';
            at += hex ? 3 : 2;
            const int base = hex ? 16 : 10;
            unsigned long code = 0;
            for (int digit; (digit = HexDigit(At(at))) >= 0 && digit < base; ++at) {
                code = code * base + static_cast<unsigned long>(digit);
                if (code > LAST_CODE_POINT)
                    throw Refusal{"invalid numeric character entity", at};
            }
            if (At(at) != ';')
                throw Refusal{"expected ;", at};
            ++at;
            AppendUtf8(out, code);
        }
        return out;
    }

    bool Replaced(const char* entity, char c, std::string& out) {
        if (!Follows(entity))
            return false;
        out += c;
        at += std::strlen(entity);
        return true;
    }

    const std::string& text;
    const std::size_t mostLevels;
    std::size_t at = 0;
};

}  // namespace

bool ReadXmlTree(const std::string& text, std::size_t mostLevels, Ptree& tree,
                 std::string& problem) {
    Ptree read;
    try {
        Reader(text, mostLevels).Read(read);
    } catch (const Refusal& refusal) {
        const std::size_t place = std::min(refusal.at, text.size());
        const auto line = 1 + std::count(text.begin(), text.begin() + place, '\n');
        problem = "line " + std::to_string(line) + ": " + refusal.what;
        return false;
    }
    tree.swap(read);
    problem.clear();
    return true;
}
