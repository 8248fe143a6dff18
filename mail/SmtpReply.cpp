/*
 * Checks an SMTP reply read so far, line by line, against the expected code.
 */
#include "mail/SmtpReply.h"

#include "mail/EmailFailure.h"

bool IsReplyComplete(const std::string& expectedCode, const std::string& text) {
    constexpr std::size_t CODE_LENGTH = 3;
    std::size_t lineStart = 0;
    for (;;) {
        if (text.size() - lineStart < CODE_LENGTH)
            return false;
        if (text.compare(lineStart, CODE_LENGTH, expectedCode, 0, CODE_LENGTH) != 0)
            throw EmailFailure(EmailFailureText::CODE_NOT_RECEIVED);
        const std::size_t lineFeed = text.find('\n', lineStart + CODE_LENGTH);
        if (lineFeed == std::string::npos)
            return false;
        // Example: 250-a CR LF 250 b CR LF: the hyphen on the first line moves on to the second,
        // whose blank ends the reply.
        const char separator = text[lineStart + CODE_LENGTH];
        if (separator == ' ')
            return true;
        if (separator != '-')
            throw EmailFailure(EmailFailureText::UNEXPECTED_CODE);
        lineStart = lineFeed + 1;
    }
}
