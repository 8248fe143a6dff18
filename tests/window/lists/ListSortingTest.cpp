// Sorting the lists by header clicks, and the idle handler that puts new rows in place
// once per burst.
#include <wx/toolbar.h>

#include "ListPanelFixture.h"

namespace {

class ListSortingTest : public ListPanelFixture {};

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
    rows = {Named("Gamma"), Named("Alpha"), Named("Beta")};
    Named("Alpha")->realizedProfit = 5;
    wxDataViewColumn* byProfit = ColumnFor(list, 12);

    ClickHeader(list, byProfit);
    EXPECT_EQ(StrategyNames(), (std::vector<wxString>{"Gamma", "Beta", "Alpha"}));
    ClickHeader(list, byProfit);
    EXPECT_EQ(StrategyNames(), (std::vector<wxString>{"Alpha", "Gamma", "Beta"}));
}

TEST_F(ListSortingTest, RebuiltSignalsWithoutASortStandInTheOrderTheyCame) {
    const std::vector<std::pair<const char*, double>> recorded = {
        {"Gamma", 1}, {"Alpha", 2}, {"Beta", 3}, {"Gamma", 4}, {"Alpha", 5}, {"Beta", 6}};
    for (const auto& [strategy, quantity] : recorded)
        ASSERT_TRUE(RecordOrder(strategy, quantity));
    ProcessPendingEvents();
    ASSERT_EQ(SignalQuantities(), (std::vector<double>{1, 2, 3, 4, 5, 6}));

    panel->RefilterSignals();
    ProcessPendingEvents();
    EXPECT_EQ(SignalQuantities(), (std::vector<double>{1, 2, 3, 4, 5, 6}));
    // The signals of one strategy, selected, still in the order they came.
    ShowPage(panel->GetSignalList());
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
    rows = {&large, &small, &middle};
    wxDataViewColumn* byQty = ColumnFor(list, ORDER_QTY_COLUMN);
    ClickHeader(list, byQty);
    EXPECT_EQ(rows, (std::vector<Order*>{&small, &middle, &large}));
    ClickHeader(list, byQty);
    EXPECT_EQ(rows, (std::vector<Order*>{&large, &middle, &small}));
    rows.clear();  // the orders are this test's, not the panel's
}

TEST_F(ListSortingTest, ClickOnAnEmptyListOnlyRedraws) {
    wxDataViewCtrlEx* list = panel->GetEventList();
    ClickHeader(list, ColumnFor(list, 2));
    EXPECT_TRUE(panel->GetEventModel()->rows.empty());
}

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
    std::swap(rows.front(), rows.back());
    ProcessPendingEvents();
    EXPECT_EQ(EventTexts(), (std::vector<wxString>{"x", "m", "c"}));

    // A click sorts every row again, and a new arrival takes its place among them.
    ClickHeader(list, byMessage);  // descending
    AddEvent("Gamma", "a");
    ProcessPendingEvents();
    EXPECT_EQ(EventTexts(), (std::vector<wxString>{"x", "m", "c", "a"}));
}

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
    panel->GetOrderModel()->Reset(0);
}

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
