// Sorting the lists by header clicks, and the idle handler that puts new rows in place
// once per burst.
#include <algorithm>
#include <memory>
#include <vector>

#include <wx/toolbar.h>

#include "ListPanelFixture.h"

namespace {

// No state of its own; all helpers come from ListPanelFixture.
class ListSortingTest : public ListPanelFixture {};

// Column 4 sorts by buy_nb: the first click sorts ascending (Gamma 1, Alpha 2, Beta 3), and each
// further click on the same header reverses the order. Clicking column 0 then sorts by name
// ascending and makes it the sorting column.
TEST_F(ListSortingTest, SameHeaderAlternatesAndAnotherStartsAscending) {
    wxDataViewCtrlEx* list = panel->GetStrategyList();
    Named("Alpha")->buy_nb = 2;
    Named("Beta")->buy_nb = 3;
    Named("Gamma")->buy_nb = 1;
    wxDataViewColumn* byBuys = ColumnFor(list, 4);
    wxDataViewColumn* byName = ColumnFor(list, 0);

    ClickHeader(list, byBuys);
    EXPECT_EQ(StrategyNames(), (std::vector<wxString>{"Gamma", "Alpha", "Beta"}));
    ClickHeader(list, byBuys);
    EXPECT_EQ(StrategyNames(), (std::vector<wxString>{"Beta", "Alpha", "Gamma"}));
    ClickHeader(list, byBuys);
    EXPECT_EQ(StrategyNames(), (std::vector<wxString>{"Gamma", "Alpha", "Beta"}));

    ClickHeader(list, byName);
    EXPECT_EQ(StrategyNames(), (std::vector<wxString>{"Alpha", "Beta", "Gamma"}));
    EXPECT_EQ(list->GetSortingColumn(), byName);
    EXPECT_TRUE(byName->IsSortOrderAscending());
}

TEST_F(ListSortingTest, EqualRowsKeepTheirOrderInBothDirections) {
    wxDataViewCtrlEx* list = panel->GetStrategyList();
    // Beta and Gamma tie; they stand Gamma before Beta.
    auto& rows = panel->GetStrategyModel()->rows;
    // The rows are set by hand, so the tied pair's starting order, Gamma before Beta, is known.
    rows = {Named("Gamma"), Named("Alpha"), Named("Beta")};
    Named("Alpha")->realizedProfit = 5;
    wxDataViewColumn* byProfit = ColumnFor(list, 12);

    // Column 12 sorts by realizedProfit. Ascending puts Alpha's 5 last and keeps the tied Gamma
    // before Beta.
    ClickHeader(list, byProfit);
    EXPECT_EQ(StrategyNames(), (std::vector<wxString>{"Gamma", "Beta", "Alpha"}));
    // Descending puts Alpha first, and the tie is still Gamma then Beta, not reversed: equal rows
    // keep their order in both directions.
    ClickHeader(list, byProfit);
    EXPECT_EQ(StrategyNames(), (std::vector<wxString>{"Alpha", "Gamma", "Beta"}));
}

// No header has been clicked, so no sort is set and the signals stand in the order they were
// recorded.
TEST_F(ListSortingTest, RebuiltSignalsWithoutASortStandInTheOrderTheyCame) {
    const std::vector<std::pair<const char*, double>> recorded = {
        {"Gamma", 1}, {"Alpha", 2}, {"Beta", 3}, {"Gamma", 4}, {"Alpha", 5}, {"Beta", 6}};
    for (const auto& [strategy, quantity] : recorded)
        ASSERT_TRUE(RecordOrder(strategy, quantity));
    ProcessPendingEvents();
    ASSERT_EQ(SignalQuantities(), (std::vector<double>{1, 2, 3, 4, 5, 6}));

    // Rebuilding from the record without a sort keeps the same order.
    panel->RefilterSignals();
    ProcessPendingEvents();
    EXPECT_EQ(SignalQuantities(), (std::vector<double>{1, 2, 3, 4, 5, 6}));
    // The signals of one strategy, selected, still in the order they came.
    ShowPage(panel->GetSignalList());
    // Only Beta's and Gamma's orders remain, still in arrival order (1, 3, 4, 6), not grouped by
    // strategy.
    panel->ApplyFilter(0, [] {
        FilterConditions conditions;
        conditions.push_back(std::make_unique<FilterCondition>(FilterCondition{5, "Beta,Gamma"}));
        return conditions;
    }());
    ProcessPendingEvents();
    EXPECT_EQ(SignalQuantities(), (std::vector<double>{1, 3, 4, 6}));
}

TEST_F(ListSortingTest, SignalsSortByTheirColumnComparators) {
    wxDataViewCtrlEx* list = panel->GetSignalList();
    Order small, large, middle;
    small.order_qty = 1;
    large.order_qty = 300;
    middle.order_qty = 20;
    auto& rows = panel->GetOrderModel()->rows;
    // The rows are set straight to stack orders, which is why they are cleared before the test
    // ends.
    rows = {&large, &small, &middle};
    wxDataViewColumn* byQty = ColumnFor(list, ORDER_QTY_COLUMN);
    // The quantity column compares order_qty: ascending gives 1, 20, 300 and the second click
    // reverses it.
    ClickHeader(list, byQty);
    EXPECT_EQ(rows, (std::vector<Order*>{&small, &middle, &large}));
    ClickHeader(list, byQty);
    EXPECT_EQ(rows, (std::vector<Order*>{&large, &middle, &small}));
    rows.clear();  // the orders are this test's, not the panel's
}

// A click with no rows reorders nothing and leaves the model empty.
TEST_F(ListSortingTest, ClickOnAnEmptyListOnlyRedraws) {
    wxDataViewCtrlEx* list = panel->GetEventList();
    ClickHeader(list, ColumnFor(list, 2));
    EXPECT_TRUE(panel->GetEventModel()->rows.empty());
}

// Events that arrive are appended as they come and EventsDirty is set; the next idle sorts them
// all at once and clears the flag.
TEST_F(ListSortingTest, NewEventsArrivingInABurstAreSortedAtTheNextIdle) {
    wxDataViewCtrlEx* list = panel->GetEventList();
    wxDataViewColumn* byMessage = ColumnFor(list, 2);
    ClickHeader(list, byMessage);  // ascending by message
    AddEvent("Alpha", "m");
    AddEvent("Beta", "c");
    AddEvent("Alpha", "x");
    EXPECT_EQ(EventTexts(), (std::vector<wxString>{"m", "c", "x"})) << "appended, not yet sorted";
    EXPECT_TRUE(panel->EventsDirty());

    ProcessPendingEvents();
    EXPECT_FALSE(panel->EventsDirty());
    EXPECT_EQ(EventTexts(), (std::vector<wxString>{"c", "m", "x"}));
    EXPECT_EQ(panel->GetEventModel()->GetCount(), 3u);

    // Nothing new: idle events leave the rows alone.
    auto& rows = panel->GetEventModel()->rows;
    // The rows are swapped by hand: with nothing new, idle events must not sort them back.
    std::swap(rows.front(), rows.back());
    ProcessPendingEvents();
    EXPECT_EQ(EventTexts(), (std::vector<wxString>{"x", "m", "c"}));

    // A click sorts every row again, and a new arrival takes its place among them.
    ClickHeader(list, byMessage);  // descending
    AddEvent("Gamma", "a");
    ProcessPendingEvents();
    // The descending sort gives x, m, c, and the new "a" takes its place at the end.
    EXPECT_EQ(EventTexts(), (std::vector<wxString>{"x", "m", "c", "a"}));
}

// ShowSignal appends the order and marks the signals dirty; the idle handler moves it to its
// sorted place by quantity.
TEST_F(ListSortingTest, NewSignalShowsAtItsSortedPlaceAfterTheNextIdle) {
    wxDataViewCtrlEx* list = panel->GetSignalList();
    ClickHeader(list, ColumnFor(list, ORDER_QTY_COLUMN));  // ascending by quantity
    Order ten, five, seven;
    ten.order_qty = 10;
    five.order_qty = 5;
    seven.order_qty = 7;
    panel->ShowSignal(&ten);
    panel->ShowSignal(&five);
    auto& rows = panel->GetOrderModel()->rows;
    EXPECT_EQ(rows, (std::vector<Order*>{&ten, &five})) << "added at the end first";
    EXPECT_TRUE(panel->SignalsDirty());
    ProcessPendingEvents();
    EXPECT_FALSE(panel->SignalsDirty());
    EXPECT_EQ(rows, (std::vector<Order*>{&five, &ten}));
    EXPECT_EQ(panel->GetOrderModel()->GetCount(), 2u);

    panel->ShowSignal(&seven);
    ProcessPendingEvents();
    EXPECT_EQ(rows, (std::vector<Order*>{&five, &seven, &ten}));
    rows.clear();  // the orders are this test's
    // The control is told the model is now empty, so it holds no items for the cleared rows.
    panel->GetOrderModel()->Reset(0);
}

// The selection and the current row stay on the same signals whatever way new rows are
// put among them: one at a time, each announced to the control on its own, or in a
// burst that outnumbers the rows shown, which resets the control.
TEST_F(ListSortingTest, SelectedSignalsStayWhenNewRowsComeBeforeThem) {
    // One arrival, 6, lands between 5 and 10, before the selected rows. The burst of seven
    // outnumbers the three rows shown, which resets the control, so the selection and current row
    // must be restored by order rather than kept by the control.
    struct Arrivals {
        const char* name;
        std::vector<double> quantities;
    };
    for (const Arrivals& arrivals : {Arrivals{"one at a time", {6}},
                                     Arrivals{"in a burst", {1, 6, 7, 8, 9, 2, 3}}}) {
        SCOPED_TRACE(arrivals.name);
        wxDataViewCtrlEx* list = panel->GetSignalList();
        ShowPage(list);
        wxDataViewColumn* byQty = ColumnFor(list, ORDER_QTY_COLUMN);
        // The list is sorted ascending by quantity only when it is not already; on the second pass
        // a click would flip it to descending.
        if (list->GetSortingColumn() != byQty || !byQty->IsSortOrderAscending())
            ClickHeader(list, byQty);
        OrderModel* model = panel->GetOrderModel();
        auto& rows = model->rows;
        std::vector<std::unique_ptr<Order>> orders;
        const auto show = [&](double quantity) {
            orders.push_back(std::make_unique<Order>());
            orders.back()->order_qty = quantity;
            panel->ShowSignal(orders.back().get());
        };
        for (double quantity : {5.0, 10.0, 20.0})
            show(quantity);
        ProcessPendingEvents();
        const Order* ten = orders[1].get();
        const Order* twenty = orders[2].get();
        ASSERT_EQ(rows, (std::vector<Order*>{orders[0].get(), orders[1].get(), orders[2].get()}));
        // After sorting, rows 0, 1 and 2 hold 5, 10 and 20, so the current row is 10 and the
        // selection is 10 and 20.
        list->SetCurrentItem(model->GetItem(1));
        wxDataViewItemArray chosen;
        chosen.Add(model->GetItem(1));
        chosen.Add(model->GetItem(2));
        list->SetSelections(chosen);

        for (double quantity : arrivals.quantities)
            show(quantity);
        ProcessPendingEvents();
        ASSERT_EQ(rows.size(), 3 + arrivals.quantities.size());
        wxDataViewItemArray selected;
        list->GetSelections(selected);
        std::vector<const Order*> selectedOrders;
        // Selected items are mapped back to their orders and sorted by quantity, because
        // GetSelections gives no fixed order.
        for (const wxDataViewItem& item : selected)
            selectedOrders.push_back(rows[model->GetRow(item)]);
        std::sort(selectedOrders.begin(), selectedOrders.end(),
                  [](const Order* a, const Order* b) { return a->order_qty < b->order_qty; });
        EXPECT_EQ(selectedOrders, (std::vector<const Order*>{ten, twenty}));
        ASSERT_TRUE(list->GetCurrentItem().IsOk());
        EXPECT_EQ(rows[model->GetRow(list->GetCurrentItem())], ten);

        // The rows are emptied and the model reset, so the next pass starts from an empty list.
        rows.clear();  // the orders are this test's
        model->Reset(0);
        ProcessPendingEvents();
    }
}

// The Stop tool is brought up to date at idle only after SetToolsDirty: a running strategy enables
// it, and once Beta's status is an error it is disabled again.
TEST_F(ListSortingTest, IdleBringsTheStopToolUpToDateWhenAsked) {
    wxToolBar* toolbar = panel->GetToolBar();
    Named("Beta")->status = STATUS_RUNNING;
    ProcessPendingEvents();
    EXPECT_FALSE(toolbar->GetToolEnabled(ID_STOP_ALL)) << "not asked yet";
    panel->SetToolsDirty();
    ProcessPendingEvents();
    EXPECT_TRUE(toolbar->GetToolEnabled(ID_STOP_ALL));

    Named("Beta")->status = STATUS_ERROR;
    panel->SetToolsDirty();
    ProcessPendingEvents();
    EXPECT_FALSE(toolbar->GetToolEnabled(ID_STOP_ALL));
}

}  // namespace
