/*
 * Asks GTK 3 for a control's minimum width and height through symbols looked up once. A missing
 * function, control or native handle gives a zero size, as do other toolkits.
 */
#include "platform/ToolkitSize.h"

#include <wx/window.h>

#if defined(__WXGTK3__)
#include "platform/ToolkitFunctions.h"

wxSize ToolkitMinimumSize(wxWindow* control) {
    using Preferred = void (*)(void* widget, int* minimum, int* natural);
    static const auto width = FindToolkitFunction<Preferred>("gtk_widget_get_preferred_width");
    static const auto height = FindToolkitFunction<Preferred>("gtk_widget_get_preferred_height");
    if (!width || !height || !control || !control->GetHandle())
        return wxSize(0, 0);
    int least = 0, natural = 0;
    wxSize size;
    width(control->GetHandle(), &least, &natural);
    size.x = least;
    height(control->GetHandle(), &least, &natural);
    size.y = least;
    return size;
}

#else

wxSize ToolkitMinimumSize(wxWindow*) {
    return wxSize(0, 0);
}

#endif
