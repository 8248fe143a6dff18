// The enciphered script format: Blowfish in 64-bit cipher feedback, each 16-byte block
// enciphered on its own from one fixed initialisation vector, the plain text padded with
// 1 to 16 spaces to a whole number of blocks. A trailing partial block is ignored.
#pragma once

#include <cstddef>
#include <string>

namespace script_cipher {

constexpr std::size_t BLOCK_BYTES = 16;
// The key is the first KEY_BYTES bytes of the host's key text; a shorter text is refused.
constexpr std::size_t KEY_BYTES = 16;

bool KeyUsable(const std::string& keyText);

// Both need a usable key.
std::string Encipher(const std::string& source, const std::string& keyText);
std::string Decipher(const std::string& cipherText, const std::string& keyText);

// File forms. On failure they return false and describe why in `error`; the writer
// reads its whole source before it creates the target, so a source that cannot be
// read leaves no target behind, and it never replaces an existing target.
bool ReadEncipheredFile(const std::string& path, const std::string& keyText, std::string& plain,
                        std::string& error);
bool WriteEncipheredFile(const std::string& sourcePath, const std::string& targetPath,
                         const std::string& keyText, std::string& error);

}  // namespace script_cipher
