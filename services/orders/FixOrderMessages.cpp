#include "services/orders/FixOrderMessages.h"

#include "engine/records/Order.h"
#include "shell/HostApi.h"

namespace {

// FIX tags (numbers 8847 to 8865, 9901 and 9902 are this system's own).
enum Tag : int {
    ACCOUNT = 1,
    CURRENCY = 15,
    HANDL_INST = 21,
    ORDER_ID = 37,
    ORDER_QTY = 38,
    ORD_TYPE = 40,
    ORIG_CL_ORD_ID = 41,
    PRICE = 44,
    SIDE = 54,
    SYMBOL = 55,
    TIME_IN_FORCE = 59,
    TRANSACT_TIME = 60,
    SYMBOL_SFX = 65,
    EX_DESTINATION = 100,
    SETTL_CURRENCY = 120,
    EXPIRE_TIME = 126,
    DELIVER_TO_COMP_ID = 128,
    DELIVER_TO_SUB_ID = 129,
    ON_BEHALF_OF_SUB_ID = 116,
    SECURITY_EXCHANGE = 207,
    EXPIRE_DATE = 432,
    CL_ORD_LINK_ID = 583,
    TRIGGER_TYPE = 1100,
    TRIGGER_PRICE = 1102,
    TRIGGER_SYMBOL = 1103,
    TRIGGER_PRICE_TYPE = 1107,
    TRIGGER_PRICE_DIRECTION = 1109,
    TRIGGER_TRADING_SESSION_ID = 1113,
    CONTINGENCY_TYPE = 1385,
    ALGO_TYPE = 8847,
    ALGO_DISPLAY_QTY = 8848,
    ALGO_TRIGGER_PRICE = 8850,
    ALGO_TRIGGER_SYMBOL = 8851,
    ALGO_PRICE_TYPE = 8855,
    ALGO_PRICE_DIRECTION = 8857,
    ALGO_TRIGGER_SESSION = 8858,
    ALGO_MIN_QTY = 8859,
    ALGO_INTERVAL = 8860,
    ALGO_START_TIME = 8861,
    ALGO_END_TIME = 8862,
    ALGO_MARKET_RATE = 8863,
    ALGO_DISTANCE = 8864,
    ALGO_OPTIONS = 8865,
    RESERVED_INT = 9901,
    RESERVED_TEXT = 9902,
};

// The ORD_TYPE value for which SetNewOrderFields adds PRICE; an order of any other type goes out
// without one.
constexpr char LIMIT_ORDER = '2';

// Writes the trigger fields that trigger_type selects: '1' links the order by clordlinkid with a
// contingency type, '2' names a trading session, and '4' gives a price, a symbol, a price type and
// a direction. Any other value writes nothing, not even TRIGGER_TYPE.
void SetTriggerGroup(FixFieldMap& body, const Order& order) {
    switch (order.trigger_type) {
    case '1':
        body.SetString(CL_ORD_LINK_ID, order.clordlinkid.c_str())
            .SetChar(TRIGGER_TYPE, order.trigger_type)
            .SetInt(CONTINGENCY_TYPE, order.contingency_type);
        break;
    case '2':
        body.SetChar(TRIGGER_TYPE, order.trigger_type)
            .SetInt(TRIGGER_TRADING_SESSION_ID, order.trigger_session);
        break;
    case '4':
        body.SetChar(TRIGGER_TYPE, order.trigger_type)
            .SetDouble(TRIGGER_PRICE, order.trigger_price)
            .SetString(TRIGGER_SYMBOL, order.trigger_symbol.c_str())
            .SetChar(TRIGGER_PRICE_TYPE, order.trigger_price_type)
            .SetChar(TRIGGER_PRICE_DIRECTION, order.trigger_price_direction);
        break;
    default:
        break;  // no trigger, or one the session takes without fields
    }
}

// Reads the same trigger_* members as SetTriggerGroup under the algorithm tags. An order with
// trigger_type '4' and strategy_type 4 therefore writes trigger_price under both TRIGGER_PRICE and
// ALGO_TRIGGER_PRICE.
void SetAlgorithmGroup(FixFieldMap& body, const Order& order) {
    const int type = order.strategy_type;
    // Type 3 has no fields at all; 0, 1 and types beyond 12 are no algorithm.
    if (type < 2 || type == 3 || type > 12)
        return;
    body.SetInt(ALGO_TYPE, type);
    switch (type) {
    case 2:
        body.SetInt(ALGO_TRIGGER_SESSION, order.trigger_session);
        break;
    case 4:
        body.SetDouble(ALGO_TRIGGER_PRICE, order.trigger_price)
            .SetString(ALGO_TRIGGER_SYMBOL, order.trigger_symbol.c_str())
            .SetChar(ALGO_PRICE_TYPE, order.trigger_price_type)
            .SetChar(ALGO_PRICE_DIRECTION, order.trigger_price_direction)
            .SetDouble(ALGO_MIN_QTY, order.trigger_minqty)
            .SetInt(ALGO_OPTIONS, order.trigger_options);
        break;
    case 5:
        body.SetDouble(ALGO_DISPLAY_QTY, order.displayqty);
        break;
    case 6:
        body.SetDouble(ALGO_TRIGGER_PRICE, order.trigger_price);
        break;
    // Types 7 and 8 write the same fields, so only the ALGO_TYPE value already written tells them
    // apart.
    case 7:
    case 8:
        body.SetInt(ALGO_INTERVAL, order.trigger_interval)
            .SetString(ALGO_START_TIME, order.trigger_start_time.c_str())
            .SetString(ALGO_END_TIME, order.trigger_end_time.c_str())
            .SetDouble(ALGO_MARKET_RATE, order.trigger_market_rate);
        break;
    case 9:
        body.SetInt(ALGO_INTERVAL, order.trigger_interval)
            .SetDouble(ALGO_DISTANCE, order.trigger_distance)
            .SetInt(ALGO_OPTIONS, order.trigger_options);
        break;
    case 10:
        body.SetString(ALGO_START_TIME, order.trigger_start_time.c_str())
            .SetString(ALGO_END_TIME, order.trigger_end_time.c_str())
            .SetDouble(ALGO_MARKET_RATE, order.trigger_market_rate);
        break;
    case 11:
        body.SetString(ALGO_START_TIME, order.trigger_start_time.c_str())
            .SetString(ALGO_END_TIME, order.trigger_end_time.c_str())
            .SetInt(ALGO_INTERVAL, order.trigger_interval);
        break;
    case 12:
        body.SetDouble(ALGO_MIN_QTY, order.trigger_minqty)
            .SetChar(ALGO_PRICE_TYPE, order.trigger_price_type)
            .SetChar(ALGO_PRICE_DIRECTION, order.trigger_price_direction)
            .SetDouble(ALGO_DISTANCE, order.trigger_distance);
        break;
    }
}

// Cancel and replace address the order by the host's ids and repeat what identifies it.
void SetOrderReference(FixMessage& message, const Order& order, const std::string& subId,
                       const char* transactTime) {
    // The header addresses the order's target as DELIVER_TO_COMP_ID, where new and fired orders
    // name the broker under DELIVER_TO_SUB_ID.
    message.Header()
        .SetString(DELIVER_TO_COMP_ID, order.target.c_str())
        .SetString(ON_BEHALF_OF_SUB_ID, subId.c_str());
    // ORIG_CL_ORD_ID carries the order's recorded clordid, and ORDER_ID carries the host's
    // orderid.
    message.Body()
        .SetString(ORDER_ID, order.orderid.c_str())
        .SetString(ORIG_CL_ORD_ID, order.clordid.c_str())
        .SetString(ACCOUNT, order.account.c_str())
        .SetString(SECURITY_EXCHANGE, order.exchange.c_str())
        .SetString(SYMBOL, order.code.c_str())
        .SetChar(SIDE, order.side)
        .SetString(TRANSACT_TIME, transactTime);
}

}  // namespace

