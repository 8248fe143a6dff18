// Real mouse and keyboard input through the X server, as a person gives it: the pointer
// is moved and clicked and keys are pressed with the toolkit's input simulator, and the
// test waits until the windows have seen it. Tests that use it read the shared screen
// (the pointer, the focus, what lies where), so they run alone.
//
// The window input tests run a window manager on the display, as a user's desktop has:
// it decorates and places each new window on its own time and gives it the keyboard,
// and a click raises and focuses the window clicked. Other users of these helpers run
// on the bare display, where nothing raises or focuses a window on a click and the
// keyboard goes where the X focus is. Either way, a window the test clicks or types into
// is shown, raised and given the focus first (FocusWindow), and the test waits until it
// stands where it will be clicked.
#pragma once

#include <gtest/gtest.h>
#include <wx/stopwatch.h>
#include <wx/toplevel.h>
#include <wx/menu.h>
#include <wx/uiaction.h>
#include <wx/utils.h>
#include <wx/window.h>

#include <functional>
#include <vector>

#include "WxTestSupport.h"
#include "platform/wxDataViewCtrlEx.h"

class RealInput {
public:
    // Delivers events until the condition holds; false when it still does not after a
    // bound far beyond what any machine needs (the bound only ends a failing test).
    static bool WaitFor(const std::function<bool()>& condition, long boundMs = 10000) {
        wxStopWatch watch;
        while (!condition()) {
            if (watch.Time() > boundMs)
                return false;
            ProcessPendingEvents();
            wxMilliSleep(5);
        }
        return true;
    }

    // Moves the pointer there and waits until the server has it there.
    void MoveTo(const wxPoint& screen) {
        simulator.MouseMove(screen);
        EXPECT_TRUE(WaitFor([&] { return wxGetMousePosition() == screen; }))
            << "the pointer did not reach " << screen.x << "," << screen.y;
        ProcessPendingEvents();
    }

    // A press and, once the windows have seen it, the release, as a person clicks: a
    // window manager holds a press until it has passed it on, and a control that opens
    // a list on the press must see it before the release.
    void Click(const wxPoint& screen, int button = wxMOUSE_BTN_LEFT) {
        MoveTo(screen);
        simulator.MouseDown(button);
        ProcessPendingEvents();
        simulator.MouseUp(button);
        ProcessPendingEvents();
    }

    // A click in the middle of the window.
    void Click(const wxWindow* window, int button = wxMOUSE_BTN_LEFT) {
        const wxRect rect = window->GetScreenRect();
        Click(wxPoint(rect.x + rect.width / 2, rect.y + rect.height / 2), button);
    }

    void Key(int keyCode, int modifiers = wxMOD_NONE) {
        simulator.Char(keyCode, modifiers);
        ProcessPendingEvents();
    }

    void Type(const char* text) {
        simulator.Text(text);
        ProcessPendingEvents();
    }

    // Right-clicks there and, once `owner` tells that its context menu opened, presses
    // the keys: the menu runs a loop of its own, so they go in from there. False when no
    // menu opened.
    bool ChooseFromContextMenu(wxWindow* owner, const wxPoint& screen, std::vector<int> keys) {
        bool opened = false;
        const auto choose = [this, owner, &opened, keys](wxMenuEvent& event) {
            event.Skip();
            if (opened)
                return;
            opened = true;
            owner->CallAfter([this, keys] {
                for (int key : keys)
                    Key(key);
            });
        };
        owner->Bind(wxEVT_MENU_OPEN, choose);
        Click(screen, wxMOUSE_BTN_RIGHT);
        const bool shown = WaitFor([&opened] { return opened; });
        owner->Unbind(wxEVT_MENU_OPEN, choose);
        return shown;
    }

    // Shows the top-level window raised with the keyboard focus, as a window manager
    // would on a click, and waits until it is on screen where it stands.
    static void FocusWindow(wxWindow* window) {
        wxTopLevelWindow* top = wxDynamicCast(wxGetTopLevelParent(window), wxTopLevelWindow);
        if (top) {
            top->Show();
            top->Raise();
            EXPECT_TRUE(WaitFor([top] { return top->IsShownOnScreen() && Settled(top); }))
                << "the window was not placed, or not given the focus";
        }
        window->SetFocus();
        ProcessPendingEvents();
    }

    // Whether the window manager is done with the window: a window it places and moves
    // has its client area elsewhere on the screen than its position says until it is,
    // and a window it decorates (larger than its client area) is given the focus by it.
    static bool Settled(wxTopLevelWindow* top) {
        const wxPoint outer = top->GetPosition();
        const wxPoint inner = top->ClientToScreen(wxPoint(0, 0));
        const wxSize borders = top->GetSize() - top->GetClientSize();
        const bool decorated = borders.x > 0 || borders.y > 0;
        return inner.x >= outer.x && inner.y >= outer.y && inner.x - outer.x <= borders.x &&
               inner.y - outer.y <= borders.y && (!decorated || top->IsActive());
    }

    // The middle of a column's header, on the screen.
    static wxPoint HeaderPoint(wxDataViewCtrlEx* list, wxDataViewColumn* column) {
        const int left = list->GetHeaderLeft(column);
        return list->ClientToScreen(wxPoint(left + list->GetColumnWidth(column) / 2, 10));
    }

    // The middle of the row's cell in the list's first column, on the screen.
    static wxPoint RowPoint(wxDataViewCtrlEx* list, unsigned int row) {
        auto* model = static_cast<wxDataViewVirtualListModel*>(list->GetModel());
        const wxRect cell = list->GetItemRect(model->GetItem(row), list->GetColumn(0));
        return list->ClientToScreen(wxPoint(cell.x + cell.width / 2, cell.y + cell.height / 2));
    }

private:
    wxUIActionSimulator simulator;
};
