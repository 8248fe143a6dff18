// The panel settings and layout the terminal hands to a new panel: a wide strategies
// list, the newest events first, Order mode allowed, and risk limits that an Order-mode
// strategy meets (one order at most 50 units and 20000 in value, at most 60 a run).
#pragma once

#include "shell/HostApi.h"

Ptree TerminalSettings();
