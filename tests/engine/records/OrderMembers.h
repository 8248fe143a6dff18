/*
 * Lists the plain-valued members of Order in four tables, one per type, each row giving the
 * member's name, a pointer to it and the value a newly constructed Order holds. RecordDefaultsTest
 * checks a new order against these values, while OrderTest writes distinct values through the same
 * pointers and compares a copy against them. A member of one of these types that has no row here
 * is checked by neither test, so a member added to Order needs a row in the table of its type.
 */
#pragma once

#include <string>

#include "engine/records/Order.h"
#include "tests/engine/records/RecordField.h"

// Every member of Order with a plain value, grouped by type, with the value
// a new order holds. The defaults test reads them; the copy test fills and
// compares through them.
template <typename T>
using OrderMember = RecordField<Order, T>;

// Every text member starts empty.
inline const OrderMember<std::string> kOrderTexts[] = {
    {"execid", &Order::execid, ""},
    {"host_text1", &Order::host_text1, ""},
    {"host_text2", &Order::host_text2, ""},
    {"host_text3", &Order::host_text3, ""},
    {"host_text4", &Order::host_text4, ""},
    {"host_text5", &Order::host_text5, ""},
    {"owner", &Order::owner, ""},
    {"target", &Order::target, ""},
    {"broker", &Order::broker, ""},
    {"host_text6", &Order::host_text6, ""},
    {"orderid", &Order::orderid, ""},
    {"account", &Order::account, ""},
    {"exchange", &Order::exchange, ""},
    {"code", &Order::code, ""},
    {"symbol_sfx", &Order::symbol_sfx, ""},
    {"host_text7", &Order::host_text7, ""},
    {"clordid", &Order::clordid, ""},
    {"host_text8", &Order::host_text8, ""},
    {"client", &Order::client, ""},
    {"text", &Order::text, ""},
    {"created_time", &Order::created_time, ""},
    {"updated_time", &Order::updated_time, ""},
    {"host_text9", &Order::host_text9, ""},
    {"currency", &Order::currency, ""},
    {"settl_currency", &Order::settl_currency, ""},
    {"host_text10", &Order::host_text10, ""},
    {"host_text11", &Order::host_text11, ""},
    {"expiry_date", &Order::expiry_date, ""},
    {"expiry_time", &Order::expiry_time, ""},
    {"clordlinkid", &Order::clordlinkid, ""},
    {"trigger_symbol", &Order::trigger_symbol, ""},
    {"trigger_exchange", &Order::trigger_exchange, ""},
    {"trigger_orderid", &Order::trigger_orderid, ""},
    {"trigger_start_time", &Order::trigger_start_time, ""},
    {"trigger_end_time", &Order::trigger_end_time, ""},
    {"reserved_s", &Order::reserved_s, ""},
};

// Codes mix the value 0, which is the null character and not '0', with printable defaults: side
// starts as '1' while exec_type starts as 0, and host_code4 as 'D'.
inline const OrderMember<char> kOrderCodes[] = {
    {"host_code1", &Order::host_code1, 0},
    {"side", &Order::side, '1'},
    {"exec_type", &Order::exec_type, 0},
    {"order_status", &Order::order_status, 0},
    {"host_code2", &Order::host_code2, 0},
    {"host_code3", &Order::host_code3, 0},
    {"host_code4", &Order::host_code4, 'D'},
    {"order_type", &Order::order_type, '2'},
    {"handinst", &Order::handinst, '1'},
    {"timeinforce", &Order::timeinforce, '0'},
    {"trigger_type", &Order::trigger_type, '0'},
    {"host_code5", &Order::host_code5, '0'},
    {"trigger_price_type", &Order::trigger_price_type, '2'},
    {"trigger_price_direction", &Order::trigger_price_direction, 'U'},
};

// Every amount starts at 0.0; OrderTest's fill gives these rows 114.25 through 127.25 in table
// order.
inline const OrderMember<double> kOrderNumbers[] = {
    {"order_qty", &Order::order_qty, 0.0},
    {"order_price", &Order::order_price, 0.0},
    {"host_amount1", &Order::host_amount1, 0.0},
    {"host_amount2", &Order::host_amount2, 0.0},
    {"exec_qty", &Order::exec_qty, 0.0},
    {"exec_price", &Order::exec_price, 0.0},
    {"cum_qty", &Order::cum_qty, 0.0},
    {"avg_price", &Order::avg_price, 0.0},
    {"release_qty", &Order::release_qty, 0.0},
    {"trigger_price", &Order::trigger_price, 0.0},
    {"trigger_minqty", &Order::trigger_minqty, 0.0},
    {"displayqty", &Order::displayqty, 0.0},
    {"trigger_market_rate", &Order::trigger_market_rate, 0.0},
    {"trigger_distance", &Order::trigger_distance, 0.0},
};

// Every integer starts at 0, level and pos included, so the copy test expects all eight copied.
inline const OrderMember<int> kOrderIntegers[] = {
    {"contingency_type", &Order::contingency_type, 0},
    {"strategy_type", &Order::strategy_type, 0},
    {"trigger_session", &Order::trigger_session, 0},
    {"trigger_interval", &Order::trigger_interval, 0},
    {"trigger_options", &Order::trigger_options, 0},
    {"reserved_i", &Order::reserved_i, 0},
    {"level", &Order::level, 0},
    {"pos", &Order::pos, 0},
};
