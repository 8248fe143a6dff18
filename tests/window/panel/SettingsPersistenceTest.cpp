// The panel's settings and column layout through the host's property trees: what a new
// panel reads (defaults, the settings tree, the layout tree's default node, the default
// layout file) and what save writes back.
#include <boost/property_tree/ptree.hpp>
#include <boost/property_tree/xml_parser.hpp>
#include <wx/splitter.h>

#include <sstream>
#include <vector>

#include "LogJournal.h"
#include "PanelFixture.h"
#include "platform/wxDataViewCtrlEx.h"
#include "platform/wxFlatNotebook.h"
#include "platform/wxStaticTextEx.h"
#include "window/panel/StoredTrees.h"
#include <wx/settings.h>

namespace {

// A number stored in a tree, read the way a test wants to compare it.
int IntAt(const Ptree& tree, const std::string& key) {
    // Reads the value as text and converts it with std::stoi, so a value put as an int and one put
    // as text compare alike. stoi takes the leading digits ("12abc" gives 12) and throws on text
    // with no leading number, which fails the test with an exception rather than a mismatch.
    return std::stoi(tree.get<std::string>(key));
}

// Path of this panel's default node in the layout tree. The default-layout tests put values under
// it for a panel built without a settings tree, and the own-frame tests read the frame size and
// the saved settings back from it.
const std::string DEFAULT_NODE = "application.layout.default.strategies";

// Lists, in view order, the model column each view column shows: {2, 0, 1} means the first column
// on screen shows model column 2. A list with no columns gives an empty vector.
std::vector<unsigned int> ModelColumns(wxDataViewCtrlEx* list) {
    std::vector<unsigned int> columns;
    for (unsigned int i = 0; i < list->GetColumnCount(); ++i)
        columns.push_back(list->GetColumn(i)->GetModelColumn());
    return columns;
}

// Half-open range: Range(0, 3) is {0, 1, 2}, the order a list has when every model column is shown
// in model order. When from is not below to, the result is empty.
std::vector<unsigned int> Range(unsigned int from, unsigned int to) {
    std::vector<unsigned int> columns;
    for (unsigned int c = from; c < to; ++c)
        columns.push_back(c);
    return columns;
}

// Parses with Boost's XML reader, which files attributes under an "<xmlattr>" child, the form
// every key in these tests uses. Malformed text throws and fails the test.
Ptree Xml(const std::string& text) {
    std::istringstream stream(text);
    Ptree tree;
    boost::property_tree::read_xml(stream, tree);
    return tree;
}

class SettingsPersistenceTest : public PanelFixture {
protected:
    // Saves into a fresh tree and passes no layout tree, so only the settings part is written.
    // Nothing from an earlier save or from the fixture's own settings tree is mixed in.
    Ptree Saved() {
        Ptree out;
        panel->save(nullptr, &out);
        return out;
    }
};

// The fixture's settings tree stays empty, so every saved value here comes from the panel's
// defaults.
TEST_F(SettingsPersistenceTest, EmptySettingsTreeGivesEveryDefault) {
    Create();
    const Ptree out = Saved();
    EXPECT_EQ(IntAt(out, "sash"), 200);
    EXPECT_EQ(out.get<std::string>("setting.control.<xmlattr>.control_instrument"), "true");
    EXPECT_EQ(out.get<std::string>("setting.general.<xmlattr>.direct_order_to_market"), "false");
    EXPECT_EQ(out.get<std::string>("setting.general.<xmlattr>.double_confirm_when_fire_order"),
              "true");
    EXPECT_EQ(out.get<std::string>("setting.general.<xmlattr>.title"), "Strategy");
    EXPECT_EQ(out.get<std::string>("setting.general.<xmlattr>.restore_order"), "false");
    EXPECT_EQ(out.get<std::string>("setting.general.<xmlattr>.list_on_right"), "false");
    // Each of the four risk limits is saved as a flag plus a number under the same name with
    // "_number" appended. SCOPED_TRACE names the limit in any failure.
    for (const char* limit : {"maxorder", "maxrate", "maxordervolume", "maxordervalue"}) {
        SCOPED_TRACE(limit);
        const std::string key = std::string("setting.risk.<xmlattr>.") + limit;
        EXPECT_EQ(out.get<std::string>(key), "false");
        EXPECT_EQ(out.get<std::string>(key + "_number"), "1");
    }
    EXPECT_EQ(panel->GetTitleLabel()->GetLabel(), "Strategy");
    // With list_on_right false by default, the strategy list is the splitter's first pane.
    EXPECT_EQ(panel->GetSplitter()->GetWindow1(), panel->GetStrategyList());

    // Every list gets all its model columns, in model order, shown and not sorting.
    struct ListCase { wxDataViewCtrlEx* list; const char* path; unsigned int count; };
    // Each case pairs a list with the saved-tree path of its columns and its model column count:
    // 13 for the strategy and signal lists, 3 for the events list.
    for (const ListCase& c : {ListCase{panel->GetStrategyList(), "strategy.columns", 13},
                              ListCase{panel->GetSignalList(), "orders.columns", 13},
                              ListCase{panel->GetEventList(), "events.columns", 3}}) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(ModelColumns(c.list), Range(0, c.count));
        EXPECT_EQ(c.list->GetSortingColumn(), nullptr);
        unsigned int position = 0;
        // Saved column entries come in view order. With nothing stored, view order is model order,
        // so the n-th entry has both id and position n; for example, the third entry of
        // events.columns has id 2 at position 2.
        for (const auto& [name, column] : out.get_child(c.path)) {
            EXPECT_EQ(name, "column");
            EXPECT_EQ(IntAt(column, "<xmlattr>.id"), static_cast<int>(position));
            EXPECT_EQ(IntAt(column, "<xmlattr>.position"), static_cast<int>(position));
            EXPECT_EQ(column.get<std::string>("<xmlattr>.show"), "true");
            EXPECT_EQ(column.get<std::string>("<xmlattr>.sort"), "false");
            // Every column keeps a minimum width of at least 24 even when no width was stored.
            EXPECT_GE(c.list->GetColumn(position)->GetMinWidth(), 24);
            ++position;
        }
        // The loop checks only the entries that exist. Comparing the count catches a save that
        // writes fewer entries than the list has columns.
        EXPECT_EQ(position, c.count);
    }
    // front() is the first saved entry, which in default order is the events list's model column
    // 0. It is saved under the name "Strategy".
    const Ptree& firstEvent = out.get_child("events.columns").front().second;
    EXPECT_EQ(firstEvent.get<std::string>("<xmlattr>.name"), "Strategy");
}

