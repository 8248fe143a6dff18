// A panel without a window for the market-data services: the stand-in host, the events,
// refreshes and tools flag it is handed, and strategies loaded from real scripts that
// record what their callbacks get.
#pragma once

#include <gtest/gtest.h>
#include <lua.hpp>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <wx/event.h>

#include "TempFolder.h"
#include "engine/Strategy.h"
#include "engine/StrategyEvent.h"
#include "engine/StrategyOwner.h"
#include "services/ServicesHub.h"
#include "engine/records/Instrument.h"
#include "engine/records/Position.h"
#include "host/StandInHost.h"
#include "services/ServicesHost.h"
#include "services/market/MarketDataServices.h"

// The panel's services, whose release at the end of a strategy's run also reaches the
// services under test.
class FixtureHub : public ServicesHub {
public:
    FixtureHub(ServicesHost& panel, std::function<void(Strategy*)> alsoRelease)
        : ServicesHub(panel), alsoRelease(std::move(alsoRelease)) {}
    void ReleaseRun(Strategy* strategy) override {
        ServicesHub::ReleaseRun(strategy);
        if (alsoRelease)
            alsoRelease(strategy);
    }

private:
    std::function<void(Strategy*)> alsoRelease;
};

class FakePanel : public ServicesHost, public StrategyOwner {
public:
    HostApi* Host() override { return hostGone ? nullptr : &host; }
    // Scripts' own service calls go to services of this fake panel.
    StrategyServices& Services() override {
        if (!hub)
            hub = std::make_unique<FixtureHub>(*this, releaseRun);
        return *hub;
    }
    wxEvtHandler* EventHandler() override { return &handler; }
    void AddEvent(StrategyEvent* event) override { events.emplace_back(event); }
    void RefreshStrategyList() override { ++refreshes; }
    void SetToolsDirty() override { toolsDirty = true; }
    bool RestoreOrder() const override { return restoreOrder; }
    RiskLimits Risk() const override { return {}; }
    void ShowSignal(Order*) override {}

    // "level message" of every event of that strategy, in order.
    std::vector<std::string> EventsOf(const Strategy* strategy) const {
        std::vector<std::string> texts;
        for (const auto& event : events)
            if (event->strategy == strategy)
                texts.push_back(std::to_string(event->level) + " " +
                                event->message.ToStdString());
        return texts;
    }

    // Every subscribe ("+") and unsubscribe ("-") call the host got, as
    // "+kind code source period", from the given call on.
    std::vector<std::string> HostCalls(std::size_t from = 0) const {
        std::vector<std::string> calls;
        for (std::size_t i = from; i < host.subscriptions.size(); ++i) {
            const auto& call = host.subscriptions[i];
            std::string text = (call.subscribe ? "+" : "-") + call.kind;
            if (call.instrument)
                text += " " + call.instrument->code;
            text += " '" + call.source + "'";
            if (call.period)
                text += " " + std::to_string(call.period);
            if (!call.market.empty())
                text += " " + call.market;
            calls.push_back(text);
        }
        return calls;
    }

    StandInHost host;
    std::unique_ptr<FixtureHub> hub;
    wxEvtHandler handler;
    std::vector<std::unique_ptr<StrategyEvent>> events;
    int refreshes = 0;
    bool toolsDirty = false;
    bool restoreOrder = false;
    bool hostGone = false;  // the panel outlived its Application
    std::function<void(Strategy*)> releaseRun;  // what else a run's end releases
};

// Every data callback appends a line to the script's global `log`; `Destroy` too.
inline const char* const RECORDER = R"(
log = {}
function note(text) log[#log + 1] = text end
function OnPrice(s, p, n, f) note('price ' .. n .. ' ' .. tostring(f)) end
function OnFullBook(s, p, n) note('fullbook ' .. n) end
function OnDepth(s, d, a, b, c, f) note(string.format('depth %d %d %d %s', a, b, c, tostring(f))) end
function OnOrderDepth(s, d, a, b, c, f) note(string.format('orderdepth %d %d %d %s', a, b, c, tostring(f))) end
function OnTick(s, t, i, f) local item = t:get(i)
  note(string.format('tick %d %s %s', i, item and item.qty or 'nil', tostring(f))) end
function OnQueue(s, q, i, f) note(string.format('queue %d %s', i, tostring(f))) end
function OnChart(s, c, i, f) note(string.format('chart %d %s', i, tostring(f))) end
function OnOrders(s, o, f) note('orders ' .. tostring(f)) end
function OnPositions(s, p, f) note('positions ' .. tostring(f)) end
function OnAccounts(s, a, f) note('accounts ' .. tostring(f)) end
function OnTradingSessionStatus(s, m, f) note('status ' .. tostring(f)) end
function Destroy(s) note('destroy') end
)";

