// Pieces of the panel's context menus that do not depend on the panel: the command ids
// of the "Columns" items and the submenus whose commands the host handles.
#pragma once

#include <wx/string.h>

class wxDataViewCtrl;
class wxMenu;
class HostApi;

// The "Columns" item of a list's column i has the id base + i.
enum ColumnMenuBase : int {
    ID_STRATEGY_COLUMN_BASE = 7183,
    ID_SIGNAL_COLUMN_BASE = 7384,
    ID_EVENT_COLUMN_BASE = 7585,
};

// One check item per column of the list but the first, in the order in which the list
// made its columns (dragging them elsewhere does not move the items), titled as the
// model column it shows and checked while it is shown. Columns that the list or the
// model lacks are not offered.
wxMenu* MakeColumnsMenu(wxDataViewCtrl& list, unsigned int modelColumns,
                        wxString (*title)(unsigned int), int base);
// Shows the list's column index if it is hidden and hides it if it is shown. The first
// column, which no menu offers, and columns that the list or the model lacks are left
// alone. False when nothing changed.
bool ToggleListColumn(wxDataViewCtrl& list, unsigned int modelColumns, int index);

// "Split Verctical", "Split Horizental", a separator and "Close Window".
wxMenu* MakeWindowMenu();
// The host's widgets that the rights allow, in the host's order, with the separators
// that the host's list asks for before them (one for a run of them, none at the end).
wxMenu* MakeWidgetMenu(HostApi* host, int rights);
