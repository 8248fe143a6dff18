// The order entry's Send: the loaded order as a new order single "D" to the host's
// trading session, under an id of the terminal's own (tag 11) by which the session's
// answers are known again.
#pragma once

#include <string>

#include "host/terminal/LoadedOrder.h"

class HostApi;

// Empty when the message was handed to the session; otherwise why nothing was sent.
std::string SendNewOrder(HostApi& host, const LoadedOrder& order, const std::string& clientId);
