// Filtering the Events and Signals lists: applying a popup's conditions, clearing the
// filters, and the "Strategy" filter that selecting strategies sets.
#include <wx/combobox.h>
#include <wx/splitter.h>
#include <wx/toolbar.h>

#include "ListPanelFixture.h"
#include "engine/records/Instrument.h"
#include "services/ServicesHub.h"
#include "window/dialogs/PopupFilterDialog.h"

namespace {

// A single condition for one column, in the form ApplyFilter takes; code and operand go in
// unchanged.
FilterConditions One(int code, const wxString& operand) {
    FilterConditions conditions;
    conditions.push_back(std::make_unique<FilterCondition>(FilterCondition{code, operand}));
    return conditions;
}

// Four events, Alpha twice, are in the Events model before each test, in the order a1, b1, g1, a2.
class ListFilteringTest : public ListPanelFixture {
protected:
    void SetUp() override {
        ListPanelFixture::SetUp();
        AddEvent("Alpha", "a1");
        AddEvent("Beta", "b1");
        AddEvent("Gamma", "g1");
        AddEvent("Alpha", "a2");
        // Lets the idle handler settle the new rows before a test filters them.
        ProcessPendingEvents();
    }

    Instrument instrument;  // outlives the panel, whose orders refer to it

    // The tests below expect this tool enabled while any list still has a column filter with
    // conditions, and disabled once none has.
    bool ClearToolEnabled() const { return panel->GetToolBar()->GetToolEnabled(ID_CLEAR_FILTER); }

    // A filtered column shows a picture in its header; removing the filter leaves the bitmap
    // invalid.
    static bool HasPicture(wxDataViewColumn* column) { return column->GetBitmap().IsOk(); }

