/*
 * Picks plain or enciphered handling from the file name. Load strips the trailing pad spaces after
 * deciphering, and Save checks the key before enciphering, so a short key writes nothing.
 */
#include "host/editor/ScriptDocument.h"

#include "engine/ScriptCipher.h"
#include "engine/ScriptFiles.h"

namespace script_document {

// Only the last path part counts, and a leading dot marks no extension: ".elua" alone is plain,
// "a.elua" is enciphered, and "a.ELUA" is plain.
bool IsEnciphered(const std::string& path) {
    const std::string::size_type slash = path.rfind('/');
    const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    const std::string::size_type dot = name.rfind('.');
    return dot != std::string::npos && dot > 0 && name.substr(dot + 1) == "elua";
}

bool Load(const std::string& path, const std::string& keyText, std::string& text,
          std::string& error) {
    if (!IsEnciphered(path))
        return script_files::ReadRegularFile(path, text, error);
    if (!script_cipher::ReadEncipheredFile(path, keyText, text, error))
        return false;
    // Between 1 and a block of spaces were added when the script was written.
    std::size_t padding = 0;
    // Stops after BLOCK_BYTES spaces or at the text's start, so an all-space text shorter than a
    // block loads empty.
    while (padding < script_cipher::BLOCK_BYTES && padding < text.size() &&
           text[text.size() - 1 - padding] == ' ')
        ++padding;
    text.erase(text.size() - padding);
    return true;
}

bool Save(const std::string& path, const std::string& keyText, const std::string& text,
          std::string& error) {
    if (!IsEnciphered(path))
        return script_files::ReplaceFile(path, text, error);
    if (!script_cipher::KeyUsable(keyText)) {
        error = "the script key is shorter than 16 bytes";
        return false;
    }
    return script_files::ReplaceFile(path, script_cipher::Encipher(text, keyText), error);
}

}  // namespace script_document
