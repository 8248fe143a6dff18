// What ends an e-mail job. Each failure of the dialogue carries a fixed text; the job
// that raised it catches it, so nothing reaches the script.
#pragma once

#include <stdexcept>
#include <string>

// Exception type an e-mail job throws; RunEmailJob catches it as std::exception and writes what()
// to standard error.
class EmailFailure : public std::runtime_error {
public:
    // The text is kept as given and returned by what().
    explicit EmailFailure(const std::string& text) : std::runtime_error(text) {}
};

namespace EmailFailureText {
inline constexpr const char* HANDSHAKE_FAILED = "handshake failed.";
inline constexpr const char* HANDSHAKE_ERROR = "handshake and shutdown failed.";
inline constexpr const char* WRITE_CONNECTION_LOST = "socket write failed due to lose connection.";
inline constexpr const char* WRITE_UNKNOWN = "socket write failed due to unknown reason.";
inline constexpr const char* READ_CONNECTION_LOST = "socket read failed due to lose connection.";
// Unlike the other texts, this one is only the start of a message, as its trailing blank shows.
inline constexpr const char* READ_FAILED_PREFIX = "socket read failed: ";
inline constexpr const char* CODE_NOT_RECEIVED = "SMTP code is not received";
inline constexpr const char* UNEXPECTED_CODE = "Unexpected return code received";
inline constexpr const char* SHUTDOWN_FAILED = "shutdown failed.";
inline constexpr const char* REPLY_TOO_LONG = "the server's reply is too long.";
inline constexpr const char* SERVER_TIMED_OUT = "timed out waiting for the server.";
inline constexpr const char* CANCELLED = "cancelled at shutdown.";
// These last two texts name the fields they cover; the other texts name stages of the SMTP
// dialogue.
inline constexpr const char* LINE_BREAK_REFUSED =
    "refused: a line break in the host, sender, recipient or subject.";
inline constexpr const char* ADDRESS_TEXT_REFUSED =
    "refused: a NUL, '<' or '>' in the host, sender or recipient.";
}  // namespace EmailFailureText
