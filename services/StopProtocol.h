// What follows a failed callback for host data or a timer: the strategy is marked
// failed, its Destroy runs (which ends its run: its subscriptions and timers go) and the
// event "strategy stopped with error" is recorded. A strategy whose run has already ended
// is left as it is.
#pragma once

#include <vector>

class ServicesHost;
class Strategy;

void StopWithError(Strategy* strategy, ServicesHost& panel);

// Works through a handler's stop list in order; a strategy listed twice is stopped
// once. Sets the tools dirty flag when the list was not empty and
// `markTools` is set.
void StopFailedStrategies(const std::vector<Strategy*>& stopList, ServicesHost& panel,
                          bool markTools);
