#include "host/terminal/XmlWrite.h"

#include <set>
#include <stdexcept>

namespace {

using Ptree = boost::property_tree::ptree;

constexpr const char* ATTRIBUTES = "<xmlattr>";
constexpr const char* COMMENT = "<xmlcomment>";
constexpr const char* REPLACEMENT = "\xEF\xBF\xBD";  // U+FFFD in UTF-8

enum class Place { Attribute, Text, Comment };

// One character of a UTF-8 text: its bytes, and its code when they are valid UTF-8.
struct Character {
    std::size_t length = 1;
    bool valid = false;
    char32_t code = 0;
};

// The character that starts at `at`. Bytes that are no UTF-8 count as one lost character
// from their first byte through the continuation bytes that could still have followed it.
Character NextCharacter(const std::string& text, std::size_t at) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(at);
    Character read;
    if (lead < 0x80) {
        read.valid = true;
        read.code = lead;
        return read;
    }
    std::size_t length = 0;
    // The second byte's range rules out overlong forms, surrogates and what lies past
    // U+10FFFF; every later byte is a plain continuation byte.
    unsigned char low = 0x80;
    unsigned char high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        read.code = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        read.code = lead & 0x0F;
        low = lead == 0xE0 ? 0xA0 : 0x80;
        high = lead == 0xED ? 0x9F : 0xBF;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        read.code = lead & 0x07;
        low = lead == 0xF0 ? 0x90 : 0x80;
        high = lead == 0xF4 ? 0x8F : 0xBF;
    } else {
        return read;
    }
    for (std::size_t i = 1; i < length; ++i, low = 0x80, high = 0xBF) {
        if (at + i >= text.size() || byte(at + i) < low || byte(at + i) > high)
            return read;
        read.code = (read.code << 6) | (byte(at + i) & 0x3F);
        read.length = i + 1;
    }
    read.valid = true;
    return read;
}

bool XmlCanHold(char32_t code) {
    if (code < 0x20)
        return code == '\t' || code == '\n' || code == '\r';
    return code != 0xFFFE && code != 0xFFFF;
}

// The entity or character reference a character is written as in a place, or null when
// it is written as itself.
const char* Reference(char32_t code, Place place) {
    if (place == Place::Comment)
        return nullptr;
    switch (code) {
    case '&': return "&amp;";
    case '<': return "&lt;";
    case '>': return "&gt;";
    case '"': return "&quot;";
    case '\'': return "&apos;";
    // XML reads a carriage return anywhere, and a tab or line break in an attribute,
    // as other characters; as references they read back as themselves.
    case '\r': return "&#13;";
    case '\t': return place == Place::Attribute ? "&#9;" : nullptr;
    case '\n': return place == Place::Attribute ? "&#10;" : nullptr;
    default: return nullptr;
    }
}

void AppendValue(std::string& out, const std::string& value, Place place) {
    // A value of blanks alone starts with a reference to one, so that the file shows it
    // and no tool that drops whitespace-only text takes it for nothing.
    std::size_t at = 0;
    if (place != Place::Comment && !value.empty() &&
        value.find_first_not_of(' ') == std::string::npos) {
        out += "&#32;";
        at = 1;
    }
    while (at < value.size()) {
        const Character read = NextCharacter(value, at);
        if (!read.valid || !XmlCanHold(read.code))
            out += REPLACEMENT;
        else if (const char* reference = Reference(read.code, place))
            out += reference;
        else
            out.append(value, at, read.length);
        // No "--" may stand in a comment, nor a "-" at its end, before its own "-->".
        if (place == Place::Comment && read.valid && read.code == '-' &&
            (at + 1 == value.size() || value[at + 1] == '-'))
            out += ' ';
        at += read.length;
    }
}

bool IsNameStart(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_' || c == ':';
}

// The tree's names are the program's own words: plain ASCII names are all it needs.
const std::string& CheckedName(const std::string& name) {
    bool valid = !name.empty() && IsNameStart(name[0]);
    for (std::size_t i = 1; valid && i < name.size(); ++i) {
        const char c = name[i];
        valid = IsNameStart(c) || (c >= '0' && c <= '9') || c == '-' || c == '.';
    }
    if (!valid)
        throw std::invalid_argument("\"" + name + "\" cannot be an XML name");
    return name;
}

void AppendElement(std::string& out, const std::string& name, const Ptree& node) {
    out += '<';
    out += CheckedName(name);
    bool content = !node.data().empty();
    std::set<std::string> attributeNames;
    for (const auto& [key, child] : node) {
        if (key != ATTRIBUTES) {
            content = true;
            continue;
        }
        for (const auto& [attribute, value] : child) {
            if (!attributeNames.insert(attribute).second)
                throw std::invalid_argument("the attribute \"" + attribute +
                                            "\" is given twice in <" + name + ">");
            out += ' ';
            out += CheckedName(attribute);
            out += "=\"";
            AppendValue(out, value.data(), Place::Attribute);
            out += '"';
        }
    }
    if (!content) {
        out += "/>";
        return;
    }
    out += '>';
    AppendValue(out, node.data(), Place::Text);
    for (const auto& [key, child] : node) {
        if (key == ATTRIBUTES)
            continue;
        if (key == COMMENT) {
            out += "<!--";
            AppendValue(out, child.data(), Place::Comment);
            out += "-->";
        } else {
            AppendElement(out, key, child);
        }
    }
    out += "</";
    out += name;
    out += '>';
}

}  // namespace

std::string WriteXmlTree(const std::string& rootName, const Ptree& root) {
    std::string out = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n";
    AppendElement(out, rootName, root);
    out += '\n';
    return out;
}
