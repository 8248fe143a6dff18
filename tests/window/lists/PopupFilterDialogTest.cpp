// The filter popup in a real window: its rows, applying with the tick or Enter, leaving
// with Escape or by losing the focus, and the holding window disabled only while open.
#include <wx/combobox.h>

#include "ListPanelFixture.h"
#include "platform/wxBitmapButtonEx.h"
#include "window/dialogs/PopupFilterDialog.h"

namespace {

// SetUp adds two events whose texts are "start" and "stop". The filter tests on column 2 narrow
// the Events list to one of these texts.
class PopupFilterDialogTest : public ListPanelFixture {
protected:
    // Pending events are processed before the page is shown, so the Events list already holds both
    // rows.
    void SetUp() override {
        ListPanelFixture::SetUp();
        AddEvent("Alpha", "start");
        AddEvent("Beta", "stop");
        ProcessPendingEvents();
        ShowPage(panel->GetEventList());
    }

    // Opened as the panel opens it: on a column of the Events list, modeless.
    PopupFilterDialog* Open(int column, const std::vector<FilterCondition>& stored = {}) {
        // The panel is the parent. Each stored condition goes through BuildRows before the popup
        // is shown, so each one becomes a committed row above the open row.
        popup = new PopupFilterDialog(application.get(), column, panel, nullptr, wxEmptyString,
                                      wxDefaultPosition, wxSize(365, 40));
        for (const FilterCondition& condition : stored)
            popup->BuildRows(&condition);
        popup->ShowWithoutModalLoop();
        return popup;
    }

    // Setting the selection from code sends no wxEVT_COMBOBOX, so the event is built and
    // dispatched by hand. Its int carries the selection, which equals the operator code because
    // the list holds the operator names in code order.
    static void Choose(wxComboBox* choice, int code) {
        choice->SetSelection(code);
        wxCommandEvent event(wxEVT_COMBOBOX, choice->GetId());
        event.SetEventObject(choice);
        event.SetInt(code);
        choice->ProcessWindowEvent(event);
    }

    // Sends the click event a press would send, with the button as its source.
    static void Press(wxBitmapButtonEx* button) {
        wxCommandEvent event(wxEVT_BUTTON, button->GetId());
        event.SetEventObject(button);
        button->ProcessWindowEvent(event);
    }

    // The key goes to the popup's own char hook. The codes used are 27 for Escape, 13 for Enter
    // and 370 for keypad Enter.
    void Key(int code) {
        wxKeyEvent event(wxEVT_CHAR_HOOK);
        event.m_keyCode = code;
        event.SetEventObject(popup);
        popup->ProcessWindowEvent(event);
    }

