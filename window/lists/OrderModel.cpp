/*
 * Builds the Signals list's cells from orders. OrderCellText turns one column of an order into
 * text. OrderColumnValue stores that text in the variant the list reads, and the Name cell also
 * carries its order so its renderer can find the instrument. OrderColumnLess compares raw fields
 * rather than the shown texts, and OrderColumnKey names the number fields that RowPlacement can
 * keep as compact sort keys. OrderModel answers the virtual list's queries from its row pointers,
 * and registers its row order watch at construction so the watch hears the model's notifications.
 */
#include "window/lists/OrderModel.h"

#include <algorithm>

#include <wx/datetime.h>

#include "engine/records/Instrument.h"
#include "engine/records/Order.h"
#include "shell/TextConversion.h"
#include "window/lists/CellNumbers.h"

// This type differs from "string", so the Name cell's data keeps its own class;
// InstrumentNameRenderer accepts it as compatible.
const char* const ORDER_NAME_CELL_TYPE = "instrumentname";

namespace {

// The values are the model column indices: 13 entries match ORDER_COLUMNS, and NAME 5, QTY 7 and
// PRICE 8 match the header's constants.
enum OrderColumn : unsigned int {
    STRATEGY, MODE, ACCOUNT, EXCHANGE, CODE, NAME, SIDE, QTY, PRICE,
    CURRENCY, TYPE, VALIDITY, DATE_TIME,
};

// reserved_i carries the placing strategy's mode; a script may set this bit itself.
constexpr int NOT_A_SIGNAL_BIT = 0x10;
// Prices of an order without an instrument.
constexpr int DEFAULT_PRICE_DECIMALS = 5;
// A host that reports a nonsensical number of decimals gets a readable price anyway.
constexpr int MAX_PRICE_DECIMALS = 15;

// A FIX code without a text of its own shows as the character itself.
wxString CodeCharacter(char code) {
    // A zero code gives an empty text rather than a NUL character.
    return code == 0 ? wxString() : FromBytes(std::string(1, code));
}

// An unlisted type code falls through to CodeCharacter, so a code 'P' shows as "P".
wxString OrderTypeText(char type) {
    switch (type) {
    case '1': return "MKT";
    case '2': return "LMT";
    case '3': return "STOP";
    case '4': return "STOP LMT";
    case '5': return "MOC";
    case 'B': return "LOC";
    case 'I': return "FUNARI";
    case 'K': return "MTL";
    default: return CodeCharacter(type);
    }
}

// The expiry date as month/day when the text begins with a date YYYYMMDD.
bool ExpiryMonthDay(const std::string& expiryDate, wxString& text) {
    if (expiryDate.empty())
        return false;
    const wxString dateText = FromBytes(expiryDate);
    wxDateTime date;
    // With an end iterator, ParseFormat accepts text after the eight digits, so a date followed by
    // a time still parses; only month and day are kept.
    wxString::const_iterator end;  // text after the date is allowed
    if (!date.ParseFormat(dateText, "%Y%m%d", &end))
        return false;
    text = date.Format("%m/%d");
    return true;
}

wxString ValidityText(const Order& order) {
    wxString monthDay;
    switch (order.timeinforce) {
    case '0': return "Day";
    case '1':
        // GTC shows as "GTC(mm/dd)" when the expiry date parses, and as plain "GTC" otherwise.
        return ExpiryMonthDay(order.expiry_date, monthDay) ? "GTC(" + monthDay + ")"
                                                           : wxString("GTC");
    case '2': return "OPG";
    case '3': return "FaK";
    case '4': return "FoK";
    // A GTD order with a date shows the bare month/day; a date that does not parse gives "GTD"
    // without looking at the time. Only without a date does the time show, as "GTD(time)".
    case '6':
        if (!order.expiry_date.empty())
            return ExpiryMonthDay(order.expiry_date, monthDay) ? monthDay : wxString("GTD");
        if (!order.expiry_time.empty())
            return "GTD(" + FromBytes(order.expiry_time) + ")";
        return "GTD";
    case '7': return "TAC";
    default: return CodeCharacter(order.timeinforce);
    }
}

wxString PriceText(const Order& order) {
    // A price below AMOUNT_TOLERANCE, zero included, shows as "-".
    if (order.order_price < AMOUNT_TOLERANCE)
        return "-";
    // The instrument's decimals are clamped to 0..15, so a reported -2 gives 0 and 20 gives 15.
    const int decimals =
        order.instrument ? std::clamp(order.instrument->decimal, 0, MAX_PRICE_DECIMALS)
                         : DEFAULT_PRICE_DECIMALS;
    return AmountText(order.order_price, decimals);
}

// Comparing as unsigned puts codes above 0x7F after the ASCII ones, whatever the signedness of
// char.
bool CharLess(char a, char b) {
    return static_cast<unsigned char>(a) < static_cast<unsigned char>(b);
}

// A "Name" cell: its text, and the order whose instrument's icon is drawn beside it.
// It reads as text everywhere (filters, copies, exports). Its type has a name of its own:
// the GUI library takes every value of the type "string" for its own string holder.
class NameCellData : public wxVariantData {
public:
    NameCellData(const wxString& text, const Order* order) : text(text), order(order) {}

