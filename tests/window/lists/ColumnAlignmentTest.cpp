// Titles and numbers as a person sees them on the screen once Fit has made the columns
// as narrow as their texts: each header's title stands where its column's cells show
// their texts, and right-aligned numbers keep clear of the column's edge.
#include <wx/dcmemory.h>
#include <wx/dcscreen.h>
#include <wx/evtloop.h>
#include <wx/splitter.h>

#include <algorithm>
#include <cstdlib>
#include <map>

#include "ListPanelFixture.h"
#include "RealInput.h"
#include "window/panel/Strategies.h"

namespace {

enum class Side { LEFT, CENTRE, RIGHT };

// Where each column's cells show their texts, by model column.
const std::map<unsigned int, Side> STRATEGY_CELLS{
    {0, Side::LEFT},   {1, Side::CENTRE}, {2, Side::CENTRE},  {3, Side::CENTRE},
    {4, Side::CENTRE}, {5, Side::RIGHT},  {6, Side::CENTRE},  {7, Side::RIGHT},
    {8, Side::CENTRE}, {9, Side::CENTRE}, {10, Side::CENTRE}, {11, Side::RIGHT},
    {12, Side::RIGHT}};
const std::map<unsigned int, Side> SIGNAL_CELLS{
    {0, Side::LEFT},   {1, Side::CENTRE}, {2, Side::CENTRE},  {3, Side::CENTRE},
    {4, Side::CENTRE}, {5, Side::CENTRE}, {6, Side::CENTRE},  {7, Side::RIGHT},
    {8, Side::RIGHT},  {9, Side::CENTRE}, {10, Side::CENTRE}, {11, Side::CENTRE},
    {12, Side::CENTRE}};

// A title's or a number's distance from the column's edge on its side.
constexpr int MOST_SIDE_ROOM = 12;
// Clear room a right-aligned number keeps from the column's right edge.
constexpr int LEAST_NUMBER_ROOM = 5;

// The horizontal extent of what is drawn over a face colour.
struct Ink {
    int left = -1, right = -1;  // screen x of the first and last column with ink
    bool Found() const { return left >= 0; }
    double Middle() const { return (left + right) / 2.0; }
};

// A rectangle of the screen as it is shown now.
class ScreenArea {
public:
    explicit ScreenArea(const wxRect& screen) : area(screen) {
        wxBitmap bitmap(area.width, area.height, 24);
        wxMemoryDC memory(bitmap);
        wxScreenDC display;
        memory.Blit(0, 0, area.width, area.height, &display, area.x, area.y);
        memory.SelectObject(wxNullBitmap);
        image = bitmap.ConvertToImage();
    }

    // What differs from the face colour (the colour at `from`, on the top row) by more
    // than the faintest edge of smoothed text, between the screen columns from and to.
    Ink InkBetween(int from, int to) const {
        const wxColour face = At(from, 0);
        Ink ink;
        for (int x = std::max(from, area.x); x <= std::min(to, area.GetRight()); ++x)
            for (int y = 0; y < area.height; ++y)
                if (Distance(At(x, y), face) > 90) {
                    if (!ink.Found())
                        ink.left = x;
                    ink.right = x;
                    break;
                }
        return ink;
    }

private:
    wxColour At(int screenX, int row) const {
        const int x = screenX - area.x;
        return wxColour(image.GetRed(x, row), image.GetGreen(x, row), image.GetBlue(x, row));
    }

    static int Distance(const wxColour& a, const wxColour& b) {
        return std::abs(a.Red() - b.Red()) + std::abs(a.Green() - b.Green()) +
               std::abs(a.Blue() - b.Blue());
    }

    wxRect area;
    wxImage image;
};

class ColumnAlignmentTest : public ListPanelFixture {
protected:
    void SetUp() override {
        ListPanelFixture::SetUp();
        frame->SetPosition(wxPoint(20, 20));
        frame->SetClientSize(1200, 500);
        panel->GetSplitter()->SetSashPosition(620, true);
        RealInput::FocusWindow(panel);
    }

    void Fit() {
        wxCommandEvent command(wxEVT_MENU, ID_FIT_COLUMNS);
        panel->ProcessWindowEvent(command);
    }

