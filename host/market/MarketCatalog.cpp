#include "host/market/MarketCatalog.h"

const std::vector<CatalogEntry>& MarketCatalog() {
    // Invented names and codes on real-looking venues: a stock on each of two equity
    // exchanges, an index future, a currency pair and an exchange-traded fund.
    static const std::vector<CatalogEntry> entries{
        {"HKEX", "8801", "Harbour Telecom", "Equity", "Stock", "MAIN", "HK", "HKD", 2, 0.05,
         100.0, 1.0, 48.20, 0.0012},
        {"NASDAQ", "NVLX", "Novalux Systems", "Equity", "Stock", "MAIN", "US", "USD", 2, 0.01,
         1.0, 1.0, 132.40, 0.0010},
        {"EUREX", "FDXM", "Index Future Mini", "Future", "Future", "MAIN", "DE", "EUR", 1, 0.5,
         1.0, 5.0, 18650.0, 0.0006},
        {"FX", "EURUSD", "Euro / US Dollar", "FX", "Spot", "MAIN", "", "USD", 5, 0.00001,
         1000.0, 1.0, 1.08420, 0.0003},
        {"SSE", "510300", "Broad Market ETF", "Fund", "ETF", "MAIN", "CN", "CNY", 3, 0.001,
         100.0, 1.0, 3.912, 0.0009},
    };
    return entries;
}

const std::vector<CatalogCurrency>& CurrencyCatalog() {
    static const std::vector<CatalogCurrency> pairs{
        {"USD/HKD", 7.7810, 0.0010},
        {"EUR/USD", 1.0842, 0.0002},
        {"USD/CNY", 7.2410, 0.0020},
    };
    return pairs;
}
