/*
 * Implements Order's copy, its identity checks and its size estimate. The copy constructor copies
 * every content member, including the host's code, text and amount members and host_flag. It
 * resets strategy to null and host_count to 0 and leaves both host lists empty, so a copy answers
 * isorder() true until a strategy pointer is set. issame and parent read only the pointer and
 * orderid, while Footprint adds the heap storage of each string member to sizeof(Order).
 */
#include "engine/records/Order.h"

// The initializers follow declaration order. A member added to Order is not copied unless it is
// listed here; its default member initializer applies instead.
Order::Order(const Order& other)
    : execid(other.execid),
      host_text1(other.host_text1),
      host_text2(other.host_text2),
      host_text3(other.host_text3),
      host_text4(other.host_text4),
      host_text5(other.host_text5),
      owner(other.owner),
      target(other.target),
      broker(other.broker),
      host_text6(other.host_text6),
      orderid(other.orderid),
      account(other.account),
      exchange(other.exchange),
      code(other.code),
      symbol_sfx(other.symbol_sfx),
      host_text7(other.host_text7),
      clordid(other.clordid),
      host_text8(other.host_text8),
      client(other.client),
      host_code1(other.host_code1),
      side(other.side),
      exec_type(other.exec_type),
      order_status(other.order_status),
      order_qty(other.order_qty),
      order_price(other.order_price),
      host_amount1(other.host_amount1),
      host_amount2(other.host_amount2),
      exec_qty(other.exec_qty),
      exec_price(other.exec_price),
      cum_qty(other.cum_qty),
      avg_price(other.avg_price),
      release_qty(other.release_qty),
      host_code2(other.host_code2),
      host_code3(other.host_code3),
      host_code4(other.host_code4),
      text(other.text),
      created_time(other.created_time),
      updated_time(other.updated_time),
      host_text9(other.host_text9),
      currency(other.currency),
      settl_currency(other.settl_currency),
      host_text10(other.host_text10),
      order_type(other.order_type),
      handinst(other.handinst),
      host_text11(other.host_text11),
      timeinforce(other.timeinforce),
      expiry_date(other.expiry_date),
      expiry_time(other.expiry_time),
      clordlinkid(other.clordlinkid),
      contingency_type(other.contingency_type),
      strategy_type(other.strategy_type),
      trigger_type(other.trigger_type),
      trigger_price(other.trigger_price),
      trigger_minqty(other.trigger_minqty),
      host_code5(other.host_code5),
      trigger_symbol(other.trigger_symbol),
      trigger_exchange(other.trigger_exchange),
      trigger_price_type(other.trigger_price_type),
      trigger_price_direction(other.trigger_price_direction),
      trigger_session(other.trigger_session),
      trigger_orderid(other.trigger_orderid),
      trigger_interval(other.trigger_interval),
      trigger_options(other.trigger_options),
      displayqty(other.displayqty),
      trigger_start_time(other.trigger_start_time),
      trigger_end_time(other.trigger_end_time),
      trigger_market_rate(other.trigger_market_rate),
      trigger_distance(other.trigger_distance),
      reserved_i(other.reserved_i),
      reserved_s(other.reserved_s),
      level(other.level),
      pos(other.pos),
      ac(other.ac),
      instrument(other.instrument),
      strategy(nullptr),
      host_count(0),
      host_flag(other.host_flag) {}

// A default-built order and every copy have a null strategy, so both count as orders until
// something sets the strategy pointer.
bool Order::isorder() const {
    return strategy == nullptr;
}

bool Order::issame(const Order* other, bool byId) const {
    if (other == nullptr) {
        return false;
    }
    // The pointer check runs before byId is consulted, so o.issame(&o, false) is true. A distinct
    // order with an equal orderid and byId false gives false.
    if (other == this) {
        return true;
    }
    // With byId, equality of the orderid texts alone decides, whatever the other fields hold.
    return byId && orderid == other->orderid;
}

// Returns the stored pointer as is; the order does not own the strategy.
Strategy* Order::parent() const {
    return strategy;
}

std::size_t Order::Footprint() const {
    // The table is built once and lists every string member of Order. A string member added to the
    // struct must also be added here, or its storage goes uncounted; the two host lists' nodes are
    // never counted.
    static constexpr std::string Order::*TEXTS[] = {
        &Order::execid,
        &Order::host_text1,
        &Order::host_text2,
        &Order::host_text3,
        &Order::host_text4,
        &Order::host_text5,
        &Order::owner,
        &Order::target,
        &Order::broker,
        &Order::host_text6,
        &Order::orderid,
        &Order::account,
        &Order::exchange,
        &Order::code,
        &Order::symbol_sfx,
        &Order::host_text7,
        &Order::clordid,
        &Order::host_text8,
        &Order::client,
        &Order::text,
        &Order::created_time,
        &Order::updated_time,
        &Order::host_text9,
        &Order::currency,
        &Order::settl_currency,
        &Order::host_text10,
        &Order::host_text11,
        &Order::expiry_date,
        &Order::expiry_time,
        &Order::clordlinkid,
        &Order::trigger_symbol,
        &Order::trigger_exchange,
        &Order::trigger_orderid,
        &Order::trigger_start_time,
        &Order::trigger_end_time,
        &Order::reserved_s,
    };
    // sizeof(Order) already covers each string object and its inline buffer, so only a heap buffer
    // adds bytes. A text grown to capacity 40 adds 41, counting its terminator. A text whose
    // capacity equals an empty string's adds nothing, while a long text that was later cleared
    // keeps its capacity and still counts.
    std::size_t bytes = sizeof(Order);
    for (std::string Order::*text : TEXTS) {
        const std::string& value = this->*text;
        // A short text lies inside the string itself.
        if (value.capacity() > std::string().capacity())
            bytes += value.capacity() + 1;
    }
    return bytes;
}
