#include "mail/TlsChannel.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <poll.h>

#include <openssl/err.h>
#include <openssl/x509v3.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>

#include "mail/EmailFailure.h"
#include "mail/SigpipeGuard.h"
#include "mail/SmtpReply.h"

namespace {

constexpr int READ_PIECE = 256;

// The text of the earliest error that the TLS library has queued on this thread.
std::string EarliestTlsError(const char* fallback) {
    const unsigned long code = ERR_get_error();
    if (code == 0)
        return fallback;
    char text[256];
    ERR_error_string_n(code, text, sizeof text);
    ERR_clear_error();
    return text;
}

[[noreturn]] void FailWithTlsError(const char* fallback) {
    throw EmailFailure(EarliestTlsError(fallback));
}

bool IsIpAddress(const std::string& host) {
    unsigned char address[sizeof(in6_addr)];
    return inet_pton(AF_INET, host.c_str(), address) == 1 ||
           inet_pton(AF_INET6, host.c_str(), address) == 1;
}

// Every method uses the version-flexible client method, bounded to the versions asked
// for. The library's security level stays as it is: its default refuses TLS 1.1, whose
// handshake signatures are no longer considered safe, so asking for TLS 1.1 only ends in
// a failed handshake rather than in a weakened session.
void LimitProtocolVersions(SSL_CTX* context, int method) {
    int version = 0;
    if (method == TLS_METHOD_1_1_ONLY)
        version = TLS1_1_VERSION;
    else if (method == TLS_METHOD_1_2_ONLY)
        version = TLS1_2_VERSION;
    if (version == 0)
        return;
    if (SSL_CTX_set_min_proto_version(context, version) != 1 ||
        SSL_CTX_set_max_proto_version(context, version) != 1)
        FailWithTlsError("cannot limit the TLS protocol version.");
}

void TrustAndCheckPeer(SSL_CTX* context, SSL* session, const TlsPeer& peer) {
    SSL_CTX_set_verify(context, SSL_VERIFY_PEER, nullptr);
    const int loaded = peer.caFile.empty()
                           ? SSL_CTX_set_default_verify_paths(context)
                           : SSL_CTX_load_verify_locations(context, peer.caFile.c_str(), nullptr);
    if (loaded != 1)
        FailWithTlsError("cannot load the trusted certificates.");
    SSL_set_verify(session, SSL_VERIFY_PEER, nullptr);

    X509_VERIFY_PARAM* check = SSL_get0_param(session);
    if (IsIpAddress(peer.host)) {
        if (X509_VERIFY_PARAM_set1_ip_asc(check, peer.host.c_str()) != 1)
            FailWithTlsError("cannot set the server's address to check.");
        return;
    }
    // The server name also tells a server with several certificates which one to show.
    X509_VERIFY_PARAM_set_hostflags(check, X509_CHECK_FLAG_NO_PARTIAL_WILDCARDS);
    if (SSL_set1_host(session, peer.host.c_str()) != 1 ||
        SSL_set_tlsext_host_name(session, peer.host.c_str()) != 1)
        FailWithTlsError("cannot set the server's name to check.");
}

std::string ReadFailureText(int tlsError, int systemError) {
    if (tlsError == SSL_ERROR_SYSCALL && ERR_peek_error() == 0)
        return std::string(EmailFailureText::READ_FAILED_PREFIX) +
               (systemError != 0 ? std::strerror(systemError) : "connection closed without notice");
    return EmailFailureText::READ_FAILED_PREFIX + EarliestTlsError("TLS error");
}

}  // namespace

TlsChannel::TlsChannel(int socketHandle, int method, const TlsPeer& peer,
                       std::chrono::milliseconds serverTimeout)
    : socketHandle(socketHandle), serverTimeout(serverTimeout) {
    ERR_clear_error();
    context.reset(SSL_CTX_new(TLS_client_method()));
    if (!context)
        FailWithTlsError("cannot create the TLS context.");
    LimitProtocolVersions(context.get(), method);
    session.reset(SSL_new(context.get()));
    if (!session)
        FailWithTlsError("cannot create the TLS session.");
    TrustAndCheckPeer(context.get(), session.get(), peer);

    const int flags = fcntl(socketHandle, F_GETFL);
    if (flags == -1 || fcntl(socketHandle, F_SETFL, flags | O_NONBLOCK) == -1)
        throw EmailFailure(std::string("cannot make the socket non-blocking: ") +
                           std::strerror(errno));
    if (SSL_set_fd(session.get(), socketHandle) != 1)
        FailWithTlsError("cannot attach the socket to the TLS session.");

    const Outcome handshake =
        Run([this] { return SSL_connect(session.get()); }, Deadline::Whole(serverTimeout));
    if (handshake.result <= 0) {
        // A session whose handshake failed is freed without a shutdown.
        ERR_clear_error();
        throw EmailFailure(handshake.result == 0 ? EmailFailureText::HANDSHAKE_FAILED
                                                 : EmailFailureText::HANDSHAKE_ERROR);
    }
}

