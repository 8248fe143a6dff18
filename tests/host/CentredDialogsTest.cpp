// The panel's dialogs as a person opens them over the terminal's window, again and again
// in one session, under a window manager that frames and places them: each stands
// centred on the terminal's window, where the window manager says it put it, whatever
// the toolkit has yet learnt of the window manager's frames. The clicks and keys are
// real input events, so these tests run alone.
#include <gtest/gtest.h>
#include <wx/toolbar.h>
#include <wx/toplevel.h>

#include <cstdlib>
#include <string>

#include "ManagedFrame.h"
#include "RealInput.h"
#include "TerminalWindowTest.h"
#include "WindowManager.h"

namespace {

// How far the centres may lie apart: what the toolkit may not know of the frames of a
// kind of window (their title bars and borders) before one of that kind was shown.
constexpr int TOLERANCE = 24;

class CentredDialogsTest : public TerminalWindowTest {
protected:
    // Where to click the tool, found as the pointer finds it: moved along the middle of
    // the tool bar from its right end until the tool bar tells that the tool is under it,
    // then half a picture's width further in.
    wxPoint ToolPoint(int id) {
        wxToolBar* toolbar = panel->GetToolBar();
        int under = wxID_NONE;
        const auto entered = [&under](wxCommandEvent& event) {
            event.Skip();
            under = event.GetInt();
        };
        toolbar->Bind(wxEVT_TOOL_ENTER, entered);
        const wxRect bar = toolbar->GetScreenRect();
        wxPoint point(bar.GetRight() - 1, bar.y + bar.height / 2);
        for (; point.x > bar.x && under != id; point.x -= 3)
            input.MoveTo(point);
        toolbar->Unbind(wxEVT_TOOL_ENTER, entered);
        EXPECT_EQ(under, id) << "the pointer found no tool " << id;
        // The last point moved to is the tool's right edge.
        return point + wxPoint(3 - toolbar->GetToolBitmapSize().x / 2, 0);
    }

    // The shown top-level window of that title, or null.
    static wxTopLevelWindow* Shown(const wxString& title) {
        for (wxWindow* window : wxTopLevelWindows)
            if (window->IsShown() && window->GetLabel() == title)
                return wxDynamicCast(window, wxTopLevelWindow);
        return nullptr;
    }

    // The dialog's frame centred on the terminal's, as the window manager framed and
    // placed both.
    static void ExpectCentredOnTheTerminal(const std::string& title) {
        ScreenRect terminal, dialog;
        ASSERT_TRUE(FindManagedFrame("terminal", terminal));
        ASSERT_TRUE(FindManagedFrame(title, dialog));
        const int dx = (dialog.x + dialog.width / 2) - (terminal.x + terminal.width / 2);
        const int dy = (dialog.y + dialog.height / 2) - (terminal.y + terminal.height / 2);
        EXPECT_LE(std::abs(dx), TOLERANCE) << Describe(title, dialog, terminal);
        EXPECT_LE(std::abs(dy), TOLERANCE) << Describe(title, dialog, terminal);
    }

    static std::string Describe(const std::string& title, const ScreenRect& dialog,
                                const ScreenRect& terminal) {
        return wxString::Format("%s at %d,%d (%dx%d) over the terminal at %d,%d (%dx%d)",
                                title, dialog.x, dialog.y, dialog.width, dialog.height,
                                terminal.x, terminal.y, terminal.width, terminal.height)
            .ToStdString();
    }

    RealInput input;
};

TEST_F(CentredDialogsTest, NewStrategyAndSettingsOpenCentredOnTheTerminalEveryTime) {
    ASSERT_TRUE(WindowManager::ManagesDisplay());
    OpenWindow();
    RealInput::FocusWindow(panel);
    struct Dialog {
        int tool;
        const char* title;
        wxPoint toolPoint;
    };
    Dialog dialogs[] = {{ID_NEW_STRATEGY, "New Strategy", {}},
                        {ID_SETTING, "Strategy Settings", {}}};
    for (Dialog& dialog : dialogs)
        dialog.toolPoint = ToolPoint(dialog.tool);

    for (int opening = 1; opening <= 5; ++opening) {
        for (const Dialog& dialog : dialogs) {
            SCOPED_TRACE(std::string(dialog.title) + ", opening " + std::to_string(opening));
            input.Click(dialog.toolPoint);
            wxTopLevelWindow* shown = nullptr;
            ASSERT_TRUE(RealInput::WaitFor([&] {
                shown = Shown(dialog.title);
                return shown && shown->IsShownOnScreen() && RealInput::Settled(shown);
            })) << "the dialog did not come up";
            ProcessPendingEvents();
            ExpectCentredOnTheTerminal(dialog.title);

            // Its Cancel button has the keyboard.
            input.Key(WXK_ESCAPE);
            ASSERT_TRUE(RealInput::WaitFor([&] { return Shown(dialog.title) == nullptr; }))
                << "Escape left the dialog open";
            ASSERT_TRUE(RealInput::WaitFor([this] { return frame->IsActive(); }))
                << "the terminal's window did not get the keyboard back";
        }
    }
}

}  // namespace
