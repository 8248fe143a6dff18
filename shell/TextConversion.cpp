#include "shell/TextConversion.h"

#include <wx/strconv.h>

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
    return wxString(bytes, wxConvISO8859_1);
}
