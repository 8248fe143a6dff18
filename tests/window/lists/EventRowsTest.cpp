// The Events list as a person sees it under a window manager when an event has several
// lines (a module that is not found names every place searched, a line each): the rows
// stay one line tall, and the whole text is one pointer move away and in the export.
#include <memory>
#include <string>
#include <vector>

#include "ListPanelFixture.h"
#include "RealInput.h"
#include "RecordingSpreadsheet.h"
#include "window/panel/Strategies.h"

namespace {

constexpr unsigned int EVENT_TEXT_COLUMN = 2;

const char* const MODULE_NOT_FOUND =
    "module 'missing' not found:\n"
    "\tno field package.preload['missing']\n"
    "\tno file '/home/user/strategy/missing.lua'\n"
    "\tno file '/opt/terminal/strategy/missing.lua'";

class EventRowsTest : public ListPanelFixture {
protected:
    void SetUp() override {
        ListPanelFixture::SetUp();
        frame->SetPosition(wxPoint(20, 20));
        RealInput::FocusWindow(panel);
        list = panel->GetEventList();
        ShowPage(list);
    }

    // The row's place in the list's client area, as the toolkit lays it out and draws it.
    wxRect RowRect(unsigned int row, unsigned int modelColumn = 0) const {
        return list->GetItemRect(panel->GetEventModel()->GetItem(row),
                                 ColumnFor(list, modelColumn));
    }

    // Waits until the list shows this many rows, laid out.
    void WaitForRows(size_t count) {
        ASSERT_TRUE(RealInput::WaitFor([&] {
            return list->IsShownOnScreen() && panel->GetEventModel()->GetCount() == count &&
                   RowRect(0).height > 0;
        })) << "the list shows " << panel->GetEventModel()->GetCount() << " rows";
        ProcessPendingEvents();
    }

    // The middle of the part of the rectangle that the list shows (a column may reach
    // past the list's right edge), on the screen.
    wxPoint MiddleOnScreen(const wxRect& rect) const {
        const wxRect shown = rect.Intersect(wxRect(list->GetClientSize()));
        return list->ClientToScreen(
            wxPoint(shown.x + shown.width / 2, shown.y + shown.height / 2));
    }

    wxDataViewCtrlEx* list = nullptr;
    RealInput input;
};

TEST_F(EventRowsTest, AnEventOfSeveralLinesLeavesEveryRowOneLineTall) {
    // One line's height and spacing, as a list of one-line events shows them.
    AddEvent("Alpha", "strategy started successfully");
    AddEvent("Alpha", "strategy stopped");
    WaitForRows(2);
    const int oneLine = RowRect(0).height;
    const int spacing = RowRect(1).y - RowRect(0).y;
    Command(ID_CLEAR_EVENTS);

    // The event of four lines first, where the toolkit measures the rows, then more.
    AddEvent("Alpha", MODULE_NOT_FOUND);
    for (int note = 0; note < 30; ++note)
        AddEvent("Beta", wxString::Format("note %d", note).utf8_str());
    WaitForRows(31);
    // The rows in view, which the toolkit lays out.
    unsigned int inView = 0;
    for (unsigned int row = 0; row < 31 && RowRect(row).height > 0; ++row, ++inView) {
        EXPECT_EQ(RowRect(row).height, oneLine) << "row " << row;
        if (row > 0) {
            EXPECT_EQ(RowRect(row).y - RowRect(row - 1).y, spacing) << "row " << row;
        }
    }

    // The text is drawn on one line, its line breaks marked.
    wxDataViewRenderer* renderer = ColumnFor(list, EVENT_TEXT_COLUMN)->GetRenderer();
    ASSERT_TRUE(renderer->SetValue(wxString::FromUTF8(MODULE_NOT_FOUND)));
    wxVariant drawn;
    ASSERT_TRUE(renderer->GetValue(drawn));
    EXPECT_EQ(drawn.GetString().utf8_string(),
              "module 'missing' not found: \u23ce no field package.preload['missing'] \u23ce "
              "no file '/home/user/strategy/missing.lua' \u23ce "
              "no file '/opt/terminal/strategy/missing.lua'");

    ASSERT_GE(inView, 10u) << "the list is many lines tall";

    // The pointer over the event's text shows its whole text in the tip; over a short
    // one-line event (near the bottom, clear of the tip that opened under the pointer)
    // there is no tip.
    input.MoveTo(MiddleOnScreen(RowRect(0, EVENT_TEXT_COLUMN)));
    EXPECT_TRUE(RealInput::WaitFor([&] { return list->GetToolTipText() == MODULE_NOT_FOUND; }))
        << "the tip reads \"" << list->GetToolTipText() << "\"";
    input.MoveTo(MiddleOnScreen(RowRect(inView - 2, EVENT_TEXT_COLUMN)));
    EXPECT_TRUE(RealInput::WaitFor([&] { return list->GetToolTipText().empty(); }))
        << "the tip reads \"" << list->GetToolTipText() << "\"";

    // The export writes the text as the strategy reported it.
    auto log = std::make_shared<OperationLog>();
    panel->makeSpreadsheet = [log] { return std::make_unique<RecordingSpreadsheet>(log); };
    Command(ID_EXPORT_EVENTS);
    bool exported = false;
    for (const std::string& operation : *log)
        exported = exported || operation.find(std::string("[") + MODULE_NOT_FOUND + "]") !=
                                   std::string::npos;
    EXPECT_TRUE(exported) << ::testing::PrintToString(*log);
}

}  // namespace