FixSession* ConnectedSession(HostApi& host) {
    FixSession* session = host.GetSession();
    return session && session->IsConnected() ? session : nullptr;
}

// Tests the RIGHT_DIRECT_ORDER bit of the session info's rights; without session info the answer
// is false.
bool MaySendDirectOrders(HostApi& host) {
    const SessionInfo* info = host.GetSessionInfo();
    return info && (info->rights & RIGHT_DIRECT_ORDER) != 0;
}

std::string SessionSubId(HostApi& host) {
    const SessionInfo* info = host.GetSessionInfo();
    return info ? info->subId : std::string();
}

// Writes identification, side, handling, quantity and type first. It adds PRICE only for a limit
// order, then time in force, expiry, currencies, destination, time and the reserved pair. The two
// optional groups come last.
void SetNewOrderFields(FixMessage& message, const Order& order, const std::string& subId,
                       const char* transactTime) {
    message.Header()
        .SetString(DELIVER_TO_SUB_ID, order.broker.c_str())
        .SetString(ON_BEHALF_OF_SUB_ID, subId.c_str());
    FixFieldMap& body = message.Body();
    body.SetString(ACCOUNT, order.account.c_str())
        .SetString(SECURITY_EXCHANGE, order.exchange.c_str())
        .SetString(SYMBOL, order.code.c_str())
        .SetString(SYMBOL_SFX, order.symbol_sfx.c_str())
        .SetChar(SIDE, order.side)
        .SetChar(HANDL_INST, order.handinst)
        .SetDouble(ORDER_QTY, order.order_qty)
        .SetChar(ORD_TYPE, order.order_type);
    // Only a limit order has a price; the session prices the others itself.
    if (order.order_type == LIMIT_ORDER)
        body.SetDouble(PRICE, order.order_price);
    // EX_DESTINATION repeats the exchange already sent as SECURITY_EXCHANGE. CURRENCY is whatever
    // the order holds; OrderRoute sets it from the instrument before sending.
    body.SetChar(TIME_IN_FORCE, order.timeinforce)
        .SetString(EXPIRE_DATE, order.expiry_date.c_str())
        .SetString(EXPIRE_TIME, order.expiry_time.c_str())
        .SetString(CURRENCY, order.currency.c_str())
        .SetString(SETTL_CURRENCY, order.settl_currency.c_str())
        .SetString(EX_DESTINATION, order.exchange.c_str())
        .SetString(TRANSACT_TIME, transactTime)
        .SetInt(RESERVED_INT, order.reserved_i)
        .SetString(RESERVED_TEXT, order.reserved_s.c_str());
    // The trigger group goes before the algorithm group, and both follow the reserved fields. An
    // order may carry either group, both or neither.
    SetTriggerGroup(body, order);
    SetAlgorithmGroup(body, order);
}