    // Selects the named strategies in the strategies list, then sends the selection-changed event
    // by hand, since SetSelections does not send one. Each name becomes a row index by its place
    // in the model's rows.
    void Select(const std::vector<wxString>& names) {
        wxDataViewCtrlEx* list = panel->GetStrategyList();
        StrategyModel* model = panel->GetStrategyModel();
        wxDataViewItemArray items;
        for (const wxString& name : names)
            items.Add(model->GetItem(static_cast<unsigned int>(
                std::find(model->rows.begin(), model->rows.end(), Named(name)) -
                model->rows.begin())));
        list->SetSelections(items);
        // With no names the event carries an empty item.
        wxDataViewEvent changed(wxEVT_DATAVIEW_SELECTION_CHANGED, list, items.empty()
                                                                            ? wxDataViewItem()
                                                                            : items[0]);
        list->HandleWindowEvent(changed);
    }
};

// ApplyFilter acts on the list of the page shown; here code 9 with "a" keeps a1 and a2 and hides
// b1 and g1.
TEST_F(ListFilteringTest, ApplyingConditionsFiltersTheListOfTheCurrentPage) {
    ShowPage(panel->GetEventList());
    wxDataViewColumn* byMessage = ColumnFor(panel->GetEventList(), 2);
    panel->ApplyFilter(2, One(9, "a"));
    EXPECT_EQ(EventTexts(), (std::vector<wxString>{"a1", "a2"}));
    EXPECT_TRUE(HasPicture(byMessage));
    EXPECT_TRUE(ClearToolEnabled());
    EXPECT_TRUE(panel->EventsDirty()) << "the idle handler sorts the new rows";
    // The conditions are stored under their model column, 2, and the Signals filters stay empty.
    EXPECT_EQ(panel->EventFilters().count(2), 1u);
    EXPECT_TRUE(panel->SignalFilters().empty());

    // An empty list of conditions removes the column's filter and its picture.
    panel->ApplyFilter(2, FilterConditions{});
    // All four events come back once the column has no conditions.
    EXPECT_EQ(EventTexts().size(), 4u);
    EXPECT_FALSE(HasPicture(byMessage));
    EXPECT_FALSE(ClearToolEnabled());
    EXPECT_TRUE(panel->EventFilters().empty());
}

// The same call with the Signals page shown stores the conditions in the Signals filters instead
// of the Events ones.
TEST_F(ListFilteringTest, SignalsPageGetsTheConditionsWhenItIsShown) {
    ShowPage(panel->GetSignalList());
    wxDataViewColumn* byQty = ColumnFor(panel->GetSignalList(), ORDER_QTY_COLUMN);
    panel->ApplyFilter(ORDER_QTY_COLUMN, One(2, "100"));
    EXPECT_EQ(panel->SignalFilters().count(ORDER_QTY_COLUMN), 1u);
    EXPECT_TRUE(panel->EventFilters().empty());
    EXPECT_TRUE(HasPicture(byQty));
    EXPECT_TRUE(panel->SignalsDirty());
    EXPECT_TRUE(ClearToolEnabled());

    // The tool stays enabled while the other list still has a filter.
    ShowPage(panel->GetEventList());
    // An Events filter on column 0 keeps only Beta's event.
    panel->ApplyFilter(0, One(5, "Beta"));
    ShowPage(panel->GetSignalList());
    // Clearing the Signals filter leaves the Events one, so the tool stays enabled and the Events
    // list still shows only b1.
    panel->ApplyFilter(ORDER_QTY_COLUMN, FilterConditions{});
    EXPECT_TRUE(ClearToolEnabled());
    EXPECT_EQ(EventTexts(), (std::vector<wxString>{"b1"}));
}

// Orders go through the order route, so the panel records them; filtering rebuilds the Signals
// rows from that record rather than from the rows shown.
TEST_F(ListFilteringTest, SignalsAreRefilteredFromTheRecordedOrders) {
    instrument.decimal = 2;
    // The orders are for 0700 on HKEX, so the instrument is registered under that key.
    host.instruments[{"0700", "HKEX"}] = &instrument;
    for (double quantity : {100.0, 100.4, 101.0}) {
        auto* order = new Order();
        order->code = "0700";
        order->exchange = "HKEX";
        order->order_qty = quantity;
        order->order_price = 10;
        ASSERT_TRUE(panel->Hub().Route().SubmitOrder(Named("Alpha"), order));
    }
    OrderModel* model = panel->GetOrderModel();
    ASSERT_EQ(model->rows.size(), 3u);

    // The figure shown is compared: 100.4 shows 100, which is not greater than 100.
    ShowPage(panel->GetSignalList());
    panel->ApplyFilter(ORDER_QTY_COLUMN, One(2, "100"));
    // Of 100, 100.4 and 101, only 101 passes.
    ASSERT_EQ(model->rows.size(), 1u);
    EXPECT_DOUBLE_EQ(model->rows[0]->order_qty, 101.0);
    // The control's count matches the rows, so the rebuild reached the list control too.
    EXPECT_EQ(model->GetCount(), 1u);

    // A new order that fails the filter is recorded but not shown.
    auto* small = new Order();
    small->code = "0700";
    small->exchange = "HKEX";
    small->order_qty = 1;
    ASSERT_TRUE(panel->Hub().Route().SubmitOrder(Named("Beta"), small));
    EXPECT_EQ(model->rows.size(), 1u);

    wxCommandEvent clear(wxEVT_MENU, ID_CLEAR_FILTER);
    panel->ProcessWindowEvent(clear);
    // Clearing rebuilds from every recorded order: the three earlier ones plus the small one, four
    // rows.
    EXPECT_EQ(model->rows.size(), 4u);
    // Settles pending events before the fixture tears down.
    ProcessPendingEvents();
}

// Clearing keeps an entry with no conditions under column 0 instead of erasing it, yet all rows
// show, the header picture goes and the tool is disabled.
TEST_F(ListFilteringTest, ClearFiltersKeepsEmptyEntriesAndShowsEveryRow) {
    ShowPage(panel->GetEventList());
    wxDataViewColumn* byStrategy = ColumnFor(panel->GetEventList(), 0);
    panel->ApplyFilter(0, One(5, "Gamma"));
    ASSERT_EQ(EventTexts(), (std::vector<wxString>{"g1"}));

    wxCommandEvent clear(wxEVT_MENU, ID_CLEAR_FILTER);
    panel->ProcessWindowEvent(clear);
    EXPECT_EQ(EventTexts().size(), 4u);
    ASSERT_EQ(panel->EventFilters().count(0), 1u);
    EXPECT_TRUE(panel->EventFilters().at(0).empty());
    EXPECT_FALSE(HasPicture(byStrategy));
    EXPECT_FALSE(ClearToolEnabled());

    // A filtered-out event arriving later is kept and shows again once filters change.
    panel->ApplyFilter(0, One(5, "Beta"));
    // Gamma's g2 arrives while only Beta shows; it is stored though hidden, so clearing shows five
    // events.
    AddEvent("Gamma", "g2");
    EXPECT_EQ(EventTexts(), (std::vector<wxString>{"b1"}));
    panel->ProcessWindowEvent(clear);
    EXPECT_EQ(EventTexts().size(), 5u);
}

// Selecting strategies replaces the column 0 filter of both lists with one condition of code 5
// whose operand joins the selected names with commas; filters on other columns stay.
TEST_F(ListFilteringTest, SelectingStrategiesFiltersBothListsByName) {
    ShowPage(panel->GetEventList());
    panel->ApplyFilter(2, One(7, "a2"));  // another column's filter stays
    panel->ApplyFilter(0, One(5, "Gamma"));  // replaced by the selection

    Select({"Alpha", "Beta"});
    for (FilterMap* filters : {&panel->SignalFilters(), &panel->EventFilters()}) {
        ASSERT_EQ(filters->count(0), 1u);
        ASSERT_EQ(filters->at(0).size(), 1u);
        EXPECT_EQ(filters->at(0)[0]->code, 5);
    }
    wxDataViewItemArray reported;
    panel->GetStrategyList()->GetSelections(reported);
    ASSERT_EQ(reported.size(), 2u);
    const wxString first = panel->GetStrategyModel()->rows[panel->GetStrategyModel()->GetRow(reported[0])]->name;
    // The operand follows the order GetSelections returns, which the control decides, so either
    // order is accepted.
    const wxString expected = first == "Alpha" ? "Alpha,Beta" : "Beta,Alpha";
    EXPECT_EQ(panel->EventFilters().at(0)[0]->operand, expected);
    EXPECT_EQ(panel->SignalFilters().at(0)[0]->operand, expected);
    EXPECT_EQ(panel->EventFilters().count(2), 1u);
    // The column 2 condition still applies alongside the name filter, so Alpha's a2 stays out; the
    // texts are sorted because re-filtered rows come strategy by strategy.
    EXPECT_EQ(SortedEventTexts(), (std::vector<wxString>{"a1", "b1"}));
    EXPECT_TRUE(HasPicture(ColumnFor(panel->GetSignalList(), 0)));
    EXPECT_TRUE(ClearToolEnabled());

    // An empty selection changes nothing; the clear tool lifts the filter.
    Select({});
    EXPECT_EQ(SortedEventTexts(), (std::vector<wxString>{"a1", "b1"}));
    wxCommandEvent clear(wxEVT_MENU, ID_CLEAR_FILTER);
    panel->ProcessWindowEvent(clear);
    EXPECT_EQ(EventTexts().size(), 4u);
    // After a clear, a new selection sets the name filter again and re-enables the tool.
    Select({"Gamma"});
    EXPECT_EQ(EventTexts(), (std::vector<wxString>{"g1"}));
    EXPECT_TRUE(ClearToolEnabled());
}

// The popup stands under the clicked header's left edge, whether or not the list has
// rows to measure by.
TEST_F(ListFilteringTest, PopupStandsAtTheHeadersLeftEdge) {
    // The sash is moved near the left edge so the Events list is wide enough for the width check
    // below.
    panel->GetSplitter()->SetSashPosition(30, true);
    wxDataViewCtrlEx* list = panel->GetEventList();
    ShowPage(list);
    AddEvent("Alpha", "a row to measure by");
    ProcessPendingEvents();
    wxDataViewColumn* first = list->GetColumn(0);
    wxDataViewColumn* second = list->GetColumn(1);
    ProcessPendingEvents();
    // The list must be wide enough that the popup, kept at least 310 pixels inside the list's
    // right edge, can stand at the second header's left edge.
    ASSERT_GE(list->GetSize().x, first->GetWidth() + 310);

    const wxPoint listOrigin = list->ClientToScreen(wxPoint(0, 0));
    RightClickHeader(list, second);
    PopupFilterDialog* popup = panel->GetFilterPopup();
    ASSERT_NE(popup, nullptr);
    // Measured from the list's left edge on screen, the second header starts after the first
    // column, so the popup's x equals that column's width.
    EXPECT_EQ(popup->GetPosition().x - listOrigin.x, first->GetWidth());
    EXPECT_GT(first->GetWidth(), 0);
    RightClickHeader(list, first);
    popup = panel->GetFilterPopup();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->GetPosition().x - listOrigin.x, 0);
    // Dismissed, and pending events processed, so the popup is gone before teardown.
    popup->Dismiss();
    ProcessPendingEvents();
}

