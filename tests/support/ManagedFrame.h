// Where the window manager has put a shown window, as the X server tells it: the frame
// it drew around the window of that title, on the screen. The toolkit's own idea of a
// window's place is not asked: it learns of the window manager's moves later, and of
// the size of its frames only once it has been told.
#pragma once

#include <string>

struct ScreenRect {
    int x = 0, y = 0, width = 0, height = 0;
};

// The frame of the one shown window titled `title`; false when no shown window has
// that title.
bool FindManagedFrame(const std::string& title, ScreenRect& frame);
