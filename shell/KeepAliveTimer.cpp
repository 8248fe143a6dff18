/*
 * Keeps a deadline timer armed on the service: Start arms the first wait, each completion arms the
 * next, and Cancel ends the cycle, while every pending handler holds a shared_ptr that keeps the
 * object alive.
 */
#include "shell/KeepAliveTimer.h"

#include <boost/asio/post.hpp>
#include <boost/date_time/posix_time/posix_time_types.hpp>

KeepAliveTimer::KeepAliveTimer(boost::asio::io_context& service,
                               boost::posix_time::time_duration interval)
    : service(service), timer(service), interval(interval) {}

std::shared_ptr<KeepAliveTimer> KeepAliveTimer::Start(boost::asio::io_context& service,
                                                      boost::posix_time::time_duration interval) {
    // Arm calls shared_from_this, which needs an owning shared_ptr to exist already, so arming
    // cannot happen inside the constructor.
    auto keepAlive = std::make_shared<KeepAliveTimer>(service, interval);
    keepAlive->Arm();
    return keepAlive;
}

void KeepAliveTimer::Arm() {
    timer.expires_at(boost::posix_time::microsec_clock::universal_time() + interval);
    timer.async_wait([self = shared_from_this()](const boost::system::error_code& error) {
        self->OnKeepAliveTimer(error);
    });
}

void KeepAliveTimer::OnKeepAliveTimer(const boost::system::error_code& error) {
    // The flag also stops a wait that had already completed and was queued when Cancel ran, which
    // timer.cancel() can no longer abort.
    if (error == boost::asio::error::operation_aborted || cancelled)
        return;
    // Expiry and every other error alike: wait another interval.
    ++rearms;
    Arm();
}

void KeepAliveTimer::Cancel() {
    // A stopped service would not run a posted job until it is restarted, so the flag and the
    // timer are changed here directly.
    if (service.stopped()) {
        cancelled = true;
        timer.cancel();
        return;
    }
    boost::asio::post(service, [self = shared_from_this()] {
        self->cancelled = true;
        self->timer.cancel();
    });
}
