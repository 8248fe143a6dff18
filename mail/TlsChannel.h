#pragma once

#include <chrono>
#include <memory>
#include <string>

#include <openssl/ssl.h>

// The longest reply the sender accepts; real replies are a few hundred bytes.
inline constexpr std::size_t MAX_REPLY_BYTES = 64 * 1024;

// TLS method numbers that a job may ask for; any other number means TLS_METHOD_ANY.
inline constexpr int TLS_METHOD_ANY = 9;
inline constexpr int TLS_METHOD_1_1_ONLY = 12;
inline constexpr int TLS_METHOD_1_2_ONLY = 15;

// Whom the server must prove to be: its certificate must chain to a trusted one and name
// this host (a DNS name, or an IP address written as one).
struct TlsPeer {
    std::string host;
    std::string caFile;  // empty: the system's trust store
};

// A TLS client session over a connected socket that it does not own. Creating it runs
// the handshake; every failure throws EmailFailure. The socket is switched to
// non-blocking mode so that no wait for the server is endless: the handshake, each reply
// and the close must be done within the server timeout, and a write fails when the
// server takes no data for that long.
class TlsChannel {
public:
    TlsChannel(int socketHandle, int method, const TlsPeer& peer,
               std::chrono::milliseconds serverTimeout);
    // Shuts a session that was not closed down quietly, then frees it.
    ~TlsChannel();
    TlsChannel(const TlsChannel&) = delete;
    TlsChannel& operator=(const TlsChannel&) = delete;

    // Writes the whole line; returns the count written.
    int Write(const std::string& line);
    // Reads until the reply with the expected code is complete and returns all that was
    // read, in pieces of at most 256 bytes; a reply longer than MAX_REPLY_BYTES fails.
    std::string ReadReply(const std::string& expectedCode);
    // Shuts the session down; throws "shutdown failed." when the peer's close arrived
    // but ours could not be sent. The session is freed either way; a second call does
    // nothing.
    void Close();

private:
    using Clock = std::chrono::steady_clock;
    // When waiting for the socket gives up: at a fixed time for the whole operation, or
    // after the timeout for each single wait.
    struct Deadline {
        Clock::time_point at;
        bool eachWait = false;
        static Deadline Whole(std::chrono::milliseconds timeout) {
            return {Clock::now() + timeout, false};
        }
        static Deadline EachWait() { return {Clock::time_point(), true}; }
    };
    struct Outcome {
        int result;
        int error;        // SSL_get_error for a result of 0 or less
        int systemError;  // errno right after the call
    };

    template <typename Operation>
    Outcome Run(Operation operation, Deadline deadline);
    void AwaitSocket(int tlsError, Clock::time_point deadline);
    void Shutdown();

    struct ContextFree {
        void operator()(SSL_CTX* context) const { SSL_CTX_free(context); }
    };
    struct SessionFree {
        void operator()(SSL* session) const { SSL_free(session); }
    };

    int socketHandle;
    std::chrono::milliseconds serverTimeout;
    std::unique_ptr<SSL_CTX, ContextFree> context;
    std::unique_ptr<SSL, SessionFree> session;
};
