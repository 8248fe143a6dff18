/*
 * Writes the panel's three lists and the trading session's record to a tab-separated text file,
 * each part under a bracketed name and starting with a line of titles. Tabs and line breaks inside
 * cells become blanks, so each row stays on one line.
 */
#include "host/terminal/TerminalState.h"

#include <cstdio>
#include <fstream>

#include "host/market/TradingSession.h"
#include "host/terminal/PanelControl.h"

namespace {

// Tabs and line breaks inside a cell would break the layout of the file.
std::string Cell(std::string text) {
    for (char& c : text)
        if (c == '\t' || c == '\n' || c == '\r')
            c = ' ';
    return text;
}

void WriteLine(std::ofstream& out, const std::vector<std::string>& cells) {
    for (std::size_t i = 0; i < cells.size(); ++i)
        out << (i ? "\t" : "") << Cell(cells[i]);
    out << '\n';
}

void WriteList(std::ofstream& out, const char* name, const ListRows& list) {
    out << '[' << name << "]\n";
    WriteLine(out, list.titles);
    for (const auto& row : list.rows)
        WriteLine(out, row);
}

std::string Number(double value) {
    char text[32];
    // Ten significant digits, trailing zeros dropped: 1234.5 gives "1234.5", and 12345678901 gives
    // "1.23456789e+10".
    std::snprintf(text, sizeof text, "%.10g", value);
    return text;
}

}  // namespace

bool SaveTerminalState(const PanelControl& panel, const TradingSession& session,
                       const std::string& path) {
    // Binary mode writes each '\n' as it is, whatever the platform.
    std::ofstream out(path, std::ios::binary);
    if (!out)
        return false;
    WriteList(out, "strategies", panel.Rows(PANEL_STRATEGY_LIST));
    WriteList(out, "events", panel.Rows(PANEL_EVENT_LIST));
    WriteList(out, "signals", panel.Rows(PANEL_SIGNAL_LIST));
    out << "[session]\n";
    WriteLine(out, {"date", "time", "what", "orderid", "exchange", "code", "strategy", "side",
                    "qty", "price", "text"});
    for (const auto& entry : session.Record())
        WriteLine(out, {entry.date, entry.time, entry.what, entry.orderid, entry.exchange,
                        entry.code, entry.strategy, std::string(1, entry.side),
                        Number(entry.qty), Number(entry.price), entry.text});
    // The stream's failure state persists, so false here reports a failed write anywhere above as
    // well as in the flush.
    return static_cast<bool>(out.flush());
}
