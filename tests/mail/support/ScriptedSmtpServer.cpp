/*
 * Runs the scripted SMTP test server. The constructor builds an optional TLS context and a
 * loopback listener on a port the system picks, then starts a thread in Serve that accepts
 * connections one at a time. Each connection becomes a Session that plays the whole script and
 * returns a SessionRecord. Serve appends that record under the mutex and signals the condition
 * variable, which WaitForSessions waits on. Because sessions run one after another on the serving
 * thread, a second client waits in the listen backlog until the first session ends.
 */
#include "ScriptedSmtpServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <pthread.h>
#include <signal.h>
#include <sys/socket.h>
#include <unistd.h>

#include <openssl/err.h>

#include <stdexcept>

#include "TestCertificate.h"

using namespace std::chrono_literals;

ServerReply Reply(std::string text) {
    ServerReply reply;
    reply.pieces.push_back(std::move(text));
    return reply;
}

ServerReply Pieces(std::vector<std::string> pieces) {
    ServerReply reply;
    reply.pieces = std::move(pieces);
    return reply;
}

ServerReply Act(ServerReply::Action action) {
    ServerReply reply;
    reply.action = action;
    return reply;
}

// Ten replies: the greeting, the EHLO answer, two 334 continuation replies, the 235 success, the
// answers to MAIL and RCPT, the 354 for DATA, the reply after the message data, and the 221 for
// QUIT.
std::vector<ServerReply> AcceptingScript() {
    return {
        Reply("220 mail.test ESMTP ready\r\n"),
        Reply("250-mail.test greets you\r\n250-AUTH LOGIN PLAIN\r\n250 8BITMIME\r\n"),
        Reply("334 VXNlcm5hbWU6\r\n"),
        Reply("334 UGFzc3dvcmQ6\r\n"),
        Reply("235 2.7.0 Authentication successful\r\n"),
        Reply("250 2.1.0 Sender OK\r\n"),
        Reply("250 2.1.5 Recipient OK\r\n"),
        Reply("354 End data with <CR><LF>.<CR><LF>\r\n"),
        Reply("250 2.0.0 Ok: queued as 4711\r\n"),
        Reply("221 2.0.0 Bye\r\n"),
    };
}

// One accepted connection playing the script.
class ScriptedSmtpServer::Session {
public:
    Session(int socket, SSL_CTX* context) : socket(socket) {
        // A client that stops talking must not hang the test.
        timeval wait{10, 0};
        // With these timeouts, a stalled read or write fails after ten seconds. Read reports that
        // as a count of 0 or less, which ends ReadUnit and DrainUntilClientLeaves.
        setsockopt(socket, SOL_SOCKET, SO_RCVTIMEO, &wait, sizeof wait);
        setsockopt(socket, SOL_SOCKET, SO_SNDTIMEO, &wait, sizeof wait);
        // Without a context the session speaks plain TCP. With one, the SSL object is tied to the
        // socket here, but the handshake waits for Play.
        if (context) {
            tls = SSL_new(context);
            SSL_set_fd(tls, socket);
        }
    }
    // Play may return at any step, so the connection is always released here. After a Reset step,
    // the zero linger makes this close send a TCP reset.
    ~Session() {
        if (tls)
            SSL_free(tls);
        if (socket >= 0)
            close(socket);
    }

    // Returns the record as it stands when the session ends. handshakeDone stays false only when
    // the TLS handshake fails; in that case nothing is read or sent.
    SessionRecord Play(const std::vector<ServerReply>& script) {
        if (tls) {
            if (SSL_accept(tls) != 1) {
                ERR_clear_error();
                return record;
            }
            record.protocolVersion = SSL_version(tls);
        }
        record.handshakeDone = true;
        bool dataNext = false;
        for (std::size_t step = 0; step < script.size(); ++step) {
            const ServerReply& reply = script[step];
            // Step 0 is the greeting and is sent without reading. After a 354 reply, the unit to
            // wait for is the message data ending in CRLF.CRLF rather than one line. For example,
            // the queued reply goes out only once "\r\n.\r\n" has arrived.
            if (step > 0 && reply.readFirst && !ReadUnit(dataNext ? "\r\n.\r\n" : "\r\n"))
                return record;  // the client left
            std::this_thread::sleep_for(reply.pauseBefore);
            switch (reply.action) {
            case ServerReply::Action::Send:
                // Pieces after the first go out 20 ms apart, so the client can receive one reply
                // across several reads.
                for (std::size_t i = 0; i < reply.pieces.size(); ++i) {
                    if (i > 0)
                        std::this_thread::sleep_for(20ms);
                    Write(reply.pieces[i]);
                }
                // dataNext is recomputed on every Send, so only the step right after a 354 waits
                // for the data terminator. A Send with no pieces clears it.
                dataNext = !reply.pieces.empty() && reply.pieces.front().rfind("354", 0) == 0;
                break;
            case ServerReply::Action::CloseCleanly:
                // SSL_shutdown sends the TLS close notice; the destructor then closes the socket.
                if (tls)
                    SSL_shutdown(tls);
                return record;
            case ServerReply::Action::StaySilent:
                DrainUntilClientLeaves();
                return record;
            case ServerReply::Action::HangUp:
                return record;
            case ServerReply::Action::Reset: {
                // A linger of on with zero seconds makes the close in the destructor abort the
                // connection with a reset instead of a normal close.
                linger abort{1, 0};
                setsockopt(socket, SOL_SOCKET, SO_LINGER, &abort, sizeof abort);
                return record;
            }
            }
        }
        // After the last step, reading goes on until the client closes or the receive timeout
        // hits, so the record also holds what follows the last reply, such as QUIT.
        DrainUntilClientLeaves();
        if (tls)
            SSL_shutdown(tls);
        return record;
    }

private:
    int Read(char* buffer, int size) {
        const int count = tls ? SSL_read(tls, buffer, size)
                              : static_cast<int>(recv(socket, buffer, static_cast<size_t>(size), 0));
        // Clearing the OpenSSL error queue after a failed or closed read keeps stale errors from
        // affecting later SSL calls on this thread.
        if (count <= 0)
            ERR_clear_error();
        return count;
    }