TlsChannel::~TlsChannel() {
    if (!session)
        return;
    try {
        Shutdown();
    } catch (...) {
        // Already ending with another failure, or being dropped: nothing more to say.
    }
}

template <typename Operation>
TlsChannel::Outcome TlsChannel::Run(Operation operation, Deadline deadline) {
    SigpipeGuard noPipeSignal;
    for (;;) {
        ERR_clear_error();
        errno = 0;
        const int result = operation();
        const int systemError = errno;
        if (result > 0)
            return {result, SSL_ERROR_NONE, 0};
        const int error = SSL_get_error(session.get(), result);
        if (error != SSL_ERROR_WANT_READ && error != SSL_ERROR_WANT_WRITE)
            return {result, error, systemError};
        AwaitSocket(error, deadline.eachWait ? Clock::now() + serverTimeout : deadline.at);
    }
}

void TlsChannel::AwaitSocket(int tlsError, Clock::time_point deadline) {
    pollfd watch{socketHandle, static_cast<short>(tlsError == SSL_ERROR_WANT_READ ? POLLIN : POLLOUT),
                 0};
    for (;;) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - Clock::now());
        if (left.count() <= 0)
            throw EmailFailure(EmailFailureText::SERVER_TIMED_OUT);
        const int ready =
            poll(&watch, 1, static_cast<int>(std::min<long long>(left.count(), INT_MAX)));
        if (ready > 0)
            return;  // readable, writable or closed: the TLS call tells which
        if (ready < 0 && errno != EINTR)
            throw EmailFailure(std::string("cannot wait for the server: ") + std::strerror(errno));
    }
}

int TlsChannel::Write(const std::string& line) {
    if (line.size() > static_cast<std::size_t>(INT_MAX))
        throw EmailFailure(EmailFailureText::WRITE_UNKNOWN);
    // A long body may take a while on a slow link: the server only has to keep taking
    // data, each wait for room in the socket at most the timeout.
    const Outcome written = Run(
        [&] { return SSL_write(session.get(), line.data(), static_cast<int>(line.size())); },
        Deadline::EachWait());
    if (written.result == 0)
        throw EmailFailure(EmailFailureText::WRITE_CONNECTION_LOST);
    if (written.result < 0)
        throw EmailFailure(EmailFailureText::WRITE_UNKNOWN);
    return written.result;
}

std::string TlsChannel::ReadReply(const std::string& expectedCode) {
    // The whole reply must arrive within the timeout, and within a bounded size: a server
    // that trickles bytes or sends continuation lines without end cannot hold the I/O
    // thread or its memory.
    const Deadline wholeReply = Deadline::Whole(serverTimeout);
    std::string reply;
    char piece[READ_PIECE];
    for (;;) {
        const Outcome read =
            Run([&] { return SSL_read(session.get(), piece, READ_PIECE); }, wholeReply);
        if (read.result == 0)
            throw EmailFailure(EmailFailureText::READ_CONNECTION_LOST);
        if (read.result < 0)
            throw EmailFailure(ReadFailureText(read.error, read.systemError));
        reply.append(piece, static_cast<std::size_t>(read.result));
        if (reply.size() > MAX_REPLY_BYTES)
            throw EmailFailure(EmailFailureText::REPLY_TOO_LONG);
        if (IsReplyComplete(expectedCode, reply))
            return reply;
    }
}

void TlsChannel::Close() {
    Shutdown();
}

void TlsChannel::Shutdown() {
    if (!session)
        return;  // closed already
    // The session and then the context are freed however the shutdown goes.
    std::unique_ptr<SSL_CTX, ContextFree> closingContext = std::move(context);
    std::unique_ptr<SSL, SessionFree> closing = std::move(session);
    const auto deadline = Clock::now() + serverTimeout;
    SigpipeGuard noPipeSignal;
    int result;
    for (;;) {
        ERR_clear_error();
        result = SSL_shutdown(closing.get());
        if (result >= 0 || SSL_get_error(closing.get(), result) != SSL_ERROR_WANT_WRITE)
            break;
        AwaitSocket(SSL_ERROR_WANT_WRITE, deadline);
    }
    if (result == 0) {
        // Our close notice is out; one more call picks up the server's if it has come
        // already. Its result does not matter.
        ERR_clear_error();
        SSL_shutdown(closing.get());
        ERR_clear_error();
        return;
    }
    if (result < 0) {
        const int state = SSL_get_shutdown(closing.get());
        ERR_clear_error();
        if ((state & SSL_RECEIVED_SHUTDOWN) && !(state & SSL_SENT_SHUTDOWN))
            throw EmailFailure(EmailFailureText::SHUTDOWN_FAILED);
    }
}
