// What the terminal does with the plug-in's panel from outside, the way a user would:
// find its lists by their window ids, read their rows as shown, select a strategy by
// name and send the panel's own commands.
#pragma once

#include <string>
#include <vector>

class wxWindow;

// Window and command ids of the panel that the terminal uses.
enum PanelIds : int {
    PANEL_STRATEGY_LIST = 7163,
    PANEL_SIGNAL_LIST = 7164,
    PANEL_EVENT_LIST = 7167,
    PANEL_START = 7174,
    PANEL_MODE_ORDER = 7180,
};

struct ListRows {
    std::vector<std::string> titles;             // the shown columns, left to right
    std::vector<std::vector<std::string>> rows;  // cell texts in row order
};

class PanelControl {
public:
    explicit PanelControl(wxWindow* panel) : panel(panel) {}

    // The rows of one of the panel's lists; empty when there is no such list.
    ListRows Rows(int listId) const;

    // Selects the strategy of that name (the only selection) and sends the panel's
    // start command; in Order mode first its Order command, and the panel's question
    // before an Order-mode start is answered yes: the user asked for it on the command
    // line. False when no strategy has that name.
    bool Start(const std::string& name, bool orderMode);

private:
    bool Select(const std::string& name);
    void Command(int id);

    wxWindow* panel;
};
