// The panel's settings, splitter position, own frame size and column layout, kept in the
// host's property trees: read once when the panel is built, written when the host saves
// the panel. Values that are missing or do not convert take their defaults; a missing
// node or an unreadable default layout file is logged and ends the operation.
#include <algorithm>
#include <exception>
#include <utility>
#include <vector>

#include <boost/property_tree/ptree.hpp>
#include <boost/property_tree/xml_parser.hpp>
#include <wx/settings.h>
#include <wx/splitter.h>

#include "platform/wxDataViewCtrlEx.h"
#include "shell/HostLogger.h"
#include "shell/TextConversion.h"
#include "window/lists/EventColumns.h"
#include "window/lists/EventModel.h"
#include "window/lists/OrderModel.h"
#include "window/lists/SignalColumns.h"
#include "window/lists/StrategyColumns.h"
#include "window/lists/StrategyModel.h"
#include "window/panel/StoredTrees.h"
#include "window/panel/Strategies.h"

namespace {

const char* const DEFAULT_NODE = "application.layout.default.strategies";

const char* const SIZE_X = "<xmlattr>.size-x";
const char* const SIZE_Y = "<xmlattr>.size-y";
const char* const SASH = "sash";
const char* const CONTROL_INSTRUMENT = "setting.control.<xmlattr>.control_instrument";
const char* const DIRECT_ORDER = "setting.general.<xmlattr>.direct_order_to_market";
const char* const DOUBLE_CONFIRM = "setting.general.<xmlattr>.double_confirm_when_fire_order";
const char* const TITLE = "setting.general.<xmlattr>.title";
const char* const RESTORE_ORDER = "setting.general.<xmlattr>.restore_order";
const char* const LIST_ON_RIGHT = "setting.general.<xmlattr>.list_on_right";
const char* const MAXORDER = "setting.risk.<xmlattr>.maxorder";
const char* const MAXORDER_NUMBER = "setting.risk.<xmlattr>.maxorder_number";
const char* const MAXRATE = "setting.risk.<xmlattr>.maxrate";
const char* const MAXRATE_NUMBER = "setting.risk.<xmlattr>.maxrate_number";
const char* const MAXORDERVOLUME = "setting.risk.<xmlattr>.maxordervolume";
const char* const MAXORDERVOLUME_NUMBER = "setting.risk.<xmlattr>.maxordervolume_number";
const char* const MAXORDERVALUE = "setting.risk.<xmlattr>.maxordervalue";
const char* const MAXORDERVALUE_NUMBER = "setting.risk.<xmlattr>.maxordervalue_number";

constexpr int DEFAULT_FRAME_WIDTH = 360;
constexpr int DEFAULT_FRAME_HEIGHT = 530;
constexpr int DEFAULT_SASH = 200;
constexpr int DEFAULT_LIMIT = 1;
const char* const DEFAULT_TITLE = "Strategy";

constexpr int DEFAULT_COLUMN_WIDTH = 80;
constexpr int MIN_COLUMN_WIDTH = 24;
constexpr int COLUMN_FLAGS = wxDATAVIEW_COL_RESIZABLE | wxDATAVIEW_COL_SORTABLE |
                             wxDATAVIEW_COL_REORDERABLE;

// What a list's columns are made of, by model column number.
struct ColumnTraits {
    wxString (*title)(unsigned int);
    wxDataViewRenderer* (*renderer)(unsigned int);
    int (*align)(unsigned int);
};

const ColumnTraits STRATEGY_TRAITS{&StrategyColumnTitle, &StrategyColumnRenderer,
                                   &StrategyColumnAlign};
const ColumnTraits ORDER_TRAITS{&OrderColumnTitle, &OrderColumnRenderer, &OrderColumnAlign};
const ColumnTraits EVENT_TRAITS{&EventColumnTitle,
                                [](unsigned int) { return EventColumnRenderer(); },
                                [](unsigned int) { return static_cast<int>(wxALIGN_LEFT); }};

// The header stands where the column's cells show their texts: a renderer with an
// alignment of its own places its texts by that, whatever the column's alignment.
wxAlignment HeaderAlignment(const wxDataViewRenderer* renderer, int columnAlign) {
    const int own = renderer->GetAlignment();
    return static_cast<wxAlignment>(own == wxDVR_DEFAULT_ALIGNMENT ? columnAlign : own);
}

wxDataViewColumn* AppendListColumn(wxDataViewCtrlEx* list, const ColumnTraits& traits,
                                   unsigned int column, int width) {
    wxDataViewRenderer* renderer = traits.renderer(column);
    auto* made = new wxDataViewColumn(traits.title(column), renderer, column, width,
                                      HeaderAlignment(renderer, traits.align(column)),
                                      COLUMN_FLAGS);
    list->AppendColumn(made, width);
    made->SetMinWidth(MIN_COLUMN_WIDTH);
    return made;
}

// A stored width that the list control has no meaning for is taken as missing; one wider
// than the screen is cut to the screen's width, which is all it could show.
int ColumnWidth(int stored) {
    if (stored == wxCOL_WIDTH_DEFAULT || stored == wxCOL_WIDTH_AUTOSIZE)
        return stored;
    if (stored < 0)
        return DEFAULT_COLUMN_WIDTH;
    const int screen = wxSystemSettings::GetMetric(wxSYS_SCREEN_X);
    return screen > 0 ? std::min(stored, screen) : stored;
}

// The stored entries decide order, widths, visibility and sorting; model columns past
// the highest stored id are appended with automatic widths. An entry whose id is not a
// model column, or names a column already built, is skipped, and once an id beyond the
// model has been seen every later entry is skipped too.
void BuildColumns(wxDataViewCtrlEx* list, unsigned int count, const ColumnTraits& traits,
                  const Ptree& node, const char* path) {
    long long highest = -1;  // wide enough that highest + 1 never overflows
    std::vector<bool> built(count, false);
    if (auto stored = node.get_child_optional(path)) {
        for (const auto& [name, entry] : *stored) {
            if (name != "column")
                continue;
            const int id = entry.get<int>("<xmlattr>.id", 0);
            const int width = entry.get<int>("<xmlattr>.size", DEFAULT_COLUMN_WIDTH);
            const bool show = entry.get<bool>("<xmlattr>.show", true);
            const bool sort = entry.get<bool>("<xmlattr>.sort", false);
            const bool ascending = entry.get<bool>("<xmlattr>.ascending", true);
            highest = std::max<long long>(highest, id);
            if (highest < 0 || highest >= count || id < 0 || static_cast<unsigned>(id) >= count)
                continue;
            if (built[id])
                continue;
            built[id] = true;
            wxDataViewColumn* made = AppendListColumn(list, traits, id, ColumnWidth(width));
            if (!show)
                made->SetHidden(true);
            if (sort)
                made->SetSortOrder(ascending);
        }
    }
    for (long long column = highest + 1; column < count; ++column)
        AppendListColumn(list, traits, static_cast<unsigned int>(column), wxCOL_WIDTH_AUTOSIZE);
}

// The columns in the order the user sees them, at most one entry per model column.
void SaveColumns(wxDataViewCtrlEx* list, unsigned int count, Ptree& node, const char* name) {
    Ptree columns;
    const unsigned int shown = std::min(count, list->GetColumnCount());
    for (unsigned int position = 0; position < shown; ++position) {
        const wxDataViewColumn* column = list->GetColumn(position);
        if (!column)
            continue;
        Ptree& entry = columns.add_child("column", Ptree());
        entry.put("<xmlattr>.id", column->GetModelColumn());
        entry.put("<xmlattr>.name", ToBytes(column->GetTitle()));
        entry.put("<xmlattr>.size", list->GetColumnWidth(column));
        entry.put("<xmlattr>.show", !column->IsHidden());
        entry.put("<xmlattr>.position", position);
        entry.put("<xmlattr>.sort", column->IsSortKey());
        entry.put("<xmlattr>.ascending", column->IsSortOrderAscending());
    }
    Ptree listNode;
    listNode.put_child("columns", columns);
    ReplaceChild(node, name, std::move(listNode));
}

}  // namespace

