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

    // Whether the calls of a handler wait for a later look.
    using Held = std::function<bool(wxEvtHandler*)>;

    // Takes in the calls recorded since the last look, and those left waiting before:
    // subscriptions start or end. The calls of a handler that `held` names wait, in
    // their order, for a later look.
    void Update(const ObjectFor& objectFor, const Started& started, const Held& held = {});

    // The subscriptions of a kind, each handler once per instrument (the host sends one
    // event per panel and data object, however often the panel subscribed).
    std::vector<const Active*> Of(const std::string& kind, const Instrument* instrument) const;
    // Every subscription of a kind.
    std::vector<const Active*> All(const std::string& kind) const;
    // The panels subscribed to a kind, each once.
    std::vector<wxEvtHandler*> Handlers(const std::string& kind) const;

private:
    static bool SameKey(const Active& active, const StandInHost::SubscriptionCall& call);
    void Take(const StandInHost::SubscriptionCall& call, const ObjectFor& objectFor,
              const Started& started);

    StandInHost& host;
    std::size_t seen = 0;  // calls of the host's record read so far
    std::vector<StandInHost::SubscriptionCall> waiting;  // read, held for a later look
    std::vector<Active> active;
};
