// The one I/O service of the process and the thread that runs it. E-mail jobs run there,
// away from the host's GUI thread, one at a time in posting order.
#pragma once

#include <boost/asio/io_context.hpp>
#include <boost/thread/thread.hpp>

extern boost::asio::io_context IoService;
extern boost::thread IoThread;

// Every live Application holds the I/O thread: the first one starts it (restarting a
// service that an earlier last holder stopped), the last one stops the service and joins
// the thread. Jobs posted while nobody holds it stay queued.
void AcquireIoThread();
void ReleaseIoThread();
