// New Signals and Events rows are put in their places at the next idle event without
// sorting the rows already shown; whatever arrives, clicks and idles in between, the
// rows must stand exactly as a stable sort of all of them at every idle would leave
// them, with the lists' own comparators, and the list control must show every row.
// Where the Signals list keeps sort keys of its rows, they must be those of the rows
// as they stand, unless a record changed without the list being told: then the rows
// must still stand right.
#include <string>
#include <type_traits>

#include "ListPanelFixture.h"

namespace {

constexpr unsigned int SIGNAL_CODE_COLUMN = 4;
constexpr unsigned int SIGNAL_DATE_TIME_COLUMN = 12;
constexpr unsigned int EVENT_STRATEGY_COLUMN = 0;
constexpr unsigned int EVENT_TIME_COLUMN = 1;
constexpr unsigned int EVENT_MESSAGE_COLUMN = 2;

// A script of what happens to a list, one character a step:
//   a digit or letter  a new row whose sort keys all derive from that character
//   |                  an idle event (the rows are compared with the reference here)
//   ^                  a click on the header of the case's column
//   x                  a click on the header of another column
//   *                  the rows are rebuilt in reverse order and the model reset, as a
//                      re-filtering does
//   -                  the middle row leaves, and the list is told of that row alone
//   =                  the first and the last row leave, and the list is told of both
//                      in one call
//   ~                  the middle Signals row takes the sort keys of the row before it,
//                      and the list is not told, as when a script writes to an order it
//                      was handed (the row before is the middle one's neighbour in any
//                      order, so the rows stay sorted)
//   space              nothing (for reading)
struct PlacementCase {
    const char* name;
    bool signals;  // the Signals list, else the Events list
    unsigned int column;
    unsigned int otherColumn;
    const char* script;
};

const PlacementCase kCases[] = {
    {"SignalsByQtyOneAtATime", true, ORDER_QTY_COLUMN, SIGNAL_DATE_TIME_COLUMN,
     "^ 5|3|5|1|5|3|9|1|0|9|5|"},
    {"SignalsByQtyDescending", true, ORDER_QTY_COLUMN, SIGNAL_DATE_TIME_COLUMN,
     "^^ 5|3|5|1|5|3|9|1|0|9|5|"},
    {"SignalsByCodeInBursts", true, SIGNAL_CODE_COLUMN, SIGNAL_DATE_TIME_COLUMN,
     "^ 531|5|93191|||1|7777|b|a0|"},
    {"SignalsAlreadyListedThenAscending", true, ORDER_QTY_COLUMN, SIGNAL_DATE_TIME_COLUMN,
     "5315|2| ^| 3|5|0|"},
    {"SignalsDirectionFlipsBetweenArrivals", true, ORDER_QTY_COLUMN, SIGNAL_DATE_TIME_COLUMN,
     "^ 53|5^1|5^3|9|^^|3 ^5|"},
    {"SignalsSortColumnChanges", true, ORDER_QTY_COLUMN, SIGNAL_DATE_TIME_COLUMN,
     "^ 5313|x 5|3^|1|x|2|"},
    {"SignalsClickBeforeTheIdle", true, ORDER_QTY_COLUMN, SIGNAL_DATE_TIME_COLUMN,
     "^ 531|75^|^2|"},
    {"SignalsRebuiltThenAdded", true, ORDER_QTY_COLUMN, SIGNAL_DATE_TIME_COLUMN,
     "^ 5|3|1|3| * 4|2|3|"},
    {"SignalsRowLeavesThenAdded", true, ORDER_QTY_COLUMN, SIGNAL_DATE_TIME_COLUMN,
     "^^ 5|3|1|4|3|- 3|1|-|5|"},
    {"SignalsWithoutSortColumn", true, ORDER_QTY_COLUMN, SIGNAL_DATE_TIME_COLUMN,
     "5|3|51|1|"},
    {"SignalsByPriceRowsLeaveTogether", true, ORDER_PRICE_COLUMN, SIGNAL_DATE_TIME_COLUMN,
     "^ 5|3|9|1|4|= 5|3|=|4|"},
    {"SignalsByQtyDescendingRowsLeaveTogether", true, ORDER_QTY_COLUMN, SIGNAL_CODE_COLUMN,
     "^^ 5|3|9|1|4|5|= 5|3|= 1 x 2|^|=|0|"},
    {"SignalsByQtyManyAtOnce", true, ORDER_QTY_COLUMN, SIGNAL_DATE_TIME_COLUMN,
     "^ 5|3|1|4|15926|5358|"},
    {"SignalsQtyChangedUntold", true, ORDER_QTY_COLUMN, SIGNAL_DATE_TIME_COLUMN,
     "^ 1|3|5|7|9| ~ 3|"},
    {"SignalsQtyChangedUntoldDescending", true, ORDER_QTY_COLUMN, SIGNAL_DATE_TIME_COLUMN,
     "^^ 1|3|5|7|9| ~ 7|"},
    {"SignalsPriceChangedUntoldInBurst", true, ORDER_PRICE_COLUMN, SIGNAL_DATE_TIME_COLUMN,
     "^ 1|3|5|7|9|2|4|6|8| ~ 4321|"},
    {"EventsByMessage", false, EVENT_MESSAGE_COLUMN, EVENT_TIME_COLUMN,
     "^ b|a|b|c|a|ab|ba|"},
    {"EventsByStrategyDescendingInBursts", false, EVENT_STRATEGY_COLUMN, EVENT_MESSAGE_COLUMN,
     "^^ 012|1|20|0|345|"},
    {"EventsColumnChangesAndRebuild", false, EVENT_MESSAGE_COLUMN, EVENT_STRATEGY_COLUMN,
     "^ c|a|c|x b|a|*c|^ a|"},
};

void PrintTo(const PlacementCase& test, std::ostream* out) { *out << test.script; }

class NewRowPlacementTest : public ListPanelFixture,
                            public ::testing::WithParamInterface<PlacementCase> {
protected:
    void TearDown() override {
        // The orders are this test's; the events are the panel's.
        panel->GetOrderModel()->rows.clear();
        panel->GetOrderModel()->Reset(0);
        ListPanelFixture::TearDown();
    }

    // Runs the script on the list, and after each idle event and at the end compares its
    // rows with the reference: every idle event and click sorts all rows stably.
    template <class Model, class Less, class Add, class KeyOf>
    void Run(wxDataViewCtrlEx* list, Model* model, Less less, Add add, KeyOf keyOf) {
        using Row = std::remove_pointer_t<decltype(add('0'))>;
        const PlacementCase& test = GetParam();
        ShowPage(list);  // a list on a hidden page lays out nothing
        std::vector<Row*> expected;
        const wxDataViewColumn* sortColumn = nullptr;
        bool ascending = true;
        const auto sortExpected = [&] {
            if (sortColumn)
                std::stable_sort(expected.begin(), expected.end(), [&](const Row* a, const Row* b) {
                    const unsigned int column = sortColumn->GetModelColumn();
                    return ascending ? less(column, a, b) : less(column, b, a);
                });
        };
        const auto click = [&](wxDataViewColumn* column) {
            ascending = sortColumn == column ? !ascending : true;
            sortColumn = column;
            ClickHeader(list, column);
            sortExpected();
        };
        wxDataViewColumn* caseColumn = ColumnFor(list, test.column);
        wxDataViewColumn* otherColumn = ColumnFor(list, test.otherColumn);
        auto& rows = model->rows;
        bool toldOfEveryChange = true;
        int step = 0;
        for (const char* at = test.script; *at; ++at, ++step) {
            switch (*at) {
            case ' ': break;
            case '|':
                ProcessPendingEvents();
                sortExpected();
                ASSERT_EQ(rows, expected) << "at step " << step;
                if (toldOfEveryChange)
                    ExpectKeysOfRows(*model->rowOrder, rows, sortColumn, keyOf, step);
                break;
            case '^': click(caseColumn); break;
            case 'x': click(otherColumn); break;
            case '*':
                std::reverse(rows.begin(), rows.end());
                std::reverse(expected.begin(), expected.end());
                model->Reset(static_cast<unsigned int>(rows.size()));
                break;
            case '-': {
                const size_t middle = rows.size() / 2;
                expected.erase(std::find(expected.begin(), expected.end(), rows[middle]));
                rows.erase(rows.begin() + static_cast<std::ptrdiff_t>(middle));
                model->RowDeleted(static_cast<unsigned int>(middle));
                break;
            }
            case '=': {
                expected.erase(std::find(expected.begin(), expected.end(), rows.back()));
                expected.erase(std::find(expected.begin(), expected.end(), rows.front()));
                wxArrayInt places;
                places.push_back(0);
                places.push_back(static_cast<int>(rows.size() - 1));
                rows.pop_back();
                rows.erase(rows.begin());
                model->RowsDeleted(places);
                break;
            }
            case '~': {
                const size_t middle = rows.size() / 2;
                TakeKeys(rows[middle], rows[middle - 1]);
                toldOfEveryChange = false;
                break;
            }
            default: expected.push_back(add(*at)); break;
            }
        }
        ProcessPendingEvents();
        sortExpected();
        EXPECT_EQ(rows, expected);
        EXPECT_EQ(list->GetSortingColumn(), sortColumn);
        ExpectShownRows(list, model, rows.size());
    }

    // The sort keys the list keeps, if any, are one per row and read from the rows as
    // they stand.
    template <class Rows, class KeyOf>
    static void ExpectKeysOfRows(const RowOrderWatch& watch, const Rows& rows,
                                 const wxDataViewColumn* sortColumn, KeyOf keyOf, int step) {
        const KeySequence& keys = watch.Keys();
        if (keys.empty())
            return;
        ASSERT_TRUE(sortColumn) << "at step " << step;
        const auto key = keyOf(sortColumn->GetModelColumn());
        ASSERT_TRUE(key) << "at step " << step;
        ASSERT_EQ(keys.size(), rows.size()) << "at step " << step;
        for (size_t row = 0; row < rows.size(); ++row)
            ASSERT_EQ(keys[row], rows[row]->*key) << "row " << row << " at step " << step;
    }

    // The control lays out exactly the model's rows: the last one has a place on the
    // list and the one after it has none.
    static void ExpectShownRows(wxDataViewCtrlEx* list, wxDataViewVirtualListModel* model,
                                size_t count) {
        ASSERT_GT(count, 0u);
        const auto row = static_cast<unsigned int>(count);
        EXPECT_GT(list->GetItemRect(model->GetItem(row - 1)).GetHeight(), 0);
        EXPECT_EQ(list->GetItemRect(model->GetItem(row)).GetHeight(), 0);
    }

    Order* AddSignal(char key) {
        auto order = std::make_unique<Order>();
        order->order_qty = key;
        order->order_price = key;
        order->code = std::string(1, key);
        char stamp[16];
        std::snprintf(stamp, sizeof stamp, "%06zu", orders.size());
        order->created_time = stamp;
        orders.push_back(std::move(order));
        panel->ShowSignal(orders.back().get());
        return orders.back().get();
    }

    static void TakeKeys(Order* row, const Order* from) {
        row->order_qty = from->order_qty;
        row->order_price = from->order_price;
        row->code = from->code;
    }
    // Events are only ever changed by the panel.
    static void TakeKeys(StrategyEvent*, const StrategyEvent*) {}

    StrategyEvent* AddKeyedEvent(char key) {
        static const char* const names[] = {"Alpha", "Beta", "Gamma"};
        return AddEvent(names[key % 3], std::string(1, key).c_str());
    }

    std::vector<std::unique_ptr<Order>> orders;
};

TEST_P(NewRowPlacementTest, RowsStandAsAStableSortOfAllRowsLeavesThem) {
    if (GetParam().signals)
        Run(panel->GetSignalList(), panel->GetOrderModel(), OrderColumnLess,
            [this](char key) { return AddSignal(key); }, OrderColumnKey);
    else
        Run(panel->GetEventList(), panel->GetEventModel(), EventColumnLess,
            [this](char key) { return AddKeyedEvent(key); },
            [](unsigned int) -> double StrategyEvent::* { return nullptr; });
}

INSTANTIATE_TEST_SUITE_P(Scripts, NewRowPlacementTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
