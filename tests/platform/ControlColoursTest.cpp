// The colour roles of the stand-in controls are kept, and the toolkit is given the ones
// that fit the control's state.
#include <gtest/gtest.h>
#include <wx/frame.h>

#include "WxTestSupport.h"
#include "platform/wxBitmapButtonEx.h"
#include "platform/wxButtonEx.h"
#include "platform/wxDataViewCtrlEx.h"
#include "platform/wxStaticLineEx.h"
#include "platform/wxStaticTextEx.h"

namespace {

// Five distinct colours, so every role can be told apart from the others in each check.
const wxColour RED(200, 30, 30), GREEN(30, 200, 30), BLUE(30, 30, 200), GREY(90, 90, 90),
    WHITE(250, 250, 250);

class ControlColoursTest : public ::testing::Test {
protected:
    // Each control is created as a child of this frame and is destroyed with it.
    void SetUp() override { frame = new wxFrame(nullptr, wxID_ANY, "controls"); }
    void TearDown() override {
        // Destroy on a frame only queues the deletion. Processing pending events completes it
        // before the next test starts.
        frame->Destroy();
        ProcessPendingEvents();
    }
    wxFrame* frame = nullptr;
};

TEST_F(ControlColoursTest, ListKeepsEveryColourRole) {
    auto* list = new wxDataViewCtrlEx(frame, 7163);
    list->SetMarginColour(RED);
    list->SetScrollbarColour(GREEN);
    list->SetTipColour(BLUE);
    list->SetRuleColour(GREY);
    // SetAlternateRowColour reports whether the colour was taken; the test requires success.
    EXPECT_TRUE(list->SetAlternateRowColour(WHITE));
    // Background and foreground are set after the extra roles, showing that those roles survive
    // them.
    list->SetBackgroundColour(BLUE);
    list->SetForegroundColour(WHITE);

    EXPECT_EQ(list->GetMarginColour(), RED);
    EXPECT_EQ(list->GetScrollbarColour(), GREEN);
    EXPECT_EQ(list->GetTipColour(), BLUE);
    EXPECT_EQ(list->GetRuleColour(), GREY);
    EXPECT_EQ(list->GetAlternateRowColour(), WHITE);
    EXPECT_EQ(list->GetBackgroundColour(), BLUE);
    EXPECT_EQ(list->GetForegroundColour(), WHITE);
    EXPECT_NE(list->GetItemArea(), nullptr);
}

// Text colour and foreground are one value: setting either one is seen through the other.
TEST_F(ControlColoursTest, LabelTextColourIsItsForeground) {
    auto* label = new wxStaticTextEx(frame, wxID_ANY, "Strategy");
    label->SetTextColour(GREEN);
    EXPECT_EQ(label->GetTextColour(), GREEN);
    EXPECT_EQ(label->GetForegroundColour(), GREEN);
    label->SetForegroundColour(RED);
    EXPECT_EQ(label->GetTextColour(), RED);
}

TEST_F(ControlColoursTest, ButtonShowsTheTextColourOfItsState) {
    auto* button = new wxButtonEx(frame, wxID_OK, "OK");
    button->SetNormalColour(GREY);
    button->SetBorderColour(BLUE);
    button->SetFocusedColour(GREEN);
    button->SetNormalTextColour(WHITE);
    button->SetDisabledTextColour(RED);
    EXPECT_EQ(button->GetNormalColour(), GREY);
    EXPECT_EQ(button->GetBorderColour(), BLUE);
    EXPECT_EQ(button->GetFocusedColour(), GREEN);
    EXPECT_EQ(button->GetNormalTextColour(), WHITE);
    EXPECT_EQ(button->GetDisabledTextColour(), RED);

    // The button gives the toolkit its normal colour as background, and the text colour of its
    // current state as foreground. Disabling switches the foreground to the disabled text colour;
    // enabling brings back the normal one.
    EXPECT_EQ(button->GetBackgroundColour(), GREY);
    EXPECT_EQ(button->GetForegroundColour(), WHITE);
    button->Disable();
    EXPECT_EQ(button->GetForegroundColour(), RED);
    button->Enable();
    EXPECT_EQ(button->GetForegroundColour(), WHITE);
}

// The line has no colour of its own; its background is reported as its line colour.
TEST_F(ControlColoursTest, LineColourIsItsBackground) {
    auto* line = new wxStaticLineEx(frame, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                                    wxLI_HORIZONTAL);
    line->SetBackgroundColour(GREY);
    EXPECT_EQ(line->GetLineColour(), GREY);
    EXPECT_FALSE(line->IsVertical());
}

// Widths 16 and 8 tell the two pictures apart after the change.
TEST_F(ControlColoursTest, PictureButtonChangesItsPicture) {
    wxBitmap tick(16, 16), minus(8, 8);
    auto* button = new wxBitmapButtonEx(frame, wxID_ANY, tick);
    EXPECT_EQ(button->GetBitmapLabel().GetWidth(), 16);
    button->ChangeBitmap(minus);
    EXPECT_EQ(button->GetBitmapLabel().GetWidth(), 8);
}

}  // namespace
