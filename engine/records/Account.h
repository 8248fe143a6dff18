#pragma once

#include <string>

// One trading account's balances. Only the host makes accounts; the plug-in
// reaches them through Order::ac and Position::ac. Members named host_*
// belong to the host and are never read or written here.
struct Account {
    std::string host_text1;
    std::string account;
    std::string user;
    std::string tr;
    std::string host_text2;
    std::string currency;
    double gross_avail = 0.0;
    double net_avail = 0.0;
    double buy_avail = 0.0;
    double sell_avail = 0.0;
    double host_amount1 = 0.0;
    double cash_bf = 0.0;
    double unbooked = 0.0;
    double cash_balance = 0.0;
    double account_value = 0.0;
    double position_value = 0.0;
    double open_equity_order = 0.0;
    double host_amount2 = 0.0;
    std::string host_text3;
};
