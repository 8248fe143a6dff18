/*
 * Ties a job's cancel flag to whatever the job waits on: Cancel sets the flag and, under one
 * mutex, stops the watched I/O service or shuts the watched socket down.
 */
#include "mail/JobCancellation.h"

#include <sys/socket.h>

#include "shell/IoService.h"

// Registers Cancel through FileIoCancel; the number it returns is what the destructor withdraws.
JobCancellation::JobCancellation() : filed(FileIoCancel([this] { Cancel(); })) {}

JobCancellation::~JobCancellation() { WithdrawIoCancel(filed); }

void JobCancellation::Cancel() {
    std::lock_guard<std::mutex> lock(guard);
    cancelled = true;
    Wake();
}

void JobCancellation::Wake() {
    if (service)
        service->stop();
    // Only shut down, never closed here: the descriptor stays the job's, so its number
    // cannot be reused under it.
    if (socket >= 0)
        shutdown(socket, SHUT_RDWR);
}

JobCancellation::Watching::Watching(JobCancellation& job, boost::asio::io_context& connecting)
    : job(job) {
    std::lock_guard<std::mutex> lock(job.guard);
    job.service = &connecting;
    // A cancel that came before this wait began still ends the wait at once.
    if (job.cancelled)
        job.Wake();
}

JobCancellation::Watching::Watching(JobCancellation& job, int connectedSocket) : job(job) {
    std::lock_guard<std::mutex> lock(job.guard);
    job.socket = connectedSocket;
    if (job.cancelled)
        job.Wake();
}

JobCancellation::Watching::~Watching() {
    std::lock_guard<std::mutex> lock(job.guard);
    job.service = nullptr;
    job.socket = -1;
}
