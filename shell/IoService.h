// The one I/O service of the process and the thread that runs it. E-mail jobs run there,
// away from the host's GUI thread, one at a time in posting order.
#pragma once

#include <cstdint>
#include <functional>

#include <boost/asio/io_context.hpp>
#include <boost/thread/thread.hpp>

extern boost::asio::io_context IoService;
extern boost::thread IoThread;

// Every live Application holds the I/O thread: the first one starts it (restarting a
// service that an earlier last holder stopped), the last one stops the service and joins
// the thread. Jobs posted while nobody holds it stay queued.
void AcquireIoThread();
// The last release first abandons the work in progress (every filed cancel is called),
// then joins the thread for at most IO_JOIN_LIMIT_SECONDS; a thread still busy after
// that (a name look-up cannot be abandoned) is left to end on its own.
void ReleaseIoThread();
inline constexpr int IO_JOIN_LIMIT_SECONDS = 5;

// Work that may wait long on the outside world files how to abandon that wait. The
// cancel is called on the releasing thread, at most once, while it is filed; it must
// only wake the work, which then ends by itself. Safe from any thread.
std::uint64_t FileIoCancel(std::function<void()> cancel);
void WithdrawIoCancel(std::uint64_t id);

// How many times the last holder has released the thread: work posted before a release
// and run after it belongs to a shutdown that has passed.
std::uint64_t IoReleases();
