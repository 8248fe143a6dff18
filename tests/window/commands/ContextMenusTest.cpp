// The context menus of the three lists, built as they would pop up: their items, ids,
// enabled and checked states for the user's rights, the strategy's state and the panel's
// settings; the host's submenus; and the "Columns" submenus that show and hide columns.
#include <wx/filefn.h>
#include <wx/image.h>
#include <wx/menu.h>

#include <algorithm>
#include <string>
#include <vector>

#include "PanelFixture.h"
#include "engine/Strategy.h"
#include "engine/records/Instrument.h"
#include "engine/records/Order.h"
#include "services/ServicesHub.h"
#include "shell/HostEvents.h"
#include "platform/wxDataViewCtrlEx.h"
#include "window/commands/ContextMenus.h"
#include "window/lists/OrderModel.h"
#include "window/lists/Pictures.h"
#include "window/lists/SignalColumns.h"
#include "window/lists/StrategyModel.h"

namespace {

// The three right bits the menus look at: starting a strategy, editing one and sending orders
// directly. Cases clear single bits of this mask to turn one item off.
constexpr int ALL_RIGHTS = RIGHT_START_STRATEGY | RIGHT_EDIT_STRATEGY | RIGHT_DIRECT_ORDER;
// A script whose Initialize returns true, so a strategy made from it can be started. Busy and
// BusyOrder depend on that to reach STATUS_RUNNING.
constexpr const char* RUNS = "function Initialize(s) return true end\n";
// The items that every strategy, signal and event menu ends with, as Describe renders them. The
// submenus stay unexpanded. A strategy menu without exactly one selection holds only these.
const std::vector<std::string> COMMON_TAIL = {"7160 Setting...", "-", "Columns >", "Window >",
                                              "Widget >"};

// Set as the panel's askOrderStart, so starting an Order-mode strategy goes ahead without a
// question.
bool AnswerYes() { return true; }

// One line per item: "-" for a separator; otherwise the id and the label, with " (off)"
// for a disabled item and " [x]" for a checked one. A submenu shows as its label and
// " >"; the items of the one named expand follow it, indented.
void Describe(const wxMenu& menu, const std::string& expand, const std::string& indent,
              std::vector<std::string>& lines) {
    // Items are read in menu order, so the lines list what the user sees from top to bottom.
    for (const wxMenuItem* item : menu.GetMenuItems()) {
        if (item->IsSeparator()) {
            lines.push_back(indent + "-");
            continue;
        }
        // The label keeps any accelerator after a tab, so expected lines carry it too, as in
        // "Edit...\tCtrl+E".
        const std::string label = item->GetItemLabel().ToStdString();
        if (item->IsSubMenu()) {
            lines.push_back(indent + label + " >");
            // Only the submenu with the given label is expanded; the others stay one line, so the
            // expected lists do not depend on their contents. The same label is passed down, so a
            // nested submenu with that label would expand as well.
            if (label == expand)
                Describe(*item->GetSubMenu(), expand, indent + "  ", lines);
            continue;
        }
        // For example, a disabled item with id 7173 and label "Delete..." becomes "7173 Delete...
        // (off)". A disabled checked item gets " (off)" before " [x]", as in "7179 Signal (off)
        // [x]".
        std::string line = indent + std::to_string(item->GetId()) + " " + label;
        if (!item->IsEnabled())
            line += " (off)";
        // A check mark counts only on a checkable item.
        if (item->IsCheckable() && item->IsChecked())
            line += " [x]";
        lines.push_back(line);
    }
}

// Starts at the top level with no indent and returns the collected lines.
std::vector<std::string> Describe(const wxMenu& menu, const std::string& expand = "") {
    std::vector<std::string> lines;
    Describe(menu, expand, "", lines);
    return lines;
}

// The lines of the named submenu of the menu.
std::vector<std::string> Submenu(const wxMenu& menu, const std::string& label) {
    // Only the top-level items are searched, and the first submenu with that label wins. Its items
    // are described without expanding anything below them.
    for (const wxMenuItem* item : menu.GetMenuItems())
        if (item->IsSubMenu() && item->GetItemLabel() == label)
            return Describe(*item->GetSubMenu());
    // A missing submenu fails the test, but the function still returns an empty list, so the
    // caller's comparison reports the difference as well.
    ADD_FAILURE() << "no submenu " << label;
    return {};
}

// The head is taken by value, so calls can be nested as Join(Join(a, b), c) without naming
// temporaries.
std::vector<std::string> Join(std::vector<std::string> head, const std::vector<std::string>& tail) {
    head.insert(head.end(), tail.begin(), tail.end());
    return head;
}

// Builds panels whose strategies are in known states, so the menus can be built and compared line
// by line.
class ContextMenusTest : public PanelFixture {
protected:
    // Idle (stopped), Busy (running), Locked (read-only), Ordered (Order mode, stopped),
    // BusyOrder (running in Order mode), with the direct-order setting as given.
    void CreateWithStrategies(bool directOrders) {
        // All five strategies come from the same script. They differ only in what is set on them
        // below.
        for (const char* name : {"Idle", "Busy", "Locked", "Ordered", "BusyOrder"})
            TempFolder::Write(UserFolder() + "/" + name + ".lua", RUNS);
        // The setting is written before Create, so the panel reads it as it is built. The test
        // cases show the Order item of the firing-mode submenu only when it is true.
        settings.put("setting.general.<xmlattr>.direct_order_to_market", directOrders);
        Create();
        // Set before the starts below, so starting BusyOrder in Order mode goes ahead without a
        // dialog.
        panel->askOrderStart = &AnswerYes;
        // These flags are set on the strategies after Create has loaded them from the files.
        Find("Locked")->readOnly = true;
        Find("Ordered")->mode = MODE_ORDER;
        Find("BusyOrder")->mode = MODE_ORDER;
        // Each start goes through the selection and the ID_START command, as a user's would. The
        // assertion stops the test when a start fails, since the cases rely on a running strategy.
        for (const char* name : {"Busy", "BusyOrder"}) {
            Select({Find(name)});
            Command(ID_START);
            ASSERT_EQ(Find(name)->status, STATUS_RUNNING) << name;
        }
    }

};

// One row of the table: the setting the panel is created with, the selected strategy, the session
// rights, whether Ctrl is held, and the expected lines.
struct StrategyMenuCase {
    bool directOrders;
    const char* strategy;
    int rights;
    bool ctrlDown;
    std::vector<std::string> items;  // before the common tail
};

TEST_F(ContextMenusTest, StrategyMenuFollowsRightsStateAndSetting) {
    const std::vector<std::string> editAll = {"7170 Edit...\tCtrl+E", "7172 Duplicate...\tCtrl+D",
                                              "7173 Delete...", "-"};
    const std::vector<std::string> editNone = {"7170 Edit...\tCtrl+E (off)",
                                               "7172 Duplicate...\tCtrl+D (off)",
                                               "7173 Delete... (off)", "-"};
    const std::vector<std::string> editRunning = {"7170 Edit...\tCtrl+E (off)",
                                                  "7172 Duplicate...\tCtrl+D",
                                                  "7173 Delete... (off)", "-"};
    // The expanded firing-mode submenu with Signal checked and no Order item. An idle Signal-mode
    // strategy shows this when the direct-order setting is off.
    const std::vector<std::string> signalOnly = {"-", "Order firing mode >", "  7179 Signal [x]",
                                                 "-"};
    // The cases cover several rules. Ctrl turns Start into Back Testing only for a Signal-mode
    // strategy that is not running. A running strategy offers Stop, with Edit, Delete and both
    // firing modes off. Read-only turns off only Delete.
    const std::vector<StrategyMenuCase> cases = {
        {false, "Idle", ALL_RIGHTS, false, Join(Join({"7174 Start"}, signalOnly), editAll)},
        {false, "Idle", 0, false, Join(Join({"7174 Start (off)"}, signalOnly), editNone)},
        {false, "Idle", RIGHT_START_STRATEGY, false,
         Join(Join({"7174 Start"}, signalOnly), editNone)},
        // A back test needs no start right.
        {false, "Idle", 0, true, Join(Join({"7175 Back Testing"}, signalOnly), editNone)},
        {false, "Busy", ALL_RIGHTS, true,
         Join({"7176 Stop", "-", "Order firing mode >", "  7179 Signal (off) [x]", "-"},
              editRunning)},
        {false, "Locked", ALL_RIGHTS, false,
         Join(Join({"7174 Start"}, signalOnly),
              {"7170 Edit...\tCtrl+E", "7172 Duplicate...\tCtrl+D", "7173 Delete... (off)",
               "-"})},
        // Without the setting, an Order-mode strategy is not shown as in Signal mode.
        {false, "Ordered", ALL_RIGHTS, false,
         Join({"7174 Start", "-", "Order firing mode >", "  7179 Signal", "-"}, editAll)},
        {true, "Idle", ALL_RIGHTS, false,
         Join({"7174 Start", "-", "Order firing mode >", "  7179 Signal [x]", "  7180 Order",
               "-"},
              editAll)},
        {true, "Idle", ALL_RIGHTS & ~RIGHT_DIRECT_ORDER, false,
         Join({"7174 Start", "-", "Order firing mode >", "  7179 Signal [x]",
               "  7180 Order (off)", "-"},
              editAll)},
        // An Order-mode strategy is started, not back-tested, even with Ctrl down.
        {true, "Ordered", ALL_RIGHTS, true,
         Join({"7174 Start", "-", "Order firing mode >", "  7179 Signal", "  7180 Order [x]",
               "-"},
              editAll)},
        {true, "BusyOrder", ALL_RIGHTS, false,
         Join({"7176 Stop", "-", "Order firing mode >", "  7179 Signal (off)",
               "  7180 Order (off) [x]", "-"},
              editRunning)},
    };
    // The setting is read only at Create, so each value gets a fresh panel. Close ends each pass,
    // so the next Create starts from nothing.
    for (const bool directOrders : {false, true}) {
        CreateWithStrategies(directOrders);
        for (const StrategyMenuCase& c : cases) {
            // The table mixes both settings; only the rows for the current panel are checked.
            if (c.directOrders != directOrders)
                continue;
            SCOPED_TRACE(std::string(c.strategy) + " rights " + std::to_string(c.rights) +
                         (c.ctrlDown ? " ctrl" : "") + (directOrders ? " direct" : ""));
            // The rights change between cases without rebuilding the panel, because the menu reads
            // them each time it is built.
            host.sessionInfo.rights = c.rights;
            Select({Find(c.strategy)});
            const auto menu = panel->BuildStrategyMenu(c.ctrlDown);
            const auto lines = Describe(*menu, "Order firing mode");
            EXPECT_EQ(lines, Join(c.items, COMMON_TAIL));
        }
        Close();
    }
}

TEST_F(ContextMenusTest, StrategyMenuWithoutExactlyOneSelectionHoldsOnlyTheCommonItems) {
    CreateWithStrategies(true);
    // Two selections in the two-element list below: none and two. Both must leave only the common
    // items.
    for (const std::vector<std::string>& names :
         {std::vector<std::string>{}, std::vector<std::string>{"Idle", "Busy"}}) {
        std::vector<Strategy*> chosen;
        for (const std::string& name : names)
            chosen.push_back(Find(name));
        Select(chosen);
        EXPECT_EQ(Describe(*panel->BuildStrategyMenu(false)), COMMON_TAIL);
    }
}

TEST_F(ContextMenusTest, SignalAndEventMenusAndTheHostsSubmenus) {
    host.AddOrderEntry();                                  // needs 0x10
    host.widgets.push_back(nullptr);                       // a separator is due...
    host.AddWidget("Chart", RIGHT_START_STRATEGY, 6101);
    host.widgets.push_back(nullptr);
    host.widgets.push_back(nullptr);                       // ...one for a run of them
    host.AddWidget("Blotter", RIGHT_EDIT_STRATEGY, 6102);  // left out: no such right
    host.AddWidget("Quotes", RIGHT_START_STRATEGY, 6103);
    host.widgets.push_back(nullptr);                       // none at the end
    // With only the start right, Blotter is left out and the Order Entry item is not offered until
    // the direct-order right is added at the end.
    host.sessionInfo.rights = RIGHT_START_STRATEGY;
    TempFolder::Write(UserFolder() + "/Alpha.lua", RUNS);
    Create();

    // The labels are spelt exactly as the menu shows them, since the comparison is by string.
    const std::vector<std::string> window = {"6999 Split Verctical", "7000 Split Horizental",
                                             "-", "7001 Close Window"};
    // The null entries give one separator for the one before Chart and one for the run of two, and
    // none for the one at the end. Blotter is dropped, and Chart and Quotes keep their own ids.
    const std::vector<std::string> widgets = {"-", "6101 Chart", "-", "6103 Quotes"};
    const auto events = panel->BuildEventMenu();
    EXPECT_EQ(Describe(*events),
              Join({"7168 Clear", "-", "7169 Export to Excel"}, COMMON_TAIL));
    EXPECT_EQ(Submenu(*events, "Window"), window);
    EXPECT_EQ(Submenu(*events, "Widget"), widgets);

    // The fire item comes only with a selection.
    EXPECT_EQ(Describe(*panel->BuildSignalMenu()), Join({"7166 Export to Excel"}, COMMON_TAIL));
    // The instrument is registered so that the order below can be routed.
    host.AddInstrument("0700", "HKEX");
    auto* order = new Order();
    order->code = "0700";
    order->exchange = "HKEX";
    order->order_qty = 100;
    // The order is submitted through the hub's route for the first strategy, as a strategy's
    // signal would be.
    ASSERT_TRUE(panel->Hub().Route().SubmitOrder(panel->GetStrategyModel()->rows.at(0), order));
    // The signal reaches the order model only after the pending events are processed.
    ProcessPendingEvents();
    ASSERT_EQ(panel->GetOrderModel()->rows.size(), 1u);
    // One row is selected, so the fire item is added at the top of the menu.
    panel->GetSignalList()->Select(panel->GetOrderModel()->GetItem(0));
    const auto signals = panel->BuildSignalMenu();
    EXPECT_EQ(Describe(*signals),
              Join({"7182 Fire order to market\tEnter", "-", "7166 Export to Excel"},
                   COMMON_TAIL));
    EXPECT_EQ(Submenu(*signals, "Widget"), widgets);

    // With the right to send orders directly, the order entry is offered too.
    host.sessionInfo.rights |= RIGHT_DIRECT_ORDER;
    // The Order Entry item, with id 6100, comes first, ahead of the widgets' leading separator.
    EXPECT_EQ(Submenu(*panel->BuildEventMenu(), "Widget"), Join({"6100 Order Entry"}, widgets));
}

// The "Columns" items of the Signals list, as "id title" with " [x]" while shown.
std::vector<std::string> SignalColumnItems(Strategies* panel) {
    // The menu is rebuilt on every call, so it reflects the columns as they are now.
    return Submenu(*panel->BuildSignalMenu(), "Columns");
}

// The id comes from the column's position in the list, and the title comes from the model column
// it shows. For example, ColumnItem(1, 2, true) is ID_SIGNAL_COLUMN_BASE + 1, then the title of
// model column 2, then " [x]".
std::string ColumnItem(unsigned int listColumn, unsigned int modelColumn, bool shown) {
    return std::to_string(ID_SIGNAL_COLUMN_BASE + static_cast<int>(listColumn)) + " " +
           OrderColumnTitle(modelColumn).ToStdString() + (shown ? " [x]" : "");
}

TEST_F(ContextMenusTest, ColumnItemsFollowTheListsOwnColumnOrder) {
    // The layout puts model column 2 before model column 1.
    for (const int id : {0, 2, 1}) {
        // The layout entries come in the order 0, 2, 1, and the one for model column 1 is hidden.
        Ptree& entry = settings.add_child("orders.columns.column", Ptree());
        entry.put("<xmlattr>.id", id);
        entry.put("<xmlattr>.show", id != 1);
    }
    Create();
    // List column 0 has no item. Column 1 shows model column 2 and is shown; column 2 shows model
    // column 1 and is hidden. The model columns missing from the layout follow in model order, all
    // shown.
    std::vector<std::string> expected = {ColumnItem(1, 2, true), ColumnItem(2, 1, false)};
    for (unsigned int column = 3; column < ORDER_COLUMNS; ++column)
        expected.push_back(ColumnItem(column, column, true));
    EXPECT_EQ(SignalColumnItems(panel), expected);

    // Item 1 names the list's column 1, which shows model column 2.
    Command(ID_SIGNAL_COLUMN_BASE + 1);
    EXPECT_TRUE(panel->GetSignalList()->GetColumn(1)->IsHidden());
    Command(ID_SIGNAL_COLUMN_BASE + 2);
    EXPECT_FALSE(panel->GetSignalList()->GetColumn(2)->IsHidden());
    // After the two toggles, the ids and titles stay where they were; only the check marks swap.
    expected[0] = ColumnItem(1, 2, false);
    expected[1] = ColumnItem(2, 1, true);
    EXPECT_EQ(SignalColumnItems(panel), expected);
}

TEST_F(ContextMenusTest, TheFirstColumnAndColumnsTheListLacksAreNeverToggled) {
    // A layout that omits columns: the list has only model columns 0 and 1.
    for (const int id : {0, 1, 99}) {
        Ptree& entry = settings.add_child("orders.columns.column", Ptree());
        entry.put("<xmlattr>.id", id);
    }
    Create();
    wxDataViewCtrlEx* list = panel->GetSignalList();
    ASSERT_EQ(list->GetColumnCount(), 2u);
    // Only list column 1 gets an item; the first column is never offered.
    EXPECT_EQ(SignalColumnItems(panel), (std::vector<std::string>{ColumnItem(1, 1, true)}));
    // Commands for the first column, for a position past the list's end, and for ORDER_COLUMNS.
    // None of them may hide anything.
    for (const int index : {0, 2, static_cast<int>(ORDER_COLUMNS)})
        Command(ID_SIGNAL_COLUMN_BASE + index);
    EXPECT_FALSE(list->GetColumn(0)->IsHidden());
    EXPECT_FALSE(list->GetColumn(1)->IsHidden());
}

TEST_F(ContextMenusTest, AColumnHiddenThroughTheMenuStaysHiddenAfterSaveAndReload) {
    Create();
    // The model column at position 3 is noted, to check that the reload puts the same column back
    // there and does not just hide position 3.
    const unsigned int modelColumn = panel->GetStrategyList()->GetColumn(3)->GetModelColumn();
    // Hides column 3 of the Strategies list and column 2 of the Events list through their menu
    // commands.
    Command(ID_STRATEGY_COLUMN_BASE + 3);
    Command(ID_EVENT_COLUMN_BASE + 2);
    Ptree saved;
    // Writes the layout, hidden columns included, into saved. The next Create reads it back as its
    // settings.
    panel->save(nullptr, &saved);
    Close();

    settings = saved;
    Create();
    const wxDataViewColumn* strategyColumn = panel->GetStrategyList()->GetColumn(3);
    EXPECT_EQ(strategyColumn->GetModelColumn(), modelColumn);
    EXPECT_TRUE(strategyColumn->IsHidden());
    EXPECT_TRUE(panel->GetEventList()->GetColumn(2)->IsHidden());
    EXPECT_FALSE(panel->GetEventList()->GetColumn(1)->IsHidden());
    // As in the Signals list, the items start at list column 1. So item 2 stands for the hidden
    // column 3, and item 1 for column 2, which is still shown.
    const auto columns = Submenu(*panel->BuildStrategyMenu(false), "Columns");
    ASSERT_GE(columns.size(), 3u);
    EXPECT_EQ(columns[2].find(" [x]"), std::string::npos) << columns[2];
    EXPECT_NE(columns[1].find(" [x]"), std::string::npos) << columns[1];
}

// Both images must be valid, of the same size and with alpha. Otherwise they count as different,
// so a picture loaded without its alpha channel fails.
bool SamePixels(const wxBitmap& shown, const wxBitmap& file) {
    const wxImage a = shown.ConvertToImage();
    const wxImage b = file.ConvertToImage();
    if (!a.IsOk() || !b.IsOk() || a.GetSize() != b.GetSize() || !a.HasAlpha() || !b.HasAlpha())
        return false;
    // The RGB data holds three bytes per pixel and the alpha data one byte per pixel. For example,
    // a 16 by 16 image has 768 colour bytes and 256 alpha bytes.
    const std::size_t pixels = static_cast<std::size_t>(a.GetWidth()) * a.GetHeight();
    return std::equal(a.GetData(), a.GetData() + 3 * pixels, b.GetData()) &&
           std::equal(a.GetAlpha(), a.GetAlpha() + pixels, b.GetAlpha());
}

// The pictures load from "./icon/" under the working directory, as in the host.
class WorkingDirectory {
public:
    // Changes the working directory for the object's lifetime. The destructor puts the old one
    // back even when an assertion ends the test early, so later tests are not affected.
    explicit WorkingDirectory(const wxString& path) : previous(wxGetCwd()) {
        wxSetWorkingDirectory(path);
    }
    ~WorkingDirectory() { wxSetWorkingDirectory(previous); }

private:
    wxString previous;
};

TEST_F(ContextMenusTest, ItemsShowTheirPictures) {
    // The parent of ICON_FOLDER becomes the working directory, so the panel loads the pictures
    // from the same files that the test compares against.
    const WorkingDirectory inSources(wxString(ICON_FOLDER) + "/..");
    TempFolder::Write(UserFolder() + "/Alpha.lua", RUNS);
    Create();
    Select({Find("Alpha")});
    const auto strategies = panel->BuildStrategyMenu(false);
    const auto events = panel->BuildEventMenu();
    // The Window submenu is found first, because FindChildItem below looks only at a menu's own
    // items and does not search its submenus.
    const wxMenu* window = nullptr;
    for (const wxMenuItem* item : events->GetMenuItems())
        if (item->IsSubMenu() && item->GetItemLabel() == "Window")
            window = item->GetSubMenu();
    ASSERT_TRUE(window);
    struct Pictured {
        const wxMenu* menu;
        int id;
        const char* file;
    };
    // Delete and Clear share the "remove" picture. The two host items in the Window submenu are
    // looked up by their fixed ids.
    const std::vector<Pictured> cases = {
        {strategies.get(), ID_START, "start"},       {strategies.get(), ID_EDIT, "edit"},
        {strategies.get(), ID_DELETE, "remove"},     {strategies.get(), ID_SETTING, "setting"},
        {events.get(), ID_CLEAR_EVENTS, "remove"},   {events.get(), ID_EXPORT_EVENTS, "excel"},
        {window, ID_HOST_MENU_FIRST, "vertical"},    {window, ID_HOST_MENU_SECOND, "horizontal"},
    };
    for (const Pictured& c : cases) {
        SCOPED_TRACE(c.file);
        const wxMenuItem* item = c.menu->FindChildItem(c.id);
        ASSERT_TRUE(item);
        // Each picture is compared pixel by pixel with the file loaded again through LoadPicture.
        EXPECT_TRUE(SamePixels(item->GetBitmap(),
                               LoadPicture(std::string(ICON_FOLDER) + "/" + c.file + ".png")));
    }
}

}  // namespace
