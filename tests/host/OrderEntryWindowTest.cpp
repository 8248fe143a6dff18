// The terminal's Order Entry window as a person meets it on a desktop, with a window
// manager placing and focusing the windows: it opens over the terminal's window, its
// line below the order is whole at the size it opens with, its fields are values to
// read (nothing to type into), and Escape closes it like Cancel. The key is a real
// input event, so these tests run alone.
#include <gtest/gtest.h>
#include <wx/frame.h>
#include <wx/panel.h>
#include <wx/stattext.h>
#include <wx/textentry.h>
#include <wx/tokenzr.h>

#include <functional>

#include "RealInput.h"
#include "TradingTerminal.h"
#include "WindowManager.h"
#include "WxTestSupport.h"
#include "shell/HostEvents.h"

namespace {

const ::testing::Environment* const windowManager =
    ::testing::AddGlobalTestEnvironment(new WindowManager);

// Every window below `top`, itself included.
void ForEachBelow(wxWindow* top, const std::function<void(wxWindow*)>& visit) {
    visit(top);
    for (wxWindow* child : top->GetChildren())
        ForEachBelow(child, visit);
}

class OrderEntryWindowTest : public ::testing::Test, protected TradingTerminal {
protected:
    void SetUp() override {
        // The terminal's window away from the screen's corner, where a window manager
        // puts a new window that asks for no place of its own.
        frame = new wxFrame(nullptr, wxID_ANY, "terminal", wxPoint(300, 250), wxSize(900, 600));
        new wxPanel(frame);
        orderEntry->AnswerMenuCommandsOf(frame);
        RealInput::FocusWindow(frame);
    }

    void TearDown() override {
        if (orderEntry->Window())
            orderEntry->Window()->Destroy();
        frame->Destroy();
        ProcessPendingEvents();
    }

    // As the item of a panel's "Widget" menu opens it: its command reaches the frame.
    OrderEntryWindow* OpenFromTheMenu() {
        wxCommandEvent chosen(wxEVT_MENU, ORDER_ENTRY_COMMAND_ID);
        frame->ProcessWindowEvent(chosen);
        OrderEntryWindow* window = orderEntry->Window();
        EXPECT_NE(window, nullptr);
        if (window)
            RealInput::FocusWindow(window);
        return window;
    }

    wxFrame* frame = nullptr;
    RealInput input;
};

TEST_F(OrderEntryWindowTest, OpensOverTheTerminalWithItsLineWholeAndValuesToRead) {
    ASSERT_TRUE(WindowManager::ManagesDisplay());
    OrderEntryWindow* window = OpenFromTheMenu();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(RealInput::WaitFor([&] {
        return frame->GetScreenRect().Contains(window->GetScreenRect());
    })) << "terminal at " << frame->GetScreenPosition().x << "," << frame->GetScreenPosition().y
        << ", order entry at " << window->GetScreenPosition().x << ","
        << window->GetScreenPosition().y;

    // Each line of the text below the order fits the room it is given.
    wxStaticText* line = nullptr;
    ForEachBelow(window, [&](wxWindow* each) {
        auto* text = dynamic_cast<wxStaticText*>(each);
        if (text && text->GetLabelText().Contains("No order loaded"))
            line = text;
    });
    ASSERT_NE(line, nullptr);
    wxStringTokenizer lines(line->GetLabel(), "\n");
    int count = 0;
    for (; lines.HasMoreTokens(); ++count) {
        const wxString each = lines.GetNextToken();
        EXPECT_LE(line->GetTextExtent(each).x, line->GetSize().x) << each;
    }
    EXPECT_GE(line->GetSize().y, count * line->GetTextExtent("Ag").y) << "every line shown";
    const wxRect inside(wxPoint(0, 0), window->GetClientSize());
    EXPECT_TRUE(inside.Contains(window->ScreenToClient(line->GetScreenRect().GetBottomRight())));

    ForEachBelow(window, [](wxWindow* each) {
        EXPECT_EQ(dynamic_cast<wxTextEntry*>(each), nullptr)
            << "a field one could type into: " << each->GetLabel();
    });
}

TEST_F(OrderEntryWindowTest, EscapeClosesItLikeCancel) {
    ASSERT_TRUE(WindowManager::ManagesDisplay());
    OrderEntryWindow* window = OpenFromTheMenu();
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(RealInput::WaitFor([&] { return window->IsActive(); }));
    input.Key(WXK_ESCAPE);
    EXPECT_TRUE(RealInput::WaitFor([&] { return orderEntry->Window() == nullptr; }));
    EXPECT_TRUE(session->Record().empty()) << "nothing was sent";
}

}  // namespace
