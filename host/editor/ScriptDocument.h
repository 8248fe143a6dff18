// The script file behind the editor's text: an enciphered script (extension "elua",
// letter case counting, as the panel lists them) is deciphered with the key on opening
// and enciphered again on saving; any other script is plain text. Saving replaces the
// file in one step, so a failed save leaves the previous script as it was.
#pragma once

#include <string>

namespace script_document {

bool IsEnciphered(const std::string& path);

// The script's text. The spaces that pad an enciphered script to whole blocks are not
// part of it, so saving again does not make the script grow.
bool Load(const std::string& path, const std::string& keyText, std::string& text,
          std::string& error);
// Writes the text in the script's own format. Error texts never hold the key.
bool Save(const std::string& path, const std::string& keyText, const std::string& text,
          std::string& error);

}  // namespace script_document
