/*
 * Finds a shown window by its title through a connection to the X server of its own, and reports
 * the window manager's frame around it in screen coordinates. FindManagedFrame opens the display,
 * walks the tree depth first from the root through viewable windows only, and compares titles. It
 * then climbs from the match to the ancestor that is a child of the root and reads that window's
 * geometry. DisplayHandle closes the connection on every return.
 */
#include "ManagedFrame.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <memory>

namespace {

using DisplayHandle = std::unique_ptr<Display, int (*)(Display*)>;

// The window's title: its UTF-8 name where it has one, else its plain name.
std::string TitleOf(Display* display, Window window) {
    const Atom utf8Name = XInternAtom(display, "_NET_WM_NAME", False);
    const Atom utf8 = XInternAtom(display, "UTF8_STRING", False);
    Atom type = None;
    int format = 0;
    unsigned long count = 0, left = 0;
    unsigned char* data = nullptr;
    std::string title;
    // At most 1024 32-bit units are read. The value counts only as 8-bit UTF8_STRING data;
    // otherwise the plain name from XFetchName is used.
    if (XGetWindowProperty(display, window, utf8Name, 0, 1024, False, utf8, &type, &format,
                           &count, &left, &data) == Success &&
        type == utf8 && format == 8 && data)
        title.assign(reinterpret_cast<char*>(data), count);
    // Any data is freed, even when the property was refused for its type or format.
    if (data)
        XFree(data);
    if (title.empty()) {
        char* name = nullptr;
        if (XFetchName(display, window, &name) && name)
            title = name;
        if (name)
            XFree(name);
    }
    return title;
}

bool Viewable(Display* display, Window window) {
    XWindowAttributes attributes;
    return XGetWindowAttributes(display, window, &attributes) &&
           attributes.map_state == IsViewable;
}

// The shown window of that title at or below `window`, or None.
Window FindShown(Display* display, Window window, const std::string& title) {
    // An unviewable window is skipped with its whole subtree, since X reports no window below an
    // unmapped one as viewable.
    if (!Viewable(display, window))
        return None;
    if (TitleOf(display, window) == title)
        return window;
    Window root = None, parent = None;
    Window* children = nullptr;
    unsigned int count = 0;
    Window found = None;
    if (XQueryTree(display, window, &root, &parent, &children, &count)) {
        // Children are searched in XQueryTree's stacking order, bottom first, and the search stops
        // at the first match.
        for (unsigned int i = 0; i < count && found == None; ++i)
            found = FindShown(display, children[i], title);
    }
    if (children)
        XFree(children);
    return found;
}

// The window's ancestor that is a child of the root window: the window manager's frame
// of a framed window, the window itself when nothing framed it.
Window TopAncestor(Display* display, Window window) {
    for (;;) {
        Window root = None, parent = None;
        Window* children = nullptr;
        unsigned int count = 0;
        // When the query fails, the window reached so far is taken as the top.
        if (!XQueryTree(display, window, &root, &parent, &children, &count))
            return window;
        if (children)
            XFree(children);
        if (parent == root || parent == None)
            return window;
        window = parent;
    }
}

}  // namespace

bool FindManagedFrame(const std::string& title, ScreenRect& frame) {
    DisplayHandle display(XOpenDisplay(nullptr), XCloseDisplay);
    if (!display)
        return false;
    const Window shown =
        FindShown(display.get(), DefaultRootWindow(display.get()), title);
    if (shown == None)
        return false;
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(display.get(), TopAncestor(display.get(), shown), &attributes))
        return false;
    // X gives the position of the outer corner relative to the parent, which is the root here.
    // Width and height leave out the border, so it is added on both sides: an 800-wide window with
    // a border of 1 gives 802.
    frame = ScreenRect{attributes.x, attributes.y,
                       attributes.width + 2 * attributes.border_width,
                       attributes.height + 2 * attributes.border_width};
    return true;
}
