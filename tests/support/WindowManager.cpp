#include "WindowManager.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <thread>

namespace {

// The program and its settings, kept in the repository so that the user's own settings
// of that window manager play no part.
constexpr const char* PROGRAM = "openbox";
constexpr const char* SETTINGS = WINDOW_MANAGER_SETTINGS;

int IgnoreError(Display*, XErrorEvent*) { return 0; }

// The window named by the window's _NET_SUPPORTING_WM_CHECK property, or None.
Window CheckWindow(Display* display, Window window) {
    const Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", False);
    Atom type = None;
    int format = 0;
    unsigned long count = 0, left = 0;
    unsigned char* data = nullptr;
    Window found = None;
    if (XGetWindowProperty(display, window, check, 0, 1, False, XA_WINDOW, &type, &format,
                           &count, &left, &data) == Success &&
        type == XA_WINDOW && format == 32 && count == 1)
        found = *reinterpret_cast<Window*>(data);
    if (data)
        XFree(data);
    return found;
}

}  // namespace

bool WindowManager::ManagesDisplay() {
    Display* display = XOpenDisplay(nullptr);
    if (!display)
        return false;
    // A window manager that has gone leaves its property behind on the root window: the
    // check window it names must still be there and name itself.
    XErrorHandler previous = XSetErrorHandler(IgnoreError);
    const int screen = DefaultScreen(display);
    const Atom selection = XInternAtom(display, ("WM_S" + std::to_string(screen)).c_str(), False);
    const Window checkWindow = CheckWindow(display, RootWindow(display, screen));
    const bool manages = XGetSelectionOwner(display, selection) != None && checkWindow != None &&
                         CheckWindow(display, checkWindow) == checkWindow;
    XSync(display, False);
    XSetErrorHandler(previous);
    XCloseDisplay(display);
    return manages;
}

void WindowManager::SetUp() {
    // One already on the display (a desktop session) serves as well.
    if (ManagesDisplay())
        return;
    process = fork();
    ASSERT_NE(process, -1) << "cannot start the window manager";
    if (process == 0) {
        // It goes with the test program, even when that is killed.
        prctl(PR_SET_PDEATHSIG, SIGTERM);
        execlp(PROGRAM, PROGRAM, "--sm-disable", "--config-file", SETTINGS,
               static_cast<char*>(nullptr));
        _exit(127);
    }
    // Until it has taken the display, or has ended, within a bound far beyond what any
    // machine needs.
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (!ManagesDisplay()) {
        int status = 0;
        if (waitpid(process, &status, WNOHANG) == process) {
            process = -1;
            FAIL() << "the window manager \"" << PROGRAM << "\" "
                   << (WIFEXITED(status) && WEXITSTATUS(status) == 127
                           ? "is not installed (scripts/setup.sh installs it)"
                           : "ended without taking the display");
        }
        ASSERT_LT(std::chrono::steady_clock::now(), giveUp)
            << "the window manager \"" << PROGRAM << "\" did not take the display";
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
}

void WindowManager::TearDown() {
    if (process <= 0)
        return;
    kill(process, SIGTERM);
    waitpid(process, nullptr, 0);
    process = -1;
}
