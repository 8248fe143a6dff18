#pragma once

#include <string>

// One tradable instrument. The host creates and owns instruments and the
// plug-in reads them in place, so the member order and types must stay
// exactly as the host declares them. Members named host_* belong to the
// host; the plug-in never reads or writes them.
struct Instrument {
    std::string product;  // product class; picks the asset icon
    std::string type;
    std::string exchange;  // with code, the instrument's key at the host
    std::string code;
    std::string market;
    std::string name;  // display name
    std::string host_text1;
    std::string country;
    std::string underlying;
    std::string maturity_datetime;
    std::string ticker;
    std::string host_text2;
    std::string isin;
    std::string sedol;
    std::string ric;
    std::string blp;
    std::string host_text3;
    std::string feedcode;
    std::string effective_datetime;
    std::string sector;
    std::string host_text4;
    std::string ca;
    std::string status;
    std::string currency;  // trading currency, copied into orders
    std::string host_text5;
    std::string host_text6;
    std::string host_text7;
    std::string host_text8;
    std::string host_text9;
    int put_or_call = 0;
    double strike_price = 0.0;
    double minqty = 0.0;
    double multiplier = 0.0;
    int decimal = 0;  // decimals shown for prices of this instrument
    double ref_price = 0.0;
    std::string tickrule;
};
