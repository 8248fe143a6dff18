// One run of every speed benchmark. The GUI library is started first, as in the host;
// without a display only its non-window part starts (the strategies need its paths and
// events) and the window benchmarks report themselves skipped.
#include <cstdio>

#include <benchmark/benchmark.h>
#include <wx/app.h>
#include <wx/init.h>
#include <wx/log.h>

#include "SpeedBench.h"

namespace {

bool windows = false;

}  // namespace

bool WindowsAvailable() {
    return windows;
}

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    wxApp::SetInstance(new wxApp());
    {
        // The library's own complaint would be shown in a window, which fails too.
        wxLogNull quiet;
        windows = wxEntryStart(argc, argv);
    }
    if (windows) {
        wxTheApp->CallOnInit();
    } else {
        std::fprintf(stderr,
                     "No display: the window benchmarks (Signals) are skipped. Run under "
                     "xvfb-run -a -s \"-screen 0 1280x1024x24\" to have them too.\n");
        // With no application object set, the library starts its console part only.
        if (!wxEntryStart(argc, argv)) {
            std::fprintf(stderr, "cannot start the GUI library\n");
            return 1;
        }
    }
    benchmark::RunSpecifiedBenchmarks();
    CloseBenchWindows();
    benchmark::Shutdown();
    if (windows)
        wxTheApp->OnExit();
    wxEntryCleanup();
    return 0;
}
