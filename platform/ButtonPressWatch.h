// Hears every mouse button pressed in any window of the application, native controls
// included: the GUI library reports presses on its own windows only, not on the parts
// the toolkit draws itself (list rows and headers, toolbar buttons, menus). A popup that
// closes on a click outside it needs them all.
#pragma once

#include <functional>

#include <wx/defs.h>

class ButtonPressWatch {
public:
    // onPress gets the toolkit handle of the top-level window that was clicked.
    explicit ButtonPressWatch(std::function<void(WXWidget topLevel)> onPress);
    ~ButtonPressWatch();
    ButtonPressWatch(const ButtonPressWatch&) = delete;
    ButtonPressWatch& operator=(const ButtonPressWatch&) = delete;

private:
    std::function<void(WXWidget)> onPress;
    unsigned int signal = 0;
    unsigned long hook = 0;
};
