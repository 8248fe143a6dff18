/*
 * Converts between wxString and byte strings by trying converters in turn and keeping the first
 * non-empty result, since a failed wx conversion yields an empty buffer or string.
 */
#include "shell/TextConversion.h"

#include <wx/strconv.h>

namespace {

const wxMBConv& ByteKeepingUtf8() {
    // One static instance, built on first use, serves both path directions, so stray bytes map to
    // the same private characters and back.
    static const wxMBConvUTF8 conversion(wxMBConvUTF8::MAP_INVALID_UTF8_TO_PUA);
    return conversion;
}

}  // namespace

std::string ToBytes(const wxString& text) {
    if (text.empty())
        return {};
    const wxScopedCharBuffer local = text.mb_str(*wxConvCurrent);
    if (local.length() > 0)
        return std::string(local.data(), local.length());
    const wxScopedCharBuffer utf8 = text.utf8_str();
    return std::string(utf8.data(), utf8.length());
}

wxString FromBytes(const char* bytes) {
    if (!bytes || !*bytes)
        return wxString();
    wxString text(bytes, *wxConvCurrent);
    if (!text.empty())
        return text;
    text = wxString::FromUTF8(bytes);
    if (!text.empty())
        return text;
    // Latin-1 maps every byte to a character, so a non-empty input never comes back empty.
    return wxString(bytes, wxConvISO8859_1);
}

std::string PathBytes(const wxString& path) {
    if (path.empty())
        return {};
    wxScopedCharBuffer bytes = path.mb_str(*wxConvFileName);
    if (bytes.length() == 0)
        bytes = path.mb_str(ByteKeepingUtf8());
    return std::string(bytes.data(), bytes.length());
}

wxString PathFromBytes(const char* bytes) {
    if (!bytes || !*bytes)
        return wxString();
    wxString path(bytes, *wxConvFileName);
    if (path.empty())
        path = wxString(bytes, ByteKeepingUtf8());
    return path;
}
