#pragma once

#include <chrono>
#include <string>

#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>

// A TCP connection to a named server, on an I/O service of its own (the shared one runs
// the job that creates it). Creating it resolves the host with the port's decimal text
// and connects to the first address that accepts, trying them in order; a failure
// throws the I/O library's error for the operation "resolve" or "connect". A job's
// cancellation ends the connect at once, with EmailFailure "cancelled at shutdown.".
// Destroying it closes the socket.
class JobCancellation;

class TcpConnection {
public:
    TcpConnection(const std::string& host, int port, std::chrono::milliseconds connectTimeout,
                  JobCancellation* cancellation = nullptr);
    ~TcpConnection();
    TcpConnection(const TcpConnection&) = delete;
    TcpConnection& operator=(const TcpConnection&) = delete;

    int NativeHandle() { return socket.native_handle(); }

private:
    boost::asio::io_context service;
    boost::asio::ip::tcp::socket socket;
};
