// Real mouse and keyboard input through the X server, as a person gives it: the pointer
// is moved and clicked and keys are pressed with the toolkit's input simulator, and the
// test waits until the windows have seen it. Tests that use it read the shared screen
// (the pointer, the focus, what lies where), so they run alone.
//
// The test display has no window manager: nothing raises or focuses a window on a
// click, and the keyboard goes where the X focus is. A window the test types into is
// therefore given the focus explicitly first (FocusWindow).
#pragma once

#include <gtest/gtest.h>
#include <wx/stopwatch.h>
#include <wx/toplevel.h>
#include <wx/uiaction.h>
#include <wx/utils.h>
#include <wx/window.h>

#include <functional>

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

    void Click(const wxPoint& screen, int button = wxMOUSE_BTN_LEFT) {
        MoveTo(screen);
        simulator.MouseClick(button);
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

    // Shows the top-level window raised with the keyboard focus, as a window manager
    // would on a click, and waits until it is on screen.
    static void FocusWindow(wxWindow* window) {
        wxTopLevelWindow* top = wxDynamicCast(wxGetTopLevelParent(window), wxTopLevelWindow);
        if (top) {
            top->Show();
            top->Raise();
            EXPECT_TRUE(WaitFor([top] { return top->IsShownOnScreen(); }));
        }
        window->SetFocus();
        ProcessPendingEvents();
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