wxWindow* Strategies::OwnFrame() const {
    wxWindow* parent = GetParent();
    return parent ? parent->GetParent() : nullptr;
}

void Strategies::SwapPanes() {
    wxWindow* first = splitter->GetWindow1();
    wxWindow* second = splitter->GetWindow2();
    if (!first || !second)
        return;
    const int sash = splitter->GetSashPosition();
    splitter->Unsplit(second);
    splitter->SplitVertically(second, first, sash);
    first->Show();
    second->Show();
    Layout();
}

void Strategies::Load(Ptree* layout, Ptree* settings) {
    try {
        Ptree defaultLayout;  // the host's default layout file, read only when needed
        const Ptree* chosen = settings;
        if (!chosen && layout)
            if (auto found = layout->get_child_optional(DEFAULT_NODE))
                chosen = &*found;
        if (!chosen) {
            HostApi* host = Host();
            boost::property_tree::read_xml(host ? host->GetDefaultLayoutPath() : std::string(),
                                           defaultLayout);
            chosen = &defaultLayout.get_child(DEFAULT_NODE);
        }
        const Ptree& node = *chosen;

        if (flags & PANEL_FLAG_OWN_FRAME)
            if (wxWindow* ownFrame = OwnFrame())
                ownFrame->SetSize(node.get<int>(SIZE_X, DEFAULT_FRAME_WIDTH),
                                  node.get<int>(SIZE_Y, DEFAULT_FRAME_HEIGHT));
        splitter->SetSashPosition(node.get<int>(SASH, DEFAULT_SASH), true);

        control_instrument = node.get<bool>(CONTROL_INSTRUMENT, control_instrument);
        direct_order_to_market = node.get<bool>(DIRECT_ORDER, direct_order_to_market);
        double_confirm_when_fire_order =
            node.get<bool>(DOUBLE_CONFIRM, double_confirm_when_fire_order);

        title = FromBytes(node.get<std::string>(TITLE, DEFAULT_TITLE));
        SetTitle(title);

        restore_order = node.get<bool>(RESTORE_ORDER, restore_order);
        list_on_right = node.get<bool>(LIST_ON_RIGHT, list_on_right);
        if (list_on_right)
            SwapPanes();

        maxorder = node.get<bool>(MAXORDER, maxorder);
        maxorder_number = node.get<int>(MAXORDER_NUMBER, DEFAULT_LIMIT);
        maxrate = node.get<bool>(MAXRATE, maxrate);
        maxrate_number = node.get<int>(MAXRATE_NUMBER, DEFAULT_LIMIT);
        maxordervolume = node.get<bool>(MAXORDERVOLUME, maxordervolume);
        maxordervolume_number = node.get<int>(MAXORDERVOLUME_NUMBER, DEFAULT_LIMIT);
        maxordervalue = node.get<bool>(MAXORDERVALUE, maxordervalue);
        maxordervalue_number = node.get<int>(MAXORDERVALUE_NUMBER, DEFAULT_LIMIT);

        BuildColumns(strategyList, strategyModel->GetColumnCount(), STRATEGY_TRAITS, node,
                     "strategy.columns");
        BuildColumns(signalList, orderModel->GetColumnCount(), ORDER_TRAITS, node,
                     "orders.columns");
        BuildColumns(eventList, eventModel->GetColumnCount(), EVENT_TRAITS, node,
                     "events.columns");
    } catch (const std::exception& error) {
        LogCritical("Strategies::Load error:", error.what());
    }
    // A sort column named by the stored columns shows its arrow, and its rows stand in
    // its order as after a click on its header: the strategies at once, the signals and
    // events in the next idle pass, which sorts all of their rows for a new sort column.
    SortStrategyRows();
    signalsDirty = true;
    eventsDirty = true;
}

