// The Signals list's cells, its ascending order per column, and the Events cells.
#include <algorithm>
#include <functional>
#include <iterator>
#include <limits>
#include <memory>
#include <vector>

#include "EnglishNumbers.h"
#include "StrictWeakOrder.h"
#include "engine/Strategy.h"
#include "engine/StrategyEvent.h"
#include "engine/records/Instrument.h"
#include "engine/records/Order.h"
#include "window/lists/CellNumbers.h"
#include "window/lists/EventModel.h"
#include "window/lists/OrderModel.h"

namespace {

// Marks a cell for which OrderCellText returned false; no case expects this text from a real cell.
const char* const NO_VALUE = "<none>";

// Folds OrderCellText's bool result and out-parameter into one string, so a missing cell and a
// wrong text both fail the same EXPECT_EQ.
std::string Cell(const Order& order, unsigned int column) {
    wxString text;
    return OrderCellText(&order, column, text) ? text.utf8_string() : NO_VALUE;
}

// setUp fills the order, and the instrument if it links it, before the cell is read; column is the
// model column and text the expected UTF-8 text or NO_VALUE.
struct CellCase {
    const char* description;
    std::function<void(Order&, Instrument&)> setUp;
    unsigned int column;
    const char* text;
};

class OrderCellTest : public EnglishNumbers, public ::testing::WithParamInterface<CellCase> {};

TEST_P(OrderCellTest, ShowsTheCell) {
    // Every case starts from code "0700" and an instrument with 2 decimals; the order points at it
    // only when setUp sets instrument, so cases without it show the code as the name and five
    // decimals in the price, e.g. 1.5 gives "1.50000".
    Instrument instrument;
    instrument.name = "Tencent";
    instrument.decimal = 2;
    Order order;
    order.code = "0700";
    GetParam().setUp(order, instrument);
    EXPECT_EQ(Cell(order, GetParam().column), GetParam().text) << GetParam().description;
}

using O = Order&;
using I = Instrument&;

// Traced by these cases: reserved_i 0x12 gives no cell; quantity is rounded and grouped (1.5 gives
// "2"); price 0 or below shows "-"; decimals of -4 show 7.6 as "8"; an unknown order type and
// timeinforce '5' show their own code; GTC takes month/day from the first eight characters of
// expiry_date; GTD with an unreadable date shows "GTD" even with a time; column 13 gives nothing.
INSTANTIATE_TEST_SUITE_P(Cells, OrderCellTest, ::testing::Values(
    CellCase{"strategy from text", [](O o, I) { o.text = "Trend"; }, 0, "Trend"},
    CellCase{"Order-mode order", [](O o, I) { o.reserved_i = MODE_ORDER; }, 1, "Signal"},
    CellCase{"bit 0x10 set", [](O o, I) { o.reserved_i = 0x12; }, 1, NO_VALUE},
    CellCase{"account", [](O o, I) { o.account = "AC1"; }, 2, "AC1"},
    CellCase{"exchange", [](O o, I) { o.exchange = "HKEX"; }, 3, "HKEX"},
    CellCase{"code", [](O, I) {}, 4, "0700"},
    CellCase{"name of the instrument", [](O o, I i) { o.instrument = &i; }, 5, "Tencent"},
    CellCase{"name without instrument", [](O, I) {}, 5, "0700"},
    CellCase{"buy", [](O o, I) { o.side = '1'; }, 6, "B"},
    CellCase{"sell", [](O o, I) { o.side = '2'; }, 6, "S"},
    CellCase{"short sell", [](O o, I) { o.side = '5'; }, 6, "SS"},
    CellCase{"other side", [](O o, I) { o.side = '3'; }, 6, NO_VALUE},
    CellCase{"quantity rounded", [](O o, I) { o.order_qty = 1.5; }, 7, "2"},
    CellCase{"quantity grouped", [](O o, I) { o.order_qty = 1234567; }, 7, "1,234,567"},
    CellCase{"market order price", [](O o, I) { o.order_price = 0; }, 8, "-"},
    CellCase{"negative price", [](O o, I) { o.order_price = -3; }, 8, "-"},
    CellCase{"price with the instrument's decimals",
             [](O o, I i) { o.instrument = &i; o.order_price = 1234.5; }, 8, "1,234.50"},
    CellCase{"price rounded to the decimals",
             [](O o, I i) { o.instrument = &i; o.order_price = 10.504; }, 8, "10.50"},
    CellCase{"price without instrument", [](O o, I) { o.order_price = 1.5; }, 8, "1.50000"},
    CellCase{"price of an instrument with nonsense decimals",
             [](O o, I i) { i.decimal = -4; o.instrument = &i; o.order_price = 7.6; }, 8, "8"},
    CellCase{"currency", [](O o, I) { o.currency = "HKD"; }, 9, "HKD"},
    CellCase{"market", [](O o, I) { o.order_type = '1'; }, 10, "MKT"},
    CellCase{"limit", [](O o, I) { o.order_type = '2'; }, 10, "LMT"},
    CellCase{"stop", [](O o, I) { o.order_type = '3'; }, 10, "STOP"},
    CellCase{"stop limit", [](O o, I) { o.order_type = '4'; }, 10, "STOP LMT"},
    CellCase{"market on close", [](O o, I) { o.order_type = '5'; }, 10, "MOC"},
    CellCase{"limit on close", [](O o, I) { o.order_type = 'B'; }, 10, "LOC"},
    CellCase{"funari", [](O o, I) { o.order_type = 'I'; }, 10, "FUNARI"},
    CellCase{"market to limit", [](O o, I) { o.order_type = 'K'; }, 10, "MTL"},
    CellCase{"unknown type", [](O o, I) { o.order_type = 'P'; }, 10, "P"},
    CellCase{"day", [](O o, I) { o.timeinforce = '0'; }, 11, "Day"},
    CellCase{"GTC with date",
             [](O o, I) { o.timeinforce = '1'; o.expiry_date = "20270315"; }, 11, "GTC(03/15)"},
    CellCase{"GTC with date and time after it",
             [](O o, I) { o.timeinforce = '1'; o.expiry_date = "20270315-10:00"; }, 11, "GTC(03/15)"},
    CellCase{"GTC without date", [](O o, I) { o.timeinforce = '1'; }, 11, "GTC"},
    CellCase{"GTC with unreadable date",
             [](O o, I) { o.timeinforce = '1'; o.expiry_date = "soon"; }, 11, "GTC"},
    CellCase{"opening", [](O o, I) { o.timeinforce = '2'; }, 11, "OPG"},
    CellCase{"fill and kill", [](O o, I) { o.timeinforce = '3'; }, 11, "FaK"},
    CellCase{"fill or kill", [](O o, I) { o.timeinforce = '4'; }, 11, "FoK"},
    CellCase{"GTD with date",
             [](O o, I) { o.timeinforce = '6'; o.expiry_date = "20270315"; }, 11, "03/15"},
    CellCase{"GTD with unreadable date",
             [](O o, I) { o.timeinforce = '6'; o.expiry_date = "x"; o.expiry_time = "15:30:00"; },
             11, "GTD"},
    CellCase{"GTD with time only",
             [](O o, I) { o.timeinforce = '6'; o.expiry_time = "15:30:00"; }, 11, "GTD(15:30:00)"},
    CellCase{"GTD without date or time", [](O o, I) { o.timeinforce = '6'; }, 11, "GTD"},
    CellCase{"at crossing", [](O o, I) { o.timeinforce = '7'; }, 11, "TAC"},
    CellCase{"good till crossing shows its code", [](O o, I) { o.timeinforce = '5'; }, 11, "5"},
    CellCase{"date and time", [](O o, I) { o.created_time = "2026-12-14 10:00:00.000001"; }, 12,
             "2026-12-14 10:00:00.000001"},
    CellCase{"outside the table", [](O, I) {}, 13, NO_VALUE}));

// The name cell's variant carries both the shown text and the Order it came from, and
// OrderOfNameCell reads that Order back, from a copy of the variant too.
TEST(OrderModelTest, NameCellCarriesItsOrderAndReadsAsText) {
    Instrument instrument;
    instrument.name = "Tencent";
    Order first, second;
    first.instrument = &instrument;
    second.code = "0005";
    // The model is reference counted, so it is released with DecRef at the end rather than
    // deleted.
    OrderModel* model = new OrderModel();
    model->rows = {&first, &second};

    wxVariant value;
    model->GetValueByRow(value, 0, ORDER_NAME_COLUMN);
    EXPECT_EQ(value.GetString(), "Tencent");
    EXPECT_EQ(OrderOfNameCell(value), &first);
    wxVariant copy = value;
    EXPECT_EQ(OrderOfNameCell(copy), &first);

    // second has no instrument, so its name cell falls back to the code.
    model->GetValueByRow(value, 1, ORDER_NAME_COLUMN);
    EXPECT_EQ(value.GetString(), "0005");
    EXPECT_EQ(OrderOfNameCell(value), &second);
    // Another cell written into the same variant replaces the name cell.
    model->GetValueByRow(value, 1, 4);
    EXPECT_EQ(value.GetType(), "string");
    EXPECT_EQ(value.GetString(), "0005");
    // Once overwritten by the code cell, the variant carries no order, so the lookup gives
    // nullptr.
    EXPECT_EQ(OrderOfNameCell(value), nullptr);

    // Where there is no text, whether row 2 of two rows or side '9', GetValueByRow leaves the
    // variant as it was, which the "kept" value makes visible.
    wxVariant kept("kept");
    model->GetValueByRow(kept, 2, 0);
    EXPECT_EQ(kept.GetString(), "kept") << "row 2 of a 2-row model";
    second.side = '9';
    model->GetValueByRow(kept, 1, 6);
    EXPECT_EQ(kept.GetString(), "kept") << "a side without a text";
    model->DecRef();
}

// first must sort strictly before second in column.
struct LessCase {
    unsigned int column;
    std::function<void(Order&)> first;
    std::function<void(Order&)> second;
};

class OrderColumnLessTest : public ::testing::TestWithParam<LessCase> {};

// Checks a before b, not b before a, and that no order is less than itself.
TEST_P(OrderColumnLessTest, OrdersAscending) {
    Order a, b;
    GetParam().first(a);
    GetParam().second(b);
    const unsigned int column = GetParam().column;
    EXPECT_TRUE(OrderColumnLess(column, &a, &b));
    EXPECT_FALSE(OrderColumnLess(column, &b, &a));
    EXPECT_FALSE(OrderColumnLess(column, &a, &a));
}

// The static vector keeps every instrument alive for the whole run, so the pointer a case lambda
// stores in an Order stays valid after the lambda returns.
Instrument* NamedInstrument(const char* name) {
    static std::vector<std::unique_ptr<Instrument>> instruments;
    instruments.push_back(std::make_unique<Instrument>());
    instruments.back()->name = name;
    return instruments.back().get();
}

// Column 0 puts "B" before "a", so text compares case-sensitively; column 1 compares reserved_i as
// a number (2 before 0x10); column 8 puts a market price of 0 before 0.01.
INSTANTIATE_TEST_SUITE_P(Columns, OrderColumnLessTest, ::testing::Values(
    LessCase{0, [](O o) { o.text = "B"; }, [](O o) { o.text = "a"; }},
    LessCase{1, [](O o) { o.reserved_i = 2; }, [](O o) { o.reserved_i = 0x10; }},
    LessCase{2, [](O o) { o.account = "A1"; }, [](O o) { o.account = "A2"; }},
    LessCase{3, [](O o) { o.exchange = "HKEX"; }, [](O o) { o.exchange = "SSE"; }},
    LessCase{4, [](O o) { o.code = "0005"; }, [](O o) { o.code = "0700"; }},
    // Both with an instrument: by name, whatever the codes.
    LessCase{5, [](O o) { o.code = "9"; o.instrument = NamedInstrument("A"); },
             [](O o) { o.code = "1"; o.instrument = NamedInstrument("B"); }},
    // One without: by code.
    LessCase{5, [](O o) { o.code = "1"; o.instrument = NamedInstrument("Z"); },
             [](O o) { o.code = "2"; }},
    LessCase{6, [](O o) { o.side = '1'; }, [](O o) { o.side = '2'; }},
    LessCase{7, [](O o) { o.order_qty = 100; }, [](O o) { o.order_qty = 100.5; }},
    LessCase{8, [](O o) { o.order_price = 0; }, [](O o) { o.order_price = 0.01; }},
    LessCase{9, [](O o) { o.currency = "HKD"; }, [](O o) { o.currency = "USD"; }},
    // By code, not by the text shown: '2' "LMT" before 'K' "MTL" before... '1' "MKT" first.
    LessCase{10, [](O o) { o.order_type = '2'; }, [](O o) { o.order_type = 'B'; }},
    LessCase{11, [](O o) { o.timeinforce = '6'; }, [](O o) { o.timeinforce = '7'; }},
    LessCase{12, [](O o) { o.created_time = "2026-01-01"; }, [](O o) { o.created_time = "2026-01-02"; }}));

// A column outside the table has no order: the comparator answers true both ways, and
// the lists never sort by such a column.
TEST(OrderColumnLessTest, ColumnOutsideTheTableIsTrueBothWays) {
    Order a, b;
    a.code = "1";
    b.code = "2";
    // Column 13 is one past the last column the cell cases use.
    EXPECT_TRUE(OrderColumnLess(13, &a, &b));
    EXPECT_TRUE(OrderColumnLess(13, &b, &a));
}

TEST(OrderColumnLessTest, QuantityAndPriceThatAreNotNumbersSortFirst) {
    // Two orders whose figures are NaN must be equivalent to each other and come before any
    // number: second sorts before low, and low never before first.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    Order first, second, low, high;
    first.order_qty = first.order_price = nan;
    second.order_qty = second.order_price = nan;
    low.order_qty = low.order_price = 1;
    high.order_qty = high.order_price = 2;
    // Columns 7 and 8 are quantity and price, as in the cell cases.
    for (unsigned int column : {7u, 8u}) {
        SCOPED_TRACE(column);
        const auto less = [column](const Order* a, const Order* b) {
            return OrderColumnLess(column, a, b);
        };
        ExpectStrictWeakOrder(std::vector<Order*>{&high, &first, &low, &second}, less);
        EXPECT_TRUE(less(&second, &low));
        EXPECT_FALSE(less(&low, &first));
    }
}

// A column's sort keys stand in for its comparator when a new row's place is searched:
// compared by FigureLess they must answer as the comparator does for every pair,
// including figures that are not numbers, infinities and both zeros. Only the columns
// that compare one number have keys.
TEST(OrderColumnKeyTest, KeysCompareAsTheColumnDoes) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double infinity = std::numeric_limits<double>::infinity();
    // Holds NaN, both infinities, both signed zeros and a repeated 1; price takes the list
    // reversed, so a key that read the wrong field would answer differently from its column.
    const std::vector<double> figures = {nan,  -infinity, -2.5, -0.0, 0.0,
                                         1e-9, 1,         1,    2.5,  infinity};
    std::vector<Order> orders(figures.size());
    for (size_t index = 0; index < figures.size(); ++index) {
        orders[index].order_qty = figures[index];
        orders[index].order_price = figures[figures.size() - 1 - index];
    }
    for (unsigned int column = 0; column < ORDER_COLUMNS; ++column) {
        SCOPED_TRACE(column);
        const OrderSortKey key = OrderColumnKey(column);
        // Only quantity and price have keys; every other column, and ORDER_COLUMNS one past the
        // end, must give nullptr.
        const bool keyed = column == ORDER_QTY_COLUMN || column == ORDER_PRICE_COLUMN;
        ASSERT_EQ(key != nullptr, keyed);
        if (!keyed)
            continue;
        // All 100 ordered pairs, each order with itself included, so equal figures, NaN against
        // NaN and -0.0 against 0.0 are all checked.
        for (const Order& a : orders)
            for (const Order& b : orders)
                EXPECT_EQ(FigureLess(a.*key, b.*key), OrderColumnLess(column, &a, &b))
                    << a.order_qty << " " << b.order_qty;
    }
    EXPECT_EQ(OrderColumnKey(ORDER_COLUMNS), nullptr);
}

