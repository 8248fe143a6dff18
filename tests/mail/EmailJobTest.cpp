// E-mail jobs posted to the shared I/O thread, held the way an Application holds it.
#include <gtest/gtest.h>

#include <boost/asio/post.hpp>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdlib>
#include <future>
#include <memory>
#include <thread>

#include "MailFixture.h"
#include "mail/EmailJob.h"
#include "shell/IoService.h"
#include "shell/KeepAliveTimer.h"
#include "support/CapturedOutput.h"

namespace {

using namespace std::chrono_literals;

// Starts a keep-alive timer on IoService and then acquires the I/O thread. On destruction it
// releases the thread first and then cancels the timer. The refusal test shows that the release
// cancels a job still running and every job still queued.
class IoThreadHolder {
public:
    IoThreadHolder() : keepAlive(KeepAliveTimer::Start(IoService)) { AcquireIoThread(); }
    ~IoThreadHolder() {
        ReleaseIoThread();
        keepAlive->Cancel();
    }

private:
    std::shared_ptr<KeepAliveTimer> keepAlive;
};

// Returns once every job posted before it has run, with the I/O thread's id.
std::thread::id WaitForQueuedJobs() {
    std::promise<std::thread::id> reached;
    auto done = reached.get_future();
    boost::asio::post(IoService, [&] { reached.set_value(std::this_thread::get_id()); });
    EXPECT_EQ(done.wait_for(30s), std::future_status::ready);
    return done.get();
}

// Holds the I/O thread busy until released, so that a test can look at a job that has
// been posted but has not run yet.
class BusyIoThread {
public:
    // The posted handler blocks on a shared future until Release. Release sets the promise only
    // once, because a second set_value would throw, and the destructor calls it so the thread is
    // never left blocked.
    BusyIoThread() {
        boost::asio::post(IoService, [gate = release.get_future().share()] { gate.wait(); });
    }
    ~BusyIoThread() { Release(); }
    void Release() {
        if (!released) {
            release.set_value();
            released = true;
        }
    }

private:
    std::promise<void> release;
    bool released = false;
};

// A loopback server that accepts one connection and never answers: it reads what comes
// until the client closes.
class SilentServer {
public:
    // Binding port 0 lets the kernel pick a port, which getsockname reads back. The thread accepts
    // one connection, signals accepted, and drains input until end of file or an error before
    // signalling closed. If accept fails, closed is signalled at once.
    SilentServer() {
        listener = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        EXPECT_EQ(bind(listener, reinterpret_cast<sockaddr*>(&address), length), 0);
        EXPECT_EQ(listen(listener, 1), 0);
        getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length);
        port = ntohs(address.sin_port);
        serving = std::thread([this] {
            const int peer = accept(listener, nullptr, nullptr);
            accepted.set_value();
            char sink[512];
            while (peer >= 0 && recv(peer, sink, sizeof sink, 0) > 0) {
            }
            closed.set_value();
            if (peer >= 0)
                close(peer);
        });
    }
    // The shutdown must come before the join, or a thread still inside accept would block the join
    // forever.
    ~SilentServer() {
        shutdown(listener, SHUT_RDWR);  // ends an accept still waiting
        serving.join();
        close(listener);
    }

    int Port() const { return port; }
    void WaitForAccept() { accepted.get_future().wait(); }
    void WaitForClose() { closed.get_future().wait(); }

private:
    int listener = -1;
    int port = 0;
    std::promise<void> accepted, closed;
    std::thread serving;
};

using EmailJob = MailTest;

// The stalled job blocks on a server that never answers, and an hour-long timeout leaves
// cancellation as the only way out. The second job waits behind it. Waiting for the accept ensures
// the stalled job is connected before the holder's scope ends and releases the thread.
TEST_F(EmailJob, ReleasingTheThreadCancelsTheStalledJobAndTheQueuedOnes) {
    SilentServer silent;
    ScriptedSmtpServer accepting(AcceptingScript(), certificate.get());
    EmailSMTP stalled = JobFor(silent.Port());
    stalled.host = "127.0.0.1";
    stalled.connection.serverTimeout = std::chrono::hours(1);  // only a cancel ends it
    CapturedOutput err(STDERR_FILENO);
    {
        IoThreadHolder holder;
        PostEmailJob(std::make_shared<EmailSMTP>(stalled));
        PostEmailJob(std::make_shared<EmailSMTP>(JobFor(accepting.Port())));
        silent.WaitForAccept();
    }
    silent.WaitForClose();  // the stalled job let go of its connection
    {
        // Acquiring the thread again lets the queued job run. It must report cancellation without
        // ever connecting, so the accepting server records no session.
        IoThreadHolder next;  // the queued job runs now, as cancelled
        WaitForQueuedJobs();
    }
    EXPECT_EQ(err.Text(), "email: cancelled at shutdown.\nemail: cancelled at shutdown.\n");
    EXPECT_EQ(accepting.SessionsAccepted(), 0);
}

