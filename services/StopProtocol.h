// What follows a failed callback for host data or a timer: the strategy is marked
// failed, its Destroy runs, its timers stop and the event "strategy stopped with error"
// is recorded. It stays filed wherever it subscribed.
#pragma once

#include <vector>

class ServicesHost;
class Strategy;

void StopWithError(Strategy* strategy, ServicesHost& panel);

// Works through a handler's stop list in order, once per entry (a strategy that failed
// twice is stopped twice). Sets the tools dirty flag when the list was not empty and
// `markTools` is set.
void StopFailedStrategies(const std::vector<Strategy*>& stopList, ServicesHost& panel,
                          bool markTools);
