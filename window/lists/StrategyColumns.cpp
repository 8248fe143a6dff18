/*
 * Maps each strategies-list model column number to its title and alignment through one table
 * indexed by column, and to a cell renderer through a switch; the three agree only because they
 * use the same indices.
 */
#include "window/lists/StrategyColumns.h"

#include <iterator>

#include <wx/dataview.h>

#include "window/lists/StrategyRenderers.h"

namespace {

struct ColumnTrait {
    const char* title;
    int align;
};

const ColumnTrait COLUMNS[] = {
    {"Strategy", wxALIGN_LEFT},    {"Mode", wxALIGN_CENTER},      {"Status", wxALIGN_CENTER},
    {"Codes", wxALIGN_CENTER},     {"Nb(Buy)", wxALIGN_CENTER},   {"Qty(Buy)", wxALIGN_RIGHT},
    {"Nb(Sell)", wxALIGN_CENTER},  {"Qty(Sell)", wxALIGN_RIGHT},  {"W/L%", wxALIGN_CENTER},
    {"Drawback", wxALIGN_CENTER},  {"ROI", wxALIGN_CENTER},       {"UnP/L(Est.)", wxALIGN_RIGHT},
    {"P/L(Est.)", wxALIGN_RIGHT},
};
constexpr unsigned int COLUMN_COUNT = std::size(COLUMNS);

}  // namespace

wxString StrategyColumnTitle(unsigned int column) {
    // A number past the table gets an empty title.
    return column < COLUMN_COUNT ? wxString(COLUMNS[column].title) : wxString();
}

// Each call returns a new renderer, for unknown numbers too.
wxDataViewRenderer* StrategyColumnRenderer(unsigned int column) {
    switch (column) {
    case 1: return new StrategyModeRenderer();
    case 2: return new StrategyStatusRenderer();
    // Counts are centred, quantities right-aligned.
    case 4: return new StrategyBuyRenderer(wxALIGN_CENTER);
    case 5: return new StrategyBuyRenderer();
    case 6: return new StrategySellRenderer(wxALIGN_CENTER);
    case 7: return new StrategySellRenderer();
    // Columns 11 and 12, the UnP/L(Est.) and P/L(Est.) titles, share one amount renderer; every
    // other number falls to an inert text renderer.
    case 11: case 12: return new AmountRenderer();
    default: return new wxDataViewTextRenderer("string", wxDATAVIEW_CELL_INERT);
    }
}

int StrategyColumnAlign(unsigned int column) {
    // Unknown columns align right.
    return column < COLUMN_COUNT ? COLUMNS[column].align : wxALIGN_RIGHT;
}
