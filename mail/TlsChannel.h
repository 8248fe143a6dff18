#pragma once

#include <chrono>
#include <memory>
#include <string>

#include <openssl/ssl.h>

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
// non-blocking mode so that every wait for the server ends after the given timeout.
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
    // read, in pieces of at most 256 bytes.
    std::string ReadReply(const std::string& expectedCode);
    // Shuts the session down; throws "shutdown failed." when the peer's close arrived
    // but ours could not be sent. The session is freed either way.
    void Close();

private:
    struct Outcome {
        int result;
        int error;  // SSL_get_error for a result of 0 or less
    };

    template <typename Operation>
    Outcome Run(Operation operation);
    void AwaitSocket(int tlsError, std::chrono::steady_clock::time_point deadline);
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