    // Points at the most recently opened popup. It may already be gone once a popup has closed and
    // pending events have run, so each test reopens it through Open.
    PopupFilterDialog* popup = nullptr;
};

// The operator list has 13 entries matching FilterOperatorNames index by index, and no entry is
// selected at first.
TEST_F(PopupFilterDialogTest, BuiltWithOneOpenRowInTheHostsWay) {
    Open(2);
    EXPECT_TRUE(popup->CommittedRows().empty());
    const auto& open = popup->OpenRow();
    ASSERT_EQ(open.operatorChoice->GetCount(), 13u);
    for (unsigned int code = 0; code < 13; ++code)
        EXPECT_EQ(open.operatorChoice->GetString(code), FilterOperatorNames[code]);
    EXPECT_EQ(open.operatorChoice->GetValue(), "");
    EXPECT_TRUE(open.operatorChoice->HasFlag(wxCB_READONLY));
    EXPECT_EQ(open.operand->GetCount(), 0u);
    EXPECT_EQ(popup->GetParent(), panel);
    EXPECT_EQ(popup->GetBackgroundColour(), host.theme.GetBackgroundColour());
    EXPECT_EQ(open.button->GetBackgroundColour(), host.theme.GetPageColour());
    EXPECT_NE(std::find(host.preparedDialogs.begin(), host.preparedDialogs.end(), popup),
              host.preparedDialogs.end());
    EXPECT_TRUE(popup->IsShown());
    EXPECT_FALSE(popup->IsModal());
    EXPECT_TRUE(frame->IsEnabled()) << "modeless: the lists stay usable";
    EXPECT_TRUE(panel->GetEventList()->IsEnabled());
    Key(27);  // Escape
    // Escape only marks the popup as closing. Processing pending events afterwards lets its
    // deferred destruction finish before teardown.
    EXPECT_TRUE(popup->IsClosing());
    ProcessPendingEvents();
}

TEST_F(PopupFilterDialogTest, ChoosingAnOperatorCommitsTheRowAndTheTickApplies) {
    Open(2);
    const auto first = popup->OpenRow();
    Choose(first.operatorChoice, 9);  // start with
    ASSERT_EQ(popup->CommittedRows().size(), 1u);
    EXPECT_EQ(popup->CommittedRows()[0].operatorChoice, first.operatorChoice);
    EXPECT_NE(popup->OpenRow().operatorChoice, first.operatorChoice) << "a new open row below";
    // The operand is typed after the row is committed. Its value is read only when the tick
    // applies.
    first.operand->SetValue("sta");

    // A change in a committed row adds nothing.
    Choose(first.operatorChoice, 8);
    EXPECT_EQ(popup->CommittedRows().size(), 1u);
    Choose(first.operatorChoice, 9);

    // The tick is on the open row. Applying clears the panel's popup pointer, stores the single
    // condition for column 2 and leaves only "start" shown.
    Press(popup->OpenRow().button);
    EXPECT_TRUE(frame->IsEnabled());
    EXPECT_EQ(panel->GetFilterPopup(), nullptr);
    ASSERT_EQ(panel->EventFilters().count(2), 1u);
    const FilterConditions& stored = panel->EventFilters().at(2);
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_EQ(stored[0]->code, 9);
    EXPECT_EQ(stored[0]->operand, "sta");
    EXPECT_EQ(EventTexts(), (std::vector<wxString>{"start"}));
    ProcessPendingEvents();
}

// The tick stores even an operator with code 0, while Enter drops a row with code 0. With only
// that one row, no filter remains for column 2.
TEST_F(PopupFilterDialogTest, TickKeepsAnEmptyOperatorButEnterDropsIt) {
    Open(2, {FilterCondition{0, "ignored"}});
    Press(popup->OpenRow().button);
    ASSERT_EQ(panel->EventFilters().count(2), 1u);
    ASSERT_EQ(panel->EventFilters().at(2).size(), 1u);
    EXPECT_EQ(panel->EventFilters().at(2)[0]->code, 0);
    EXPECT_EQ(EventTexts().size(), 2u) << "code 0 passes every row";
    ProcessPendingEvents();

    Open(2, {FilterCondition{0, "ignored"}});
    Key(13);  // Enter
    EXPECT_EQ(panel->EventFilters().count(2), 0u) << "its only row gave no condition";
    EXPECT_TRUE(frame->IsEnabled());
    ProcessPendingEvents();
}

// Committed rows show the operator's name: code 5 shows "in" and code 7 shows "different from". On
// column 0 the two conditions keep both events.
TEST_F(PopupFilterDialogTest, StoredConditionsComeBackAsCommittedRows) {
    Open(0, {FilterCondition{5, "Alpha,Beta"}, FilterCondition{7, "Gamma"}});
    ASSERT_EQ(popup->CommittedRows().size(), 2u);
    EXPECT_EQ(popup->CommittedRows()[0].operatorChoice->GetValue(), "in");
    EXPECT_EQ(popup->CommittedRows()[0].operand->GetValue(), "Alpha,Beta");
    EXPECT_EQ(popup->CommittedRows()[1].operatorChoice->GetValue(), "different from");
    EXPECT_EQ(popup->OpenRow().operatorChoice->GetValue(), "");

    // Keypad Enter applies both.
    Key(370);
    ASSERT_EQ(panel->EventFilters().at(0).size(), 2u);
    EXPECT_EQ(SortedEventTexts(), (std::vector<wxString>{"start", "stop"}));
    ProcessPendingEvents();
}

// The condition is stored directly through ApplyFilter first, so only "stop" is shown before the
// popup opens.
TEST_F(PopupFilterDialogTest, MinusRemovesARowAndEscapeLeavesTheStoredConditions) {
    FilterConditions stored;
    stored.push_back(std::make_unique<FilterCondition>(FilterCondition{6, "stop"}));
    panel->ApplyFilter(2, std::move(stored));
    ASSERT_EQ(EventTexts(), (std::vector<wxString>{"stop"}));

    Open(2, {FilterCondition{6, "stop"}, FilterCondition{8, "o"}});
    const wxSize before = popup->GetSize();
    // The minus button of the first committed row removes that row, and the popup gets shorter.
    // Escape then keeps the stored "stop" condition rather than the remaining "o" row.
    Press(popup->CommittedRows()[0].button);
    ASSERT_EQ(popup->CommittedRows().size(), 1u);
    EXPECT_EQ(popup->CommittedRows()[0].operand->GetValue(), "o");
    EXPECT_LT(popup->GetSize().y, before.y);
    ProcessPendingEvents();  // the removed controls go

    Key(27);
    ASSERT_EQ(panel->EventFilters().at(2).size(), 1u);
    EXPECT_EQ(panel->EventFilters().at(2)[0]->operand, "stop");
    EXPECT_TRUE(frame->IsEnabled());
    ProcessPendingEvents();
}

// While a drop-down list of the popup is open, a deactivation counts as the popup's own list
// taking the focus. Close-up ends that state.
TEST_F(PopupFilterDialogTest, LosingTheFocusClosesWithoutApplying) {
    // One of its own lists takes the focus while it is open: the popup stays.
    Open(2);
    wxComboBox* choice = popup->OpenRow().operatorChoice;
    wxCommandEvent dropDown(wxEVT_COMBOBOX_DROPDOWN, choice->GetId());
    dropDown.SetEventObject(choice);
    choice->ProcessWindowEvent(dropDown);
    wxActivateEvent toList(wxEVT_ACTIVATE, false);
    popup->ProcessWindowEvent(toList);
    ProcessPendingEvents();
    EXPECT_FALSE(popup->IsClosing());
    wxCommandEvent closeUp(wxEVT_COMBOBOX_CLOSEUP, choice->GetId());
    closeUp.SetEventObject(choice);
    choice->ProcessWindowEvent(closeUp);

    // Another window takes it: the popup closes once the toolkit is done.
    Choose(popup->OpenRow().operatorChoice, 6);
    // A weak reference is used because the popup may already be destroyed once pending events run.
    // Although code 6 was chosen, no filter is stored.
    wxWeakRef<PopupFilterDialog> open = popup;
    wxActivateEvent deactivated(wxEVT_ACTIVATE, false);
    popup->ProcessWindowEvent(deactivated);
    ProcessPendingEvents();
    EXPECT_TRUE(!open || open->IsClosing());
    EXPECT_TRUE(frame->IsEnabled());
    EXPECT_TRUE(panel->EventFilters().empty());

    Open(2);
    // Losing the application's activation marks the popup as closing at once, before any pending
    // events are processed.
    wxActivateEvent otherApplication(wxEVT_ACTIVATE_APP, false);
    popup->ProcessWindowEvent(otherApplication);
    EXPECT_TRUE(popup->IsClosing());
    EXPECT_TRUE(frame->IsEnabled());
    ProcessPendingEvents();
}

TEST_F(PopupFilterDialogTest, PanelDestroyedWhileOpenTakesThePopupAlong) {
    // Closing the panel destroys the popup with it, which clears the weak reference, and the frame
    // stays enabled.
    wxWeakRef<PopupFilterDialog> open = Open(2);
    Close();
    EXPECT_FALSE(open);
    EXPECT_TRUE(frame->IsEnabled());
}

}  // namespace
