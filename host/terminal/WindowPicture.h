// A picture of a top-level window as it is on the screen, saved as a PNG file.
#pragma once

#include <string>

class wxWindow;

// Brings the window's painting up to date first. False when the file cannot be written.
bool SaveWindowPicture(wxWindow* window, const std::string& path);
