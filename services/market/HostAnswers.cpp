// The host's answers to subscriptions: the host hands its data object over some time
// after the request, and by then the run that asked may have ended. Such an answer files
// nothing, and the subscription it completes is cancelled when nothing else of the panel
// uses it, so an ended run leaves nothing open at the host.
#include "services/market/MarketDataServices.h"

#include "shell/HostApi.h"

namespace {

// Whether the table files anything under the host's object.
template <class Table>
bool Files(const Table& table, void* hostObject) {
    const auto entry = table.find(static_cast<typename Table::key_type>(hostObject));
    return entry != table.end() && !entry->second.empty();
}

}  // namespace

std::function<void(void*)> MarketDataServices::Answer(const HostKey& key, Filing file,
                                                      int period) {
    std::shared_ptr<bool> token = alive;
    // Counted before the request goes out: a host may answer within it.
    ++awaitedAnswers[key];
    auto owed = std::make_shared<bool>(true);
    return [this, token, key, file = std::move(file), period, owed](void* hostObject) {
        if (!*token)
            return;
        // A host that answers again (every call files again) owes nothing more.
        if (*owed) {
            *owed = false;
            if (--awaitedAnswers[key] == 0)
                awaitedAnswers.erase(key);
        }
        if (hostObject && !file(hostObject))
            CancelUnanswered(key, hostObject, period);
    };
}

void MarketDataServices::CancelUnanswered(const HostKey& key, void* hostObject, int period) {
    // Another request of the panel still waits for this subscription, or it was cancelled
    // already: the host must keep it, or has been told.
    HostApi* host = Host();
    if (!host || awaitedAnswers.count(key) != 0 || hostSubscriptions.count(key) == 0 ||
        Uses(std::get<0>(key), hostObject))
        return;
    CancelAtHost(*host, key, period);
    hostSubscriptions.erase(key);
}

bool MarketDataServices::Uses(HostKind kind, void* hostObject) const {
    switch (kind) {
    case HostKind::Price:
        return Files(priceSubscribers, hostObject) || Files(priceBarSeries, hostObject);
    case HostKind::FullBook:
        return Files(fullBookSubscribers, hostObject);
    case HostKind::Depth:
        return Files(depthSubscribers, hostObject);
    case HostKind::OrderDepth:
        return Files(orderDepthSubscribers, hostObject);
    case HostKind::Tick:
        return Files(tickSubscribers, hostObject) || Files(tickBarSeries, hostObject);
    case HostKind::Queue:
        return Files(queueSubscribers, hostObject);
    case HostKind::Chart:
        return Files(chartBarSeries, hostObject);
    case HostKind::Orders:
    case HostKind::Positions:
    case HostKind::Currency:
        break;  // filed at the request, never answered
    }
    return true;
}
