// Clearing the Events list and fitting the columns of the three lists.
#include <wx/splitter.h>

#include "ListPanelFixture.h"
#include "shell/HostEvents.h"

namespace {

FilterConditions Contains(const wxString& text) {
    FilterConditions conditions;
    conditions.push_back(std::make_unique<FilterCondition>(FilterCondition{9, text}));
    return conditions;
}

class ListCommandsTest : public ListPanelFixture {
protected:
    void Command(int id) {
        wxCommandEvent command(wxEVT_MENU, id);
        panel->ProcessWindowEvent(command);
        ProcessPendingEvents();
    }

    std::vector<wxString> StoredTexts(const wxString& strategy) const {
        std::vector<wxString> texts;
        auto found = panel->Events().find(Named(strategy));
        if (found != panel->Events().end())
            for (const auto& event : found->second)
                texts.push_back(event->message);
        return texts;
    }

    // The splitter places its sash once it knows its size: settle it before a fit, so
    // the lists keep the widths they were fitted to.
    void SettleLayout() {
        panel->GetSplitter()->UpdateSize();
        ProcessPendingEvents();
    }

    static int TextWidth(wxDataViewCtrlEx* list, const wxString& text) {
        int width = 0, height = 0;
        list->GetItemArea()->GetTextExtent(text, &width, &height);
        return width;
    }

    // The widths the columns were given; the toolkit lays them out at its next frame.
    static std::vector<int> Widths(wxDataViewCtrlEx* list) {
        std::vector<int> widths;
        for (unsigned int index = 0; index < list->GetColumnCount(); ++index)
            widths.push_back(list->GetGivenWidth(list->GetColumn(index)));
        return widths;
    }
};

TEST_F(ListCommandsTest, ClearDropsEveryEventOfTheShownStrategiesOnly) {
    AddEvent("Alpha", "one");
    AddEvent("Alpha", "two");
    AddEvent("Beta", "one");
    AddEvent("Gamma", "two");
    ShowPage(panel->GetEventList());
    panel->ApplyFilter(2, Contains("one"));  // Alpha and Beta shown, Gamma hidden
    ProcessPendingEvents();
    ASSERT_EQ(panel->GetEventModel()->GetCount(), 2u);

    Command(ID_CLEAR_EVENTS);
    EXPECT_EQ(panel->GetEventModel()->GetCount(), 0u);
    EXPECT_TRUE(StoredTexts("Alpha").empty()) << "its hidden event goes too";
    EXPECT_TRUE(StoredTexts("Beta").empty());
    EXPECT_EQ(StoredTexts("Gamma"), std::vector<wxString>{"two"});

    // Without the filter the kept events show again.
    panel->ApplyFilter(2, FilterConditions{});
    EXPECT_EQ(EventTexts(), std::vector<wxString>{"two"});
}

TEST_F(ListCommandsTest, FitStretchesAWideListAndMeasuresItsTexts) {
    const wxString longest = "a message much longer than any column title in this list";
    AddEvent("Alpha", "short");
    AddEvent("Beta", longest);
    ShowPage(panel->GetEventList());
    wxDataViewCtrlEx* list = panel->GetEventList();
    list->GetColumn(1)->SetHidden(true);  // "Date/Time" takes no share
    SettleLayout();

    const int listWidth = list->GetSize().GetWidth();
    Command(ID_FIT_COLUMNS);
    ASSERT_EQ(list->GetSize().GetWidth(), listWidth);
    const std::vector<int> widths = Widths(list);
    const int shown = widths[0] + widths[2];
    EXPECT_LE(shown, listWidth);
    EXPECT_GT(shown, listWidth - 2) << "rounding down loses less than a pixel per column";
    EXPECT_GT(widths[2], TextWidth(list, longest));
    // Stretched by one factor: the shares follow the widest texts of the two columns.
    const double messageShare = double(widths[2]) / shown;
    const double strategyShare = double(widths[0]) / shown;
    EXPECT_GT(messageShare, strategyShare * 3);

    // The host's request does the same.
    for (unsigned int index = 0; index < list->GetColumnCount(); ++index)
        list->SetColumnWidth(list->GetColumn(index), 40);
    Command(ID_HOST_FIT_COLUMNS);
    EXPECT_EQ(Widths(list), widths);
}

TEST_F(ListCommandsTest, FitLeavesANarrowListAtItsContentWidths) {
    wxDataViewCtrlEx* list = panel->GetStrategyList();  // narrow, thirteen columns
    SettleLayout();
    Command(ID_FIT_COLUMNS);
    const std::vector<int> widths = Widths(list);
    int total = 0;
    for (unsigned int index = 0; index < list->GetColumnCount(); ++index) {
        SCOPED_TRACE(index);
        total += widths[index];
        EXPECT_GT(widths[index], TextWidth(list, list->GetColumn(index)->GetTitle()));
    }
    EXPECT_GT(total, list->GetSize().GetWidth());

    // A list of another width that is still too narrow gets the same widths: no stretch.
    panel->GetSplitter()->SetSashPosition(list->GetSize().GetWidth() + 150);
    SettleLayout();
    ASSERT_LT(list->GetSize().GetWidth(), total);
    Command(ID_FIT_COLUMNS);
    EXPECT_EQ(Widths(list), widths);
}

TEST_F(ListCommandsTest, FitMakesRoomForTheSortArrowAndTheFilterPicture) {
    wxDataViewCtrlEx* list = panel->GetStrategyList();
    wxDataViewColumn* byName = list->GetColumn(0);
    // Sorted by "Strategy" and filtered by selecting a strategy: the "Strategy" header of
    // the Events list shows the tick, and the strategies list the sort arrow.
    ClickHeader(list, byName);
    wxDataViewColumn* eventsByName = ColumnFor(panel->GetEventList(), 0);
    panel->ApplyFilter(0, [] {
        FilterConditions conditions;
        conditions.push_back(std::make_unique<FilterCondition>(FilterCondition{5, "Alpha"}));
        return conditions;
    }());
    ASSERT_TRUE(eventsByName->GetBitmap().IsOk());
    SettleLayout();
    Command(ID_FIT_COLUMNS);
    SettleLayout();
    for (const auto& [shown, column] : {std::pair{list, byName},
                                        std::pair{panel->GetEventList(), eventsByName}}) {
        SCOPED_TRACE(column->GetTitle());
        const int needed = shown->GetHeaderNeededWidth(column);
        ASSERT_GT(needed, 0);
        EXPECT_GE(shown->GetGivenWidth(column), needed) << "the width Fit gave";
    }
}

}  // namespace
