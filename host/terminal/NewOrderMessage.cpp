/*
 * Builds a FIX new order single from a loaded order and hands it to the host, after checking for a
 * connected session and for the user's direct-order right. Each failure returns a reason rather
 * than throwing; success returns an empty string once the message is sent.
 */
#include "host/terminal/NewOrderMessage.h"

#include "shell/HostApi.h"
#include "shell/Timestamp.h"

std::string SendNewOrder(HostApi& host, const LoadedOrder& order, const std::string& clientId) {
    FixSession* session = host.GetSession();
    if (!session || !session->IsConnected())
        return "the trading session is not connected";
    const SessionInfo* info = host.GetSessionInfo();
    if (!info || (info->rights & RIGHT_DIRECT_ORDER) == 0)
        return "this user may not send orders";
    FixMessage* message = session->NewMessage("D");
    if (!message)
        return "the trading session made no message";

    char now[TIMESTAMP_BUFFER_SIZE];
    FormatUtcTimestamp(now);
    // The header carries the broker and the session's sub id, which TradingSession reads back as
    // the order's broker and owner.
    message->Header().SetString(129, order.broker.c_str()).SetString(116, info->subId.c_str());
    FixFieldMap& body = message->Body();
    body.SetString(11, clientId.c_str())
        .SetString(1, order.account.c_str())
        .SetString(207, order.exchange.c_str())
        .SetString(55, order.code.c_str())
        .SetChar(54, order.side)
        .SetChar(21, order.handinst)
        .SetDouble(38, order.quantity)
        .SetChar(40, order.orderType);
    // Only a limit order has a price of its own; the others take the market's.
    if (order.orderType == '2')
        body.SetDouble(44, order.price);
    body.SetChar(59, order.timeInForce);
    if (!order.expiryDate.empty())
        body.SetString(432, order.expiryDate.c_str());
    body.SetString(15, order.currency.c_str())
        .SetString(120, order.settlCurrency.c_str())
        .SetString(100, order.exchange.c_str())
        .SetString(60, now)
        .SetString(9902, order.strategy.c_str());
    // Sent as type "D", which is what TradingSession::Receive dispatches to NewOrder.
    host.SendFixMessage(session, message, "D", true, false, false);
    // The message came from the session's NewMessage and is handed back to the session once the
    // host has sent it.
    session->ReleaseMessage(message);
    return std::string();
}
