#include "host/market/HostSubscriptions.h"

#include <algorithm>

bool HostSubscriptions::SameKey(const Active& active, const StandInHost::SubscriptionCall& call) {
    // A chart is cancelled with its series' period code, not the class it was asked
    // with, so the period is no part of the key.
    return active.kind == call.kind && active.handler == call.handler &&
           active.instrument == call.instrument && active.source == call.source &&
           active.market == call.market;
}

void HostSubscriptions::Update(const ObjectFor& objectFor, const Started& started,
                               const Held& held) {
    // The calls left waiting come first, then the new ones in the order they were made.
    std::vector<StandInHost::SubscriptionCall> calls = std::move(waiting);
    waiting.clear();
    std::vector<wxEvtHandler*> holding;
    for (std::size_t next = 0;; ++next) {
        // Callbacks may subscribe again and so grow the record: it is read as the walk
        // comes to its end.
        if (next == calls.size()) {
            if (seen == host.subscriptions.size())
                break;
            calls.push_back(host.subscriptions[seen++]);
        }
        const StandInHost::SubscriptionCall call = calls[next];
        // A held handler's later calls wait too, so that its calls keep their order.
        bool hold = std::find(holding.begin(), holding.end(), call.handler) != holding.end();
        if (!hold && held && held(call.handler)) {
            holding.push_back(call.handler);
            hold = true;
        }
        if (hold)
            waiting.push_back(call);
        else
            Take(call, objectFor, started);
    }
}

void HostSubscriptions::Take(const StandInHost::SubscriptionCall& call, const ObjectFor& objectFor,
                             const Started& started) {
    auto existing = std::find_if(active.begin(), active.end(),
                                 [&](const Active& a) { return SameKey(a, call); });
    if (!call.subscribe) {
        if (existing != active.end())
            active.erase(existing);
        return;
    }
    if (call.callback)
        if (void* object = objectFor(call))
            call.callback(object);
    Active made{call.kind, call.handler, call.instrument, call.source,
                call.period,  call.market,  call.cookie};
    if (existing == active.end())
        active.push_back(made);
    started(made);
}

std::vector<const HostSubscriptions::Active*> HostSubscriptions::Of(
    const std::string& kind, const Instrument* instrument) const {
    std::vector<const Active*> found;
    for (const Active& a : active) {
        if (a.kind != kind || a.instrument != instrument)
            continue;
        const bool handlerListed = std::any_of(found.begin(), found.end(), [&](const Active* f) {
            return f->handler == a.handler;
        });
        if (!handlerListed)
            found.push_back(&a);
    }
    return found;
}

std::vector<wxEvtHandler*> HostSubscriptions::Handlers(const std::string& kind) const {
    std::vector<wxEvtHandler*> found;
    for (const Active& a : active)
        if (a.kind == kind && std::find(found.begin(), found.end(), a.handler) == found.end())
            found.push_back(a.handler);
    return found;
}

std::vector<const HostSubscriptions::Active*> HostSubscriptions::All(
    const std::string& kind) const {
    std::vector<const Active*> found;
    for (const Active& a : active)
        if (a.kind == kind)
            found.push_back(&a);
    return found;
}
