// A panel whose Signals list shows three known signals in stored columns: "Code",
// "Strategy", "A/C" (hidden), "Mode", "Price", "Qty", then the model's columns after
// "Price". Numbers read in the C locale (point decimal mark, no digit grouping).
#pragma once

#include <clocale>
#include <string>
#include <utility>
#include <vector>

#include "PanelFixture.h"
#include "engine/records/Order.h"
#include "window/lists/OrderModel.h"

class SignalRowsFixture : public PanelFixture {
protected:
    void SetUp() override {
        previousLocale = std::setlocale(LC_ALL, nullptr);
        std::setlocale(LC_ALL, "C");
        PanelFixture::SetUp();
        TempFolder::Write(UserFolder() + "/Alpha.lua");
        for (const auto& [id, show] : {std::pair{4, true}, {0, true}, {2, false}, {1, true},
                                       {8, true}, {7, true}}) {
            Ptree& column = settings.add_child("orders.columns.column", Ptree());
            column.put("<xmlattr>.id", id);
            column.put("<xmlattr>.show", show);
        }
        Create();

        first.text = "Alpha";
        first.account = "AC-1";
        first.code = "0700";
        first.order_qty = 100;
        first.order_price = 12.5;
        first.currency = "HKD";
        first.created_time = "20261214-10:00:01";
        // Not a signal: its "Mode" cell has no value and must read empty.
        second.text = "Beta";
        second.reserved_i = 0x10;
        second.code = "5";
        second.side = '2';
        second.order_qty = 2500;
        second.order_type = '1';
        second.timeinforce = '3';
        second.created_time = "20261214-10:00:02";
        third.text = "Gamma\tand <co>";
        third.code = "=1+1";
        third.order_qty = 7;
        third.order_price = 0.25;
        third.currency = "USD";
        third.timeinforce = '6';
        third.expiry_time = "15:00";
        for (Order* order : {&first, &second, &third})
            panel->ShowSignal(order);
        ProcessPendingEvents();
    }

    void TearDown() override {
        // The orders are this test's, not the panel's.
        panel->GetOrderModel()->rows.clear();
        panel->GetOrderModel()->Reset(0);
        PanelFixture::TearDown();
        std::setlocale(LC_ALL, previousLocale.c_str());
    }

    static std::vector<std::string> ShownTitles() {
        return {"Code", "Strategy", "Mode", "Price", "Qty", "Ccy", "Type", "Validity",
                "Date/Time"};
    }
    // The cells of the three signals in the shown columns.
    static std::vector<std::vector<std::string>> ShownCells() {
        return {
            {"0700", "Alpha", "Signal", "12.50000", "100", "HKD", "LMT", "Day",
             "20261214-10:00:01"},
            {"5", "Beta", "", "-", "2500", "", "MKT", "FaK", "20261214-10:00:02"},
            {"=1+1", "Gamma\tand <co>", "Signal", "0.25000", "7", "USD", "LMT", "GTD(15:00)",
             ""},
        };
    }

    Order first, second, third;
    std::string previousLocale;
};
