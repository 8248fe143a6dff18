#include <gtest/gtest.h>

#include <openssl/evp.h>

#include <string>
#include <utility>
#include <vector>

#include "mail/Base64.h"

namespace {

TEST(EncodeBase64, MatchesTheStandardVectors) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"", ""},
        {"f", "Zg=="},
        {"fo", "Zm8="},
        {"foo", "Zm9v"},
        {"foob", "Zm9vYg=="},
        {"fooba", "Zm9vYmE="},
        {"foobar", "Zm9vYmFy"},
        {std::string("\xfb\xff\xbf", 3), "+/+/"},  // the last two letters of the alphabet
        {std::string("\0\0", 2), "AAA="},
    };
    for (const auto& [text, encoded] : cases)
        EXPECT_EQ(EncodeBase64(text), encoded) << text;
}

TEST(EncodeBase64, LongTextIsOneUnbrokenLineThatDecodesBack) {
    // Longer than one internal chunk and not a multiple of three, so padding lands in the
    // last chunk only.
    std::string text;
    for (int i = 0; i < 3 * 16384 * 2 + 2; ++i)
        text += static_cast<char>(i * 7 % 256);
    const std::string encoded = EncodeBase64(text);
    EXPECT_EQ(encoded.size(), (text.size() + 2) / 3 * 4);
    EXPECT_EQ(encoded.find_first_of("\r\n"), std::string::npos);
    EXPECT_EQ(encoded.substr(encoded.size() - 1), "=");
    EXPECT_EQ(encoded.find('='), encoded.size() - 1);

    std::string decoded(encoded.size(), '\0');
    const int length = EVP_DecodeBlock(reinterpret_cast<unsigned char*>(&decoded[0]),
                                       reinterpret_cast<const unsigned char*>(encoded.data()),
                                       static_cast<int>(encoded.size()));
    ASSERT_GT(length, 0);
    decoded.resize(static_cast<std::size_t>(length) - 1);  // the block decoder keeps the pad's zero
    EXPECT_EQ(decoded, text);
}

}  // namespace
