// The terminal's state at the end of a run, as a text file a person or a test can read:
// the panel's three lists as shown, then the trading session's record. Sections begin
// with a line "[name]"; a section's first line holds the column titles; cells are
// separated by tabs.
#pragma once

#include <string>

class PanelControl;
class TradingSession;

bool SaveTerminalState(const PanelControl& panel, const TradingSession& session,
                       const std::string& path);
