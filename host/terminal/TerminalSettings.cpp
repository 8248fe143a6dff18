#include "host/terminal/TerminalSettings.h"

#include <boost/property_tree/ptree.hpp>

Ptree TerminalSettings() {
    Ptree settings;
    settings.put("setting.general.<xmlattr>.direct_order_to_market", true);
    settings.put("setting.general.<xmlattr>.title", "Strategy");
    settings.put("setting.risk.<xmlattr>.maxordervolume", true);
    settings.put("setting.risk.<xmlattr>.maxordervolume_number", 50);
    settings.put("setting.risk.<xmlattr>.maxordervalue", true);
    settings.put("setting.risk.<xmlattr>.maxordervalue_number", 20000);
    settings.put("setting.risk.<xmlattr>.maxrate", true);
    settings.put("setting.risk.<xmlattr>.maxrate_number", 20);
    settings.put("setting.risk.<xmlattr>.maxorder", true);
    settings.put("setting.risk.<xmlattr>.maxorder_number", 60);
    return settings;
}
