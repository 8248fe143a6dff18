#pragma once

#include <string>

// Whether the reply read so far is complete: every line must begin with the expected
// three-digit code; lines with a hyphen after the code continue the reply and the first
// line with a blank there ends it. Throws EmailFailure when a line carries another code
// or anything but a blank or a hyphen after its code.
bool IsReplyComplete(const std::string& expectedCode, const std::string& text);
