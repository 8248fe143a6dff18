/*
 * Overrides two host calls: opening the order entry widget returns that widget's own window, and
 * every prepared menu gets three host items disabled.
 */
#include "host/terminal/TerminalHost.h"

#include <wx/menu.h>

#include "host/terminal/OrderEntryWidget.h"
#include "shell/HostEvents.h"

wxWindow* TerminalHost::OpenWidget(Widget* widget, wxWindow* frame, wxWindow* owner,
                                   int flags) {
    // The base call runs for every widget, the order entry included, whose result is then
    // replaced.
    wxWindow* answer = StandInHost::OpenWidget(widget, frame, owner, flags);
    if (orderEntry && widget == orderEntry)
        return orderEntry->Open(frame);
    return answer;
}

void TerminalHost::PrepareMenu(wxMenu* menu) {
    StandInHost::PrepareMenu(menu);
    if (!menu)
        return;
    // FindItem gives null for ids this menu lacks, so only items present are disabled.
    for (int id : {ID_HOST_MENU_FIRST, ID_HOST_MENU_SECOND, ID_HOST_MENU_THIRD})
        if (wxMenuItem* item = menu->FindItem(id))
            item->Enable(false);
}
