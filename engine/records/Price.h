#pragma once

#include <string>

struct Instrument;

// The price snapshot of one instrument, created and owned by the host and
// read in place; member order and types follow the host's declaration.
struct Price {
    Instrument* instrument = nullptr;  // borrowed
    std::string status;
    std::string ca;
    std::string ccy;
    double bid = 0.0;
    double ask = 0.0;
    double high = 0.0;
    double low = 0.0;
    double last = 0.0;
    double lastqty = 0.0;
    double chg = 0.0;
    double open = 0.0;
    double per_chg = 0.0;
    double close = 0.0;
    double prev_close = 0.0;
    double bid_vol = 0.0;
    double ask_vol = 0.0;
    double volume = 0.0;
    double value = 0.0;
    double settle_price = 0.0;
    double vwap = 0.0;
    double money = 0.0;
    double amplitude = 0.0;
    double equilibrium_price = 0.0;
    double equilibrium_vol = 0.0;
    int deals = 0;
    std::string date;
    std::string time;
    std::string prev_date;
    char trend = 0;

    // The instrument's code and exchange; "" without an instrument. The
    // texts point into the instrument and live as long as it does.
    const char* code() const;
    const char* exchange() const;
    // The instrument's price decimals; 0 without an instrument.
    int decimal() const;
};
