// Sending recorded signals to market at the user's command, without the order-entry
// widget in between.
#pragma once

#include <vector>

#include "services/orders/RouteClock.h"

class HostApi;
struct Order;

// Sends each signal, in the given order, as a new order single on one message that is
// refilled for every signal and released after the last; all of them carry the one
// TransactTime read before the first. Each sent signal is marked fired (exec_type 'L').
// Nothing is sent or marked, and the result is false, when there are no signals, the
// session is missing or disconnected, the user may not send orders directly, or the
// session gives no message.
bool FireSignals(HostApi& host, const std::vector<Order*>& signals,
                 const RouteClock& clock = SystemClockTicks);
