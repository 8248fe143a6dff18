// What the plug-in is subscribed to right now, read from the calls that the stand-in
// host recorded. The market and the trading session use it to know whom to feed; the
// subscribe callbacks are answered here, once per call, with the host's data object.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "host/StandInHost.h"

class wxEvtHandler;

class HostSubscriptions {
public:
    struct Active {
        std::string kind;
        wxEvtHandler* handler;
        Instrument* instrument;
        std::string source;  // source text, or the exchange of a status subscription
        int period;          // period class of a chart subscription
        std::string market;  // market of a status subscription
        void* cookie;
    };

    // Answers the callback of a new subscribe call with the host's object for it (null:
    // the host has none and the callback is not called).
    using ObjectFor = std::function<void*(const StandInHost::SubscriptionCall&)>;
    // Told about each new subscription once its callback (if any) has run.
    using Started = std::function<void(const Active&)>;

    explicit HostSubscriptions(StandInHost& host) : host(host) {}

    // Takes in the calls recorded since the last look: subscriptions start or end.
    void Update(const ObjectFor& objectFor, const Started& started);

    // The subscriptions of a kind, each handler once per instrument (the host sends one
    // event per panel and data object, however often the panel subscribed).
    std::vector<const Active*> Of(const std::string& kind, const Instrument* instrument) const;
    // Every subscription of a kind.
    std::vector<const Active*> All(const std::string& kind) const;
    // The panels subscribed to a kind, each once.
    std::vector<wxEvtHandler*> Handlers(const std::string& kind) const;

private:
    static bool SameKey(const Active& active, const StandInHost::SubscriptionCall& call);

    StandInHost& host;
    std::size_t seen = 0;
    std::vector<Active> active;
};
