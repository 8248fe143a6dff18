/*
 * In GTK 3 builds, adds a GLib emission hook on every widget's "button-press-event" that hands the
 * pressed widget's top-level window to the stored callback. The GLib and GTK functions are looked
 * up by name once; when any is missing, or the signal is not found, no hook is added. Other builds
 * only store the callback.
 */
#include "platform/ButtonPressWatch.h"

#if defined(__WXGTK3__)
#include "platform/ToolkitFunctions.h"

namespace {

// The GLib and GTK functions used.
struct Gtk {
    using Hook = int (*)(void*, unsigned int, const void*, void*);
    using WidgetType = unsigned long (*)();
    using Lookup = unsigned int (*)(const char*, unsigned long);
    using AddHook = unsigned long (*)(unsigned int, unsigned int, Hook, void*, void*);
    using RemoveHook = void (*)(unsigned int, unsigned long);
    using GetObject = void* (*)(const void*);
    using TopLevel = void* (*)(void*);

    WidgetType widgetType = FindToolkitFunction<WidgetType>("gtk_widget_get_type");
    Lookup lookup = FindToolkitFunction<Lookup>("g_signal_lookup");
    AddHook addHook = FindToolkitFunction<AddHook>("g_signal_add_emission_hook");
    RemoveHook removeHook = FindToolkitFunction<RemoveHook>("g_signal_remove_emission_hook");
    GetObject getObject = FindToolkitFunction<GetObject>("g_value_get_object");
    TopLevel topLevel = FindToolkitFunction<TopLevel>("gtk_widget_get_toplevel");

    bool Usable() const {
        return widgetType && lookup && addHook && removeHook && getObject && topLevel;
    }
};

const Gtk& Functions() {
    // A function-local static: the look-ups run once, on first use.
    static const Gtk gtk;
    return gtk;
}

// Runs for every emission of "button-press-event"; the first value is the widget.
int OnButtonPress(void*, unsigned int count, const void* values, void* data) {
    const Gtk& gtk = Functions();
    if (count > 0 && values) {
        void* widget = gtk.getObject(values);
        // data is the address of the watch's onPress member, given when the hook was added, so the
        // hook must be removed before the watch goes.
        auto* onPress = static_cast<std::function<void(WXWidget)>*>(data);
        if (widget && *onPress)
            (*onPress)(static_cast<WXWidget>(gtk.topLevel(widget)));
    }
    return 1;  // stays in place until removed
}

}  // namespace

ButtonPressWatch::ButtonPressWatch(std::function<void(WXWidget)> onPress)
    : onPress(std::move(onPress)) {
    const Gtk& gtk = Functions();
    if (!gtk.Usable())
        return;
    signal = gtk.lookup("button-press-event", gtk.widgetType());
    if (signal)
        hook = gtk.addHook(signal, 0, &OnButtonPress, &this->onPress, nullptr);
}

ButtonPressWatch::~ButtonPressWatch() {
    // Only a hook that was added is removed, together with the signal it was added on.
    if (hook)
        Functions().removeHook(signal, hook);
}

#else

ButtonPressWatch::ButtonPressWatch(std::function<void(WXWidget)> onPress)
    : onPress(std::move(onPress)) {}

ButtonPressWatch::~ButtonPressWatch() = default;

#endif