    // Waits until the toolkit has laid the list's columns out at the widths Fit gave, then
    // lets it draw them.
    static void Settle(wxDataViewCtrlEx* list) {
        ASSERT_TRUE(RealInput::WaitFor([list] {
            int left = list->GetHeaderLeft(list->GetColumn(0));
            for (unsigned int index = 0; index < list->GetColumnCount(); ++index) {
                const wxDataViewColumn* column = list->GetColumn(index);
                if (column->IsHidden())
                    continue;
                if (list->GetHeaderLeft(column) != left ||
                    column->GetWidth() != list->GetGivenWidth(column))
                    return false;
                left += list->GetGivenWidth(column);
            }
            return true;
        })) << "the columns were never laid out at their widths";
        wxGUIEventLoop loop;
        wxEventLoopActivator active(&loop);
        for (int round = 0; round < 20; ++round)
            loop.DispatchTimeout(20);
        ProcessPendingEvents();
    }

    // Checks every column shown whole on the screen: its title against where its cells
    // show their texts, and its right-aligned numbers against its right edge.
    static void CheckColumns(wxDataViewCtrlEx* list, const std::map<unsigned int, Side>& cells) {
        const wxPoint origin = list->ClientToScreen(wxPoint(0, 0));
        const int listRight = origin.x + list->GetClientSize().x - 1;
        const ScreenArea header(wxRect(origin.x, origin.y + 4, listRight - origin.x + 1, 16));
        auto* model = static_cast<wxDataViewVirtualListModel*>(list->GetModel());
        int checked = 0;
        for (unsigned int index = 0; index < list->GetColumnCount(); ++index) {
            wxDataViewColumn* column = list->GetColumn(index);
            const int left = origin.x + list->GetHeaderLeft(column);
            const int right = left + list->GetColumnWidth(column) - 1;
            if (column->IsHidden() || column->IsSortKey() || right > listRight)
                continue;  // a sort arrow would stand beside the title; or not on screen
            SCOPED_TRACE(column->GetTitle());
            ++checked;
            const Side side = cells.at(column->GetModelColumn());
            // The rules between headers stand at their edges: look inside them.
            const Ink title = header.InkBetween(left + 3, right - 3);
            ASSERT_TRUE(title.Found()) << "no title shown";
            switch (side) {
            case Side::LEFT: EXPECT_LE(title.left - left, MOST_SIDE_ROOM); break;
            case Side::RIGHT: EXPECT_LE(right - title.right, MOST_SIDE_ROOM); break;
            case Side::CENTRE: EXPECT_NEAR(title.Middle(), (left + right) / 2.0, 2.0); break;
            }
            if (side != Side::RIGHT)
                continue;
            for (unsigned int row = 0; row < model->GetCount(); ++row) {
                const wxRect cell = list->GetItemRect(model->GetItem(row), column);
                const wxPoint top = list->ClientToScreen(cell.GetTopLeft());
                const Ink number = ScreenArea(wxRect(left, top.y + 3, right - left + 1,
                                                     cell.height - 6))
                                       .InkBetween(left + 3, right - 3);
                ASSERT_TRUE(number.Found()) << "row " << row;
                EXPECT_GE(right - number.right, LEAST_NUMBER_ROOM) << "row " << row;
                EXPECT_LE(right - number.right, MOST_SIDE_ROOM) << "row " << row;
            }
        }
        EXPECT_GE(checked, 6) << "too few columns on screen to judge";
    }
};

TEST_F(ColumnAlignmentTest, TitlesStandOverTheirCellsAndNumbersKeepClearOfTheEdge) {
    for (double quantity : {100.0, 2500.0, 123456.0})
        ASSERT_TRUE(RecordOrder("Alpha", quantity, 47.15));
    ShowPage(panel->GetSignalList());
    ProcessPendingEvents();
    Fit();
    for (const auto& [list, cells] : {std::pair{panel->GetStrategyList(), &STRATEGY_CELLS},
                                       std::pair{panel->GetSignalList(), &SIGNAL_CELLS}}) {
        SCOPED_TRACE(list == panel->GetStrategyList() ? "strategies" : "signals");
        Settle(list);
        CheckColumns(list, *cells);
    }
}

}  // namespace
