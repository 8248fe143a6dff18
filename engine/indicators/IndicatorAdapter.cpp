/*
 * Holds the failure path shared by every indicator call: it logs the call's failure line at that
 * line's level and gives false.
 */
#include "engine/indicators/IndicatorAdapter.h"

#include "shell/HostLogger.h"

namespace indicators {

bool Fail(const FailureLine& line) {
    LogLine(line.level, line.text);
    return false;
}

}  // namespace indicators
