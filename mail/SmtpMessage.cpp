/*
 * Checks the caller's texts before the dialogue begins and builds what is written after DATA: the
 * header lines, then the body as one multipart part, with its line ends made CR LF and its leading
 * dots doubled.
 */
#include "mail/SmtpMessage.h"

#include "mail/EmailFailure.h"

namespace {

const std::string CRLF = "\r\n";

bool HasLineBreak(const std::string& text) {
    return text.find_first_of("\r\n") != std::string::npos;
}

bool HasAddressBreak(const std::string& text) {
    // The explicit length keeps the NUL in the set; a plain literal would end before it.
    return text.find_first_of(std::string("\0<>", 3)) != std::string::npos;
}

}  // namespace

void RefuseAddressBreaks(const std::string& host, const std::string& from,
                         const std::string& to) {
    if (HasAddressBreak(host) || HasAddressBreak(from) || HasAddressBreak(to))
        throw EmailFailure(EmailFailureText::ADDRESS_TEXT_REFUSED);
}

void RefuseLineBreaks(const std::string& host, const std::string& from,
                      const std::string& to, const std::string& subject) {
    if (HasLineBreak(host) || HasLineBreak(from) || HasLineBreak(to) || HasLineBreak(subject))
        throw EmailFailure(EmailFailureText::LINE_BREAK_REFUSED);
}

std::string BodyAsSmtpData(const std::string& body) {
    std::string data;
    // Leaves room for some added CRs and dots, about one per 32 bytes; the string grows if more
    // are needed.
    data.reserve(body.size() + body.size() / 32 + 2);
    bool atLineStart = true;
    for (std::size_t i = 0; i < body.size(); ++i) {
        const char c = body[i];
        if (c == '\r' || c == '\n') {
            data += CRLF;
            // CR then LF counts as one line end: a, CR, LF, b and a, CR, b both give a, CR LF, b,
            // while two LFs give two CR LF.
            if (c == '\r' && i + 1 < body.size() && body[i + 1] == '\n')
                ++i;
            atLineStart = true;
            continue;
        }
        if (atLineStart && c == '.')
            data += '.';
        data += c;
        atLineStart = false;
    }
    return data;
}

std::vector<std::string> MessageLines(const std::string& from, const std::string& to,
                                      const std::string& subject, const std::string& body) {
    std::vector<std::string> lines = {
        "From: <" + from + ">" + CRLF,
        "To: <" + to + ">" + CRLF,
        "SUBJECT: " + subject + CRLF,
        "Content-Type: multipart/mixed;boundary=multipart" + CRLF,
        "Mime-Version: 1.0" + CRLF,
        CRLF,
    };
    // An empty body ends the message with the blank line that closes the header.
    if (!body.empty()) {
        lines.push_back("--multipart" + CRLF);
        lines.push_back(CRLF);  // the part has no header fields of its own
        lines.push_back(BodyAsSmtpData(body) + CRLF);
        lines.push_back("--multipart--" + CRLF);
    }
    return lines;
}
