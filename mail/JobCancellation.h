// How an e-mail job is abandoned when the I/O thread is released: the job files itself
// for the whole of its run, and a cancel wakes whatever it waits on (a connect in
// progress stops, a connected socket is shut down, which wakes every wait on it). The
// job then fails at once and reports that it was cancelled.
#pragma once

#include <atomic>
#include <cstdint>
#include <mutex>

#include <boost/asio/io_context.hpp>

class JobCancellation {
public:
    JobCancellation();
    ~JobCancellation();
    JobCancellation(const JobCancellation&) = delete;
    JobCancellation& operator=(const JobCancellation&) = delete;

    // Safe from any thread.
    void Cancel();
    bool Cancelled() const { return cancelled.load(); }

    // A wait that Cancel ends, watched from the Watching object's making to its end.
    // The service or socket must outlive it.
    class Watching {
    public:
        Watching(JobCancellation& job, boost::asio::io_context& connecting);
        Watching(JobCancellation& job, int connectedSocket);
        ~Watching();
        Watching(const Watching&) = delete;
        Watching& operator=(const Watching&) = delete;

    private:
        JobCancellation& job;
    };

private:
    void Wake();  // with the guard held

    std::atomic<bool> cancelled{false};
    std::mutex guard;
    boost::asio::io_context* service = nullptr;
    int socket = -1;
    std::uint64_t filed;
};
