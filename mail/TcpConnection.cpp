/*
 * Resolves and connects on the object's own io_context, which only the constructor runs: for the
 * connect timeout, then again to finish an abandoned attempt.
 */
#include "mail/TcpConnection.h"

#include <boost/asio/connect.hpp>
#include <boost/system/system_error.hpp>

#include <optional>

#include "mail/EmailFailure.h"
#include "mail/JobCancellation.h"

using boost::asio::ip::tcp;

TcpConnection::TcpConnection(const std::string& host, int port,
                             std::chrono::milliseconds connectTimeout,
                             JobCancellation* cancellation)
    : socket(service) {
    // Name resolution waits as long as the system's resolver does: a blocking look-up
    // cannot be abandoned.
    tcp::resolver resolver(service);
    boost::system::error_code error;
    const auto endpoints = resolver.resolve(host, std::to_string(port), error);
    if (error)
        throw boost::system::system_error(error, "resolve");

    bool connected = false;
    boost::asio::async_connect(socket, endpoints,
                               [&](const boost::system::error_code& result, const tcp::endpoint&) {
                                   error = result;
                                   connected = true;
                               });
    {
        // The watch ends with this block, so a cancel after the connect no longer stops this
        // service.
        std::optional<JobCancellation::Watching> watching;
        if (cancellation)
            watching.emplace(*cancellation, service);
        service.run_for(connectTimeout);
    }
    if (!connected) {
        // Abandon the attempt: closing completes its handler with an abort.
        boost::system::error_code ignored;
        socket.close(ignored);
        // A run_for timeout or a cancel's stop leaves the context stopped; restart lets run
        // complete the aborted handler.
        service.restart();
        service.run();
        // Whatever the aborted handler stored is replaced: the cause is the timeout.
        error = boost::asio::error::timed_out;
    }
    // Checked first, so a cancelled connect reports the cancel rather than the abort or timeout it
    // caused.
    if (cancellation && cancellation->Cancelled())
        throw EmailFailure(EmailFailureText::CANCELLED);
    if (error)
        throw boost::system::system_error(error, "connect");
}

TcpConnection::~TcpConnection() {
    boost::system::error_code ignored;
    socket.close(ignored);
}
