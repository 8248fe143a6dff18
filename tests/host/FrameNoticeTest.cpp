// The notice that the terminal shows along the top of its window when its layout file
// could not be read: the reason is on screen above the panel, nothing waits for an
// answer, and a person's click on its close button puts it away and gives the panel the
// whole window again. The click is a real input event, so these tests run alone.
#include <gtest/gtest.h>
#include <wx/bmpbuttn.h>
#include <wx/frame.h>
#include <wx/dialog.h>
#include <wx/panel.h>
#include <wx/stattext.h>
#include <wx/uiaction.h>

#include <functional>

#include "WxTestSupport.h"
#include "host/terminal/FrameNotice.h"

namespace {

// The first window below `top` (itself included) of which `is` holds.
wxWindow* FindBelow(wxWindow* top, const std::function<bool(wxWindow*)>& is) {
    if (is(top))
        return top;
    for (wxWindow* child : top->GetChildren())
        if (wxWindow* found = FindBelow(child, is))
            return found;
    return nullptr;
}

TEST(FrameNotice, ShowsTheReasonAboveThePanelUntilThePersonClosesIt) {
    auto* frame = new wxFrame(nullptr, wxID_ANY, "terminal", wxPoint(0, 0), wxSize(900, 500));
    auto* content = new wxPanel(frame);
    frame->Show();
    ASSERT_TRUE(WaitUntil([&] { return frame->IsShownOnScreen(); }));
    // Longer than a line of the frame, as the terminal's reasons are.
    const wxString folder = "/home/someone/.local/share/strategy-host";
    const wxString reason = "cannot read the panel settings " + folder +
                            "/layout.xml (it is a FIFO, not a regular file); the panels start "
                            "from their defaults, and the file was kept as " + folder +
                            "/layout.xml.unreadable";

    wxWindow* notice = ShowFrameNotice(frame, content, reason);
    ASSERT_TRUE(WaitUntil([&] { return notice->IsShownOnScreen(); }));
    wxWindow* text = FindBelow(notice, [&](wxWindow* window) {
        auto* label = dynamic_cast<wxStaticText*>(window);
        wxString shown = label ? label->GetLabelText() : wxString();
        shown.Replace("\n", " ");
        return shown == reason && label->IsShownOnScreen();
    });
    ASSERT_NE(text, nullptr) << "the reason is shown";
    const wxRect inside = frame->GetClientRect();
    EXPECT_TRUE(inside.Contains(frame->ScreenToClient(text->GetScreenPosition())));
    EXPECT_LE(frame->ScreenToClient(text->GetScreenRect().GetBottomRight()).x, inside.GetRight())
        << "the reason is not cut at the frame's edge";
    EXPECT_GE(text->GetSize().y, text->GetBestSize().y) << "nor at the bar's bottom";
    EXPECT_LE(notice->GetScreenRect().GetBottom(), content->GetScreenRect().GetTop());
    EXPECT_GE(notice->GetSize().y + content->GetSize().y, frame->GetClientSize().y - 1);
    EXPECT_EQ(dynamic_cast<wxDialog*>(wxGetTopLevelParent(wxWindow::FindFocus())), nullptr)
        << "nothing asks for an answer";

    wxWindow* close = FindBelow(notice, [](wxWindow* window) {
        return dynamic_cast<wxBitmapButton*>(window) != nullptr;
    });
    ASSERT_NE(close, nullptr);
    EXPECT_TRUE(inside.Contains(frame->ScreenToClient(close->GetScreenRect().GetBottomRight())))
        << "the close button is within reach";
    wxUIActionSimulator simulator;
    frame->Raise();
    simulator.MouseMove(close->GetScreenRect().GetPosition() + close->GetSize() / 2);
    simulator.MouseClick();
    ASSERT_TRUE(WaitUntil([&] { return !notice->IsShown(); }));
    ASSERT_TRUE(WaitUntil([&] { return content->GetSize() == frame->GetClientSize(); }));

    frame->Destroy();
    ProcessPendingEvents();
}

}  // namespace