void Strategies::save(Ptree* layout, Ptree* settings) {
    if (!settings)
        return;
    const auto write = [this](Ptree& node) {
        node.put(CONTROL_INSTRUMENT, control_instrument);
        node.put(DIRECT_ORDER, direct_order_to_market);
        node.put(DOUBLE_CONFIRM, double_confirm_when_fire_order);
        node.put(TITLE, ToBytes(title));
        node.put(RESTORE_ORDER, restore_order);
        node.put(LIST_ON_RIGHT, list_on_right);
        node.put(SASH, splitter->GetSashPosition());
        node.put(MAXORDER, maxorder);
        node.put(MAXORDER_NUMBER, maxorder_number);
        node.put(MAXRATE, maxrate);
        node.put(MAXRATE_NUMBER, maxrate_number);
        node.put(MAXORDERVOLUME, maxordervolume);
        node.put(MAXORDERVOLUME_NUMBER, maxordervolume_number);
        node.put(MAXORDERVALUE, maxordervalue);
        node.put(MAXORDERVALUE_NUMBER, maxordervalue_number);

        SaveColumns(strategyList, strategyModel->GetColumnCount(), node, "strategy");
        SaveColumns(signalList, orderModel->GetColumnCount(), node, "orders");
        SaveColumns(eventList, eventModel->GetColumnCount(), node, "events");
    };
    try {
        write(*settings);
        if ((flags & PANEL_FLAG_OWN_FRAME) && layout)
            if (wxWindow* ownFrame = OwnFrame()) {
                // Written afresh rather than copied from the settings tree, which may be
                // the same tree and may hold anything else besides.
                Ptree own;
                write(own);
                const wxSize size = ownFrame->GetSize();
                own.put(SIZE_X, size.GetWidth());
                own.put(SIZE_Y, size.GetHeight());
                ReplaceChild(*layout, DEFAULT_NODE, std::move(own));
            }
    } catch (const std::exception& error) {
        LogCritical("Strategies::save error:", error.what());
    }
}
