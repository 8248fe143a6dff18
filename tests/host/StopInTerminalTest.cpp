// A strategy stopped by a person in the terminal sends no more orders: started in Order
// mode and stopped again from the strategies list's context menu with real mouse and key
// events, while the simulated market goes on and its trading session counts the orders.
#include <gtest/gtest.h>

#include <string>

#include "RealInput.h"
#include "TerminalWindowTest.h"
#include "engine/Strategy.h"
#include "platform/wxDataViewCtrlEx.h"
#include "window/lists/StrategyModel.h"

namespace {

// Buys one unit of the Hong Kong stock at the market on every price it hears of.
const char* const EAGER_SCRIPT = R"(
function Initialize(s) return s:subscribePrice("HKEX", "8801") end
function OnPrice(s, price, n, flag)
  s:marketOrder("SIM01", "HKEX", "8801", 49, 1, nil, 48, nil, nil)
end
function OnOrders(s, order, flag) end
function OnPositions(s, position, flag) end
function Destroy(s) end
)";

bool AnswerYes() { return true; }

class StopInTerminalTest : public TerminalWindowTest {
protected:
    void SetUp() override {
        Script("Eager", EAGER_SCRIPT);
        settings.put("setting.general.<xmlattr>.direct_order_to_market", true);
        OpenWindow();
        // The question before an Order-mode start is the panel's own box: answered yes.
        panel->askOrderStart = &AnswerYes;
    }

    // Opens the strategy's context menu with a right click on its row and takes the
    // menu's first item ("Start" for a stopped strategy, "Stop" for a running one).
    void FirstMenuItemOf(unsigned int row) {
        ASSERT_TRUE(input.ChooseFromContextMenu(
            panel, RealInput::RowPoint(panel->GetStrategyList(), row), {WXK_DOWN, WXK_RETURN}))
            << "no context menu opened";
    }

    // Steps the market, handling the events of each step before the next.
    void StepMarket(int steps) {
        for (int i = 0; i < steps; ++i) {
            market->Step();
            ProcessPendingEvents();
        }
    }

    // The new orders of the strategy that reached the session, taken or refused (the
    // market may be closed).
    int OrdersOf(const std::string& strategy) const {
        int count = 0;
        for (const auto& entry : session->Record())
            count += (entry.what == "new" || entry.what == "reject") && entry.strategy == strategy;
        return count;
    }

    RealInput input;
};

TEST_F(StopInTerminalTest, StoppedFromItsMenuItSendsTheSessionNoMoreOrders) {
    Strategy* eager = panel->GetStrategyModel()->rows.at(0);
    ASSERT_EQ(eager->name, "Eager");
    // Its firing mode is chosen first, as the menu's Order item does.
    panel->GetStrategyList()->Select(panel->GetStrategyModel()->GetItem(0));
    wxCommandEvent orderMode(wxEVT_MENU, ID_MODE_ORDER);
    panel->GetEventHandler()->ProcessEvent(orderMode);
    ASSERT_EQ(eager->mode, MODE_ORDER);

    FirstMenuItemOf(0);
    ASSERT_TRUE(RealInput::WaitFor([eager] { return eager->status == STATUS_RUNNING; }));
    ASSERT_TRUE(RealInput::WaitFor([this] {
        StepMarket(20);
        return OrdersOf("Eager") >= 3;
    })) << "the running strategy sent no orders";

    FirstMenuItemOf(0);
    ASSERT_TRUE(RealInput::WaitFor([eager] { return eager->status == STATUS_STOPPED; }));
    const int sent = OrdersOf("Eager");
    StepMarket(200);
    EXPECT_EQ(OrdersOf("Eager"), sent);
}

}  // namespace
