#include "host/terminal/TerminalSettings.h"

#include <boost/property_tree/ptree.hpp>

namespace {

Ptree Column(int id, int width, bool sorted = false, bool ascending = true) {
    Ptree column;
    column.put("<xmlattr>.id", id);
    column.put("<xmlattr>.size", width);
    column.put("<xmlattr>.sort", sorted);
    column.put("<xmlattr>.ascending", ascending);
    return column;
}

}  // namespace

Ptree TerminalSettings() {
    Ptree settings;
    settings.put("sash", 520);
    Ptree events;
    events.add_child("column", Column(0, 110));
    events.add_child("column", Column(1, 190, true, false));  // the newest first
    events.add_child("column", Column(2, 420));
    settings.put_child("events.columns", events);

    settings.put("setting.general.<xmlattr>.direct_order_to_market", true);
    settings.put("setting.general.<xmlattr>.title", "Strategy");
    settings.put("setting.risk.<xmlattr>.maxordervolume", true);
    settings.put("setting.risk.<xmlattr>.maxordervolume_number", 50);
    settings.put("setting.risk.<xmlattr>.maxordervalue", true);
    settings.put("setting.risk.<xmlattr>.maxordervalue_number", 20000);
    // The order-rate limit stays off: it counts orders per second of the wall clock, and
    // what a run of the market does must not depend on how fast the machine replays it.
    settings.put("setting.risk.<xmlattr>.maxorder", true);
    settings.put("setting.risk.<xmlattr>.maxorder_number", 60);
    return settings;
}
