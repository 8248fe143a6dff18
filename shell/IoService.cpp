/*
 * Runs the shared io_context on one background thread, held by a count of callers on the GUI
 * thread. The first hold starts the thread. The last release counts itself in releases, runs and
 * drops every filed cancel callback, stops the context, and then joins the thread for a bounded
 * time or lets it go.
 */
#include "shell/IoService.h"

#include <atomic>
#include <map>
#include <mutex>

#include <boost/date_time/posix_time/posix_time_types.hpp>

boost::asio::io_context IoService;
boost::thread IoThread;

namespace {

int ioThreadHolders = 0;  // touched only on the GUI thread
std::atomic<std::uint64_t> releases{0};

std::mutex cancelGuard;
std::map<std::uint64_t, std::function<void()>> cancels;
std::uint64_t nextCancelId = 1;

void RunIoService() {
    // A job that throws must not end the thread (and with it every later e-mail):
    // drop the exception and keep serving.
    for (;;) {
        try {
            IoService.run();
            return;
        } catch (...) {
        }
    }
}

void CancelFiledWork() {
    std::lock_guard<std::mutex> lock(cancelGuard);
    // The callbacks run under the lock, so a callback must not call FileIoCancel or
    // WithdrawIoCancel.
    for (auto& [id, cancel] : cancels)
        cancel();
    cancels.clear();
}

}  // namespace

void AcquireIoThread() {
    if (ioThreadHolders++ > 0)
        return;
    // A stopped context returns from run at once, so it must be restarted before a new thread
    // serves it.
    if (IoService.stopped())
        IoService.restart();
    IoThread = boost::thread(&RunIoService);
}

void ReleaseIoThread() {
    // A release with no hold outstanding is ignored, so the count never goes below 0.
    if (ioThreadHolders == 0 || --ioThreadHolders > 0)
        return;
    ++releases;
    CancelFiledWork();
    IoService.stop();
    // Joining from the IO thread itself could never finish.
    if (!IoThread.joinable() || IoThread.get_id() == boost::this_thread::get_id())
        return;
    if (!IoThread.timed_join(boost::posix_time::seconds(IO_JOIN_LIMIT_SECONDS)))
        IoThread.detach();
}

std::uint64_t FileIoCancel(std::function<void()> cancel) {
    std::lock_guard<std::mutex> lock(cancelGuard);
    const std::uint64_t id = nextCancelId++;
    cancels.emplace(id, std::move(cancel));
    return id;
}

void WithdrawIoCancel(std::uint64_t id) {
    std::lock_guard<std::mutex> lock(cancelGuard);
    cancels.erase(id);
}

std::uint64_t IoReleases() { return releases.load(); }
