// The FIX messages by which orders reach the host's trading session: the new order
// single "D" of the order route, the shorter "D" of the fire command, the cancel request
// "F" and the cancel/replace request "G". The setters write the fields in the order the
// host expects them; the host frames, numbers and transmits the message.
#pragma once

#include <functional>
#include <string>

class FixMessage;
class FixSession;
class HostApi;
struct Order;

// The session when the host has one and it is connected; null otherwise.
FixSession* ConnectedSession(HostApi& host);
// Whether the user's rights allow sending orders directly to market.
bool MaySendDirectOrders(HostApi& host);
// The user's sub-identifier (OnBehalfOfSubID); empty when the host gives no session info.
std::string SessionSubId(HostApi& host);

// transactTime is a UTC time stamp as FormatUtcTimestamp writes it.
void SetNewOrderFields(FixMessage& message, const Order& order, const std::string& subId,
                       const char* transactTime);
void SetFiredOrderFields(FixMessage& message, const Order& order, const std::string& subId,
                         const char* transactTime);
void SetCancelFields(FixMessage& message, const Order& order, const std::string& subId,
                     const char* transactTime);
// currency is that of the order's instrument.
void SetReplaceFields(FixMessage& message, const Order& order, const std::string& subId,
                      const char* transactTime, double quantity, double price,
                      const std::string& currency);

// Makes a message of the type, lets fill set its fields, hands it to the host and
// releases it. False, with nothing sent, when the session gives no message. Whether the
// host accepts it is not looked at: handed over counts as sent.
bool SendOrderMessage(HostApi& host, FixSession& session, const char* type,
                      const std::function<void(FixMessage&)>& fill);
