// The enciphered script format, checked against a block-by-block computation of the
// cipher feedback that uses Blowfish directly.
#define OPENSSL_API_COMPAT 0x10100000L
#include <openssl/blowfish.h>

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "TempFolder.h"
#include "engine/ScriptCipher.h"

namespace {

const std::string KEY = "0123456789abcdefIGNORED";

// C0..7 = P0..7 xor E(IV); C8..15 = P8..15 xor E(C0..7), with E plain Blowfish.
std::string ReferenceBlock(const std::string& plain16, const unsigned char iv[8]) {
    // The schedule is built from the first 16 bytes of KEY only, so the rest of KEY never reaches
    // Blowfish. Because Encipher must match this reference, it too must ignore everything after
    // the sixteenth byte.
    BF_KEY schedule;
    BF_set_key(&schedule, 16, reinterpret_cast<const unsigned char*>(KEY.data()));
    unsigned char keystream[8], cipher[16];
    BF_ecb_encrypt(iv, keystream, &schedule, BF_ENCRYPT);
    for (int i = 0; i < 8; ++i)
        cipher[i] = static_cast<unsigned char>(plain16[i]) ^ keystream[i];
    // The second keystream half is the encryption of the eight cipher bytes just written, so the
    // first loop must finish before this call.
    BF_ecb_encrypt(cipher, keystream, &schedule, BF_ENCRYPT);
    for (int i = 0; i < 8; ++i)
        cipher[8 + i] = static_cast<unsigned char>(plain16[8 + i]) ^ keystream[i];
    // Each block starts again from the same IV, so the result depends only on that block's 16
    // bytes.
    return std::string(reinterpret_cast<char*>(cipher), 16);
}

// Reads the file as raw bytes. A file that cannot be opened gives an empty string.
std::string ReadAll(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

TEST(ScriptCipher, EqualPlainBlocksGiveEqualCipherBlocks) {
    const std::string block = "local x = 1 -- a";
    const std::string other = "y = 2 ..........";
    // 48 bytes of source give 64 of cipher: a source that is an exact multiple of 16 still gains a
    // whole block of padding.
    const std::string cipher = script_cipher::Encipher(block + other + block, KEY);
    ASSERT_EQ(cipher.size(), 64u);
    EXPECT_EQ(cipher.substr(0, 16), cipher.substr(32, 16));
    EXPECT_NE(cipher.substr(0, 16), cipher.substr(16, 16));
    EXPECT_NE(cipher.substr(0, 16), block);
}

TEST(ScriptCipher, PaddingAndLengths) {
    // Padding always adds between 1 and 16 spaces. For example, 16 bytes become 32, and an empty
    // source still gives one 16-byte block.
    const struct { std::size_t sourceBytes, cipherBytes; } cases[] = {
        {0, 16}, {1, 16}, {15, 16}, {16, 32}, {17, 32}, {31, 32}, {32, 48},
    };
    for (const auto& c : cases) {
        const std::string source(c.sourceBytes, 'x');
        const std::string cipher = script_cipher::Encipher(source, KEY);
        EXPECT_EQ(cipher.size(), c.cipherBytes) << c.sourceBytes;
        const std::string plain = script_cipher::Decipher(cipher, KEY);
        // Decipher returns the padding spaces with the text and does not strip them.
        EXPECT_EQ(plain, source + std::string(c.cipherBytes - c.sourceBytes, ' '));
    }
}

TEST(ScriptCipher, MatchesBlowfishCipherFeedbackBlockByBlock) {
    // A block of zeros enciphers its first half into E(IV) itself, which gives the IV.
    const std::string keystream = script_cipher::Encipher(std::string(16, '\0'), KEY);
    unsigned char iv[8];
    BF_KEY schedule;
    BF_set_key(&schedule, 16, reinterpret_cast<const unsigned char*>(KEY.data()));
    // Decrypting E(IV) with the same key schedule gives back the IV, which the reference blocks
    // below then use.
    BF_ecb_encrypt(reinterpret_cast<const unsigned char*>(keystream.data()), iv, &schedule,
                   BF_DECRYPT);

    const std::string source = "print('hello, enciphered world')";
    const std::string cipher = script_cipher::Encipher(source, KEY);
    // The source is 32 bytes and 32 % 16 is 0, so 16 spaces are added: 48 bytes, or three blocks.
    const std::string padded = source + std::string(16 - source.size() % 16, ' ');
    ASSERT_EQ(cipher.size(), padded.size());
    for (std::size_t b = 0; b < padded.size() / 16; ++b)
        EXPECT_EQ(cipher.substr(16 * b, 16), ReferenceBlock(padded.substr(16 * b, 16), iv)) << b;
}

TEST(ScriptCipher, FilesRoundTripAndTrailingBytesAreIgnored) {
    TempFolder folder;
    const std::string source = folder.Write("source.lua", "return 42\n");
    const std::string target = folder.path + "/target.elua";
    std::string error;
    ASSERT_TRUE(script_cipher::WriteEncipheredFile(source, target, KEY, error)) << error;
    // "return 42\n" is 10 bytes, so it pads to one 16-byte block.
    EXPECT_EQ(ReadAll(target).size(), 16u);

    // A 20-byte file: its last 4 bytes are not a block and are ignored.
    std::ofstream(target, std::ios::binary | std::ios::app) << "tail";
    ASSERT_EQ(ReadAll(target).size(), 20u);
    std::string plain;
    ASSERT_TRUE(script_cipher::ReadEncipheredFile(target, KEY, plain, error)) << error;
    // 10 bytes of text followed by the 6 spaces of padding.
    EXPECT_EQ(plain, "return 42\n      ");
}

TEST(ScriptCipher, FailuresLeaveNothingBehind) {
    TempFolder folder;
    const std::string target = folder.path + "/target.elua";
    std::string error, plain;

    // A missing source must fail without creating the target, and the error must name the source
    // file.
    EXPECT_FALSE(script_cipher::WriteEncipheredFile(folder.path + "/none.lua", target, KEY, error));
    EXPECT_FALSE(wxFileName::Exists(target));
    EXPECT_NE(error.find("none.lua"), std::string::npos);

    const std::string source = folder.Write("s.lua", "x = 1");
    // A key shorter than 16 bytes is refused, and the error text must not contain the key.
    EXPECT_FALSE(script_cipher::WriteEncipheredFile(source, target, "short key", error));
    EXPECT_FALSE(wxFileName::Exists(target));
    EXPECT_EQ(error.find("short key"), std::string::npos);  // the key is never repeated

    // A folder given as the enciphered file is refused as not a regular file.
    EXPECT_FALSE(script_cipher::ReadEncipheredFile(folder.path, KEY, plain, error));
    EXPECT_NE(error.find("not a regular file"), std::string::npos);
}

}  // namespace
