#pragma once

#include <string>

// Base64 with the standard alphabet, padded with "=" to a multiple of four characters,
// as one line without breaks.
std::string EncodeBase64(const std::string& text);
