// The panel settings the terminal hands to a new panel: Order mode allowed, and risk
// limits that an Order-mode strategy meets (one order at most 50 units and 20000 in
// value, at most 20 orders a second and 60 a run).
#pragma once

#include "shell/HostApi.h"

Ptree TerminalSettings();
