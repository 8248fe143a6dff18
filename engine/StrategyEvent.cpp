#include "engine/StrategyEvent.h"

#include "shell/TextConversion.h"
#include "shell/Timestamp.h"

StrategyEvent::StrategyEvent(Strategy* strategy, int level, const char* message)
    : strategy(strategy), level(level), message(FromBytes(message)) {
    char stamp[TIMESTAMP_BUFFER_SIZE];
    time = FormatLocalTimestamp(stamp);
}

std::size_t StrategyEvent::Footprint() const {
    // The event's own list and the Events rows hold a pointer each.
    constexpr std::size_t ROWS = 2 * sizeof(void*);
    return sizeof(StrategyEvent) + ROWS + (time.length() + message.length() + 2) * sizeof(wxStringCharType);
}
