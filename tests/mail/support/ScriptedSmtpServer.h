// A server on loopback that answers like an SMTP server from a script and records every
// byte that its clients send. Each accepted connection is one session that plays the
// whole script: the first reply is the greeting, every later one answers the client's
// next command line (or, after a 354 reply, the message data up to its closing ".").
#pragma once

#include <openssl/ssl.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

class TestCertificate;

struct ServerReply {
    enum class Action {
        Send,          // write the pieces, one write each, with a short pause between
        CloseCleanly,  // send the TLS close notice and close the connection
        StaySilent,    // answer nothing; keep the connection until the client leaves
        HangUp,        // close the connection without the TLS close notice
        Reset,         // drop the connection at once (TCP reset)
    };
    Action action = Action::Send;
    std::vector<std::string> pieces;
    bool readFirst = true;  // false: act right after the previous reply, reading nothing
    std::chrono::milliseconds pauseBefore{0};
};

ServerReply Reply(std::string text);
ServerReply Pieces(std::vector<std::string> pieces);
ServerReply Act(ServerReply::Action action);

struct ServerOptions {
    bool tls = true;                 // false: a plain TCP server
    int minVersion = 0;              // 0: the library's default bounds
    int maxVersion = 0;
    bool legacySecurityLevel = false;  // security level 0, so that TLS 1.1 can be offered
};

struct SessionRecord {
    bool handshakeDone = false;
    int protocolVersion = 0;
    std::string received;  // everything the client sent, in order
};

class ScriptedSmtpServer {
public:
    ScriptedSmtpServer(std::vector<ServerReply> script, const TestCertificate* certificate,
                       ServerOptions options = {});
    ~ScriptedSmtpServer();
    ScriptedSmtpServer(const ScriptedSmtpServer&) = delete;
    ScriptedSmtpServer& operator=(const ScriptedSmtpServer&) = delete;

    int Port() const { return port; }
    int SessionsAccepted() const { return accepted.load(); }

    // Waits until this many sessions have ended and returns the records of all that
    // have; fewer when the wait times out.
    std::vector<SessionRecord> WaitForSessions(std::size_t count,
                                               std::chrono::seconds timeout = std::chrono::seconds(20));

private:
    class Session;
    void Serve();

    std::vector<ServerReply> script;
    ServerOptions options;
    SSL_CTX* context = nullptr;
    int listener = -1;
    int port = 0;
    std::atomic<bool> stopping{false};
    std::atomic<int> accepted{0};
    std::mutex guard;
    std::condition_variable ended;
    std::vector<SessionRecord> sessions;
    std::thread thread;
};

// The replies of a server that accepts the whole dialogue.
std::vector<ServerReply> AcceptingScript();
