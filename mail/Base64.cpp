#include "mail/Base64.h"

#include <openssl/evp.h>

#include <algorithm>

std::string EncodeBase64(const std::string& text) {
    // The encoder takes an int length: feed it whole groups of three bytes at a time so
    // that only the last chunk is padded.
    constexpr std::size_t CHUNK = 3 * 16384;
    const std::size_t encodedLength = (text.size() + 2) / 3 * 4;
    std::string encoded(encodedLength + 1, '\0');  // room for the encoder's closing NUL
    std::size_t out = 0;
    for (std::size_t offset = 0; offset < text.size(); offset += CHUNK) {
        const std::size_t length = std::min(CHUNK, text.size() - offset);
        out += static_cast<std::size_t>(EVP_EncodeBlock(
            reinterpret_cast<unsigned char*>(&encoded[out]),
            reinterpret_cast<const unsigned char*>(text.data() + offset),
            static_cast<int>(length)));
    }
    encoded.resize(out);
    return encoded;
}
