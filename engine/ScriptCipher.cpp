/*
 * Enciphers and deciphers script text with Blowfish in 64-bit cipher feedback, and reads or writes
 * whole enciphered files through script_files. Transform runs each 16-byte block through
 * BlockCipher from the same starting vector, so no block depends on another. Encipher pads the
 * text first, and Decipher leaves the padding in. The file forms check the key length before they
 * touch any file.
 */
#include "engine/ScriptCipher.h"

// Blowfish has only the low-level interface in the default provider of OpenSSL 3.
#define OPENSSL_API_COMPAT 0x10100000L
#include <openssl/blowfish.h>
#include <openssl/crypto.h>

#include <cstdint>

#include "engine/ScriptFiles.h"

namespace script_cipher {
namespace {

// One fixed vector for every file, reader and writer alike.
constexpr std::uint32_t IV_HIGH = 0x5374726bU;
constexpr std::uint32_t IV_LOW = 0x31415926U;

// Writes each half of the vector with its most significant byte first: for i = 0 the shift is 24
// and takes the top byte, and for i = 3 it is 0 and takes the lowest.
void InitialVector(unsigned char iv[8]) {
    for (int i = 0; i < 4; ++i) {
        iv[i] = static_cast<unsigned char>(IV_HIGH >> (24 - 8 * i));
        iv[4 + i] = static_cast<unsigned char>(IV_LOW >> (24 - 8 * i));
    }
}

class BlockCipher {
public:
    explicit BlockCipher(const std::string& keyText) {
        // Only the first KEY_BYTES bytes of the key text are read, so callers must have checked
        // KeyUsable first; any longer text gives the same key as its first 16 bytes.
        BF_set_key(&schedule, static_cast<int>(KEY_BYTES),
                   reinterpret_cast<const unsigned char*>(keyText.data()));
    }
    // Wipes the key schedule before the object goes away.
    ~BlockCipher() { OPENSSL_cleanse(&schedule, sizeof schedule); }

    // Each block starts from the vector at position 0, so equal plain blocks give equal
    // cipher blocks wherever they stand.
    void Apply(const unsigned char* in, unsigned char* out, int direction) {
        unsigned char iv[8];
        InitialVector(iv);
        // A fresh vector and position 0 make BF_cfb64_encrypt treat this block as the start of a
        // new stream; one 16-byte block takes two 8-byte feedback steps.
        int position = 0;
        BF_cfb64_encrypt(in, out, BLOCK_BYTES, &schedule, iv, &position, direction);
    }

private:
    BF_KEY schedule;
};

std::string Transform(const std::string& in, const std::string& keyText, int direction) {
    BlockCipher cipher(keyText);
    // Integer division drops a trailing partial block: 40 bytes in give 2 blocks, so 32 bytes come
    // out.
    const std::size_t blocks = in.size() / BLOCK_BYTES;
    std::string out(blocks * BLOCK_BYTES, '\0');
    for (std::size_t b = 0; b < blocks; ++b) {
        const auto* from = reinterpret_cast<const unsigned char*>(in.data()) + b * BLOCK_BYTES;
        auto* to = reinterpret_cast<unsigned char*>(&out[b * BLOCK_BYTES]);
        cipher.Apply(from, to, direction);
    }
    return out;
}

}  // namespace

bool KeyUsable(const std::string& keyText) { return keyText.size() >= KEY_BYTES; }

std::string Encipher(const std::string& source, const std::string& keyText) {
    std::string padded = source;
    // Always adds between 1 and 16 spaces: 20 bytes get 12 to reach 32, and 32 bytes get a full 16
    // to reach 48.
    padded.append(BLOCK_BYTES - source.size() % BLOCK_BYTES, ' ');
    return Transform(padded, keyText, BF_ENCRYPT);
}

std::string Decipher(const std::string& cipherText, const std::string& keyText) {
    return Transform(cipherText, keyText, BF_DECRYPT);
}

bool ReadEncipheredFile(const std::string& path, const std::string& keyText, std::string& plain,
                        std::string& error) {
    if (!KeyUsable(keyText)) {
        error = "the script key is shorter than 16 bytes";
        return false;
    }
    std::string cipherText;
    if (!script_files::ReadRegularFile(path, cipherText, error))
        return false;
    plain = Decipher(cipherText, keyText);
    return true;
}

bool WriteEncipheredFile(const std::string& sourcePath, const std::string& targetPath,
                         const std::string& keyText, std::string& error) {
    if (!KeyUsable(keyText)) {
        error = "the script key is shorter than 16 bytes";
        return false;
    }
    std::string source;
    if (!script_files::ReadRegularFile(sourcePath, source, error))
        return false;
    return script_files::CreateNewFile(targetPath, Encipher(source, keyText), error);
}

}  // namespace script_cipher
