/*
 * Tests the message-building helpers without a network. BodyAsSmtpData normalises line ends and
 * doubles leading dots, MessageLines builds the header section plus at most one part, and
 * RefuseLineBreaks throws EmailFailure on any CR or LF.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "mail/EmailFailure.h"
#include "mail/SmtpMessage.h"

namespace {

// Traced: "a\r\r\nb" holds a lone CR followed by CRLF, giving two line ends. "end\n" gets exactly
// one CRLF with nothing added, and an empty body stays empty.
TEST(BodyAsSmtpData, EndsEveryLineInCrLfAndDoublesLeadingDots) {
    struct Case {
        std::string body, data;
    };
    const std::vector<Case> cases = {
        {"plain text", "plain text"},
        {"a\r\nb", "a\r\nb"},
        {"a\nb", "a\r\nb"},
        {"a\rb", "a\r\nb"},
        {"a\n\nb", "a\r\n\r\nb"},
        {"a\r\r\nb", "a\r\n\r\nb"},
        {"end\n", "end\r\n"},
        {".", ".."},
        {".starts", "..starts"},
        {"a\n.\nb", "a\r\n..\r\nb"},
        {"a\r\n..b", "a\r\n...b"},
        {"a.b\n x.", "a.b\r\n x."},  // dots inside lines stay
        {"", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(BodyAsSmtpData(c.body), c.data) << c.body;
}

// With an empty body only the six header lines appear. A body adds the opening boundary, a blank
// line, the converted body with a final CRLF appended, and the closing boundary.
TEST(MessageLines, HeaderSectionThenOnePartForABody) {
    const std::vector<std::string> header = {
        "From: <a@x.test>\r\n",
        "To: <b@y.test>\r\n",
        "SUBJECT: Hello\r\n",
        "Content-Type: multipart/mixed;boundary=multipart\r\n",
        "Mime-Version: 1.0\r\n",
        "\r\n",
    };
    EXPECT_EQ(MessageLines("a@x.test", "b@y.test", "Hello", ""), header);

    std::vector<std::string> withBody = header;
    withBody.insert(withBody.end(), {"--multipart\r\n", "\r\n", "line one\r\nline two\r\n",
                                     "--multipart--\r\n"});
    EXPECT_EQ(MessageLines("a@x.test", "b@y.test", "Hello", "line one\nline two"), withBody);
}

// Two break characters times four fields give eight calls, and each must throw with the fixed
// refusal text.
TEST(RefuseLineBreaks, RefusesCrOrLfInAnyCommandOrHeaderText) {
    EXPECT_NO_THROW(RefuseLineBreaks("mail.test", "a@x.test", "b@y.test", "Subject: all fine"));
    const std::string refusal = "refused: a line break in the host, sender, recipient or subject.";
    for (const char* breakChar : {"\r", "\n"}) {
        for (int field = 0; field < 4; ++field) {
            std::string texts[4] = {"mail.test", "a@x.test", "b@y.test", "Hello"};
            texts[field] += std::string(breakChar) + "RSET";
            try {
                RefuseLineBreaks(texts[0], texts[1], texts[2], texts[3]);
                ADD_FAILURE() << "field " << field << " was not refused";
            } catch (const EmailFailure& failure) {
                EXPECT_EQ(failure.what(), refusal);
            }
        }
    }
}

}  // namespace
