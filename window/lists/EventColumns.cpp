/*
 * Titles come from a fixed table indexed by column; a number past its end gets an empty title.
 */
#include "window/lists/EventColumns.h"

#include <iterator>

#include "window/lists/OneLineText.h"

namespace {
const char* const TITLES[] = {"Strategy", "Date/Time", "Event"};
}

wxString EventColumnTitle(unsigned int column) {
    return column < std::size(TITLES) ? wxString(TITLES[column]) : wxString();
}

wxDataViewRenderer* EventColumnRenderer() { return new OneLineTextRenderer(); }