    void Write(const std::string& text) {
        if (tls)
            SSL_write(tls, text.data(), static_cast<int>(text.size()));
        else
            send(socket, text.data(), text.size(), MSG_NOSIGNAL);
    }

    // Reads until `pending` holds a unit ending with the terminator, then drops that unit.
    bool ReadUnit(const std::string& terminator) {
        for (;;) {
            // Bytes after the terminator stay in pending for the next step. A client that sends
            // two lines in one packet therefore still answers two steps.
            const std::size_t end = pending.find(terminator);
            if (end != std::string::npos) {
                pending.erase(0, end + terminator.size());
                return true;
            }
            char buffer[4096];
            const int count = Read(buffer, sizeof buffer);
            // Returns false on close, error or timeout; bytes already read are still in
            // record.received.
            if (count <= 0)
                return false;
            record.received.append(buffer, static_cast<std::size_t>(count));
            pending.append(buffer, static_cast<std::size_t>(count));
        }
    }

    // Keeps every byte the client sends until it closes or the receive timeout ends the read.
    void DrainUntilClientLeaves() {
        char buffer[4096];
        for (int count; (count = Read(buffer, sizeof buffer)) > 0;)
            record.received.append(buffer, static_cast<std::size_t>(count));
    }

    int socket;
    SSL* tls = nullptr;
    // Bytes received but not yet consumed by a ReadUnit call; this survives between script steps.
    std::string pending;
    SessionRecord record;
};

ScriptedSmtpServer::ScriptedSmtpServer(std::vector<ServerReply> script,
                                       const TestCertificate* certificate, ServerOptions options)
    : script(std::move(script)), options(options) {
    // The certificate is only used when TLS is on, so a plain server may be given a null
    // certificate.
    if (options.tls) {
        context = SSL_CTX_new(TLS_server_method());
        if (!context || SSL_CTX_use_certificate(context, certificate->Certificate()) != 1 ||
            SSL_CTX_use_PrivateKey(context, certificate->Key()) != 1)
            throw std::runtime_error("test server: TLS context");
        if (options.legacySecurityLevel)
            SSL_CTX_set_security_level(context, 0);
        // A version of 0 leaves the library's bound on that side in place.
        if (options.minVersion)
            SSL_CTX_set_min_proto_version(context, options.minVersion);
        if (options.maxVersion)
            SSL_CTX_set_max_proto_version(context, options.maxVersion);
    }
    // The zeroed address leaves port 0, so bind picks a free port; getsockname writes it back into
    // address for Port.
    listener = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    if (listener < 0 || bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        listen(listener, 8) != 0 ||
        getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length) != 0)
        throw std::runtime_error("test server: listening socket");
    port = ntohs(address.sin_port);
    // The thread starts last, once listener and context exist, since Serve uses both.
    thread = std::thread([this] { Serve(); });
}

ScriptedSmtpServer::~ScriptedSmtpServer() {
    // Serve checks stopping between sessions, after a poll of at most 50 ms. join waits for a
    // session in progress to end, and only then are the listener and context released.
    stopping = true;
    thread.join();
    close(listener);
    SSL_CTX_free(context);
}

void ScriptedSmtpServer::Serve() {
    // A client that leaves while the server is still writing must not end the test
    // program with SIGPIPE; held back on this thread, the signal dies with it.
    sigset_t pipeOnly;
    sigemptyset(&pipeOnly);
    sigaddset(&pipeOnly, SIGPIPE);
    pthread_sigmask(SIG_BLOCK, &pipeOnly, nullptr);
    while (!stopping) {
        pollfd watch{listener, POLLIN, 0};
        // The poll timeout lets the loop notice stopping instead of blocking in accept.
        if (poll(&watch, 1, 50) <= 0)
            continue;
        const int client = accept(listener, nullptr, nullptr);
        if (client < 0)
            continue;
        // Counted before the session plays, so SessionsAccepted can rise while the record is not
        // yet in sessions.
        ++accepted;
        // The temporary Session is destroyed at the end of this statement, so the connection is
        // closed before any waiter sees the record.
        SessionRecord record = Session(client, context).Play(script);
        std::lock_guard<std::mutex> lock(guard);
        sessions.push_back(std::move(record));
        ended.notify_all();
    }
}

std::vector<SessionRecord> ScriptedSmtpServer::WaitForSessions(std::size_t count,
                                                               std::chrono::seconds timeout) {
    std::unique_lock<std::mutex> lock(guard);
    // Returns a copy of all records so far. This may be fewer than count on timeout, or more if
    // further sessions have ended.
    ended.wait_for(lock, timeout, [&] { return sessions.size() >= count; });
    return sessions;
}
