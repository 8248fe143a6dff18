// The I/O thread and the keep-alive timer.
#include <gtest/gtest.h>

#include <boost/asio/post.hpp>

#include <atomic>
#include <chrono>
#include <future>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <thread>
#include <vector>

#include "shell/IoService.h"
#include "shell/KeepAliveTimer.h"

namespace {

using namespace std::chrono_literals;

// Holds the I/O thread the way an Application does: with a keep-alive wait that keeps
// its run loop from running out of work.
class IoThreadHolder {
public:
    // The keep-alive wait is put on IoService before the thread is acquired, so the loop has work
    // as soon as it starts.
    IoThreadHolder() : keepAlive(KeepAliveTimer::Start(IoService)) { AcquireIoThread(); }
    ~IoThreadHolder() {
        ReleaseIoThread();
        // Cancelling the wait takes away the work that kept IoService busy. KeepAliveTimer's test
        // shows that a service stops once that wait is cancelled.
        keepAlive->Cancel();
    }

private:
    std::shared_ptr<KeepAliveTimer> keepAlive;
};

TEST(IoThread, JobsRunInPostingOrderOffTheCallingThread) {
    auto holder = std::make_unique<IoThreadHolder>();
    std::mutex guard;
    std::vector<int> order;
    std::vector<std::thread::id> threads;
    std::promise<void> done;
    // All jobs are posted from this thread in order 0 to 19. The checks below expect them to run
    // in that order, all on one thread other than this one.
    for (int i = 0; i < 20; ++i) {
        boost::asio::post(IoService, [&, i] {
            std::lock_guard<std::mutex> lock(guard);
            order.push_back(i);
            threads.push_back(std::this_thread::get_id());
        });
    }
    boost::asio::post(IoService, [&] { done.set_value(); });
    ASSERT_EQ(done.get_future().wait_for(10s), std::future_status::ready);
    // The vectors are read only after done is ready and the holder is gone, so no job writes to
    // them any more.
    holder.reset();

    for (int i = 0; i < 20; ++i)
        EXPECT_EQ(order[i], i);
    for (auto id : threads) {
        EXPECT_NE(id, std::this_thread::get_id());
        EXPECT_EQ(id, threads.front());
    }
}

TEST(IoThread, AThrowingJobDoesNotEndTheThread) {
    IoThreadHolder holder;
    std::promise<void> after;
    // The throwing job is followed by one that must still run, which shows the exception did not
    // end the run loop.
    boost::asio::post(IoService, [] { throw std::runtime_error("job failed"); });
    boost::asio::post(IoService, [&] { after.set_value(); });
    EXPECT_EQ(after.get_future().wait_for(10s), std::future_status::ready);
}

TEST(IoThread, JobsWaitForTheNextHolder) {
    std::atomic<bool> ran{false};
    boost::asio::post(IoService, [&] { ran = true; });
    // With nobody holding the thread, the job waits in IoService. These 50 ms are a window in
    // which it would have run had a thread been serving.
    std::this_thread::sleep_for(50ms);
    EXPECT_FALSE(ran);  // nobody holds the thread

    auto first = std::make_unique<IoThreadHolder>();
    // A second holder shares the running thread. Releasing the first below must leave it serving
    // jobs for the second.
    auto second = std::make_unique<IoThreadHolder>();  // shares the thread
    std::promise<void> done;
    boost::asio::post(IoService, [&] { done.set_value(); });
    ASSERT_EQ(done.get_future().wait_for(10s), std::future_status::ready);
    EXPECT_TRUE(ran);
    first.reset();

    std::promise<void> stillRunning;
    boost::asio::post(IoService, [&] { stillRunning.set_value(); });
    EXPECT_EQ(stillRunning.get_future().wait_for(10s), std::future_status::ready);
}

TEST(KeepAliveTimer, RearmsOnExpiryAndStopsOnCancel) {
    boost::asio::io_context service;
    // The wait expires every 2 ms and re-arms itself. run_one_for handles one handler at a time
    // until three re-arms have been counted.
    auto keepAlive = KeepAliveTimer::Start(service, boost::posix_time::milliseconds(2));
    while (keepAlive->Rearms() < 3)
        service.run_one_for(5s);
    // The re-armed wait is still pending, so the service has not run out of work.
    EXPECT_FALSE(service.stopped());

    keepAlive->Cancel();
    // With the wait cancelled and nothing re-armed the service runs out of work.
    service.run_for(5s);
    // The cancelled wait does not re-arm, so run_for returns with the service stopped.
    EXPECT_TRUE(service.stopped());
    const long rearms = keepAlive->Rearms();
    EXPECT_GE(rearms, 3);
}

}  // namespace
