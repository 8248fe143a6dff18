/*
 * Holds SIGPIPE back on the calling thread while the guard lives, and consumes one raised inside
 * it before the earlier mask returns.
 */
#include "mail/SigpipeGuard.h"

#include <pthread.h>

#include <cerrno>
#include <ctime>

namespace {

sigset_t PipeSignalOnly() {
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, SIGPIPE);
    return set;
}

bool PipeSignalPending() {
    sigset_t pending;
    sigemptyset(&pending);
    sigpending(&pending);
    return sigismember(&pending, SIGPIPE) == 1;
}

}  // namespace

SigpipeGuard::SigpipeGuard() {
    const sigset_t pipeOnly = PipeSignalOnly();
    // Read before blocking, so the destructor can tell a signal raised inside the guard from one
    // already pending.
    pendingBefore = PipeSignalPending();
    pthread_sigmask(SIG_BLOCK, &pipeOnly, &previousMask);
}

SigpipeGuard::~SigpipeGuard() {
    // A SIGPIPE that was already pending belongs to someone else: leave it.
    if (!pendingBefore && PipeSignalPending()) {
        const sigset_t pipeOnly = PipeSignalOnly();
        const timespec noWait{0, 0};
        // A zero timeout takes the pending signal without waiting; only EINTR causes a retry.
        while (sigtimedwait(&pipeOnly, nullptr, &noWait) == -1 && errno == EINTR) {
        }
    }
    pthread_sigmask(SIG_SETMASK, &previousMask, nullptr);
}
