// The CPU time of the calling thread, for tests that bound how some work grows: the time
// that other programs take on a loaded machine is not counted.
#pragma once

#include <time.h>

inline double ThreadCpuSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}