TEST(EventCellsTest, ColumnsAndOrder) {
    Strategy alpha(nullptr), beta(nullptr);
    alpha.name = "Alpha";
    beta.name = "Beta";
    // Strategy names and messages are set to disagree, Alpha with "zeta" and Beta with "Alpha", so
    // column 0 puts first ahead and column 2 puts second ahead, showing each column compares its
    // own field.
    StrategyEvent first(&alpha, EVENT_NOTE, "zeta");
    StrategyEvent second(&beta, EVENT_ERROR, "Alpha");
    EXPECT_EQ(EventColumnText(&first, 0), "Alpha");
    // The time column shows the event's stored time string as it is.
    EXPECT_EQ(EventColumnText(&first, 1), first.time);
    EXPECT_EQ(EventColumnText(&first, 2), "zeta");
    // Column 3 is past the table and gives an empty text.
    EXPECT_EQ(EventColumnText(&first, 3), "");
    EXPECT_TRUE(EventColumnLess(0, &first, &second));
    EXPECT_TRUE(EventColumnLess(2, &second, &first));
    EXPECT_FALSE(EventColumnLess(2, &first, &second));
    // A column outside the table has no order: true both ways.
    EXPECT_TRUE(EventColumnLess(3, &first, &second));
    EXPECT_TRUE(EventColumnLess(3, &second, &first));
}

}  // namespace