// Two conditions are stored on column 2, and the popup shows them as committed rows in the same
// order.
TEST_F(ListFilteringTest, RightClickOpensAPopupWithTheStoredConditions) {
    wxDataViewCtrlEx* list = panel->GetEventList();
    ShowPage(list);
    FilterConditions two = One(9, "a");
    two.push_back(std::make_unique<FilterCondition>(FilterCondition{7, "a2"}));
    panel->ApplyFilter(2, std::move(two));
    ColumnFor(list, 0);
    wxDataViewColumn* byMessage = ColumnFor(list, 2);

    RightClickHeader(list, byMessage);
    PopupFilterDialog* popup = panel->GetFilterPopup();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->Column(), 2);
    ASSERT_EQ(popup->CommittedRows().size(), 2u);
    EXPECT_EQ(popup->CommittedRows()[0].operatorChoice->GetValue(), "start with");
    EXPECT_EQ(popup->CommittedRows()[1].operand->GetValue(), "a2");
    EXPECT_TRUE(popup->IsShown());
    EXPECT_TRUE(frame->IsEnabled()) << "modeless: the lists stay usable while it is open";

    // Never further right than 310 pixels from the list's right edge.
    const wxPoint listOrigin = list->ClientToScreen(wxPoint(0, 0));
    // The popup's left edge is capped at the list width minus 310.
    EXPECT_LE(popup->GetPosition().x - listOrigin.x, list->GetSize().x - 310);
    EXPECT_EQ(popup->GetPosition().y - listOrigin.y, 24);

    // A right click on another header closes it and opens a new one.
    RightClickHeader(list, ColumnFor(list, 0));
    PopupFilterDialog* second = panel->GetFilterPopup();
    ASSERT_NE(second, nullptr);
    // A new popup object; column 0 has no stored conditions, so its popup starts with no committed
    // rows.
    EXPECT_NE(second, popup);
    EXPECT_TRUE(second->CommittedRows().empty());
    second->Dismiss();
    // Dismissing the popup clears the panel's pointer to it, and the frame stays enabled
    // throughout.
    EXPECT_EQ(panel->GetFilterPopup(), nullptr);
    EXPECT_TRUE(frame->IsEnabled());
    ProcessPendingEvents();
}

}  // namespace
