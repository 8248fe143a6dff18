#include "window/lists/EventColumns.h"

#include <iterator>

#include <wx/dataview.h>

namespace {
const char* const TITLES[] = {"Strategy", "Date/Time", "Event"};
}

wxString EventColumnTitle(unsigned int column) {
    return column < std::size(TITLES) ? wxString(TITLES[column]) : wxString();
}

wxDataViewRenderer* EventColumnRenderer() {
    return new wxDataViewTextRenderer("string", wxDATAVIEW_CELL_INERT);
}
