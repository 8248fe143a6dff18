/*
 * Checks that, under SigpipeGuard, a write to a socket whose peer has closed fails with EPIPE
 * while SIGPIPE keeps its default action, and that once the guard ends no SIGPIPE is pending and
 * the thread's mask is unchanged. The two helpers read the pending set and the calling thread's
 * mask.
 */
#include <gtest/gtest.h>

#include <pthread.h>
#include <signal.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>

#include "mail/SigpipeGuard.h"

namespace {

bool PipeSignalPending() {
    sigset_t pending;
    sigemptyset(&pending);
    sigpending(&pending);
    return sigismember(&pending, SIGPIPE) == 1;
}

bool PipeSignalBlocked() {
    sigset_t mask;
    pthread_sigmask(SIG_SETMASK, nullptr, &mask);
    return sigismember(&mask, SIGPIPE) == 1;
}

TEST(SigpipeGuard, AWriteToAClosedPeerFailsInsteadOfEndingTheProcess) {
    // The default action of SIGPIPE stays in force: were it raised, the test would die.
    ASSERT_EQ(signal(SIGPIPE, SIG_DFL), SIG_DFL);
    ASSERT_FALSE(PipeSignalBlocked());
    int ends[2];
    ASSERT_EQ(socketpair(AF_UNIX, SOCK_STREAM, 0, ends), 0);
    close(ends[1]);
    {
        SigpipeGuard guard;
        errno = 0;
        EXPECT_EQ(write(ends[0], "x", 1), -1);
        EXPECT_EQ(errno, EPIPE);
    }
    EXPECT_FALSE(PipeSignalPending()) << "the signal raised under the guard was consumed";
    EXPECT_FALSE(PipeSignalBlocked()) << "the thread's mask is as before";
    close(ends[0]);
}

}  // namespace