// Every stored value differs from its default except list_on_right. The set includes a title with
// a space and a negative limit, so the round trip shows values are kept as given, not reset or
// range-checked.
TEST_F(SettingsPersistenceTest, EveryStoredSettingSurvivesLoadAndSave) {
    const std::pair<const char*, const char*> stored[] = {
        {"sash", "260"},
        {"setting.control.<xmlattr>.control_instrument", "false"},
        {"setting.general.<xmlattr>.direct_order_to_market", "true"},
        {"setting.general.<xmlattr>.double_confirm_when_fire_order", "false"},
        {"setting.general.<xmlattr>.title", "Momentum desk"},
        {"setting.general.<xmlattr>.restore_order", "true"},
        {"setting.general.<xmlattr>.list_on_right", "false"},
        {"setting.risk.<xmlattr>.maxorder", "true"},
        {"setting.risk.<xmlattr>.maxorder_number", "5"},
        {"setting.risk.<xmlattr>.maxrate", "false"},
        {"setting.risk.<xmlattr>.maxrate_number", "20"},
        {"setting.risk.<xmlattr>.maxordervolume", "true"},
        {"setting.risk.<xmlattr>.maxordervolume_number", "300"},
        {"setting.risk.<xmlattr>.maxordervalue", "true"},
        {"setting.risk.<xmlattr>.maxordervalue_number", "-1000"},
    };
    // The values are put as strings before Create, so the panel reads them while it is built.
    for (const auto& [key, value] : stored)
        settings.put(key, value);
    Create();
    EXPECT_EQ(panel->GetTitleLabel()->GetLabel(), "Momentum desk");

    // Comparing as strings also checks the saved form: booleans must come back as "true"/"false"
    // and numbers exactly as stored, "-1000" included.
    const Ptree out = Saved();
    for (const auto& [key, value] : stored) {
        SCOPED_TRACE(key);
        EXPECT_EQ(out.get<std::string>(key), value);
    }
}

