// main() for tests that need the GUI library: starts a wx application without a main
// loop (the tests pump pending events themselves) and runs the tests in it.
#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/debug.h>
#include <wx/init.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

// A display server busy with many test processes at once can refuse a connection now
// and then. A binary that cannot start the GUI library runs itself again, in a fresh
// process, a few times before it gives up.
constexpr const char* kAttemptVariable = "STRATEGY_TESTS_GUI_ATTEMPT";
constexpr int kAttempts = 4;

int currentAttempt() {
    const char* value = std::getenv(kAttemptVariable);
    const int attempt = value ? std::atoi(value) : 1;
    return attempt > 0 ? attempt : 1;
}

void runAgain(std::vector<char*>& originalArguments, int attempt) {
    sleep(static_cast<unsigned>(attempt));
    setenv(kAttemptVariable, std::to_string(attempt + 1).c_str(), 1);
    execv("/proc/self/exe", originalArguments.data());
    std::perror("cannot run the tests again");
}

// A failed assertion of the GUI library fails the test that ran into it. The library's
// own handler would show a message box and wait for a click that never comes.
void FailTheRunningTest(const wxString& file, int line, const wxString& function,
                        const wxString& condition, const wxString& message) {
    ADD_FAILURE_AT(file.utf8_str().data(), line)
        << "GUI library assertion \"" << condition.utf8_str().data() << "\" failed in "
        << function.utf8_str().data() << ": " << message.utf8_str().data();
}

}  // namespace

int main(int argc, char** argv) {
    // Listing the tests (as the build does to register them) needs no display.
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "--gtest_list_tests") == 0) {
            ::testing::InitGoogleTest(&argc, argv);
            return RUN_ALL_TESTS();
        }
    // GoogleTest and GTK take their own options out of argv; a second run needs them all.
    std::vector<char*> originalArguments(argv, argv + argc + 1);
    ::testing::InitGoogleTest(&argc, argv);
    wxSetAssertHandler(&FailTheRunningTest);
    wxApp::SetInstance(new wxApp());
    if (!wxEntryStart(argc, argv)) {
        const char* display = std::getenv("DISPLAY");
        const int attempt = currentAttempt();
        std::fprintf(stderr, "cannot start the GUI library (is there a display? DISPLAY=%s, attempt %d of %d)\n",
                     display ? display : "(unset)", attempt, kAttempts);
        if (attempt < kAttempts)
            runAgain(originalArguments, attempt);
        return 1;
    }
    wxTheApp->CallOnInit();
    const int result = RUN_ALL_TESTS();
    wxTheApp->OnExit();
    wxEntryCleanup();
    return result;
}