    // The other data only has to write the same text, so a plain string variant with this text
    // compares equal to a Name cell.
    bool Eq(wxVariantData& other) const override {
        wxString otherText;
        return other.Write(otherText) && otherText == text;
    }
    bool Write(wxString& out) const override {
        out = text;
        return true;
    }
    wxString GetType() const override { return ORDER_NAME_CELL_TYPE; }
    // The clone shares the order pointer; the order itself is not copied.
    wxVariantData* Clone() const override { return new NameCellData(text, order); }

    const wxString text;
    // Not owned here; it is only read to find the instrument's icon.
    const Order* const order;
};

}  // namespace

bool OrderCellText(const Order* order, unsigned int column, wxString& text) {
    switch (column) {
    case STRATEGY: text = FromBytes(order->text); return true;
    case MODE:
        if (order->reserved_i & NOT_A_SIGNAL_BIT)
            return false;
        text = "Signal";
        return true;
    case ACCOUNT: text = FromBytes(order->account); return true;
    case EXCHANGE: text = FromBytes(order->exchange); return true;
    case CODE: text = FromBytes(order->code); return true;
    case NAME:
        // An order without an instrument shows its code in the Name column.
        text = FromBytes(order->instrument ? order->instrument->name : order->code);
        return true;
    case SIDE:
        switch (order->side) {
        case '1': text = "B"; return true;
        case '2': text = "S"; return true;
        case '5': text = "SS"; return true;
        // Any other side code leaves the cell without a value.
        default: return false;
        }
    case QTY: text = AmountText(order->order_qty, 0); return true;
    case PRICE: text = PriceText(*order); return true;
    case CURRENCY: text = FromBytes(order->currency); return true;
    case TYPE: text = OrderTypeText(order->order_type); return true;
    case VALIDITY: text = ValidityText(*order); return true;
    case DATE_TIME: text = FromBytes(order->created_time); return true;
    default: return false;
    }
}

void OrderColumnValue(const OrderModel*, wxVariant& variant, unsigned int column,
                      const Order* order) {
    wxString text;
    if (!OrderCellText(order, column, text))
        return;
    // Only the NAME cell gets the custom data; the other columns are plain string variants.
    if (column == NAME)
        variant.SetData(new NameCellData(text, order));
    else
        variant = text;
}

const Order* OrderOfNameCell(const wxVariant& variant) {
    // The cast gives null for any data that is not a NameCellData, including a plain string and an
    // empty variant.
    const auto* cell = dynamic_cast<const NameCellData*>(variant.GetData());
    return cell ? cell->order : nullptr;
}

bool OrderColumnLess(unsigned int column, const Order* a, const Order* b) {
    switch (column) {
    case STRATEGY: return a->text < b->text;
    case MODE: return a->reserved_i < b->reserved_i;
    case ACCOUNT: return a->account < b->account;
    case EXCHANGE: return a->exchange < b->exchange;
    // Names are compared only when both orders have an instrument; otherwise the codes are
    // compared, so a pair with one instrument sorts by code.
    case NAME:
        if (a->instrument && b->instrument)
            return a->instrument->name < b->instrument->name;
        return a->code < b->code;
    case CODE: return a->code < b->code;
    case SIDE: return CharLess(a->side, b->side);
    // These two columns compare through FigureLess, the same order in which RowPlacement searches
    // the keys that OrderColumnKey names.
    case QTY: return FigureLess(a->order_qty, b->order_qty);
    case PRICE: return FigureLess(a->order_price, b->order_price);
    case CURRENCY: return a->currency < b->currency;
    case TYPE: return CharLess(a->order_type, b->order_type);
    case VALIDITY: return CharLess(a->timeinforce, b->timeinforce);
    case DATE_TIME: return a->created_time < b->created_time;
    default: return true;  // no order to keep: the sort leaves such columns alone
    }
}

// Only QTY and PRICE are ordered by a single double field. For these, RowPlacement searches a
// compact key sequence instead of reading each order.
OrderSortKey OrderColumnKey(unsigned int column) {
    switch (column) {
    case QTY: return &Order::order_qty;
    case PRICE: return &Order::order_price;
    default: return nullptr;
    }
}

// The list starts with no rows. AddNotifier takes the watch into the model's notifiers, and the
// model deletes it with them.
OrderModel::OrderModel() : wxDataViewVirtualListModel(0), rowOrder(new RowOrderWatch) {
    AddNotifier(rowOrder);
}

OrderModel::~OrderModel() = default;

unsigned int OrderModel::GetColumnCount() const { return ORDER_COLUMNS; }

// Every column reports "string", Name included, although its values carry the type
// ORDER_NAME_CELL_TYPE.
wxString OrderModel::GetColumnType(unsigned int) const { return "string"; }

void OrderModel::GetValueByRow(wxVariant& variant, unsigned int row, unsigned int column) const {
    if (row >= rows.size())
        return;
    OrderColumnValue(this, variant, column, rows[row]);
}

bool OrderModel::SetValueByRow(const wxVariant&, unsigned int, unsigned int) {
    return true;  // the list is read-only
}

// The count is narrowed to the unsigned int that the virtual list works with.
unsigned int OrderModel::GetCount() const { return static_cast<unsigned int>(rows.size()); }