// The stored events columns are out of model order, include an element not named column, and hide
// one column while sorting descending on it. Load followed by save must reproduce all of this.
TEST_F(SettingsPersistenceTest, ColumnsComeBackInOrderWithWidthsVisibilityAndSort) {
    // get_child("s") drops the wrapper element, which leaves events at the root of the settings
    // tree.
    settings = Xml(R"(<s><events><columns>
        <column id="2" name="Event" size="150" show="true" position="0" sort="false" ascending="true"/>
        <column id="0" name="Strategy" size="90" show="false" position="1" sort="true" ascending="false"/>
        <other id="1"/>
        <column id="1" name="Date/Time" size="120" show="true" position="2" sort="false" ascending="true"/>
      </columns></events></s>)").get_child("s");
    Create();
    wxDataViewCtrlEx* list = panel->GetEventList();
    // ASSERT, because the checks below index columns by view position. The <other> element adds no
    // column, leaving the three stored columns in their stored order.
    ASSERT_EQ(ModelColumns(list), (std::vector<unsigned int>{2, 0, 1}));
    EXPECT_EQ(list->GetColumnWidth(list->GetColumn(0)), 150);
    EXPECT_EQ(list->GetColumnWidth(list->GetColumn(1)), 90);
    // The toolkit stretches the last column over the rest of the list.
    EXPECT_GE(list->GetColumnWidth(list->GetColumn(2)), 120);
    EXPECT_EQ(list->GetColumn(0)->GetTitle(), "Event");
    EXPECT_FALSE(list->GetColumn(0)->IsHidden());
    EXPECT_TRUE(list->GetColumn(1)->IsHidden());
    // The column stored with sort="true" becomes the sorting column, and ascending="false" makes
    // it sort descending.
    EXPECT_EQ(list->GetSortingColumn(), list->GetColumn(1));
    EXPECT_FALSE(list->GetColumn(1)->IsSortOrderAscending());
    // The stored entries carry no alignment, yet column 0 must be left-aligned.
    EXPECT_EQ(list->GetColumn(0)->GetAlignment(), wxALIGN_LEFT);

    Ptree out = Saved();
    std::vector<std::string> saved;
    // The saved entries are edited in place, since out is not const, before being flattened.
    for (auto& [name, column] : out.get_child("events.columns")) {
        // The last column's width depends on how far the toolkit stretched it, so it is
        // normalised: 120 or more becomes 120, and anything less becomes -1 so that it shows up in
        // the mismatch.
        if (IntAt(column, "<xmlattr>.position") == 2)
            column.put("<xmlattr>.size", IntAt(column, "<xmlattr>.size") >= 120 ? 120 : -1);
        // Each entry is flattened to one id/name/size/show/position/sort/ascending string, so a
        // whole column compares at once. The name "Date/Time" adds its own slash to the expected
        // string.
        saved.push_back(column.get<std::string>("<xmlattr>.id") + "/" +
                        column.get<std::string>("<xmlattr>.name") + "/" +
                        column.get<std::string>("<xmlattr>.size") + "/" +
                        column.get<std::string>("<xmlattr>.show") + "/" +
                        column.get<std::string>("<xmlattr>.position") + "/" +
                        column.get<std::string>("<xmlattr>.sort") + "/" +
                        column.get<std::string>("<xmlattr>.ascending"));
    }
    // The saved order is the view order, and each id is the model column shown at that position,
    // matching what was stored.
    EXPECT_EQ(saved, (std::vector<std::string>{"2/Event/150/true/0/false/true",
                                               "0/Strategy/90/false/1/true/false",
                                               "1/Date/Time/120/true/2/false/true"}));
}

// One case of the parameterised test. name becomes the test's name suffix, ids are stored in order
// as events columns, and columns is the expected view order.
struct StoredIds {
    const char* name;
    std::vector<int> ids;
    std::vector<unsigned int> columns;  // the Events list's model columns after loading
};

class StoredColumnIdsTest : public SettingsPersistenceTest,
                            public ::testing::WithParamInterface<StoredIds> {};

