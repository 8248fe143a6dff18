// Texts cross between the GUI library's wide strings and byte strings (paths, Lua texts,
// host texts) through the current locale's encoding. A text that the locale cannot
// convert is not silently emptied: it falls back to UTF-8, then Latin-1.
#pragma once

#include <string>

#include <wx/string.h>

std::string ToBytes(const wxString& text);
wxString FromBytes(const char* bytes);
inline wxString FromBytes(const std::string& bytes) { return FromBytes(bytes.c_str()); }
