// A window manager on the test display for the whole test program: started before the
// first test and stopped after the last. Some faults show only when a window manager
// decorates, places and focuses the windows, as on a user's desktop; the bare display
// server has none. Register it in the test program with
//     ::testing::AddGlobalTestEnvironment(new WindowManager);
// A missing window manager program fails every test with the reason, never skips them.
#pragma once

#include <gtest/gtest.h>
#include <sys/types.h>

#include <string>

class WindowManager : public ::testing::Environment {
public:
    void SetUp() override;
    void TearDown() override;

    // Whether a window manager has taken the display (its manager selection is owned and
    // its check window is alive).
    static bool ManagesDisplay();

private:
    pid_t process = -1;
};
