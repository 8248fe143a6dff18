// The Signals list's model: one row per recorded order that passed the Signals filters,
// in display order. The rows only refer to the orders (the panel owns them); every cell
// is worked out from the order when the list asks for it.
#pragma once

#include <wx/dataview.h>

#include "window/lists/ArrivalOrder.h"
#include "window/lists/RowOrderWatch.h"
#include "window/lists/RowSequence.h"

struct Order;
class OrderModel;

constexpr unsigned int ORDER_COLUMNS = 13;
constexpr unsigned int ORDER_NAME_COLUMN = 5;  // "Name", drawn with the instrument's icon
constexpr unsigned int ORDER_QTY_COLUMN = 7;
constexpr unsigned int ORDER_PRICE_COLUMN = 8;

// The text of a Signals cell. False for a cell without a value (a "Mode" of an order
// with the bit 0x10 of reserved_i, an unknown side, a column outside the table).
bool OrderCellText(const Order* order, unsigned int column, wxString& text);
// Puts the Signals cell of the order into the variant; a cell without a value leaves
// the variant as it was. The "Name" cell also carries its order, for the renderer that
// draws the instrument's icon beside it.
void OrderColumnValue(const OrderModel* model, wxVariant& variant, unsigned int column,
                      const Order* order);
// The variant type of a "Name" cell: text, with its order.
extern const char* const ORDER_NAME_CELL_TYPE;
// The order whose "Name" cell the variant holds, or null.
const Order* OrderOfNameCell(const wxVariant& variant);
// True when a comes before b in ascending order of the column. Always true for a column
// outside the table, which has no order: the lists never sort by such a column.
bool OrderColumnLess(unsigned int column, const Order* a, const Order* b);
// The sort key of a column that compares one number (Qty, Price): the field of an order
// that holds it, whose order by FigureLess is the column's. Null for the other columns.
using OrderSortKey = double Order::*;
OrderSortKey OrderColumnKey(unsigned int column);

class OrderModel : public wxDataViewVirtualListModel {
public:
    OrderModel();
    ~OrderModel() override;

    unsigned int GetColumnCount() const override;
    wxString GetColumnType(unsigned int column) const override;
    // A row or column out of range leaves the variant as it was.
    void GetValueByRow(wxVariant& variant, unsigned int row, unsigned int column) const override;
    bool SetValueByRow(const wxVariant& variant, unsigned int row, unsigned int column) override;
    unsigned int GetCount() const override;

    // A new row is put among the others at the next idle event: in a long list the
    // sequence moves about the square root of their number for it, not half of them.
    RowSequence<Order*> rows;
    wxColour buyColour;   // background of a "B/S" cell that reads "B"
    wxColour sellColour;  // background of every other "B/S" cell
    wxColour textColour;  // text of the "B/S" cells
    // How many rows the list shows and whether they stand sorted; the model owns it.
    RowOrderWatch* rowOrder;
    // The order in which the records came, for rows rebuilt from the panel's records.
    ArrivalOrder arrivals;
};
