// Texts cross between the GUI library's wide strings and byte strings (paths, Lua texts,
// host texts) through the current locale's encoding. A text that the locale cannot
// convert is not silently emptied: it falls back to UTF-8, then Latin-1.
#pragma once

#include <string>

#include <wx/string.h>

std::string ToBytes(const wxString& text);
wxString FromBytes(const char* bytes);
inline wxString FromBytes(const std::string& bytes) { return FromBytes(bytes.c_str()); }

// Paths cross with the file system's own bytes: the GUI library's file-name conversion,
// and for a name it cannot read or write (bytes that are not valid in the encoding) a
// UTF-8 reading that keeps each stray byte as a private character, so that the text
// turns back into the very bytes it came from and opens the same file.
std::string PathBytes(const wxString& path);
wxString PathFromBytes(const char* bytes);
