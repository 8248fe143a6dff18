// How an e-mail job reaches its server: whom it trusts and how long it waits. Every job
// starts from the defaults below; a job that must trust a private authority names its
// certificate file.
#pragma once

#include <chrono>
#include <string>

// Connecting to one of the server's addresses, all addresses together.
inline constexpr std::chrono::seconds EMAIL_CONNECT_TIMEOUT{30};
// The TLS handshake, each whole reply, the close, and each wait for the server to take
// more of a line being written. Jobs run one at a time on the I/O thread, so a silent
// server delays every later e-mail by at most this long per step.
inline constexpr std::chrono::seconds EMAIL_SERVER_TIMEOUT{60};

struct EmailConnectionSettings {
    // PEM file of the certificates to trust; empty: the system's trust store (which
    // also honours the TLS library's SSL_CERT_FILE and SSL_CERT_DIR variables).
    std::string caFile;
    std::chrono::milliseconds connectTimeout = EMAIL_CONNECT_TIMEOUT;
    std::chrono::milliseconds serverTimeout = EMAIL_SERVER_TIMEOUT;
};
