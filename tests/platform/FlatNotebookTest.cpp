// The flat notebook: pages in order with their titles, tabs at the bottom or the top,
// a click on a tab selects its page, and the tab colours are kept.
#include <gtest/gtest.h>
#include <wx/frame.h>
#include <wx/panel.h>

#include "WxTestSupport.h"
#include "platform/wxFlatNotebook.h"
#include "platform/wxFlatNotebookTabs.h"

namespace {

class FlatNotebookTest : public ::testing::Test {
protected:
    void SetUp() override {
        frame = new wxFrame(nullptr, wxID_ANY, "book", wxDefaultPosition, wxSize(400, 300));
    }
    void TearDown() override {
        frame->Destroy();
        ProcessPendingEvents();
    }

    // Both pages are added unselected. Showing the frame, sending a size event and then processing
    // events lays the book out, so tab and page rectangles have real sizes.
    wxFlatNotebook* MakeBook(long style) {
        auto* book = new wxFlatNotebook(frame, wxID_ANY, wxDefaultPosition, wxSize(200, 23), style);
        first = new wxPanel(book);
        second = new wxPanel(book);
        book->AddPage(first, "Events", false);
        book->AddPage(second, "Signals", false);
        frame->Show();
        frame->SendSizeEvent();
        ProcessPendingEvents();
        return book;
    }

    wxFrame* frame = nullptr;
    wxPanel* first = nullptr;
    wxPanel* second = nullptr;
};

TEST_F(FlatNotebookTest, PagesKeepOrderAndTitles) {
    wxFlatNotebook* book = MakeBook(wxFNB_BOTTOM | wxFNB_NO_NAV_BUTTONS | wxFNB_NO_X_BUTTON);
    EXPECT_EQ(book->GetFlatStyle(), 0x58);
    ASSERT_EQ(book->GetPageCount(), 2u);
    EXPECT_EQ(book->GetPage(0), first);
    EXPECT_EQ(book->GetPageText(0), "Events");
    EXPECT_EQ(book->GetPageText(1), "Signals");
    // Added unselected: the first page still shows, since a notebook always shows one.
    EXPECT_EQ(book->GetSelection(), 0);
    EXPECT_TRUE(first->IsShown());
    EXPECT_FALSE(second->IsShown());

    // SetPageText returns false for an index past the last page, here 5 with two pages.
    EXPECT_TRUE(book->SetPageText(1, "Orders"));
    EXPECT_EQ(book->GetPageText(1), "Orders");
    EXPECT_FALSE(book->SetPageText(5, "none"));

    // Deleting page 0 moves the renamed second page to index 0.
    ASSERT_TRUE(book->DeletePage(0));
    EXPECT_EQ(book->GetPageText(0), "Orders");
}

TEST_F(FlatNotebookTest, TabsSitBelowOrAboveThePages) {
    struct Case { long style; bool bottom; };
    // One style with wxFNB_BOTTOM and one without it, whose tabs sit at the top.
    for (const Case c : {Case{wxFNB_BOTTOM | wxFNB_NO_NAV_BUTTONS, true},
                         Case{wxFNB_NO_NAV_BUTTONS | wxFNB_NO_X_BUTTON, false}}) {
        SCOPED_TRACE(c.style);
        wxFlatNotebook* book = MakeBook(c.style);
        // Resizing to 300x200 and processing events lays out tabs and page again with room for
        // both.
        book->SetSize(300, 200);
        ProcessPendingEvents();
        const wxRect tabs = book->GetTabs()->GetRect();
        const wxRect page = first->GetRect();
        EXPECT_GT(tabs.height, 0);
        EXPECT_EQ(book->TabsAtBottom(), c.bottom);
        if (c.bottom) {
            // Bottom tabs start at or below the page's last row; top tabs end at or above its
            // first row.
            EXPECT_GE(tabs.GetTop(), page.GetBottom());
        } else {
            EXPECT_LE(tabs.GetBottom(), page.GetTop());
        }
        // Each case destroys its book, so the next case lays out a fresh one.
        book->Destroy();
    }
}

TEST_F(FlatNotebookTest, ClickOnATabSelectsItsPage) {
    wxFlatNotebook* book = MakeBook(wxFNB_BOTTOM);
    int changed = -1;
    book->Bind(wxEVT_BOOKCTRL_PAGE_CHANGED,
               [&changed](wxBookCtrlEvent& event) { changed = event.GetSelection(); });

    wxFlatNotebookTabs* tabs = book->GetTabs();
    // TabRect gives tab 1's rectangle in the tabs window's own coordinates. 3 pixels in from its
    // corner is inside it, while 50 pixels past its right edge is on no tab.
    const wxRect second = tabs->TabRect(1);
    EXPECT_EQ(tabs->TabAt(second.GetPosition() + wxPoint(3, 3)), 1);
    EXPECT_EQ(tabs->TabAt(wxPoint(second.GetRight() + 50, 3)), wxNOT_FOUND);

    // A left-button press is built and sent through the tabs' own event handler, so the selection
    // logic runs without a real mouse.
    wxMouseEvent click(wxEVT_LEFT_DOWN);
    click.SetPosition(second.GetPosition() + wxPoint(3, 3));
    click.SetEventObject(tabs);
    tabs->GetEventHandler()->ProcessEvent(click);
    EXPECT_EQ(book->GetSelection(), 1);
    // The page-changed handler saw the new index, not only the book's selection.
    EXPECT_EQ(changed, 1);

    // HitTest takes book coordinates, so the tabs window's position within the book is added to
    // the tab-relative point.
    EXPECT_EQ(book->HitTest(tabs->GetPosition() + second.GetPosition() + wxPoint(3, 3)), 1);
}

TEST_F(FlatNotebookTest, KeepsTabColoursAndPadding) {
    wxFlatNotebook* book = MakeBook(wxFNB_BOTTOM);
    const wxColour border(1, 2, 3), area(4, 5, 6), active(7, 8, 9), activeText(10, 11, 12),
        otherText(13, 14, 15);
    // The best height is measured before the padding changes, so the later check compares against
    // it.
    const int heightBefore = book->GetTabs()->GetBestSize().y;
    book->SetPadding(wxSize(10, 4));
    book->SetGradientColorBorder(border);
    book->SetTabAreaColour(area);
    book->SetActiveTabColour(active);
    book->SetActiveTabTextColour(activeText);
    book->SetNonActiveTabTextColour(otherText);
    EXPECT_EQ(book->GetPadding(), wxSize(10, 4));
    EXPECT_EQ(book->GetGradientColorBorder(), border);
    EXPECT_EQ(book->GetTabAreaColour(), area);
    EXPECT_EQ(book->GetActiveTabColour(), active);
    EXPECT_EQ(book->GetActiveTabTextColour(), activeText);
    EXPECT_EQ(book->GetNonActiveTabTextColour(), otherText);
    // More padding makes taller tabs (the default vertical padding is 2).
    EXPECT_EQ(book->GetTabs()->GetBestSize().y, heightBefore + 4);
}

}  // namespace
