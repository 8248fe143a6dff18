// The keys of the Signals list: Ctrl+C puts the selected signals on the clipboard as
// tab-separated lines under a header line, Enter and keypad Enter fire them.
#include <wx/clipbrd.h>

#include "SignalRowsFixture.h"
#include "platform/wxDataViewCtrlEx.h"

namespace {

class ListKeysTest : public SignalRowsFixture {
protected:
    void SetUp() override {
        SignalRowsFixture::SetUp();
        panel->Bind(wxEVT_MENU, [this](wxCommandEvent&) { ++fired; }, ID_FIRE_ORDER);
    }

    // A key pressed in the Signals list's item area; true when the list handled it
    // itself, false when it went on to the list's own handling.
    bool Press(int keyCode, bool control = false, bool shift = false) {
        wxWindow* items = panel->GetSignalList()->GetItemArea();
        wxKeyEvent key(wxEVT_KEY_DOWN);
        key.m_keyCode = keyCode;
        key.SetControlDown(control);
        key.SetShiftDown(shift);
        key.SetEventObject(items);
        return items->HandleWindowEvent(key) && !key.GetSkipped();
    }

    void Select(const std::vector<unsigned int>& rows) {
        wxDataViewItemArray items;
        for (unsigned int row : rows)
            items.Add(panel->GetOrderModel()->GetItem(row));
        panel->GetSignalList()->SetSelections(items);
    }

    static void PutOnClipboard(const wxString& text) {
        ASSERT_TRUE(wxTheClipboard->Open());
        wxTheClipboard->SetData(new wxTextDataObject(text));
        wxTheClipboard->Close();
    }

    static std::string Clipboard() {
        wxTextDataObject data;
        if (!wxTheClipboard->Open())
            return "(clipboard not available)";
        const bool read = wxTheClipboard->GetData(data);
        wxTheClipboard->Close();
        return read ? data.GetText().ToStdString() : "(no text)";
    }

    static std::string Line(const std::vector<std::string>& cells) {
        std::string line;
        for (size_t index = 0; index < cells.size(); ++index)
            line += (index ? "\t" : "") + cells[index];
        return line + "\r\n";
    }

    int fired = 0;
};

TEST_F(ListKeysTest, ControlCCopiesTheSelectedSignalsUnderTheHeader) {
    Select({0, 2});
    const std::string expected =
        Line(ShownTitles()) + Line(ShownCells()[0]) + Line(ShownCells()[2]);
    const struct {
        const char* keys;
        bool control, shift;
    } copies[] = {{"Ctrl+C", true, false}, {"Shift+Ctrl+C", true, true}};
    for (const auto& c : copies) {
        SCOPED_TRACE(c.keys);
        PutOnClipboard("before");
        EXPECT_TRUE(Press('C', c.control, c.shift));
        EXPECT_EQ(Clipboard(), expected);
    }

    // The letter alone copies nothing and goes no further.
    PutOnClipboard("before");
    EXPECT_TRUE(Press('C'));
    EXPECT_EQ(Clipboard(), "before");
    EXPECT_EQ(fired, 0);
}

TEST_F(ListKeysTest, NothingSelectedCopiesAnEmptyHeaderLine) {
    Select({});
    PutOnClipboard("before");
    Press('C', true);
    EXPECT_EQ(Clipboard(), "\r\n");
}

TEST_F(ListKeysTest, EnterFiresAndOtherKeysGoToTheList) {
    Select({1});
    EXPECT_TRUE(Press(WXK_RETURN));
    EXPECT_EQ(fired, 1);
    EXPECT_TRUE(Press(WXK_NUMPAD_ENTER));
    EXPECT_EQ(fired, 2);
    EXPECT_FALSE(Press(WXK_DOWN));
    EXPECT_FALSE(Press('X', true));
    EXPECT_EQ(fired, 2);
}

}  // namespace
