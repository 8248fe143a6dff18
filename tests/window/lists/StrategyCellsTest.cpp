// The strategies list's cells and its ascending order per column.
#include <algorithm>
#include <functional>
#include <iterator>
#include <limits>
#include <memory>
#include <vector>

#include "EnglishNumbers.h"
#include "StrictWeakOrder.h"
#include "engine/Strategy.h"
#include "window/lists/StrategyModel.h"

namespace {

// Stands in for the text of a column whose StrategyCellText call returns false, so a cell with no
// value is told apart from a cell that reads as an empty string.
const char* const NO_VALUE = "<none>";

// Reads every column from 0 to STRATEGY_COLUMNS - 1 through StrategyCellText and converts each to
// UTF-8. Returning the whole row means one failed comparison prints all thirteen cells at once.
std::vector<std::string> CellTexts(Strategy& strategy) {
    std::vector<std::string> texts;
    for (unsigned int column = 0; column < STRATEGY_COLUMNS; ++column) {
        wxString text;
        texts.push_back(StrategyCellText(&strategy, column, text) ? text.utf8_string() : NO_VALUE);
    }
    return texts;
}

// One case: a setUp run on a strategy already named "Trend", and the thirteen texts expected in
// column order.
struct CellsCase {
    const char* description;
    std::function<void(Strategy&)> setUp;
    std::vector<std::string> texts;  // columns 0 to 12
};

// The expected texts use comma digit grouping ("1,500") and a point decimal mark.
class StrategyCellsTest : public EnglishNumbers,
                          public ::testing::WithParamInterface<CellsCase> {};

// Apart from its name, the strategy keeps its constructed defaults until the case's setUp changes
// it.
TEST_P(StrategyCellsTest, ShowsEveryColumn) {
    Strategy strategy(nullptr);
    strategy.name = "Trend";
    GetParam().setUp(strategy);
    EXPECT_EQ(CellTexts(strategy), GetParam().texts);
}

INSTANTIATE_TEST_SUITE_P(Records, StrategyCellsTest, ::testing::Values(
    CellsCase{"not traded", [](Strategy&) {},
              {"Trend", "Signal", "S", "", "-", "-", "-", "-", "-", "0.00%", "-", "0.00", "0.00"}},
    CellsCase{"traded in Order mode",
              [](Strategy& s) {
                  // Worked numbers: drawdown (200 - 150) / 200 = "25.00%"; win ratio 2 wins to 1
                  // loss = "67/33"; -1234.5 / 5000 = "-24.69%"; sell_qty 1200.4 shows as "1,200";
                  // unrealized is column 11 and realized is column 12.
                  s.mode = MODE_ORDER;
                  s.status = STATUS_RUNNING;
                  s.codes = "0700";
                  s.buy_nb = 4;
                  s.buy_qty = 1500;
                  s.sell_nb = 3;
                  s.sell_qty = 1200.4;
                  s.winCount = 2;
                  s.lossCount = 1;
                  s.profitPeak = 200;
                  s.profitLow = 150;
                  s.largestPositionValue = 5000;
                  s.realizedProfit = -1234.5;
                  s.unrealizedProfit = 1234.5;
              },
              {"Trend", "Order", "R", "0700", "4", "1,500", "3", "1,200", "67/33", "25.00%",
               "-24.69%", "1,234.50", "-1,234.50"}},
    CellsCase{"error status, one buy and no sell",
              [](Strategy& s) {
                  // Quantity 1234567.5 rounds to "1,234,568" and profit 12.346 to "12.35". With no
                  // sell, the sell and ratio cells read "-".
                  s.status = STATUS_ERROR;
                  s.buy_nb = 1;
                  s.buy_qty = 1234567.5;
                  s.realizedProfit = 12.346;
              },
              {"Trend", "Signal", "E", "", "1", "1,234,568", "-", "-", "-", "0.00%", "-", "0.00",
               "12.35"}},
    CellsCase{"unknown status, negative quantity, large counts",
              [](Strategy& s) {
                  // Status 2 gives no status text (NO_VALUE). A negative quantity and a tiny
                  // quantity (1e-9) both read "-". 2500 wins against 7500 losses read "25/75", and
                  // a stored drawdown of 0.125 reads "12.50%".
                  s.status = 2;
                  s.buy_nb = 12345;
                  s.buy_qty = -5;
                  s.sell_nb = 10000;
                  s.sell_qty = 1e-9;
                  s.winCount = 2500;
                  s.lossCount = 7500;
                  s.largestDrawdown = 0.125;
              },
              {"Trend", "Signal", NO_VALUE, "", "12345", "-", "10000", "-", "25/75", "12.50%",
               "-", "0.00", "0.00"}}));

// Reading column 9 is not pure: it computes (peak - low) / peak and writes the result back to
// largestDrawdown when it exceeds the stored value.
TEST_F(EnglishNumbers, DrawbackCellRaisesTheStoredDrawdownOnlyWhenLarger) {
    Strategy strategy(nullptr);
    strategy.profitPeak = 200;
    strategy.profitLow = 150;
    wxString text;
    ASSERT_TRUE(StrategyCellText(&strategy, 9, text));
    EXPECT_EQ(text, "25.00%");
    EXPECT_DOUBLE_EQ(strategy.largestDrawdown, 0.25);

    // The low rises again: the largest drawdown seen stays.
    strategy.profitLow = 180;
    ASSERT_TRUE(StrategyCellText(&strategy, 9, text));
    EXPECT_EQ(text, "25.00%");
    EXPECT_DOUBLE_EQ(strategy.largestDrawdown, 0.25);

    // A deeper drawdown is stored when the cell is read.
    strategy.profitLow = 100;
    ASSERT_TRUE(StrategyCellText(&strategy, 9, text));
    EXPECT_EQ(text, "50.00%");
    EXPECT_DOUBLE_EQ(strategy.largestDrawdown, 0.5);

    // Without a peak nothing is computed.
    Strategy flat(nullptr);
    // A low of -50 with a zero peak would divide by zero, so the cell reads "0.00%" and the stored
    // drawdown stays 0.
    flat.profitLow = -50;
    ASSERT_TRUE(StrategyCellText(&flat, 9, text));
    EXPECT_EQ(text, "0.00%");
    EXPECT_EQ(flat.largestDrawdown, 0.0);
}

// A new model is one reference, and DecRef at the end releases it. The strategies stay owned by
// the unique_ptr vector, not by the model.
TEST(StrategyModelTest, RowOrColumnOutOfRangeLeavesTheVariant) {
    std::vector<std::unique_ptr<Strategy>> strategies;
    StrategyModel* model = new StrategyModel();
    for (int i = 0; i < 5; ++i) {
        strategies.push_back(std::make_unique<Strategy>(nullptr));
        strategies.back()->name = wxString::Format("S%d", i);
        model->rows.push_back(strategies.back().get());
    }
    EXPECT_EQ(model->GetCount(), 5u);
    EXPECT_EQ(model->GetColumnCount(), 13u);
    EXPECT_EQ(model->GetColumnType(12), "string");

    wxVariant value("kept");
    // Row 5 is one past the five rows, and column 13 one past the thirteen columns; neither
    // touches the variant.
    model->GetValueByRow(value, 5, 0);
    EXPECT_EQ(value.GetString(), "kept");
    model->GetValueByRow(value, 4, 13);
    EXPECT_EQ(value.GetString(), "kept");
    // Status 7 has no status text, so the status cell leaves the variant as it was.
    strategies[4]->status = 7;
    model->GetValueByRow(value, 4, 2);
    EXPECT_EQ(value.GetString(), "kept");
    model->GetValueByRow(value, 4, 0);
    EXPECT_EQ(value.GetString(), "S4");
    // SetValueByRow reports success but changes nothing.
    EXPECT_TRUE(model->SetValueByRow(wxVariant("changed"), 4, 0));
    model->GetValueByRow(value, 4, 0);
    EXPECT_EQ(value.GetString(), "S4") << "the list is read-only";
    model->DecRef();
}

// Each case places first strictly before second in the given column.
struct LessCase {
    unsigned int column;
    std::function<void(Strategy&)> first;   // set up as the lesser
    std::function<void(Strategy&)> second;  // set up as the greater
};

class StrategyColumnLessTest : public ::testing::TestWithParam<LessCase> {};

// Checks less in one direction, not in the other, and never for a strategy against itself.
TEST_P(StrategyColumnLessTest, OrdersAscending) {
    Strategy a(nullptr), b(nullptr);
    GetParam().first(a);
    GetParam().second(b);
    const unsigned int column = GetParam().column;
    EXPECT_TRUE(StrategyColumnLess(column, &a, &b));
    EXPECT_FALSE(StrategyColumnLess(column, &b, &a));
    EXPECT_FALSE(StrategyColumnLess(column, &a, &a));
}

// "Zeta" before "alpha" shows that names compare case-sensitively, upper case first. Column 6
// takes a negative count. In column 8 both sides have one win, and the side with more buys and
// sells comes first.
INSTANTIATE_TEST_SUITE_P(Columns, StrategyColumnLessTest, ::testing::Values(
    LessCase{0, [](Strategy& s) { s.name = "Zeta"; }, [](Strategy& s) { s.name = "alpha"; }},
    LessCase{1, [](Strategy& s) { s.mode = MODE_SIGNAL; }, [](Strategy& s) { s.mode = MODE_ORDER; }},
    LessCase{2, [](Strategy& s) { s.status = STATUS_ERROR; }, [](Strategy& s) { s.status = STATUS_RUNNING; }},
    LessCase{3, [](Strategy& s) { s.codes = "A"; }, [](Strategy& s) { s.codes = "\xE9"; }},
    LessCase{4, [](Strategy& s) { s.buy_nb = 2; }, [](Strategy& s) { s.buy_nb = 10; }},
    LessCase{5, [](Strategy& s) { s.buy_qty = 2.5; }, [](Strategy& s) { s.buy_qty = 3; }},
    LessCase{6, [](Strategy& s) { s.sell_nb = -1; }, [](Strategy& s) { s.sell_nb = 0; }},
    LessCase{7, [](Strategy& s) { s.sell_qty = 9; }, [](Strategy& s) { s.sell_qty = 10; }},
    LessCase{8,
             [](Strategy& s) { s.buy_nb = 4; s.sell_nb = 4; s.winCount = 1; },
             [](Strategy& s) { s.buy_nb = 3; s.sell_nb = 2; s.winCount = 1; }},
    LessCase{9, [](Strategy& s) { s.largestDrawdown = 0.1; }, [](Strategy& s) { s.largestDrawdown = 0.2; }},
    // The ROI column sorts by profit and loss, whatever the ratio.
    LessCase{10,
             [](Strategy& s) { s.realizedProfit = 10; s.largestPositionValue = 10; },
             [](Strategy& s) { s.realizedProfit = 20; s.largestPositionValue = 1000; }},
    LessCase{11, [](Strategy& s) { s.unrealizedProfit = -5; }, [](Strategy& s) { s.unrealizedProfit = 5; }},
    LessCase{12, [](Strategy& s) { s.realizedProfit = -5; }, [](Strategy& s) { s.realizedProfit = 0; }}));

// Strategies without a win ratio (no buy or no sell: zero pairs) sort lowest, as equals;
// the others by their ratio.
TEST(StrategyColumnLessTest, RowsWithoutAWinRatioSortLowest) {
    Strategy none(nullptr), onlyBought(nullptr), winsWithoutPairs(nullptr), half(nullptr),
        all(nullptr);
    onlyBought.buy_nb = 1;
    winsWithoutPairs.buy_nb = 3;
    winsWithoutPairs.winCount = 2;
    half.buy_nb = half.sell_nb = 2;
    half.winCount = 1;
    all.buy_nb = all.sell_nb = 2;
    all.winCount = 2;
    // The list is out of order on purpose, so the sort below has work to do.
    const std::vector<Strategy*> strategies = {&all, &none, &half, &winsWithoutPairs, &onlyBought};
    const auto less = [](const Strategy* a, const Strategy* b) {
        return StrategyColumnLess(8, a, b);
    };
    ExpectStrictWeakOrder(strategies, less);
    // Every strategy without a ratio is below half and equivalent to none, including
    // winsWithoutPairs, which has wins.
    for (Strategy* withoutRatio : {&none, &onlyBought, &winsWithoutPairs}) {
        EXPECT_TRUE(less(withoutRatio, &half));
        EXPECT_FALSE(less(&half, withoutRatio));
        EXPECT_FALSE(less(withoutRatio, &none));
    }

    std::vector<Strategy*> sorted = strategies;
    // A stable sort keeps the three equivalent strategies in their input order (none,
    // winsWithoutPairs, onlyBought), followed by half (ratio 1/2) and all.
    std::stable_sort(sorted.begin(), sorted.end(), less);
    EXPECT_EQ(sorted, (std::vector<Strategy*>{&none, &winsWithoutPairs, &onlyBought, &half, &all}));
}

// Figures that are not numbers (a script may produce them) keep every figure column a
// strict weak order.
TEST(StrategyColumnLessTest, EveryColumnIsAStrictWeakOrder) {
    // A plain < on doubles makes NaN equivalent both to -1 and to 2.5, which are not equivalent to
    // each other. The equivalence check then fails, so NaN must be ordered some other way.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    std::vector<std::unique_ptr<Strategy>> owned;
    const double figures[] = {nan, -1.0, 0.0, 2.5, nan};
    for (size_t i = 0; i < std::size(figures); ++i) {
        auto strategy = std::make_unique<Strategy>(nullptr);
        // The names repeat as s0, s1, s2, giving column 0 ties. The counts give i = 0 no trades, i
        // = 3 no sell, and i = 2 and i = 4 no buy.
        strategy->name = wxString::Format("s%zu", i % 3);
        strategy->buy_qty = strategy->sell_qty = figures[i];
        strategy->largestDrawdown = strategy->realizedProfit = figures[i];
        strategy->unrealizedProfit = figures[i];
        strategy->buy_nb = static_cast<int>(i % 2);
        strategy->sell_nb = static_cast<int>(i % 3);
        strategy->winCount = static_cast<int>(i);
        owned.push_back(std::move(strategy));
    }
    std::vector<Strategy*> strategies;
    for (const auto& strategy : owned)
        strategies.push_back(strategy.get());
    for (unsigned int column = 0; column < STRATEGY_COLUMNS; ++column) {
        SCOPED_TRACE(column);
        ExpectStrictWeakOrder(strategies, [column](const Strategy* a, const Strategy* b) {
            return StrategyColumnLess(column, a, b);
        });
    }
}

// Column 13 is one past the last column. Returning false both ways makes every row equivalent, so
// a sort on it leaves the order unchanged.
TEST(StrategyColumnLessTest, ColumnOutsideTheTableOrdersNothing) {
    Strategy a(nullptr), b(nullptr);
    a.name = "a";
    b.name = "b";
    EXPECT_FALSE(StrategyColumnLess(13, &a, &b));
    EXPECT_FALSE(StrategyColumnLess(13, &b, &a));
}

}  // namespace
