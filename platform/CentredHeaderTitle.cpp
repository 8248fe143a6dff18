/*
 * Moves a centred column's header title back over the middle of its cells on GTK 3 by giving the
 * title a start margin equal to the sort arrow's room. The toolkit functions are looked up once,
 * on first use, and the entry point first checks that all of them were found. FindHeaderBox walks
 * from the column handle to the header button, then to its box and the box's two children; Balance
 * measures the arrow and sets the margin. CentreHeaderTitle does this once and then reruns it each
 * time the arrow is shown or hidden. Other toolkits get an empty function.
 */
#include "platform/CentredHeaderTitle.h"

#include <wx/dataview.h>

#if defined(__WXGTK3__)
#include "platform/ToolkitFunctions.h"

namespace {

// The GTK and GLib functions used.
struct Gtk {
    using GetButton = void* (*)(void*);
    using BinChild = void* (*)(void*);
    using Children = void* (*)(void*);
    using ListFree = void (*)(void*);
    using TypeOf = unsigned long (*)();
    using IsA = int (*)(void*, unsigned long);
    using PreferredWidth = void (*)(void*, int*, int*);
    using Spacing = int (*)(void*);
    using Visible = int (*)(void*);
    using SetMargin = void (*)(void*, int);
    using Connect = unsigned long (*)(void*, const char*, void (*)(), void*, void*, int);

    GetButton getButton = FindToolkitFunction<GetButton>("gtk_tree_view_column_get_button");
    BinChild binChild = FindToolkitFunction<BinChild>("gtk_bin_get_child");
    Children children = FindToolkitFunction<Children>("gtk_container_get_children");
    ListFree listFree = FindToolkitFunction<ListFree>("g_list_free");
    TypeOf boxType = FindToolkitFunction<TypeOf>("gtk_box_get_type");
    TypeOf imageType = FindToolkitFunction<TypeOf>("gtk_image_get_type");
    IsA isA = FindToolkitFunction<IsA>("g_type_check_instance_is_a");
    PreferredWidth preferredWidth =
        FindToolkitFunction<PreferredWidth>("gtk_widget_get_preferred_width");
    Spacing spacing = FindToolkitFunction<Spacing>("gtk_box_get_spacing");
    Visible visible = FindToolkitFunction<Visible>("gtk_widget_get_visible");
    SetMargin setMarginStart = FindToolkitFunction<SetMargin>("gtk_widget_set_margin_start");
    Connect connect = FindToolkitFunction<Connect>("g_signal_connect_data");

    bool Usable() const {
        return getButton && binChild && children && listFree && boxType && imageType && isA &&
               preferredWidth && spacing && visible && setMarginStart && connect;
    }
};

// Built on the first call, so each symbol is looked up once; a function-local static is
// initialised only once, even when several threads call it.
const Gtk& Functions() {
    static const Gtk gtk;
    return gtk;
}

// GLib's list cell.
struct ListCell {
    void* data;
    ListCell* next;
    ListCell* previous;
};

// The header's box: the title's holder, then the arrow (a centred or left title has its
// arrow on the right).
struct HeaderBox {
    void* box = nullptr;
    void* title = nullptr;
    void* arrow = nullptr;
};

HeaderBox FindHeaderBox(void* column) {
    const Gtk& gtk = Functions();
    HeaderBox found;
    void* button = gtk.getButton(column);
    void* box = button ? gtk.binChild(button) : nullptr;
    if (!box || !gtk.isA(box, gtk.boxType()))
        return found;
    // The box must hold exactly two children: a title holder that is not an image, then an image
    // (the arrow). Any other layout leaves found empty, and its null title tells callers to do
    // nothing.
    auto* children = static_cast<ListCell*>(gtk.children(box));
    if (children && children->next && !children->next->next &&
        !gtk.isA(children->data, gtk.imageType()) &&
        gtk.isA(children->next->data, gtk.imageType()))
        found = HeaderBox{box, children->data, children->next->data};
    gtk.listFree(children);
    return found;
}

// The room the arrow takes beside the title, given to the title's other side too. The
// toolkit shows the arrow's room for every sortable column and hides it otherwise.
void Balance(const HeaderBox& header) {
    const Gtk& gtk = Functions();
    int least = 0, natural = 0;
    gtk.preferredWidth(header.arrow, &least, &natural);
    // For example, an arrow of natural width 16 in a box with spacing 6 gives the title a 22-pixel
    // start margin; a hidden arrow gives 0, which takes the margin back.
    const int room = gtk.visible(header.arrow) ? natural + gtk.spacing(header.box) : 0;
    gtk.setMarginStart(header.title, room);
}

// Runs from the arrow's notify::visible signal with the column handle as its data. A header that
// no longer has the expected layout is left alone.
void OnArrowShownOrHidden(void*, void*, void* column) {
    const HeaderBox header = FindHeaderBox(column);
    if (header.title)
        Balance(header);
}

}  // namespace

void CentreHeaderTitle(wxDataViewColumn* column) {
    const Gtk& gtk = Functions();
    if (!column || !gtk.Usable() || !(column->GetAlignment() & wxALIGN_CENTER_HORIZONTAL))
        return;
    void* handle = column->GetGtkHandle();
    const HeaderBox header = FindHeaderBox(handle);
    if (!header.title)
        return;
    Balance(header);
    // The arrow lives as long as the column's header, which the handler reads afresh.
    gtk.connect(header.arrow, "notify::visible",
                reinterpret_cast<void (*)()>(&OnArrowShownOrHidden), handle, nullptr, 0);
}

#else

void CentreHeaderTitle(wxDataViewColumn*) {}

#endif
