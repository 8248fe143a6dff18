/*
 * Adds small GTK 3 style sheets so that a tool bar's background and a list's header colours follow
 * the colours given rather than the theme. The toolkit functions are looked up once. Each call
 * builds CSS text from the colours in #RRGGBB form and loads it into a new provider through
 * ProviderFor. A tool bar's sheet is attached to its own widget's style context. List header
 * sheets are attached to the whole screen, once per colour scheme, and reach a list through the
 * widget name it is given. Other toolkits get empty functions.
 */
#include "platform/ToolkitStyle.h"

#include <wx/window.h>

#if defined(__WXGTK3__)
#include "platform/ToolkitFunctions.h"

#include <set>
#include <string>

namespace {

// The few GTK and GLib functions used.
struct Gtk {
    using GetContext = void* (*)(void*);
    using NewProvider = void* (*)();
    using LoadData = int (*)(void*, const char*, long, void**);
    using AddProvider = void (*)(void*, void*, unsigned);
    using AddScreenProvider = void (*)(void*, void*, unsigned);
    using DefaultScreen = void* (*)();
    using SetName = void (*)(void*, const char*);
    using Unref = void (*)(void*);
    using BinType = unsigned long (*)();
    using IsA = int (*)(void*, unsigned long);
    using BinChild = void* (*)(void*);

    GetContext getContext = FindToolkitFunction<GetContext>("gtk_widget_get_style_context");
    NewProvider newProvider = FindToolkitFunction<NewProvider>("gtk_css_provider_new");
    LoadData loadData = FindToolkitFunction<LoadData>("gtk_css_provider_load_from_data");
    AddProvider addProvider = FindToolkitFunction<AddProvider>("gtk_style_context_add_provider");
    AddScreenProvider addScreenProvider =
        FindToolkitFunction<AddScreenProvider>("gtk_style_context_add_provider_for_screen");
    DefaultScreen defaultScreen = FindToolkitFunction<DefaultScreen>("gdk_screen_get_default");
    SetName setName = FindToolkitFunction<SetName>("gtk_widget_set_name");
    Unref unref = FindToolkitFunction<Unref>("g_object_unref");
    BinType binType = FindToolkitFunction<BinType>("gtk_bin_get_type");
    IsA isA = FindToolkitFunction<IsA>("g_type_check_instance_is_a");
    BinChild binChild = FindToolkitFunction<BinChild>("gtk_bin_get_child");

    bool Usable() const {
        return getContext && newProvider && loadData && addProvider && addScreenProvider &&
               defaultScreen && setName && unref && binType && isA && binChild;
    }
};

const Gtk& Functions() {
    static const Gtk gtk;
    return gtk;
}

// Above the application's own style sheets, as wx's colours are.
constexpr unsigned STYLE_PRIORITY = 800;

std::string Css(const wxColour& colour) {
    return colour.GetAsString(wxC2S_HTML_SYNTAX).ToStdString();
}

// A length of -1 makes GTK read the CSS up to its terminating NUL. A sheet that fails to load is
// released and null is returned, and null also comes back when no provider could be made.
void* ProviderFor(const std::string& css) {
    const Gtk& gtk = Functions();
    void* provider = gtk.newProvider();
    if (provider && !gtk.loadData(provider, css.c_str(), -1, nullptr)) {
        gtk.unref(provider);
        return nullptr;
    }
    return provider;
}

}  // namespace

void ShowToolBarBackground(wxWindow* toolbar, const wxColour& colour) {
    const Gtk& gtk = Functions();
    if (!toolbar || !colour.IsOk() || !gtk.Usable() || !toolbar->GetHandle())
        return;
    // wx wraps the native tool bar in an event box: the tool bar is the box's child.
    void* widget = toolbar->GetHandle();
    // The child is styled only when the handle is a bin that has a child; otherwise the handle
    // itself is styled.
    if (gtk.isA(widget, gtk.binType()))
        if (void* child = gtk.binChild(widget))
            widget = child;
    void* provider = ProviderFor("toolbar { background-color: " + Css(colour) +
                                 "; background-image: none; border-color: " + Css(colour) +
                                 "; box-shadow: none; }");
    if (!provider)
        return;
    gtk.addProvider(gtk.getContext(widget), provider, STYLE_PRIORITY);
    gtk.unref(provider);  // the style context holds it
}

void ShowListHeaderColours(wxWindow* list, const wxColour& face, const wxColour& text,
                           const wxColour& border) {
    const Gtk& gtk = Functions();
    if (!list || !face.IsOk() || !text.IsOk() || !gtk.Usable())
        return;
    void* widget = list->GetHandle();
    if (!widget)
        return;
    // The header buttons are child widgets: a style sheet for the screen reaches them
    // through a widget name that stands for the colour scheme, one sheet per scheme.
    const std::string edge = Css(border.IsOk() ? border : face);
    // The scheme is the three colours' hex digits without their '#'. For example, face #202020,
    // text #FFFFFF and an invalid border give 202020FFFFFF202020 and the name
    // wxex-list-202020FFFFFF202020.
    const std::string scheme = Css(face).substr(1) + Css(text).substr(1) + edge.substr(1);
    const std::string name = "wxex-list-" + scheme;
    // Every list is named, even when its scheme's sheet is already on the screen, so that the
    // existing sheet matches it too.
    gtk.setName(widget, name.c_str());
    // Remembers the schemes whose sheet was already handled, so a second list in the same colours
    // adds no duplicate screen provider. The scheme is recorded before its sheet is made, so it is
    // not tried again whatever the load gives.
    static std::set<std::string> loaded;
    if (!loaded.insert(scheme).second)
        return;
    void* provider = ProviderFor(
        "#" + name + " header button { background-color: " + Css(face) +
        "; background-image: none; color: " + Css(text) + "; border-color: " + edge +
        "; box-shadow: none; text-shadow: none; } #" + name +
        " treeview.view { border-color: " + edge + "; }");
    if (!provider)
        return;
    gtk.addScreenProvider(gtk.defaultScreen(), provider, STYLE_PRIORITY);
    gtk.unref(provider);  // the screen holds it
}

#else

void ShowToolBarBackground(wxWindow*, const wxColour&) {}
void ShowListHeaderColours(wxWindow*, const wxColour&, const wxColour&, const wxColour&) {}

#endif
