#pragma once

#include <signal.h>

// While it lives, a write to a connection that the peer has closed fails with EPIPE on
// this thread instead of raising SIGPIPE, whose default action would end the host's
// whole process. The TLS library writes to the socket with plain write calls, so the
// signal is held back around them and a SIGPIPE that they raised is consumed.
class SigpipeGuard {
public:
    SigpipeGuard();
    ~SigpipeGuard();
    SigpipeGuard(const SigpipeGuard&) = delete;
    SigpipeGuard& operator=(const SigpipeGuard&) = delete;

private:
    sigset_t previousMask;
    bool pendingBefore = false;
};
