/*
 * Checks IsReplyComplete against a table of SMTP reply buffers, each pairing the expected code
 * with the text received so far. A helper turns the three outcomes (true, false, or a thrown
 * EmailFailure) into one string. Each row can then state its verdict as plain text, and a mismatch
 * reports the code and text that failed.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "mail/EmailFailure.h"
#include "mail/SmtpReply.h"

namespace {

// "complete", "incomplete" or the failure text.
std::string Verdict(const std::string& code, const std::string& text) {
    try {
        return IsReplyComplete(code, text) ? "complete" : "incomplete";
    } catch (const EmailFailure& failure) {
        return failure.what();
    }
}

TEST(IsReplyComplete, JudgesRepliesAsTheyGrow) {
    struct Case {
        std::string code, text, verdict;
    };
    // The rows grow a reply step by step. A line counts only once it ends in LF. A hyphen after
    // the code marks a continuation line. A code other than the expected one fails as soon as
    // three digits have arrived, even with no line end.
    const std::vector<Case> cases = {
        {"250", "", "incomplete"},
        {"250", "25", "incomplete"},
        {"250", "250", "incomplete"},
        {"250", "250 ok", "incomplete"},
        {"250", "250 ok\r", "incomplete"},
        {"250", "250 ok\r\n", "complete"},
        {"250", "250 ok\n", "complete"},
        {"250", "250 ok\r\ntrailing bytes", "complete"},
        {"250", "250-mail.test\r\n", "incomplete"},
        {"250", "250-mail.test\r\n25", "incomplete"},
        {"250", "250-mail.test\r\n250-AUTH LOGIN\r\n250 8BITMIME", "incomplete"},
        {"250", "250-mail.test\r\n250-AUTH LOGIN\r\n250 8BITMIME\r\n", "complete"},
        {"220", "554 no\r\n", "SMTP code is not received"},
        {"235", "53", "incomplete"},  // too short to judge yet
        {"235", "535", "SMTP code is not received"},
        {"250", "250-mail.test\r\n221 bye\r\n", "SMTP code is not received"},
        {"250", "250\r\n", "Unexpected return code received"},
        {"250", "250_ok\r\n", "Unexpected return code received"},
        {"250", "250-a\r\n250\r\n", "Unexpected return code received"},
        {"250", "250\r", "incomplete"},  // the bad character is judged once the line ends
    };
    for (const Case& c : cases)
        EXPECT_EQ(Verdict(c.code, c.text), c.verdict) << c.code << " / " << c.text;
}

}  // namespace
