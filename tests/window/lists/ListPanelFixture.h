// A panel with three strategies (Alpha, Beta, Gamma) and helpers to act on its lists as
// the user does: header clicks and right clicks, selections.
#pragma once

#include <algorithm>
#include <vector>

#include "PanelFixture.h"
#include "engine/Strategy.h"
#include "engine/StrategyEvent.h"
#include "engine/records/Instrument.h"
#include "engine/records/Order.h"
#include "platform/wxDataViewCtrlEx.h"
#include "platform/wxFlatNotebook.h"
#include "services/ServicesHub.h"
#include "window/lists/EventModel.h"
#include "window/lists/OrderModel.h"
#include "window/lists/StrategyModel.h"

class ListPanelFixture : public PanelFixture {
protected:
    void SetUp() override {
        PanelFixture::SetUp();
        for (const char* name : {"Alpha", "Beta", "Gamma"})
            TempFolder::Write(UserFolder() + "/" + name + ".lua");
        Create();
    }

    Strategy* Named(const wxString& name) const {
        for (Strategy* strategy : panel->GetStrategyModel()->rows)
            if (strategy->name == name)
                return strategy;
        return nullptr;
    }

    StrategyEvent* AddEvent(const wxString& strategy, const char* text) {
        auto* event = new StrategyEvent(Named(strategy), EVENT_NOTE, text);
        panel->AddEvent(event);
        return event;
    }

    // Records an order of the strategy for 0700 on HKEX (whole numbers), as its script
    // places one; true when the order route took it.
    bool RecordOrder(const wxString& strategy, double quantity, double price = 10) {
        host.instruments[{"0700", "HKEX"}] = &orderInstrument;
        auto* order = new Order();
        order->code = "0700";
        order->exchange = "HKEX";
        order->order_qty = quantity;
        order->order_price = price;
        return panel->Hub().Route().SubmitOrder(Named(strategy), order);
    }

    // The quantities of the Signals rows, in row order.
    std::vector<double> SignalQuantities() const {
        std::vector<double> shown;
        for (const Order* order : panel->GetOrderModel()->rows)
            shown.push_back(order->order_qty);
        return shown;
    }

    Instrument orderInstrument;  // outlives the panel, whose orders refer to it

    // The list's column that shows the model column; one is added when the list has none.
    static wxDataViewColumn* ColumnFor(wxDataViewCtrlEx* list, unsigned int modelColumn) {
        for (unsigned int index = 0; index < list->GetColumnCount(); ++index)
            if (list->GetColumn(index)->GetModelColumn() == modelColumn)
                return list->GetColumn(index);
        auto* column = new wxDataViewColumn("column", new wxDataViewTextRenderer(), modelColumn,
                                            80, wxALIGN_LEFT, wxDATAVIEW_COL_SORTABLE);
        list->AppendColumn(column, 80);
        return column;
    }

    // A left click on the header: the panel sorts, then the list control moves its sort
    // indicator as it does for every click on a sortable header (the same column flips
    // its order, another column becomes the sort column, ascending).
    static void ClickHeader(wxDataViewCtrlEx* list, wxDataViewColumn* column) {
        const wxDataViewColumn* before = list->GetSortingColumn();
        const bool ascendingBefore = before && before->IsSortOrderAscending();
        wxDataViewEvent click(wxEVT_DATAVIEW_COLUMN_HEADER_CLICK, list, column);
        list->HandleWindowEvent(click);
        column->SetSortOrder(before == column ? !ascendingBefore : true);
    }

    static void RightClickHeader(wxDataViewCtrlEx* list, wxDataViewColumn* column) {
        wxDataViewEvent click(wxEVT_DATAVIEW_COLUMN_HEADER_RIGHT_CLICK, list, column);
        list->HandleWindowEvent(click);
    }

    std::vector<wxString> StrategyNames() const {
        std::vector<wxString> names;
        for (const Strategy* strategy : panel->GetStrategyModel()->rows)
            names.push_back(strategy->name);
        return names;
    }

    std::vector<wxString> EventTexts() const {
        std::vector<wxString> texts;
        for (const StrategyEvent* event : panel->GetEventModel()->rows)
            texts.push_back(event->message);
        return texts;
    }

    // Re-filtered rows come strategy by strategy, in no defined order of strategies.
    std::vector<wxString> SortedEventTexts() const {
        std::vector<wxString> texts = EventTexts();
        std::sort(texts.begin(), texts.end());
        return texts;
    }

    void ShowPage(wxWindow* page) {
        wxFlatNotebook* notebook = panel->GetNotebook();
        for (size_t index = 0; index < notebook->GetPageCount(); ++index)
            if (notebook->GetPage(index) == page)
                notebook->SetSelection(index);
        ASSERT_EQ(notebook->GetCurrentPage(), page);
    }
};
