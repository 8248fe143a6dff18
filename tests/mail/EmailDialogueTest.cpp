// The SMTP dialogue against a real TLS server on loopback.
#include <gtest/gtest.h>

#include <sys/socket.h>
#include <netinet/in.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "MailFixture.h"
#include "support/CapturedOutput.h"

namespace {

using namespace std::chrono_literals;
using Action = ServerReply::Action;

// Concatenates every piece of the first count replies in order, giving the exact text the client
// should have printed after reading them; count 0 gives "", and count must not exceed
// replies.size() because replies[i] is not bounds-checked.
std::string Joined(const std::vector<ServerReply>& replies, std::size_t count) {
    std::string text;
    for (std::size_t i = 0; i < count; ++i)
        for (const std::string& piece : replies[i].pieces)
            text += piece;
    return text;
}

// The header section the client sends after DATA. It matches JobFor's sender, recipient and
// subject and ends in the blank line that separates the headers from the body.
const std::string HEADER_LINES =
    "From: <algo@example.test>\r\n"
    "To: <desk@example.test>\r\n"
    "SUBJECT: Fill report\r\n"
    "Content-Type: multipart/mixed;boundary=multipart\r\n"
    "Mime-Version: 1.0\r\n"
    "\r\n";

// What the client sends up to and including the command of the given step.
std::string SentThrough(int step) {
    // One command per script step after the greeting, in sending order. The reply at script index
    // k answers commands[k-1], so SentThrough(k) is everything sent before reply k arrives. For
    // example, SentThrough(4) runs from EHLO through the password line.
    const std::vector<std::string> commands = {
        "EHLO localhost\r\n",
        "AUTH LOGIN \r\n",
        USER_BASE64 + "\r\n",
        PASSWORD_BASE64 + "\r\n",
        "MAIL FROM:<algo@example.test>\r\n",
        "RCPT TO:<desk@example.test>\r\n",
        "DATA\r\n",
    };
    std::string sent;
    // The loop stops at commands.size(), so any step past 7 gives the same text as SentThrough(7),
    // which ends with DATA.
    for (int i = 0; i < step && i < static_cast<int>(commands.size()); ++i)
        sent += commands[i];
    return sent;
}

using EmailDialogue = MailTest;

// Splitting the greeting as "2", "20 mail.test" checks that the client joins partial reads before
// it parses the code. Only script[0] is replaced, so the rest of the accepting script lets the
// whole dialogue finish.
TEST_F(EmailDialogue, SendsTheWholeDialogueAndPrintsEveryReply) {
    // The greeting arrives in pieces split inside its code; the EHLO reply has three lines.
    std::vector<ServerReply> script = AcceptingScript();
    script[0] = Pieces({"2", "20 mail.test", " ESMTP ready\r", "\n"});
    ScriptedSmtpServer server(script, certificate.get());
    EmailSMTP job = JobFor(server.Port());
    // The body has an inner CRLF but no final line end. The expected data adds one CRLF after
    // "12.75" before the closing boundary.
    job.body = "Bought 100 at 12.5\r\nSold 100 at 12.75";

    CapturedOutput out(STDOUT_FILENO);
    EXPECT_EQ(FailureOf(job), "");
    const std::string printed = out.Text();

    const auto sessions = server.WaitForSessions(1);
    ASSERT_EQ(sessions.size(), 1u);
    EXPECT_EQ(sessions[0].received,
              SentThrough(7) + HEADER_LINES +
                  "--multipart\r\n"
                  "\r\n"
                  "Bought 100 at 12.5\r\nSold 100 at 12.75\r\n"
                  "--multipart--\r\n"
                  ".\r\n"
                  "QUIT\r\n");
    // JobFor uses TLS_METHOD_ANY, and against this server that negotiates TLS 1.3.
    EXPECT_EQ(sessions[0].protocolVersion, TLS1_3_VERSION);
    // Every reply exactly as received, with one newline after the reply to ".".
    EXPECT_EQ(printed, Joined(script, 9) + "\n" + Joined({script[9]}, 1));
}

// Both standard output and standard error are searched for the plain password and for both Base64
// lines sent during AUTH LOGIN. The plain user name is not checked.
TEST_F(EmailDialogue, NeverPrintsTheCredentials) {
    ScriptedSmtpServer server(AcceptingScript(), certificate.get());
    EmailSMTP job = JobFor(server.Port());
    CapturedOutput out(STDOUT_FILENO);
    CapturedOutput err(STDERR_FILENO);
    EXPECT_EQ(FailureOf(job), "");
    const std::string printed = out.Text() + err.Text();
    ASSERT_EQ(server.WaitForSessions(1).size(), 1u);
    EXPECT_EQ(printed.find(PASSWORD), std::string::npos);
    EXPECT_EQ(printed.find(PASSWORD_BASE64), std::string::npos);
    EXPECT_EQ(printed.find(USER_BASE64), std::string::npos);
}

// Empty credentials still send AUTH LOGIN followed by two empty answer lines. An empty body sends
// no multipart part at all, so "." follows the blank header line directly.
TEST_F(EmailDialogue, EmptyBodyAndCredentialsSendNoPartAndEmptyAnswers) {
    ScriptedSmtpServer server(AcceptingScript(), certificate.get());
    EmailSMTP job = JobFor(server.Port());
    job.user.clear();
    job.password.clear();
    job.body.clear();
    CapturedOutput out(STDOUT_FILENO);
    EXPECT_EQ(FailureOf(job), "");
    const auto sessions = server.WaitForSessions(1);
    ASSERT_EQ(sessions.size(), 1u);
    EXPECT_EQ(sessions[0].received,
              "EHLO localhost\r\nAUTH LOGIN \r\n\r\n\r\n"
              "MAIL FROM:<algo@example.test>\r\nRCPT TO:<desk@example.test>\r\nDATA\r\n" +
                  HEADER_LINES + ".\r\nQUIT\r\n");
}

// Traced: "first\n" becomes "first\r\n", and the lone "." line becomes "..". The lone CR after the
// RCPT text becomes CRLF, "..hidden" gains a third dot, and "last" gets a CRLF before the closing
// boundary.
TEST_F(EmailDialogue, BodyLinesEndInCrLfAndLeadingDotsAreDoubled) {
    // A body line "." would otherwise end the message early and turn the rest of the
    // body into commands.
    ScriptedSmtpServer server(AcceptingScript(), certificate.get());
    EmailSMTP job = JobFor(server.Port());
    job.body = "first\n.\nRCPT TO:<someone@else.test>\r..hidden\r\nlast";
    CapturedOutput out(STDOUT_FILENO);
    EXPECT_EQ(FailureOf(job), "");
    const auto sessions = server.WaitForSessions(1);
    ASSERT_EQ(sessions.size(), 1u);
    EXPECT_EQ(sessions[0].received,
              SentThrough(7) + HEADER_LINES +
                  "--multipart\r\n\r\n"
                  "first\r\n..\r\nRCPT TO:<someone@else.test>\r\n...hidden\r\nlast\r\n"
                  "--multipart--\r\n.\r\nQUIT\r\n");
}

// A server that refuses at some step: the job ends there with the fixed text, sends
// nothing more (no QUIT), and prints the replies before the refusing one but not that.
struct Refusal {
    // Also used as the generated test name, through PrintTo and the name lambda.
    const char* name;
    int step;  // index of the refusing reply in the accepting script
    ServerReply reply;
    // The exact what() text of the exception that Send is expected to throw.
    const char* failure;
};

// Lets gtest print a case by its name rather than dumping the struct's bytes.
void PrintTo(const Refusal& refusal, std::ostream* out) {
    *out << refusal.name;
}

// Continuation lines past any sensible reply size, never closed by a last line.
ServerReply EndlessContinuation() {
    // Each line is 66 bytes, and the loop runs while the total is at most 81920, so it stops after
    // 1242 lines (81972 bytes). No line ever uses "250 ", so the reader can only end by giving up
    // on the size.
    std::string lines;
    while (lines.size() <= 80 * 1024)
        lines += "250-" + std::string(60, 'x') + "\r\n";
    return Reply(lines);
}

class EmailRefusal : public MailTest, public ::testing::WithParamInterface<Refusal> {};

// The client must stop at the refusing reply. The server's input must equal exactly what was sent
// before that reply, with no QUIT, and the output must hold only the replies before it.
TEST_P(EmailRefusal, EndsTheJobAtThatStep) {
    const Refusal& refusal = GetParam();
    std::vector<ServerReply> script = AcceptingScript();
    script[refusal.step] = refusal.reply;
    // Drops every reply after the refusal, so the script offers nothing further.
    script.resize(refusal.step + 1);
    ScriptedSmtpServer server(script, certificate.get());
    EmailSMTP job = JobFor(server.Port());

    CapturedOutput out(STDOUT_FILENO);
    EXPECT_EQ(FailureOf(job), refusal.failure);
    const std::string printed = out.Text();

    const auto sessions = server.WaitForSessions(1);
    ASSERT_EQ(sessions.size(), 1u);
    EXPECT_EQ(sessions[0].received, SentThrough(refusal.step));
    EXPECT_EQ(printed, Joined(script, refusal.step));
}

// CodeOnlyLine shows that a bare "250" with nothing after the code fails differently from a wrong
// code. In ContinuationWithOtherCode, the final line's 500 fails as a wrong code even though the
// continuation line read 250. A clean close and a hang-up give the same text.
INSTANTIATE_TEST_SUITE_P(
    Steps, EmailRefusal,
    ::testing::Values(
        Refusal{"BadGreeting", 0, Reply("554 5.3.2 No service for you\r\n"),
                "SMTP code is not received"},
        Refusal{"CodeOnlyLine", 1, Reply("250\r\n"), "Unexpected return code received"},
        Refusal{"ContinuationWithOtherCode", 1, Reply("250-mail.test\r\n500 confused\r\n"),
                "SMTP code is not received"},
        Refusal{"RejectedPassword", 4, Reply("535 5.7.8 Authentication credentials invalid\r\n"),
                "SMTP code is not received"},
        Refusal{"RefusedSender", 5, Reply("553 5.7.1 Sender refused\r\n"),
                "SMTP code is not received"},
        Refusal{"RefusedRecipient", 6, Reply("550 5.1.1 No such user\r\n"),
                "SMTP code is not received"},
        Refusal{"ServerClosesCleanly", 2, Act(Action::CloseCleanly),
                "socket read failed due to lose connection."},
        Refusal{"ServerHangsUp", 3, Act(Action::HangUp),
                "socket read failed due to lose connection."},
        Refusal{"EndlessReply", 1, EndlessContinuation(), "the server's reply is too long."}),
    [](const auto& info) { return std::string(info.param.name); });

// Index 8 is the reply to the final ".". The client sends the whole message before reading that
// reply, and it sends no QUIT after the rejection.
TEST_F(EmailDialogue, ARejectedMessageStillSendsTheWholeMessageFirst) {
    std::vector<ServerReply> script = AcceptingScript();
    script[8] = Reply("554 5.6.0 Message rejected\r\n");
    script.resize(9);
    ScriptedSmtpServer server(script, certificate.get());
    EmailSMTP job = JobFor(server.Port());
    CapturedOutput out(STDOUT_FILENO);
    EXPECT_EQ(FailureOf(job), "SMTP code is not received");
    const auto sessions = server.WaitForSessions(1);
    ASSERT_EQ(sessions.size(), 1u);
    EXPECT_EQ(sessions[0].received, SentThrough(7) + HEADER_LINES +
                                        "--multipart\r\n\r\nBought 100 at 12.5\r\n"
                                        "--multipart--\r\n.\r\n");
}

// Each of the three scripts must fail with the timeout text under a 300 ms server limit. The
// connection is still accepted each time.
TEST_F(EmailDialogue, ASilentOrTricklingServerTimesOut) {
    std::vector<ServerReply> silentGreeting = {Act(Action::StaySilent)};
    std::vector<ServerReply> silentAfterEhlo = AcceptingScript();
    silentAfterEhlo[1] = Act(Action::StaySilent);
    silentAfterEhlo.resize(2);
    // One byte every 20 ms: each arrives in time, the whole greeting does not.
    std::vector<std::string> bytes;
    // The greeting has 36 bytes. At the 20 ms pace that is about 720 ms, past the 300 ms limit, so
    // the limit must bound the whole reply and not each single read.
    for (char c : std::string("220 a greeting that takes its time\r\n"))
        bytes.emplace_back(1, c);
    std::vector<ServerReply> tricklingGreeting = {Pieces(bytes)};
    // Each server is destroyed at the end of its iteration, before the next script starts.
    for (const auto& script : {silentGreeting, silentAfterEhlo, tricklingGreeting}) {
        ScriptedSmtpServer server(script, certificate.get());
        EmailSMTP job = JobFor(server.Port());
        job.connection.serverTimeout = 300ms;
        CapturedOutput out(STDOUT_FILENO);
        EXPECT_EQ(FailureOf(job), "timed out waiting for the server.");
        ASSERT_EQ(server.WaitForSessions(1).size(), 1u);
    }
}

// The server is plain TCP and never answers the TLS client hello, so the server timeout must also
// cover the handshake. The hello's bytes are the only input the server records.
TEST_F(EmailDialogue, ATcpServerThatNeverAnswersTheHandshakeTimesOut) {
    ServerOptions plain;
    plain.tls = false;
    ScriptedSmtpServer server({Act(Action::StaySilent)}, nullptr, plain);
    EmailSMTP job = JobFor(server.Port());
    job.connection.serverTimeout = 300ms;
    EXPECT_EQ(FailureOf(job), "timed out waiting for the server.");
    const auto sessions = server.WaitForSessions(1);
    ASSERT_EQ(sessions.size(), 1u);
    EXPECT_NE(sessions[0].received.find("localhost"), std::string::npos)
        << "the client hello names the server";
}

// A 32 MiB body is far larger than the socket buffers, so the client is still writing when the
// server leaves. Clearing readFirst makes the server act at once rather than waiting for the
// message.
TEST_F(EmailDialogue, AServerThatDropsTheConnectionFailsTheWriteWithoutEndingTheProcess) {
    // The server hangs up right after inviting the message. The client's first write
    // draws a reset, and a write after that raises SIGPIPE, whose default action would
    // end the whole process; the job must fail instead, whichever way the server leaves.
    for (const auto action : {Action::HangUp, Action::Reset}) {
        SCOPED_TRACE(static_cast<int>(action));
        std::vector<ServerReply> script = AcceptingScript();
        script[8] = Act(action);
        script[8].readFirst = false;
        if (action == Action::Reset)
            script[8].pauseBefore = 300ms;  // the client is writing by then
        script.resize(9);
        ScriptedSmtpServer server(script, certificate.get());
        EmailSMTP job = JobFor(server.Port());
        job.body.assign(32 * 1024 * 1024, 'x');
        CapturedOutput out(STDOUT_FILENO);
        EXPECT_EQ(FailureOf(job), "socket write failed due to unknown reason.");
        EXPECT_EQ(server.WaitForSessions(1).size(), 1u);
    }
}

// Four fields times two injected strings give eight jobs, all refused before any connection is
// made. A bare LF is refused as well as CRLF.
TEST_F(EmailDialogue, LineBreaksInCommandArgumentsOrHeadersAreRefusedBeforeConnecting) {
    ScriptedSmtpServer server(AcceptingScript(), certificate.get());
    const std::vector<std::pair<const char*, std::string EmailSMTP::*>> fields = {
        {"host", &EmailSMTP::host},
        {"from", &EmailSMTP::from},
        {"to", &EmailSMTP::to},
        {"subject", &EmailSMTP::subject},
    };
    for (const auto& [name, field] : fields) {
        for (const char* smuggled : {"\r\nRCPT TO:<other@evil.test>", "\nBcc: other@evil.test"}) {
            SCOPED_TRACE(name);
            EmailSMTP job = JobFor(server.Port());
            job.*field += smuggled;
            EXPECT_EQ(FailureOf(job),
                      "refused: a line break in the host, sender, recipient or subject.");
        }
    }
    // A connection made would have been accepted before Send returned.
    EXPECT_EQ(server.SessionsAccepted(), 0);
}

// A '>' in the sender would close the address and append a parameter. A '>' or '<' in the
// recipient would add or open another address.
TEST_F(EmailDialogue, NulOrAngleBracketsInTheHostOrAddressesAreRefusedBeforeConnecting) {
    ScriptedSmtpServer server(AcceptingScript(), certificate.get());
    const std::vector<std::pair<std::string EmailSMTP::*, std::string>> cases = {
        {&EmailSMTP::host, std::string("\0x", 2)},  // the resolver would stop at the NUL
        {&EmailSMTP::from, "> SIZE=1"},
        {&EmailSMTP::from, std::string("\0", 1)},
        {&EmailSMTP::to, ">,<other@evil.test"},
        {&EmailSMTP::to, "<"},
    };
    for (const auto& [field, smuggled] : cases) {
        EmailSMTP job = JobFor(server.Port());
        job.*field += smuggled;
        EXPECT_EQ(FailureOf(job), "refused: a NUL, '<' or '>' in the host, sender or recipient.");
    }
    EXPECT_EQ(server.SessionsAccepted(), 0);
}

// Connection and TLS set-up failures.
TEST_F(EmailDialogue, AClosedPortFailsToConnect) {
    // Binding port 0 lets the kernel pick a free loopback port, and getsockname reads its number
    // back.
    const int probe = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    ASSERT_EQ(bind(probe, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    ASSERT_EQ(getsockname(probe, reinterpret_cast<sockaddr*>(&address), &length), 0);
    close(probe);  // bound but never listening: nothing accepts there

    EmailSMTP job = JobFor(ntohs(address.sin_port));
    job.host = "127.0.0.1";
    // A numeric host skips name lookup, so the failure comes from connect itself.
    EXPECT_EQ(FailureOf(job), "connect: Connection refused");
}

TEST_F(EmailDialogue, AnUnknownServiceFailsToResolve) {
    // A negative port gives a service the resolver cannot find. Only the "resolve: " prefix is
    // fixed; the rest of the message comes from the resolver.
    EmailSMTP job = JobFor(-25);
    EXPECT_EQ(FailureOf(job).rfind("resolve: ", 0), 0u);
}

// The plain SMTP greeting cannot complete a TLS handshake, so the job fails and nothing is
// printed, since no reply was ever read over TLS.
TEST_F(EmailDialogue, APlainTcpServerFailsTheHandshake) {
    ServerOptions plain;
    plain.tls = false;
    ScriptedSmtpServer server({Reply("220 mail.test ESMTP plain\r\n"), Act(Action::StaySilent)},
                              nullptr, plain);
    EmailSMTP job = JobFor(server.Port());
    CapturedOutput out(STDOUT_FILENO);
    EXPECT_EQ(FailureOf(job), "handshake and shutdown failed.");
    EXPECT_EQ(out.Text(), "");
    EXPECT_EQ(server.WaitForSessions(1).size(), 1u);
}

// Both cases must fail during the handshake with no SMTP bytes sent. In the first, the system
// store does not trust the test certificate. In the second, the certificate is trusted but names
// "localhost", not 127.0.0.1.
TEST_F(EmailDialogue, TheServerMustProveItsName) {
    struct Case {
        const char* name;
        std::string host;
        bool trustTestCertificate;
    };
    const std::vector<Case> cases = {
        {"untrusted certificate", "localhost", false},
        {"certificate for another name", "127.0.0.1", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedSmtpServer server(AcceptingScript(), certificate.get());
        EmailSMTP job = JobFor(server.Port());
        job.host = c.host;
        if (!c.trustTestCertificate)
            job.connection.caFile.clear();  // the system's trust store
        EXPECT_EQ(FailureOf(job), "handshake and shutdown failed.");
        const auto sessions = server.WaitForSessions(1);
        ASSERT_EQ(sessions.size(), 1u);
        EXPECT_FALSE(sessions[0].handshakeDone);
        EXPECT_EQ(sessions[0].received, "");
    }
}

// The method number picks the protocol versions the client offers.
TEST_F(EmailDialogue, TheMethodBoundsTheProtocolVersion) {
    struct Case {
        int method;
        int negotiated;  // 0: no session
    };
    // Observed mapping: methods 9, 0, 18 and -1 all reach TLS 1.3, 15 caps the session at TLS 1.2,
    // and 12 gets no session.
    const std::vector<Case> cases = {
        {9, TLS1_3_VERSION}, {0, TLS1_3_VERSION}, {18, TLS1_3_VERSION}, {-1, TLS1_3_VERSION},
        {15, TLS1_2_VERSION},
        // TLS 1.1 signs its handshake with MD5 and SHA-1, below the library's default
        // security level: the client refuses it even from a server that offers it.
        {12, 0},
    };
    // The server offers TLS 1.1 and up at a lowered security level, so a failed handshake for
    // method 12 comes from the client.
    ServerOptions everyVersion;
    everyVersion.legacySecurityLevel = true;
    everyVersion.minVersion = TLS1_1_VERSION;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.method);
        ScriptedSmtpServer server(AcceptingScript(), certificate.get(), everyVersion);
        EmailSMTP job = JobFor(server.Port());
        job.method = c.method;
        CapturedOutput out(STDOUT_FILENO);
        // A case with negotiated 0 must fail during the handshake; every other case must succeed.
        EXPECT_EQ(FailureOf(job), c.negotiated ? "" : "handshake and shutdown failed.");
        const auto sessions = server.WaitForSessions(1);
        ASSERT_EQ(sessions.size(), 1u);
        EXPECT_EQ(sessions[0].handshakeDone, c.negotiated != 0);
        if (c.negotiated) {
            EXPECT_EQ(sessions[0].protocolVersion, c.negotiated);
        }
    }
}

}  // namespace
