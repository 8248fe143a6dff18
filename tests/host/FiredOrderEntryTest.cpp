// The Order Entry windows of a terminal's run, opened by a signal fired from the Signals
// list with real mouse and key input, under a window manager that frames and places
// them: the first opening of the run, when the toolkit does not yet know how large the
// window manager's frame of such a window is, as well as the next; and the keyboard in
// the window once its order is sent. The clicks and keys are real input events, so these
// tests run alone.
#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/sizer.h>

#include <string>
#include <vector>

#include "FiredSignal.h"
#include "RealInput.h"
#include "TerminalWindowTest.h"
#include "ToolkitWarnings.h"
#include "WindowManager.h"
#include "engine/records/Order.h"

namespace {

class FiredOrderEntryTest : public TerminalWindowTest {
protected:
    // Fires the signal and waits until the window manager is done with the window.
    OrderEntryWindow* Open() {
        FireTheSignal(panel, input);
        EXPECT_TRUE(RealInput::WaitFor([this] {
            OrderEntryWindow* window = orderEntry->Window();
            return window && window->IsShownOnScreen() && RealInput::Settled(window);
        })) << "no order entry came up";
        ProcessPendingEvents();
        return orderEntry->Window();
    }

    // Both buttons are whole, their labels readable, and the window has room for all it
    // shows.
    static void ExpectWholeButtons(OrderEntryWindow* window) {
        const wxSize inside = window->GetClientSize();
        const wxSize needed = window->GetSizer()->GetMinSize();
        EXPECT_GE(inside.x, needed.x);
        EXPECT_GE(inside.y, needed.y);
        for (wxButton* button : {window->SendButton(), window->CloseButton()}) {
            const wxSize label = button->GetTextExtent(button->GetLabelText());
            EXPECT_GE(button->GetSize().x, label.x) << button->GetLabelText();
            EXPECT_GE(button->GetSize().y, label.y) << button->GetLabelText();
            EXPECT_TRUE(wxRect(inside).Contains(
                window->ScreenToClient(button->GetScreenRect().GetBottomRight())))
                << button->GetLabelText() << " is outside the window";
        }
    }

    RealInput input;
};

// What this test program starts with is what a freshly started terminal has: one framed
// window, the terminal's own, and no window of the order entry's kind shown yet.
TEST_F(FiredOrderEntryTest, EveryOpeningShowsWholeLabelledButtonsAndNoToolkitWarning) {
    ASSERT_TRUE(WindowManager::ManagesDisplay());
    ToolkitWarnings warnings;
    ASSERT_TRUE(warnings.Listening());
    Script("Signal", SIGNAL_SCRIPT);
    OpenWindow();
    StartTheSignal(panel);

    for (int opening = 1; opening <= 2; ++opening) {
        SCOPED_TRACE("opening " + std::to_string(opening));
        OrderEntryWindow* window = Open();
        ASSERT_NE(window, nullptr);
        ExpectWholeButtons(window);
        EXPECT_EQ(warnings.Texts(), std::vector<std::string>{}) << "GTK saw nothing amiss";
        // Closed as its button closes it; a click could go to the window manager's focus
        // change instead, and the closing is not what is tried here.
        window->Close();
        ASSERT_TRUE(RealInput::WaitFor([this] { return orderEntry->Window() == nullptr; }));
    }
}

// Sent with a click on Send, the order leaves nothing for the keyboard to do with Send:
// Escape closes the window as it did before the order went, and the order stays working
// at the trading session.
TEST_F(FiredOrderEntryTest, EscapeAfterSendClosesTheWindowAndTheOrderStaysWorking) {
    ASSERT_TRUE(WindowManager::ManagesDisplay());
    Script("Signal", SIGNAL_SCRIPT);
    OpenWindow();
    StartTheSignal(panel);
    OrderEntryWindow* window = Open();
    ASSERT_NE(window, nullptr);

    // On the shared test display a click now and then reaches no window. A click that
    // reached Send either sent the order, which disables Send, or said in the status why
    // it did not. With Send still enabled and the status as it was, the click was lost
    // and one more is given: Send cannot send twice, and what is tried here is what
    // follows a send.
    const wxString loadedStatus = window->Status();
    const auto sent = [this] { return !session->Record().empty(); };
    input.Click(window->SendButton());
    if (!RealInput::WaitFor(sent, 3000) && window->SendButton()->IsEnabled() &&
        window->Status() == loadedStatus)
        input.Click(window->SendButton());
    ASSERT_TRUE(RealInput::WaitFor(sent))
        << "the clicks on Send sent nothing; the window says \"" << window->Status()
        << "\", Send is " << (window->SendButton()->IsEnabled() ? "enabled" : "disabled")
        << ", the window is " << (window->IsActive() ? "" : "not ") << "active, and "
        << (WindowManager::ManagesDisplay() ? "a" : "no") << " window manager runs";
    ASSERT_EQ(window->CloseButton()->GetLabelText(), "Close");
    ASSERT_TRUE(RealInput::WaitFor([window] { return window->IsActive(); }));

    input.Key(WXK_ESCAPE);
    EXPECT_TRUE(RealInput::WaitFor([this] { return orderEntry->Window() == nullptr; }))
        << "Escape left the window open";

    ASSERT_EQ(session->Record().size(), 1u) << "nothing but the new order reached the session";
    const std::string sentId = session->Record().front().orderid;
    EXPECT_EQ(session->Record().front().what, "new");
    ASSERT_EQ(host.orders.count(sentId), 1u);
    EXPECT_EQ(host.orders.at(sentId)->order_status, '0') << "the order is working";
}

}  // namespace