// Each id becomes its own column element with only an id and a width of 70. add_child appends, so
// repeated ids stay separate entries.
TEST_P(StoredColumnIdsTest, StoredIdsDecideTheColumns) {
    for (int id : GetParam().ids) {
        Ptree column;
        column.put("<xmlattr>.id", id);
        column.put("<xmlattr>.size", 70);
        settings.add_child("events.columns.column", column);
    }
    Create();
    EXPECT_EQ(ModelColumns(panel->GetEventList()), GetParam().columns);
}

// The events list has 3 model columns. The cases expect four things. A negative id is skipped and
// reading goes on. An id of 3 or more, up to INT_MAX, ends reading and nothing is appended. An id
// already taken is not taken again. Once every id has been read, the model columns above the
// largest stored id are appended: {0, 1} gives {0, 1, 2}, while {2} gives only {2}.
INSTANTIATE_TEST_SUITE_P(
    EventsList, StoredColumnIdsTest,
    ::testing::Values(StoredIds{"AllReordered", {2, 0, 1}, {2, 0, 1}},
                      StoredIds{"MissingLastAppended", {0, 1}, {0, 1, 2}},
                      StoredIds{"BeyondModelStopsTheRest", {0, 99, 1}, {0}},
                      StoredIds{"NegativeFirstSkipped", {-1, 0, 1}, {0, 1, 2}},
                      StoredIds{"NegativeLaterSkipped", {0, 1, -4}, {0, 1, 2}},
                      // A duplicated id is taken once, however often it is stored.
                      StoredIds{"SameIdTwice", {1, 1}, {1, 2}},
                      StoredIds{"SameIdThousandsOfTimes", std::vector<int>(2000, 0), {0, 1, 2}},
                      StoredIds{"LowerIdsLeftOut", {2}, {2}},
                      StoredIds{"LargestIdDoesNotOverflow", {0, 2147483647}, {0}}),
    [](const ::testing::TestParamInfo<StoredIds>& info) { return info.param.name; });

// A stored width beyond the screen is clamped to the screen's width before the list
// control sees it.
TEST_F(SettingsPersistenceTest, WidthsBeyondTheScreenAreClamped) {
    // Three events columns in model order. Column 1 is stored near the int maximum, far wider than
    // any screen.
    for (int id = 0; id < 3; ++id) {
        Ptree column;
        column.put("<xmlattr>.id", id);
        column.put("<xmlattr>.size", id == 1 ? 2000000000 : 90);
        settings.add_child("events.columns.column", column);
    }
    Create();
    // The screen width comes from the toolkit's metrics and must be positive; otherwise the
    // clamped width would have no meaningful value to match.
    const int screen = wxSystemSettings::GetMetric(wxSYS_SCREEN_X);
    ASSERT_GT(screen, 0);
    wxDataViewCtrlEx* events = panel->GetEventList();
    ASSERT_EQ(ModelColumns(events), Range(0, 3));
    // The wide column shows exactly the screen's width, while an ordinary one keeps its stored 90.
    EXPECT_EQ(events->GetColumnWidth(events->GetColumn(1)), screen);
    EXPECT_EQ(events->GetColumnWidth(events->GetColumn(0)), 90);
}

