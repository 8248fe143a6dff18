#include "engine/StrategyEvent.h"

#include "shell/TextConversion.h"
#include "shell/Timestamp.h"

StrategyEvent::StrategyEvent(Strategy* strategy, int level, const char* message)
    : strategy(strategy), level(level), message(FromBytes(message)) {
    char stamp[TIMESTAMP_BUFFER_SIZE];
    time = FormatLocalTimestamp(stamp);
}
