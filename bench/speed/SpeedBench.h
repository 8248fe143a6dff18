// What the benchmarks share with main.
#pragma once

// True when the GUI library started on a display, so windows can be made.
bool WindowsAvailable();

// Closes the windows the window benchmarks left open; main calls it while the GUI
// library still runs.
void CloseBenchWindows();
