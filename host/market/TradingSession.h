// The other end of the plug-in's FIX messages: new orders, cancels and replaces arrive
// through the stand-in host's send call, become orders in the host's order map, fill
// against the simulated market's prices, and change the host's positions. Every change
// reaches the subscribed panels as the host's order and position events. What the
// session did is kept in its record, in the market's time.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "host/StandInHost.h"

class SimulatedMarket;
struct MarketInstrument;

class TradingSession {
public:
    struct Entry {
        std::string date, time;  // the market's clock
        std::string what;        // "new", "fill", "cancel", "replace", "reject"
        std::string orderid, exchange, code, strategy;
        char side;
        double qty, price;
        std::string text;  // why an order was rejected
    };

    TradingSession(StandInHost& host, SimulatedMarket& market);

    // A message the plug-in handed to the host.
    void Receive(const StandInHost::SentMessage& sent);
    // Fills what the last trade of an instrument reached.
    void Match(MarketInstrument& data);

    const std::vector<Entry>& Record() const { return record; }

    // Told about every change of an order after the panels were (the terminal's own
    // order entry follows the orders it sent).
    std::function<void(const Order&)> onOrderChange;

private:
    void NewOrder(const RecordingFixMessage& message);
    void Cancel(const RecordingFixMessage& message);
    void Replace(const RecordingFixMessage& message);
    void Reject(Order* order, const std::string& why);
    void Fill(Order* order, double price);
    void UpdatePosition(Order* order, double qty, double price);
    void Note(const std::string& what, const Order* order, double qty, double price,
              const std::string& text = "");
    void PublishOrder(Order* order);
    static bool IsOpen(const Order* order);

    StandInHost& host;
    SimulatedMarket& market;
    std::vector<Order*> open;  // in arrival order
    std::vector<Entry> record;
    int nextOrderId = 1;
};