// Each value below either fails to convert to its type and must give the default, or shows which
// spellings do convert. Nothing may be logged either way.
TEST_F(SettingsPersistenceTest, ValuesThatDoNotConvertTakeDefaultsWithoutError) {
    LogJournal journal;
    settings.put("sash", "wide");
    // "yes" is not taken and leaves double_confirm at its default true. The boolean keys do accept
    // "1" and "0": restore_order, whose default is false, reads "1" as true, and
    // control_instrument, whose default is true, reads "0" as false.
    settings.put("setting.general.<xmlattr>.double_confirm_when_fire_order", "yes");
    settings.put("setting.general.<xmlattr>.restore_order", "1");
    settings.put("setting.control.<xmlattr>.control_instrument", "0");
    // A number must convert whole and fit an int. "12abc" and the 14-digit value both leave the
    // default 1.
    settings.put("setting.risk.<xmlattr>.maxorder_number", "12abc");
    settings.put("setting.risk.<xmlattr>.maxrate_number", "99999999999999");
    // Both puts reach the same single column element, because put follows an existing path. With
    // one stored column at id 0, columns 1 and 2 are appended after it.
    settings.put("events.columns.column.<xmlattr>.id", "first");
    settings.put("events.columns.column.<xmlattr>.size", "-77");
    Create();

    const Ptree out = Saved();
    EXPECT_EQ(IntAt(out, "sash"), 200);
    EXPECT_EQ(out.get<std::string>("setting.general.<xmlattr>.double_confirm_when_fire_order"),
              "true");
    EXPECT_EQ(out.get<std::string>("setting.general.<xmlattr>.restore_order"), "true");
    EXPECT_EQ(out.get<std::string>("setting.control.<xmlattr>.control_instrument"), "false");
    EXPECT_EQ(IntAt(out, "setting.risk.<xmlattr>.maxorder_number"), 1);
    EXPECT_EQ(IntAt(out, "setting.risk.<xmlattr>.maxrate_number"), 1);
    // An unreadable id counts as 0; a width the list has no meaning for as 80.
    wxDataViewCtrlEx* events = panel->GetEventList();
    EXPECT_EQ(ModelColumns(events), Range(0, 3));
    EXPECT_EQ(events->GetColumnWidth(events->GetColumn(0)), 80);
    // The journal has captured every log line since it was made, so an empty journal shows that
    // none of these conversions was reported.
    EXPECT_TRUE(journal.lines.empty());
}

TEST_F(SettingsPersistenceTest, ListOnRightPutsTheStrategiesInTheRightPane) {
    // With list_on_right, the notebook takes the splitter's first pane and the strategy list the
    // second. Both stay shown, and the stored sash position is applied and saved back.
    settings.put("sash", 300);
    settings.put("setting.general.<xmlattr>.list_on_right", true);
    Create();
    wxSplitterWindow* splitter = panel->GetSplitter();
    EXPECT_TRUE(splitter->IsSplit());
    EXPECT_EQ(splitter->GetWindow1(), panel->GetNotebook());
    EXPECT_EQ(splitter->GetWindow2(), panel->GetStrategyList());
    EXPECT_TRUE(panel->GetStrategyList()->IsShown());
    EXPECT_TRUE(panel->GetNotebook()->IsShown());
    EXPECT_EQ(splitter->GetSashPosition(), 300);
    EXPECT_EQ(IntAt(Saved(), "sash"), 300);
}

class DefaultLayoutTest : public SettingsPersistenceTest {
protected:
    // The panel gets neither a settings tree nor a default node in the layout tree.
    Strategies* CreateWithoutSettings(int flags = 0) {
        // nullptr is the settings tree, so the panel must turn to the layout tree's default node
        // and then to the default layout file. Showing the frame and processing pending events
        // lets queued work finish before the checks.
        panel = static_cast<Strategies*>(
            application->CreatePanel(frame, parent, &layout, nullptr, flags));
        frame->Show();
        ProcessPendingEvents();
        return panel;
    }

    TempFolder files;
};

TEST_F(DefaultLayoutTest, DefaultLayoutFileIsReadAsXml) {
    // The file's element path matches DEFAULT_NODE, so the default node is read from it. The
    // events columns store only id 1, so 2 is appended after it. The strategy list, given no
    // columns, shows all 13 in order.
    host.defaultLayoutPath = files.path + "/default-layout.xml";
    TempFolder::Write(host.defaultLayoutPath, R"(<?xml version="1.0"?>
<application><layout><default><strategies sash="1">
  <setting><general title="From file" restore_order="true"/></setting>
  <events><columns><column id="1" size="133"/></columns></events>
</strategies></default></layout></application>)");
    CreateWithoutSettings();
    EXPECT_EQ(panel->GetTitleLabel()->GetLabel(), "From file");
    wxDataViewCtrlEx* events = panel->GetEventList();
    EXPECT_EQ(ModelColumns(events), (std::vector<unsigned int>{1, 2}));
    EXPECT_EQ(events->GetColumnWidth(events->GetColumn(0)), 133);
    EXPECT_EQ(ModelColumns(panel->GetStrategyList()), Range(0, 13));
}

