// A signal fired from the panel's Signals list the way a person fires it, for tests of
// what the terminal does with it: a strategy that gives one signal when it starts, and
// a click on the signal's row followed by Enter.
#pragma once

#include <gtest/gtest.h>
#include <wx/dataview.h>

#include "RealInput.h"
#include "WxTestSupport.h"
#include "host/terminal/PanelControl.h"
#include "platform/wxDataViewCtrlEx.h"
#include "platform/wxFlatNotebook.h"
#include "window/lists/OrderModel.h"
#include "window/panel/Strategies.h"

// A strategy that gives one signal when it starts: buy 200 of the Hong Kong stock, with a
// limit above the market so that the trading session fills it at its next trade.
inline const char* const SIGNAL_SCRIPT = R"(
function Initialize(s)
  s:limitOrder("SIM01", "HKEX", "8801", 49, 200, 60.5, nil, 48, nil, nil)
  return true
end
function Destroy(s) end
function OnOrders(s, order, flag) end
function OnPositions(s, position, flag) end
)";

// Starts the strategy named "Signal" (SIGNAL_SCRIPT) and waits for its signal.
inline void StartTheSignal(Strategies* panel) {
    ASSERT_TRUE(PanelControl(panel).Start("Signal", false));
    ASSERT_TRUE(WaitUntil([panel] { return panel->GetOrderModel()->rows.size() == 1; }));
}

// Fires the first signal of the Signals list: the Signals page in front, as a click on
// its tab brings it, a click on the signal's row, then Enter.
inline void FireTheSignal(Strategies* panel, RealInput& input) {
    wxDataViewCtrlEx* list = panel->GetSignalList();
    wxFlatNotebook* notebook = panel->GetNotebook();
    for (size_t page = 0; page < notebook->GetPageCount(); ++page)
        if (notebook->GetPage(page)->IsDescendant(list))
            notebook->SetSelection(page);
    ASSERT_TRUE(WaitUntil([list] { return list->IsShownOnScreen(); }));
    RealInput::FocusWindow(list->GetMainWindow());
    const wxRect row = list->GetItemRect(panel->GetOrderModel()->GetItem(0));
    ASSERT_FALSE(row.IsEmpty());
    input.Click(list->GetMainWindow()->ClientToScreen(
        wxPoint(row.x + 20, row.y + row.height / 2)));
    ASSERT_TRUE(WaitUntil([list] { return list->GetSelectedItemsCount() == 1; }));
    input.Key(WXK_RETURN);
}