class MarketTest : public ::testing::Test {
public:
    MarketTest() {
        instrument = panel.host.AddInstrument("A", "X");
        other = panel.host.AddInstrument("B", "X");
        panel.releaseRun = [this](Strategy* strategy) { services.Release(strategy); };
    }

    // A strategy running the recorder followed by `extra`, with the global
    // service(name, ...) that calls this strategy's services as its Lua methods would.
    Strategy* Load(const std::string& extra = "") {
        strategies.push_back(std::make_unique<Strategy>(&panel));
        Strategy* strategy = strategies.back().get();
        strategy->scriptPath =
            folder.Write("s" + std::to_string(strategies.size()) + ".lua", RECORDER + extra);
        EXPECT_TRUE(strategy->Load());
        lua_State* L = strategy->luaState;
        lua_pushlightuserdata(L, &services);
        lua_pushlightuserdata(L, strategy);
        lua_pushcclosure(L, &CallService, 2);
        lua_setglobal(L, "service");
        return strategy;
    }

    // The lines the strategy's callbacks wrote, joined with "; ", and emptied.
    static std::string Log(Strategy* strategy) {
        lua_State* L = strategy->luaState;
        luaL_dostring(L, "local t = table.concat(log, '; ') log = {} return t");
        std::string text = lua_tostring(L, -1);
        lua_pop(L, 1);
        return text;
    }

    // Hands the host's data object to the callback of the index-th subscribe call of
    // that kind, as the host does once it has the object.
    void Deliver(const std::string& kind, std::size_t index, void* hostObject) {
        const auto calls = panel.host.Subscriptions(kind);
        ASSERT_LT(index, calls.size()) << kind;
        calls[index]->callback(hostObject);
    }
    void DeliverLast(const std::string& kind, void* hostObject) {
        Deliver(kind, panel.host.Subscriptions(kind).size() - 1, hostObject);
    }

    static int CallService(lua_State* L);

    FakePanel panel;
    TempFolder folder;
    Instrument* instrument;
    Instrument* other;
    std::vector<std::unique_ptr<Strategy>> strategies;
    std::map<Strategy*, std::vector<Position*>> positions;
    MarketDataServices services{panel, [this](Strategy* strategy) { return positions[strategy]; }};
};

inline int MarketTest::CallService(lua_State* L) {
    auto* services = static_cast<MarketDataServices*>(lua_touserdata(L, lua_upvalueindex(1)));
    auto* strategy = static_cast<Strategy*>(lua_touserdata(L, lua_upvalueindex(2)));
    const std::string name = luaL_checkstring(L, 1);
    const char* a = lua_tostring(L, 2);
    const char* b = lua_tostring(L, 3);
    if (name == "subscribePrice")
        services->SubscribePrice(strategy, a, b);
    else if (name == "unsubscribePrice")
        services->UnsubscribePrice(strategy, a, b);
    else if (name == "unsubscribeTick")
        services->UnsubscribeTick(strategy, a, b, lua_tostring(L, 4));
    else if (name == "subscribeChart")
        services->SubscribeChart(strategy, a, b, static_cast<int>(lua_tointeger(L, 4)),
                                 lua_tostring(L, 5));
    else if (name == "unsubscribeChart")
        services->UnsubscribeChart(strategy, a, b, static_cast<int>(lua_tointeger(L, 4)),
                                   lua_tostring(L, 5));
    else if (name == "unsubscribeOrders")
        services->UnsubscribeOrders(strategy);
    else
        return luaL_error(L, "no service %s", name.c_str());
    return 0;
}