// The holder is declared before busy, so busy is destroyed first and opens the gate before the
// thread is released. While the job is queued, the weak_ptr shows that the posted handler alone
// keeps it alive.
TEST_F(EmailJob, APostedJobRunsLaterOnTheIoThreadAndEndsThere) {
    ScriptedSmtpServer server(AcceptingScript(), certificate.get());
    auto job = std::make_shared<EmailSMTP>(JobFor(server.Port()));
    std::weak_ptr<EmailSMTP> watch = job;

    CapturedOutput out(STDOUT_FILENO);
    IoThreadHolder holder;
    BusyIoThread busy;
    PostEmailJob(std::move(job));
    EXPECT_FALSE(watch.expired()) << "the queued handler holds the job";
    EXPECT_EQ(server.SessionsAccepted(), 0) << "posting returns before anything is sent";

    busy.Release();
    EXPECT_NE(WaitForQueuedJobs(), std::this_thread::get_id());
    EXPECT_TRUE(watch.expired()) << "the job was dropped once it ran";

    const auto sessions = server.WaitForSessions(1);
    ASSERT_EQ(sessions.size(), 1u);
    const std::string ending = "\r\n.\r\nQUIT\r\n";
    ASSERT_GE(sessions[0].received.size(), ending.size());
    EXPECT_EQ(sessions[0].received.substr(sessions[0].received.size() - ending.size()), ending);
    const std::string printed = out.Text();
    EXPECT_EQ(printed.rfind("220 mail.test ESMTP ready\r\n", 0), 0u);
    EXPECT_NE(printed.find("221 2.0.0 Bye\r\n"), std::string::npos);
    EXPECT_EQ(printed.find(PASSWORD), std::string::npos);
}

// Method 15 caps each session at TLS 1.2. Each call is its own job, and the sessions arrive in
// calling order. The variable is unset only after the holder's scope, by which point both jobs
// have run.
TEST_F(EmailJob, LuaEmailSendsEachCallAsItsOwnDialogueInCallingOrder) {
    // The default settings trust the system's store, which the TLS library lets an
    // environment variable name.
    ASSERT_EQ(setenv("SSL_CERT_FILE", trustedFile.c_str(), 1), 0);
    ScriptedSmtpServer server(AcceptingScript(), certificate.get());
    {
        CapturedOutput out(STDOUT_FILENO);
        IoThreadHolder holder;
        for (const char* subject : {"first", "second"})
            LuaEmail("localhost", server.Port(), 15, USER, PASSWORD, "algo@example.test",
                     "desk@example.test", subject, "body of " + std::string(subject));
        WaitForQueuedJobs();
    }
    unsetenv("SSL_CERT_FILE");

    const auto sessions = server.WaitForSessions(2);
    ASSERT_EQ(sessions.size(), 2u);
    EXPECT_NE(sessions[0].received.find("SUBJECT: first\r\n"), std::string::npos);
    EXPECT_NE(sessions[0].received.find("body of first\r\n"), std::string::npos);
    EXPECT_NE(sessions[1].received.find("SUBJECT: second\r\n"), std::string::npos);
    for (const SessionRecord& session : sessions) {
        EXPECT_EQ(session.protocolVersion, TLS1_2_VERSION);
        EXPECT_NE(session.received.find(PASSWORD_BASE64 + "\r\n"), std::string::npos);
        EXPECT_NE(session.received.find("QUIT\r\n"), std::string::npos);
    }
}

// The refused job prints one "email: " line on standard error, and the next queued job still runs
// to QUIT. Standard output starts with the accepting server's greeting because a refusing reply is
// never printed.
TEST_F(EmailJob, AFailedJobIsReportedOnStandardErrorAndTheNextJobRuns) {
    ScriptedSmtpServer refusing({Reply("554 5.3.2 No service for you\r\n")}, certificate.get());
    ScriptedSmtpServer accepting(AcceptingScript(), certificate.get());
    CapturedOutput err(STDERR_FILENO);
    CapturedOutput out(STDOUT_FILENO);
    {
        IoThreadHolder holder;
        PostEmailJob(std::make_shared<EmailSMTP>(JobFor(refusing.Port())));
        PostEmailJob(std::make_shared<EmailSMTP>(JobFor(accepting.Port())));
        WaitForQueuedJobs();
    }
    EXPECT_EQ(err.Text(), "email: SMTP code is not received\n");
    ASSERT_EQ(accepting.WaitForSessions(1).size(), 1u);
    EXPECT_NE(accepting.WaitForSessions(1)[0].received.find("QUIT\r\n"), std::string::npos);
    EXPECT_EQ(out.Text().rfind("220 mail.test ESMTP ready\r\n", 0), 0u);
}

}  // namespace
