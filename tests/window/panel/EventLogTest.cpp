// The event log: every event kept per strategy, shown in arrival order once the panel
// is idle, filtered rows kept but not shown.
#include "PanelFixture.h"
#include "engine/Strategy.h"
#include "engine/StrategyEvent.h"
#include "platform/wxDataViewCtrlEx.h"
#include "window/lists/EventModel.h"
#include "window/lists/StrategyModel.h"

namespace {

class EventLogTest : public PanelFixture {
protected:
    void SetUp() override {
        PanelFixture::SetUp();
        TempFolder::Write(UserFolder() + "/Alpha.lua");
        TempFolder::Write(UserFolder() + "/Beta.lua");
        Create();
        ASSERT_TRUE(panel->Events().empty());
    }

    Strategy* Named(const wxString& name) {
        const auto& rows = panel->GetStrategyModel()->rows;
        for (Strategy* strategy : rows)
            if (strategy->name == name)
                return strategy;
        return nullptr;
    }

    StrategyEvent* Add(Strategy* strategy, const char* text) {
        auto* event = new StrategyEvent(strategy, EVENT_NOTE, text);
        panel->AddEvent(event);
        return event;
    }

    std::vector<wxString> ShownTexts() const {
        std::vector<wxString> texts;
        EventModel* model = panel->GetEventModel();
        for (unsigned int row = 0; row < model->GetCount(); ++row) {
            wxVariant value;
            model->GetValueByRow(value, row, 2);
            texts.push_back(value.GetString());
        }
        return texts;
    }
};

TEST_F(EventLogTest, EventsAreKeptPerStrategyInArrivalOrder) {
    Strategy* alpha = Named("Alpha");
    Strategy* beta = Named("Beta");
    ASSERT_TRUE(alpha && beta);

    StrategyEvent* first = Add(alpha, "one");
    StrategyEvent* second = Add(beta, "two");
    StrategyEvent* third = Add(alpha, "three");

    const auto& stored = panel->Events();
    ASSERT_EQ(stored.size(), 2u);
    ASSERT_EQ(stored.at(alpha).size(), 2u);
    EXPECT_EQ(stored.at(alpha)[0].get(), first);
    EXPECT_EQ(stored.at(alpha)[1].get(), third);
    ASSERT_EQ(stored.at(beta).size(), 1u);
    EXPECT_EQ(stored.at(beta)[0].get(), second);

    EXPECT_EQ(panel->GetEventModel()->rows,
              (std::vector<StrategyEvent*>{first, second, third}));
}

TEST_F(EventLogTest, ListIsToldOnlyWhenIdle) {
    Strategy* alpha = Named("Alpha");
    Add(alpha, "one");
    Add(alpha, "two");
    EXPECT_TRUE(panel->EventsDirty());

    ProcessPendingEvents();
    EXPECT_FALSE(panel->EventsDirty());
    EXPECT_EQ(ShownTexts(), (std::vector<wxString>{"one", "two"}));
}

TEST_F(EventLogTest, IdleSortsNewRowsByTheSortColumn) {
    auto* column = new wxDataViewColumn("Event", new wxDataViewTextRenderer(), 2, 80,
                                        wxALIGN_LEFT, wxDATAVIEW_COL_SORTABLE);
    panel->GetEventList()->AppendColumn(column, 80);
    column->SetSortOrder(false);  // descending by message
    ASSERT_EQ(panel->GetEventList()->GetSortingColumn(), column);

    Strategy* alpha = Named("Alpha");
    Add(alpha, "b");
    Add(Named("Beta"), "c");
    Add(alpha, "a");
    ProcessPendingEvents();
    EXPECT_EQ(ShownTexts(), (std::vector<wxString>{"c", "b", "a"}));
    // The store keeps arrival order whatever the list shows.
    EXPECT_EQ(panel->Events().at(alpha)[0]->message, "b");
}

TEST_F(EventLogTest, EventThatFailsAFilterIsKeptButNotShown) {
    Strategy* alpha = Named("Alpha");
    Strategy* beta = Named("Beta");
    // Show only Beta's events: column 0 (the strategy) "in" Beta.
    panel->EventFilters()[0].push_back(std::make_unique<FilterCondition>(FilterCondition{5, "Beta"}));

    StrategyEvent* hidden = Add(alpha, "hidden");
    EXPECT_FALSE(panel->EventsDirty()) << "a filtered event leaves the flag alone";
    EXPECT_TRUE(panel->GetEventModel()->rows.empty());
    ASSERT_EQ(panel->Events().at(alpha).size(), 1u);
    EXPECT_EQ(panel->Events().at(alpha)[0].get(), hidden);

    Add(beta, "shown");
    EXPECT_TRUE(panel->EventsDirty());
    ProcessPendingEvents();
    EXPECT_EQ(ShownTexts(), (std::vector<wxString>{"shown"}));
}

// Once the panel has let go of its records (its window is being destroyed: a script's
// Destroy may still report), a new event is not kept, listed or shown; it is freed at once.
TEST_F(EventLogTest, EventsAfterTheEndAreFreedAtOnce) {
    Strategy* alpha = Named("Alpha");
    Add(alpha, "before the end");
    ASSERT_EQ(panel->Events().size(), 1u);

    wxWindowDestroyEvent ending(panel);
    panel->ProcessWindowEvent(ending);
    EXPECT_TRUE(panel->Events().empty());
    EXPECT_EQ(panel->GetEventModel()->GetCount(), 0u);

    // The panel's strategies are gone with its records: these events name none.
    panel->AddEvent(nullptr, new StrategyEvent(nullptr, EVENT_NOTE, "after the end"));
    panel->AddEvent(new StrategyEvent(nullptr, EVENT_ERROR, "reported by a script"));
    EXPECT_TRUE(panel->Events().empty());
    EXPECT_EQ(panel->GetEventModel()->GetCount(), 0u);
    ProcessPendingEvents();
    EXPECT_EQ(panel->GetEventModel()->GetCount(), 0u);
    Close();
}

}  // namespace
