/*
 * Maps each Signals-list model column number to a title and an alignment through one table indexed
 * by column, and to a cell renderer through a switch, so the table order and the switch cases must
 * agree.
 */
#include "window/lists/SignalColumns.h"

#include <iterator>

#include <wx/dataview.h>

#include "window/lists/OrderRenderers.h"

namespace {

struct ColumnTrait {
    const char* title;
    int align;
};

const ColumnTrait COLUMNS[] = {
    {"Strategy", wxALIGN_LEFT},   {"Mode", wxALIGN_CENTER},     {"A/C", wxALIGN_CENTER},
    {"Exchange", wxALIGN_CENTER}, {"Code", wxALIGN_CENTER},     {"Name", wxALIGN_CENTER},
    {"B/S", wxALIGN_RIGHT},       {"Qty", wxALIGN_RIGHT},       {"Price", wxALIGN_RIGHT},
    {"Ccy", wxALIGN_CENTER},      {"Type", wxALIGN_CENTER},     {"Validity", wxALIGN_CENTER},
    {"Date/Time", wxALIGN_CENTER},
};
constexpr unsigned int COLUMN_COUNT = std::size(COLUMNS);

}  // namespace

wxString OrderColumnTitle(unsigned int column) {
    // A number past the table gets an empty title.
    return column < COLUMN_COUNT ? wxString(COLUMNS[column].title) : wxString();
}

wxDataViewRenderer* OrderColumnRenderer(unsigned int column) {
    switch (column) {
    // Indices 5 and 6 are the Name and B/S entries of the table; any other number, known or not,
    // gets an inert text renderer whose cells cannot be edited.
    case 5: return new InstrumentNameRenderer();
    case 6: return new OrderSideRenderer();
    default: return new wxDataViewTextRenderer("string", wxDATAVIEW_CELL_INERT);
    }
}

int OrderColumnAlign(unsigned int column) {
    // Unknown columns align right.
    return column < COLUMN_COUNT ? COLUMNS[column].align : wxALIGN_RIGHT;
}