TEST_F(DefaultLayoutTest, LayoutTreeDefaultNodeComesBeforeTheFile) {
    // The file path points at nothing, so the title "From layout" shows that the layout tree's
    // node was used without the file. Turning to the missing file would have logged an error and
    // kept the built-in title, as the next test shows.
    host.defaultLayoutPath = files.path + "/missing.xml";
    layout.put(DEFAULT_NODE + ".setting.general.<xmlattr>.title", "From layout");
    CreateWithoutSettings();
    EXPECT_EQ(panel->GetTitleLabel()->GetLabel(), "From layout");
}

TEST_F(DefaultLayoutTest, UnreadableOrIncompleteFileIsLoggedAndBuildsNoColumns) {
    struct Case { const char* name; const char* content; const char* message; };
    // The not-xml case expects an empty message fragment, which find matches anywhere, so only the
    // prefix is checked for it.
    const Case cases[] = {
        {"missing", nullptr, "cannot open file"},
        {"not-xml", "<application><layout>", ""},
        {"no-default-node", "<application><layout/></application>", "No such node"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        host.defaultLayoutPath = files.path + "/" + c.name + ".xml";
        // The missing case writes no file.
        if (c.content)
            TempFolder::Write(host.defaultLayoutPath, c.content);
        // Each case gets a fresh journal, so each failed load is counted on its own.
        LogJournal journal;
        CreateWithoutSettings();
        ASSERT_EQ(journal.lines.size(), 1u);
        const std::string prefix = "critical|[Strategy] Strategies::Load error:";
        // rfind with position 0 can only match at the start, so the line must begin with the
        // prefix.
        EXPECT_EQ(journal.lines[0].rfind(prefix, 0), 0u) << journal.lines[0];
        EXPECT_NE(journal.lines[0].find(c.message), std::string::npos) << journal.lines[0];
        // A failed default load leaves every list with no columns at all, not the model-order
        // default.
        EXPECT_EQ(panel->GetStrategyList()->GetColumnCount(), 0u);
        EXPECT_EQ(panel->GetSignalList()->GetColumnCount(), 0u);
        EXPECT_EQ(panel->GetEventList()->GetColumnCount(), 0u);
        // Nothing was applied: the title is the one the panel was built with.
        EXPECT_EQ(panel->GetTitleLabel()->GetLabel(), "Strategy");
        // The panel is closed so that the next CreateWithoutSettings starts from a new one.
        Close();
    }
}

class OwnFrameTest : public SettingsPersistenceTest {
protected:
    // The fixture's parent window moves into a separate top-level frame. A panel created with
    // PANEL_FLAG_OWN_FRAME then sizes that frame, and the tests read the size from ownFrame.
    void SetUp() override {
        SettingsPersistenceTest::SetUp();
        ownFrame = new wxFrame(nullptr, wxID_ANY, "floating");
        parent->Reparent(ownFrame);
    }
    // The base teardown runs first. wxWidgets defers Destroy on a top-level frame, so pending
    // events are processed to let the frame go before the next test.
    void TearDown() override {
        SettingsPersistenceTest::TearDown();
        ownFrame->Destroy();
        ProcessPendingEvents();
    }
    wxFrame* ownFrame = nullptr;
};

TEST_F(OwnFrameTest, FrameSizeComesFromTheLayoutDefaultNode) {
    // The size comes from attributes of the default node and is read even though no settings tree
    // is passed.
    layout.put(DEFAULT_NODE + ".<xmlattr>.size-x", 640);
    layout.put(DEFAULT_NODE + ".<xmlattr>.size-y", 420);
    panel = static_cast<Strategies*>(
        application->CreatePanel(frame, parent, &layout, nullptr, PANEL_FLAG_OWN_FRAME));
    EXPECT_EQ(ownFrame->GetSize(), wxSize(640, 420));
}

TEST_F(OwnFrameTest, SettingsTreeWithoutSizeGivesTheDefaultSize) {
    Create(PANEL_FLAG_OWN_FRAME);
    // With a settings tree that stores no size, the frame takes 360 by 530.
    EXPECT_EQ(ownFrame->GetSize(), wxSize(360, 530));
}

TEST_F(OwnFrameTest, SaveWritesEverythingTwiceAndTheSizeOnlyIntoTheLayout) {
    Create(PANEL_FLAG_OWN_FRAME);
    // After creation the frame is resized, and a stale entry and an unrelated branch are planted.
    // The save then shows what it replaces and what it keeps.
    ownFrame->SetSize(700, 450);
    layout.put(DEFAULT_NODE + ".stale", "gone");
    layout.put("application.other", "kept");
    panel->save(&layout, &settings);

    // The default node is rewritten whole: it holds the new frame size and no stale entry, and the
    // rest of the layout is untouched.
    const Ptree& node = layout.get_child(DEFAULT_NODE);
    EXPECT_EQ(IntAt(node, "<xmlattr>.size-x"), 700);
    EXPECT_EQ(IntAt(node, "<xmlattr>.size-y"), 450);
    EXPECT_FALSE(node.get_child_optional("stale"));
    EXPECT_EQ(layout.get<std::string>("application.other"), "kept");
    // The size goes only into the layout; the settings tree gets no size attributes.
    EXPECT_FALSE(settings.get_child_optional("<xmlattr>.size-x"));
    // Once the size attributes are erased, the node equals the settings tree. So the layout holds
    // the same settings a second time, plus the size.
    Ptree withoutSize = node;
    withoutSize.erase("<xmlattr>");
    EXPECT_EQ(withoutSize, settings);
}

TEST_F(SettingsPersistenceTest, PanelWithoutOwnFrameWritesNothingIntoTheLayout) {
    // A panel inside the fixture's frame writes nothing into the layout and does not resize the
    // parent, yet still fills the settings tree.
    Create();
    const wxSize parentSize = parent->GetSize();
    layout.put("application.other", "kept");
    const Ptree before = layout;
    panel->save(&layout, &settings);
    EXPECT_EQ(layout, before);
    EXPECT_EQ(parent->GetSize(), parentSize);
    EXPECT_TRUE(settings.get_child_optional("strategy.columns"));
}

TEST_F(OwnFrameTest, NoSettingsTreeMeansNothingIsWritten) {
    // With no settings tree to write, the save leaves the layout as it was, own frame's size
    // included.
    Create(PANEL_FLAG_OWN_FRAME);
    const Ptree before = layout;
    panel->save(&layout, nullptr);
    EXPECT_EQ(layout, before);
}

// A chain of `depth` nested nodes under `path` of `tree`.
void Nest(Ptree& tree, const std::string& path, int depth) {
    // put_child creates or replaces the node at path. Each loop step adds one "deeper" child and
    // moves to it, so the result is a single chain of depth nodes below path.
    Ptree* at = &tree.put_child(path, Ptree());
    for (int level = 0; level < depth; ++level)
        at = &at->add_child("deeper", Ptree());
}

TEST_F(OwnFrameTest, TreesOfAnyDepthAreSavedWithoutRecursion) {
    // Far deeper than a recursive walk of the stack could follow: one level of a tree's
    // copy or destructor takes a frame of its own.
    constexpr int DEPTH = 200000;
    // The panel exists first, so the deep chains are planted in branches the panel itself writes
    // and in a stale part of the layout node. Save must replace all of them.
    Create(PANEL_FLAG_OWN_FRAME);
    Nest(settings, "strategy.columns.column", DEPTH);
    Nest(settings, "setting.general.foreign", DEPTH);
    Nest(layout, DEFAULT_NODE + ".stale", DEPTH);
    panel->save(&layout, &settings);

    // The panel's own values stand; the layout holds them and nothing else.
    EXPECT_EQ(settings.get<std::string>("setting.general.<xmlattr>.title"), "Strategy");
    EXPECT_EQ(settings.get_child("strategy.columns").count("column"), panel->GetStrategyList()->GetColumnCount());
    // The layout node holds the saved settings and neither planted chain.
    const Ptree& node = layout.get_child(DEFAULT_NODE);
    EXPECT_FALSE(node.get_child_optional("stale"));
    EXPECT_FALSE(node.get_child_optional("setting.general.foreign"));
    EXPECT_EQ(node.get<std::string>("setting.general.<xmlattr>.title"), "Strategy");
    // The test's own trees go the same way.
    ReleaseTree(settings);
    ReleaseTree(layout);
}

}  // namespace
