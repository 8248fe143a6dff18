// Construction and teardown of the market-data services: the record of the host
// subscriptions still standing, and the deferred freeing of removed arrays and series.
#include "services/market/MarketDataServices.h"

#include <utility>

#include "engine/records/Instrument.h"
#include "services/ServicesHost.h"
#include "shell/HostApi.h"

MarketDataServices::MarketDataServices(ServicesHost& panel_, PositionLookup simulatedPositions_)
    : panel(panel_), simulatedPositions(std::move(simulatedPositions_)) {}

// The order matters: the token goes off first, host subscriptions are cancelled while the panel's
// host is still reachable, and only then are the retired arrays and the tables freed.
MarketDataServices::~MarketDataServices() {
    // Callbacks that the host still holds find the token off and do nothing.
    *alive = false;
    CancelHostSubscriptions();
    retiredTicks.clear();
    retiredQueues.clear();
    retiredSeries.clear();
    tickSubscribers.clear();
    queueSubscribers.clear();
    ownedSeries.clear();
}

HostApi* MarketDataServices::Host() { return panel.Host(); }

Instrument* MarketDataServices::FindInstrument(const char* exchange, const char* code) {
    HostApi* host = Host();
    if (!host)
        return nullptr;
    // A null exchange or code becomes an empty string; the host takes the code before the
    // exchange.
    return host->FindInstrument(code ? code : "", exchange ? exchange : "");
}

// hostSubscriptions is a set, so repeated subscriptions with the same kind, instrument, source and
// period are recorded once.
void MarketDataServices::Subscribed(const HostKey& key) { hostSubscriptions.insert(key); }

void MarketDataServices::Subscribed(HostKind kind, Instrument* instrument,
                                    const std::string& source, int period) {
    Subscribed(HostKey(kind, instrument, source, period));
}

void MarketDataServices::Unsubscribed(HostKind kind, Instrument* instrument,
                                      const std::string& source, int period) {
    hostSubscriptions.erase(HostKey(kind, instrument, source, period));
}

// Without a host nothing is cancelled there, but the record is emptied all the same.
void MarketDataServices::CancelHostSubscriptions() {
    if (HostApi* host = Host())
        for (const HostKey& key : hostSubscriptions)
            CancelAtHost(*host, key, std::get<3>(key));
    hostSubscriptions.clear();
}

// Each kind's host call takes only the parts of the key it needs: orders and positions the source
// alone, currency none, and only a chart the period.
void MarketDataServices::CancelAtHost(HostApi& host, const HostKey& key, int period) {
    wxEvtHandler* handler = panel.EventHandler();
    Instrument* instrument = std::get<1>(key);
    const std::string& source = std::get<2>(key);
    switch (std::get<0>(key)) {
    case HostKind::Price:
        host.UnsubscribePrice(handler, instrument, source);
        break;
    case HostKind::FullBook:
        host.UnsubscribeFullBook(handler, instrument);
        break;
    case HostKind::Depth:
        host.UnsubscribeDepth(handler, instrument, source);
        break;
    case HostKind::OrderDepth:
        host.UnsubscribeOrderDepth(handler, instrument, source);
        break;
    case HostKind::Tick:
        host.UnsubscribeTick(handler, instrument, source);
        break;
    case HostKind::Queue:
        host.UnsubscribeQueue(handler, instrument, source);
        break;
    case HostKind::Chart:
        host.UnsubscribeChart(handler, instrument, source, period);
        break;
    case HostKind::Orders:
        host.UnsubscribeOrders(handler, source);
        break;
    case HostKind::Positions:
        host.UnsubscribePositions(handler, source);
        break;
    case HostKind::Currency:
        host.UnsubscribeCurrency(handler);
        break;
    }
}

MarketDataServices::Busy::Busy(MarketDataServices& services_) : services(services_) {
    ++services.busyDepth;
}

MarketDataServices::Busy::~Busy() {
    // Only the outermost Busy frees the retired arrays, so a delivery started inside another keeps
    // what the outer loop still walks.
    if (--services.busyDepth == 0)
        services.FreeRetired();
}

// The retired containers are emptied together; whatever they held is released at this point.
void MarketDataServices::FreeRetired() {
    retiredTicks.clear();
    retiredQueues.clear();
    retiredSeries.clear();
}
