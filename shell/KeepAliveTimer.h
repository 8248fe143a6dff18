// An hourly timer that keeps the I/O service's run loop from returning while no job is
// queued. It re-arms itself on every completion except a cancellation, and does nothing
// else.
#pragma once

#include <atomic>
#include <memory>

#include <boost/asio/deadline_timer.hpp>
#include <boost/asio/io_context.hpp>

class KeepAliveTimer : public std::enable_shared_from_this<KeepAliveTimer> {
public:
    static constexpr long DEFAULT_INTERVAL_SECONDS = 3600;

    // The completion handlers hold the timer, so it outlives its owner until its last
    // wait has completed, whenever the service gets to run it.
    static std::shared_ptr<KeepAliveTimer> Start(
        boost::asio::io_context& service,
        boost::posix_time::time_duration interval =
            boost::posix_time::seconds(DEFAULT_INTERVAL_SECONDS));

    // Safe from any thread: with the service running the cancel runs on its thread,
    // otherwise at once.
    void Cancel();

    // How many waits have completed and been re-armed.
    long Rearms() const { return rearms.load(); }

    KeepAliveTimer(boost::asio::io_context& service, boost::posix_time::time_duration interval);

private:
    void Arm();
    void OnKeepAliveTimer(const boost::system::error_code& error);

    boost::asio::io_context& service;
    boost::asio::deadline_timer timer;
    boost::posix_time::time_duration interval;
    std::atomic<bool> cancelled{false};
    std::atomic<long> rearms{0};
};
