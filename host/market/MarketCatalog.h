// The instruments of the simulated market: a few exchanges and asset kinds, each with
// its price decimals, lot size, currency and a starting price and liveliness.
#pragma once

#include <string>
#include <vector>

struct CatalogEntry {
    const char* exchange;
    const char* code;
    const char* name;
    const char* product;  // asset kind; also names the Signals list's asset picture
    const char* type;
    const char* market;
    const char* country;
    const char* currency;
    int decimal;        // decimals of a price
    double tick;        // smallest price step
    double lot;         // orders are whole multiples of this quantity
    double multiplier;  // contract size
    double startPrice;
    double volatility;  // typical relative move of one trade
};

const std::vector<CatalogEntry>& MarketCatalog();

// Currency pairs the host quotes (for getCurrency), with a bid.
struct CatalogCurrency {
    const char* pair;
    double bid;
    double spread;
};

const std::vector<CatalogCurrency>& CurrencyCatalog();
