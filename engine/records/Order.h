#pragma once

#include <cstddef>

#include <list>
#include <string>

struct Account;
struct Instrument;
class Strategy;

// One order or signal with its FIX-coded fields. The host makes the orders
// of its own order book; strategies make theirs through the order methods
// and the Lua constructor. Both sides share this one declaration, so member
// order and types must stay as they are. Members named host_* belong to the
// host and are never read or written by the plug-in.
//
// Every member starts with a defined value (0 where no default applies), so
// a script reading any field of a new order never sees garbage.
struct Order {
    std::string execid;
    std::string host_text1;
    std::string host_text2;
    std::string host_text3;
    std::string host_text4;
    std::string host_text5;
    std::string owner;
    std::string target;  // header tag 128 of cancel and replace
    std::string broker;  // header tag 129 of new orders
    std::string host_text6;
    std::string orderid;  // the host's order id (tag 37)
    std::string account;
    std::string exchange;
    std::string code;
    std::string symbol_sfx;
    std::string host_text7;
    std::string clordid;
    std::string host_text8;
    std::string client;
    char host_code1 = 0;
    char side = '1';  // '1' buy, '2' sell, '5' sell short
    char exec_type = 0;
    char order_status = 0;
    double order_qty = 0.0;
    double order_price = 0.0;
    double host_amount1 = 0.0;
    double host_amount2 = 0.0;
    double exec_qty = 0.0;
    double exec_price = 0.0;
    double cum_qty = 0.0;
    double avg_price = 0.0;
    double release_qty = 0.0;
    char host_code2 = 0;
    char host_code3 = 0;
    char host_code4 = 'D';
    std::string text;
    std::string created_time;
    std::string updated_time;
    std::string host_text9;
    std::string currency;
    std::string settl_currency;
    std::string host_text10;
    char order_type = '2';  // '1' market, '2' limit, 'K' market to limit
    char handinst = '1';
    std::string host_text11;
    char timeinforce = '0';  // '0' day, '1' good till cancel, '6' good till date
    std::string expiry_date;
    std::string expiry_time;
    std::string clordlinkid;
    int contingency_type = 0;
    int strategy_type = 0;
    char trigger_type = '0';  // '0' none
    double trigger_price = 0.0;
    double trigger_minqty = 0.0;
    char host_code5 = '0';
    std::string trigger_symbol;
    std::string trigger_exchange;
    char trigger_price_type = '2';
    char trigger_price_direction = 'U';
    int trigger_session = 0;
    std::string trigger_orderid;
    int trigger_interval = 0;
    int trigger_options = 0;
    double displayqty = 0.0;
    std::string trigger_start_time;
    std::string trigger_end_time;
    double trigger_market_rate = 0.0;
    double trigger_distance = 0.0;
    int reserved_i = 0;  // the order route ORs the strategy's mode into it
    std::string reserved_s;  // name of the strategy that placed the order
    int level = 0;
    int pos = 0;
    Account* ac = nullptr;             // borrowed
    Instrument* instrument = nullptr;  // borrowed
    Strategy* strategy = nullptr;      // the strategy that placed the order
    std::list<void*> host_list1;       // entries are the host's, not owned
    std::list<void*> host_list2;
    int host_count = 0;
    bool host_flag = false;

    Order() = default;
    // Copies the order's content but not its bookkeeping: the copy belongs
    // to no strategy yet, and the host's lists and count start empty.
    Order(const Order& other);
    // Assignment would have to pick a side for the bookkeeping members;
    // nothing needs it, so it is not offered.
    Order& operator=(const Order&) = delete;

    // True for an order that no strategy placed.
    bool isorder() const;
    // True when other is this very order, or (with byId) when both carry the
    // same order id. A null other is never the same.
    bool issame(const Order* other, bool byId) const;
    // The strategy that placed the order, or null.
    Strategy* parent() const;
    // The bytes the order holds: itself and the storage of its texts.
    std::size_t Footprint() const;
};
