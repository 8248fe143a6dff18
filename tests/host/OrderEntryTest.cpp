// The terminal's "Order Entry" as a user meets it: a signal fired from the panel's
// Signals list with double confirmation on shows in the order entry's own window; Send
// hands it to the trading session, whose answers show in the window until the order is
// filled; Cancel (Close once the order is sent) closes the window; the widget's menu
// item opens it. The host's menu items that the terminal does not do are disabled.
// Mouse and keys are real input events, so these tests run alone.
#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/dataview.h>
#include <wx/frame.h>
#include <wx/menu.h>
#include <wx/panel.h>
#include <wx/uiaction.h>

#include <memory>

#include "FiredSignal.h"
#include "TerminalWindowTest.h"
#include "shell/Application.h"
#include "shell/HostEvents.h"
#include "window/panel/Strategies.h"

namespace {

class OrderEntryTest : public TerminalWindowTest {
protected:
    void SetUp() override {
        Script("Signal", SIGNAL_SCRIPT);
        OpenWindow();
        orderEntry->AnswerMenuCommandsOf(frame);
    }

    void Click(wxWindow* window, const wxPoint& at) {
        simulator.MouseMove(window->ClientToScreen(at));
        simulator.MouseClick();
    }
    void Click(wxWindow* button) {
        Click(button, wxPoint(button->GetClientSize().x / 2, button->GetClientSize().y / 2));
    }

    // Starts the strategy, then fires its signal from the Signals list the way a user
    // does, and waits for the order entry's window.
    void FireTheSignal() {
        StartTheSignal(panel);
        RealInput input;
        ::FireTheSignal(panel, input);
        ASSERT_TRUE(WaitUntil([this] {
            return orderEntry->Window() && orderEntry->Window()->IsShownOnScreen();
        }));
    }

    wxUIActionSimulator simulator;
};

TEST_F(OrderEntryTest, AFiredSignalShowsSendsAndFills) {
    FireTheSignal();
    OrderEntryWindow* window = orderEntry->Window();
    ASSERT_NE(window, nullptr);
    using Field = OrderEntryWindow::Field;
    EXPECT_EQ(window->Shown(Field::ACCOUNT), "SIM01");
    EXPECT_EQ(window->Shown(Field::EXCHANGE), "HKEX");
    EXPECT_EQ(window->Shown(Field::CODE), "8801");
    EXPECT_EQ(window->Shown(Field::SIDE), "Buy");
    EXPECT_EQ(window->Shown(Field::QUANTITY), "200");
    EXPECT_EQ(window->Shown(Field::PRICE), "60.5");
    EXPECT_EQ(window->Shown(Field::TYPE), "Limit");
    EXPECT_EQ(window->Shown(Field::VALIDITY), "Day");
    EXPECT_TRUE(session->Record().empty()) << "loading sends nothing";
    EXPECT_EQ(window->CloseButton()->GetLabelText(), "Cancel") << "closing sends nothing";

    Click(window->SendButton());
    ASSERT_TRUE(WaitUntil([this] { return !session->Record().empty(); }));
    const TradingSession::Entry& sent = session->Record().front();
    EXPECT_EQ(sent.what, "new");
    EXPECT_EQ(sent.code, "8801");
    EXPECT_EQ(sent.side, '1');
    EXPECT_EQ(sent.qty, 200);
    EXPECT_EQ(sent.price, 60.5);
    EXPECT_EQ(sent.strategy, "Signal");
    EXPECT_NE(window->Status().Find("working"), wxNOT_FOUND) << window->Status();
    EXPECT_FALSE(window->SendButton()->IsEnabled()) << "one order, one send";
    EXPECT_EQ(window->CloseButton()->GetLabelText(), "Close")
        << "closing now leaves the order working: the button cancels nothing";

    // The market trades on; the session fills the order and the window says so.
    for (int step = 0; step < 20000 && window->Status().Find("filled") == wxNOT_FOUND; ++step)
        market->Step();
    EXPECT_NE(window->Status().Find("filled 200 at 60.5"), wxNOT_FOUND) << window->Status();

    Click(window->CloseButton());
    ASSERT_TRUE(WaitUntil([this] { return orderEntry->Window() == nullptr; }));
    EXPECT_EQ(session->Record().size(), 2u) << "the new order and its fill, nothing else";
}

TEST_F(OrderEntryTest, TheWidgetMenuItemOpensTheWindow) {
    // The item of the panel's "Widget" menu sends its command up to the terminal's frame.
    const auto menu = panel->BuildSignalMenu();
    wxMenuItem* item = menu->FindItem(ORDER_ENTRY_COMMAND_ID);
    ASSERT_NE(item, nullptr);
    wxCommandEvent chosen(wxEVT_MENU, ORDER_ENTRY_COMMAND_ID);
    chosen.SetEventObject(menu.get());
    panel->ProcessWindowEvent(chosen);
    ASSERT_TRUE(WaitUntil([this] {
        return orderEntry->Window() && orderEntry->Window()->IsShownOnScreen();
    }));
    EXPECT_FALSE(orderEntry->Window()->SendButton()->IsEnabled()) << "nothing to send yet";
}

TEST_F(OrderEntryTest, HostItemsTheTerminalDoesNotDoAreDisabled) {
    const auto menu = panel->BuildEventMenu();
    host.PrepareMenu(menu.get());
    for (int id : {ID_HOST_MENU_FIRST, ID_HOST_MENU_SECOND, ID_HOST_MENU_THIRD}) {
        wxMenuItem* item = menu->FindItem(id);
        ASSERT_NE(item, nullptr) << id;
        EXPECT_FALSE(item->IsEnabled()) << item->GetItemLabelText();
    }
    wxMenuItem* orderEntryItem = menu->FindItem(ORDER_ENTRY_COMMAND_ID);
    ASSERT_NE(orderEntryItem, nullptr);
    EXPECT_TRUE(orderEntryItem->IsEnabled());
}

}  // namespace