// A shorter new order single: it has no symbol suffix, expiry, currencies, reserved fields or
// optional groups.
void SetFiredOrderFields(FixMessage& message, const Order& order, const std::string& subId,
                         const char* transactTime) {
    message.Header()
        .SetString(DELIVER_TO_SUB_ID, order.broker.c_str())
        .SetString(ON_BEHALF_OF_SUB_ID, subId.c_str());
    // A fired signal always carries its price, whatever its order type.
    message.Body()
        .SetString(ACCOUNT, order.account.c_str())
        .SetString(SECURITY_EXCHANGE, order.exchange.c_str())
        .SetString(SYMBOL, order.code.c_str())
        .SetChar(SIDE, order.side)
        .SetChar(HANDL_INST, order.handinst)
        .SetDouble(ORDER_QTY, order.order_qty)
        .SetChar(ORD_TYPE, order.order_type)
        .SetDouble(PRICE, order.order_price)
        .SetChar(TIME_IN_FORCE, order.timeinforce)
        .SetString(EX_DESTINATION, order.exchange.c_str())
        .SetString(TRANSACT_TIME, transactTime);
}

// A cancel repeats the order's recorded order_qty; the filled amount is not consulted.
void SetCancelFields(FixMessage& message, const Order& order, const std::string& subId,
                     const char* transactTime) {
    SetOrderReference(message, order, subId, transactTime);
    message.Body().SetDouble(ORDER_QTY, order.order_qty);
}

// Unlike the cancel, quantity and price are the caller's new values, not the order's. Type, time
// in force and destination are repeated from the order.
void SetReplaceFields(FixMessage& message, const Order& order, const std::string& subId,
                      const char* transactTime, double quantity, double price,
                      const std::string& currency) {
    SetOrderReference(message, order, subId, transactTime);
    message.Body()
        .SetDouble(ORDER_QTY, quantity)
        .SetChar(ORD_TYPE, order.order_type)
        .SetDouble(PRICE, price)
        .SetChar(TIME_IN_FORCE, order.timeinforce)
        .SetString(EX_DESTINATION, order.exchange.c_str())
        .SetString(CURRENCY, currency.c_str());
}

// fill runs on the session's message before SendFixMessage, so the host receives every field the
// setters wrote. The three trailing flags are true, false, false on every call.
bool SendOrderMessage(HostApi& host, FixSession& session, const char* type,
                      const std::function<void(FixMessage&)>& fill) {
    FixMessage* message = session.NewMessage(type);
    if (!message)
        return false;
    fill(*message);
    host.SendFixMessage(&session, message, type, true, false, false);
    // The message goes back to the session once the host has been handed it; no pointer to it
    // outlives this call.
    session.ReleaseMessage(message);
    return true;
}
