// The Signals row test: text operators on text columns, numeric operators on the
// displayed "Qty" and "Price" figures, and the whole filter map.
#include "EnglishNumbers.h"
#include "engine/records/Instrument.h"
#include "engine/records/Order.h"
#include "window/lists/CellNumbers.h"
#include "window/lists/ColumnFilter.h"
#include "window/lists/OrderModel.h"

namespace {

// Builds a condition list holding just one condition. FilterConditions holds unique_ptrs, so it
// can only be moved, and it is returned by value.
FilterConditions One(int code, const wxString& operand) {
    FilterConditions conditions;
    conditions.push_back(std::make_unique<FilterCondition>(FilterCondition{code, operand}));
    return conditions;
}

// One row of the numeric table: an operator code, the operand as the user would type it, the
// figure stored in the order, the column whose cell is tested, and whether the row is expected to
// pass.
struct NumericCase {
    int code;
    const char* operand;
    double value;  // the order's quantity (column 7) or price (column 8)
    // Only QTY is singled out when the value is stored; any other column number writes the price
    // field.
    unsigned int column;
    bool passes;
};

// Shares the EnglishNumbers base with ReadDisplayedNumberTest, so operands and displayed figures
// are read under the same fixture.
class NumericFilterTest : public EnglishNumbers,
                          public ::testing::WithParamInterface<NumericCase> {};

TEST_P(NumericFilterTest, ComparesTheDisplayedFigure) {
    const NumericCase& c = GetParam();
    Instrument instrument;
    // Two decimals set how the price is shown. For example, 10.504 shows as 10.50 and equals
    // "10.5" under code 6, while 10.506 shows as 10.51 and does not.
    instrument.decimal = 2;
    Order order;
    // The order only points at this stack instrument, so the instrument must outlive the
    // OrderFilterPass call below.
    order.instrument = &instrument;
    (c.column == ORDER_QTY_COLUMN ? order.order_qty : order.order_price) = c.value;
    EXPECT_EQ(OrderFilterPass(nullptr, &order, static_cast<int>(c.column), One(c.code, c.operand)),
              c.passes)
        << FilterOperatorNames[c.code] << " '" << c.operand << "' on " << c.value;
}

constexpr unsigned int QTY = ORDER_QTY_COLUMN;
constexpr unsigned int PRICE = ORDER_PRICE_COLUMN;

// Codes 5 and 4 split their operand at commas into a list: 200 is in "100,200" and 300 is not.
// Single-value operators read a comma as a thousands separator instead, so "1,234.5" equals
// 1234.5. An empty list holds nothing, so code 5 fails and code 4 passes. In "x,7", the item "x"
// reads as 0 and matches 0. An operand far beyond any order figure never equals 5.
INSTANTIATE_TEST_SUITE_P(Operators, NumericFilterTest, ::testing::Values(
    NumericCase{1, "100", 100, QTY, true}, NumericCase{1, "100", 99, QTY, false},
    NumericCase{2, "100", 100, QTY, false}, NumericCase{2, "100", 101, QTY, true},
    // The displayed, rounded figure is compared: 100.4 shows 100.
    NumericCase{2, "100", 100.4, QTY, false}, NumericCase{6, "2", 1.5, QTY, true},
    NumericCase{6, "10.5", 10.504, PRICE, true}, NumericCase{6, "10.5", 10.506, PRICE, false},
    NumericCase{6, "1,234.5", 1234.5, PRICE, true},
    NumericCase{6, "0", 0, PRICE, true},  // "-" reads as 0
    NumericCase{7, "0", 0, PRICE, false}, NumericCase{7, "5", 6, QTY, true},
    NumericCase{11, "100", 100, QTY, false}, NumericCase{11, "100", 99, QTY, true},
    NumericCase{12, "100", 100, QTY, true}, NumericCase{12, "100", 101, QTY, false},
    NumericCase{5, "100,200", 200, QTY, true}, NumericCase{5, "100,200", 300, QTY, false},
    NumericCase{5, "", 0, QTY, false}, NumericCase{4, "", 5, QTY, true},
    NumericCase{4, "100,200", 200, QTY, false}, NumericCase{4, "100,200", 150, QTY, true},
    // Text operators pass every row of a numeric column.
    NumericCase{3, "9*", 100, QTY, true}, NumericCase{8, "zzz", 100, QTY, true},
    NumericCase{9, "9", 100, PRICE, true}, NumericCase{10, "9", 100, PRICE, true},
    NumericCase{0, "x", 100, QTY, true}, NumericCase{42, "x", 100, QTY, true},
    // Operands typed by the user are text: no leading number reads as 0, trailing text
    // is ignored.
    NumericCase{6, "abc", 0, QTY, true}, NumericCase{2, "abc", 1, QTY, true},
    NumericCase{6, "12abc", 12, QTY, true}, NumericCase{6, " 12", 12, QTY, true},
    NumericCase{6, "1e3", 1000, QTY, true}, NumericCase{6, "2e", 2, QTY, true},
    NumericCase{6, "-", 0, QTY, true}, NumericCase{5, "x,7", 0, QTY, true},
    NumericCase{6, "99999999999999999999999999999999999999", 5, QTY, false}));

// The test compares against the order's code text in column 4. The field is named code_ so it
// stays apart from the operator code.
struct TextCase {
    int code;
    const char* operand;
    const char* code_;  // the order's code (column 4)
    bool passes;
};

class SignalTextFilterTest : public ::testing::TestWithParam<TextCase> {};

// No instrument is set, because the text of column 4 comes from the order's code alone.
TEST_P(SignalTextFilterTest, ComparesTheCellText) {
    const TextCase& c = GetParam();
    Order order;
    order.code = c.code_;
    EXPECT_EQ(OrderFilterPass(nullptr, &order, 4, One(c.code, c.operand)), c.passes)
        << FilterOperatorNames[c.code] << " '" << c.operand << "' on '" << c.code_ << "'";
}

// Text matching is case-sensitive ("b2" misses "B2"), and list items keep their spaces (" B2"
// misses "B2"). Codes 11 and 12 compare the texts character by character, so "0005" orders before
// "0700".
INSTANTIATE_TEST_SUITE_P(Operators, SignalTextFilterTest, ::testing::Values(
    TextCase{5, "A1,B2", "B2", true}, TextCase{5, "A1,B2", "b2", false},
    TextCase{5, "A1, B2", "B2", false}, TextCase{4, "A1,B2", "C3", true},
    TextCase{3, "0*", "0700", true}, TextCase{3, "0*", "1700", false},
    TextCase{1, "0700", "0700", true}, TextCase{2, "0700", "0700", false},
    TextCase{11, "0700", "0005", true}, TextCase{12, "0005", "0005", true},
    TextCase{6, "0700", "0700", true}, TextCase{7, "0700", "0700", false},
    TextCase{8, "70", "0700", true}, TextCase{9, "07", "0700", true},
    TextCase{10, "00", "0700", true}, TextCase{10, "07", "0700", false}));

// Code 9 "07" holds for "0700" but code 10 "99" does not, so the pair fails. An empty list has no
// condition to fail.
TEST(OrderFilterPassTest, EveryConditionMustPassAndEmptyPasses) {
    Order order;
    order.code = "0700";
    FilterConditions conditions = One(9, "07");
    conditions.push_back(std::make_unique<FilterCondition>(FilterCondition{10, "99"}));
    EXPECT_FALSE(OrderFilterPass(nullptr, &order, 4, conditions));
    EXPECT_TRUE(OrderFilterPass(nullptr, &order, 4, FilterConditions{}));
    // A column outside the table has the empty text.
    EXPECT_TRUE(OrderFilterPass(nullptr, &order, 40, One(6, "")));
    // Column -1 gives the empty text too, which "x" does not equal under code 6.
    EXPECT_FALSE(OrderFilterPass(nullptr, &order, -1, One(6, "x")));
}

// The FilterMap is keyed by column. The order's text sits in column 0, its quantity in column 7
// and its code in column 4. An empty map passes. A quantity of 100 passes code 1 with "50", just
// as 100 passes code 1 with "100" in the numeric table.
TEST(OrderPassesFiltersTest, EveryFilteredColumnMustPass) {
    Order order;
    order.code = "0700";
    order.text = "Trend";
    order.order_qty = 100;
    FilterMap filters;
    EXPECT_TRUE(OrderPassesFilters(filters, nullptr, &order));
    filters[0] = One(5, "Trend,Swing");
    filters[7] = One(1, "50");
    EXPECT_TRUE(OrderPassesFilters(filters, nullptr, &order));
    filters[4] = One(6, "0005");
    EXPECT_FALSE(OrderPassesFilters(filters, nullptr, &order));
    filters[4].clear();  // an entry without conditions lets every row pass
    EXPECT_TRUE(OrderPassesFilters(filters, nullptr, &order));
}

struct ReadCase {
    const char* text;
    double value;
};

class ReadDisplayedNumberTest : public EnglishNumbers,
                                public ::testing::WithParamInterface<ReadCase> {};

// EXPECT_DOUBLE_EQ allows a few units of last-place error, so 0.5 and 1234.5 need not be
// bit-exact.
TEST_P(ReadDisplayedNumberTest, ReadsLeadingNumber) {
    EXPECT_DOUBLE_EQ(ReadDisplayedNumber(GetParam().text), GetParam().value) << GetParam().text;
}

// Only the leading number is read. Thousands commas are skipped, and leading spaces are passed
// over. A second dot ends the number ("+3.5.5" gives 3.5), and an exponent counts only with digits
// after it ("2e+" gives 2). Text without digits gives 0.
INSTANTIATE_TEST_SUITE_P(Texts, ReadDisplayedNumberTest, ::testing::Values(
    ReadCase{"1,234.50", 1234.5}, ReadCase{"-1,234", -1234}, ReadCase{"-", 0},
    ReadCase{"", 0}, ReadCase{"abc", 0}, ReadCase{"12abc", 12}, ReadCase{"1,234x", 1234},
    ReadCase{"+3.5.5", 3.5}, ReadCase{"2.5e2", 250}, ReadCase{"2e+", 2}, ReadCase{"  7", 7},
    ReadCase{".5", 0.5}));

}  // namespace
