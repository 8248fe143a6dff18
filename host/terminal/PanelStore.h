// What the terminal keeps of its widgets' panels between runs: the layout and settings
// trees that a panel's save gave it, in one XML file of the user-data folder. The file
// is replaced in one step when the terminal closes (a new file renamed over the old),
// so a crash leaves the previous file whole (and a new file unfinished beside it, which
// the next start removes). A file that cannot be read, is not a regular file, is far
// larger or nests far deeper than any the terminal writes is moved aside (never
// overwritten unread) and the panels start from the defaults.
#pragma once

#include <map>
#include <string>

#include <boost/property_tree/ptree.hpp>

#include "shell/HostApi.h"

struct StoredPanel {
    Ptree layout;
    Ptree settings;
};

class PanelStore {
public:
    explicit PanelStore(std::string path) : path(std::move(path)) {}

    // Removes the store's temporaries that runs killed while saving left behind, and no
    // other file; `message` names them, empty when there were none.
    void RemoveLeftBehind(std::string& message) const;
    // Reads the file. A missing file gives no panels and no message; one that cannot be
    // read or is not a store gives no panels, is moved aside and `message` says so.
    void Load(std::string& message);
    // Writes every kept panel; false, with the reason, when the file was not replaced.
    // Nothing is written while an unreadable file could not be moved aside.
    bool Save(std::string& error) const;

    // The panel kept for a widget, or null.
    const StoredPanel* Find(const std::string& widget) const;
    void Keep(const std::string& widget, StoredPanel panel);

    const std::string& Path() const { return path; }

private:
    std::string path;
    std::map<std::string, StoredPanel> panels;  // by widget name
    bool blocked = false;  // an unreadable file is still in the way
};
