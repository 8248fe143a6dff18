#pragma once

#include <string>

struct Account;
struct Instrument;

// One position in one instrument of one account. The host makes its own;
// the order route makes the simulated positions of Signal mode. Member
// order and types follow the host's declaration; host_* members are the
// host's and keep their defaults in positions made here.
struct Position {
    std::string position_id;
    std::string account;
    std::string exchange;
    std::string code;
    std::string currency;
    double qtyhldg = 0.0;
    double pricehldg = 0.0;
    double host_amount1 = 0.0;
    double host_amount2 = 0.0;
    double host_amount3 = 0.0;
    double host_amount4 = 0.0;
    double buyexec = 0.0;
    double buyexecpx = 0.0;
    double host_amount5 = 0.0;
    double sellexec = 0.0;
    double sellexecpx = 0.0;
    double host_amount6 = 0.0;
    double qtynet = 0.0;
    double pricenet = 0.0;
    double host_amount7 = 0.0;
    double buyopen = 0.0;
    double buyopenpx = 0.0;
    double host_amount8 = 0.0;
    double sellopen = 0.0;
    double sellopenpx = 0.0;
    double host_amount9 = 0.0;
    double host_amount10 = 0.0;
    double host_amount11 = 0.0;
    double marketprice = 0.0;
    double marketvalue = 0.0;
    double realizedpl = 0.0;
    double unrealizedpl = 0.0;
    double host_amount12 = 0.0;
    int host_index = -1;
    Instrument* instrument = nullptr;  // borrowed
    Account* ac = nullptr;             // borrowed
};
