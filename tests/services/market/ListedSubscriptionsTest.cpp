// The session-wide lists (orders, positions, currency) file a strategy once per
// subscription, however many: what they keep counts against the script's memory, and the
// end of its run takes them all out in one pass with one cancellation at the host.
#include "MarketFixture.h"

#include <time.h>

#include <algorithm>
#include <cstddef>
#include <string>

namespace {

struct ListedKind {
    const char* subscribe;    // the script's calls
    const char* unsubscribe;
    const char* hostKind;     // the host's name of the subscription
    StrategyList MarketDataServices::*list;
};

const ListedKind LISTED_KINDS[] = {
    {"s:subscribeCurrency(s)", "s:unsubscribeCurrency(s)", "currency", &MarketDataServices::currencySubscribers},
    {"s:subscribeOrders()", "s:unsubscribeOrders()", "orders", &MarketDataServices::orderSubscribers},
    {"s:subscribePositions()", "s:unsubscribePositions()", "positions", &MarketDataServices::positionSubscribers},
};

// OnTimer(n) subscribes until it has done so n times or is refused; OnTimer(-n)
// unsubscribes n times.
std::string Subscriber(const ListedKind& kind) {
    return std::string("function subscribe(s) ") + kind.subscribe +
           " end\nfunction unsubscribe(s) " + kind.unsubscribe + " end\n" + R"(
made, failure = 0, 'none'
function OnTimer(s, n)
  if n < 0 then
    for i = 1, -n do unsubscribe(s) end
    return
  end
  made = 0
  local ok, message = pcall(function()
    while made < n do subscribe(s) made = made + 1 end
  end)
  failure = ok and 'none' or message
end
)";
}

double ThreadCpuSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

class ListedSubscriptions : public MarketTest {
public:
    ServicesHub& Hub() { return static_cast<ServicesHub&>(panel.Services()); }

    Strategy* Subscriber(const ListedKind& kind) {
        Strategy* strategy = Load(::Subscriber(kind));
        strategy->status = STATUS_RUNNING;
        return strategy;
    }

    static std::string Global(Strategy* strategy, const char* name) {
        lua_State* L = strategy->luaState;
        lua_getglobal(L, name);
        std::string value = lua_tostring(L, -1);
        lua_pop(L, 1);
        return value;
    }

    std::size_t Listed(const ListedKind& kind, Strategy* strategy) {
        const StrategyList& list = Hub().Market().*kind.list;
        return static_cast<std::size_t>(std::count(list.begin(), list.end(), strategy));
    }
};

TEST_F(ListedSubscriptions, TheEndOfARunTakesEveryEntryOutInOnePassWithOneCancellation) {
    // Taking an entry out costs far less than the script's call that filed it, when the
    // entries leave in one pass. One at a time from the front of the list, they take time
    // in the square of the count: at this size longer than all the script's calls.
    constexpr int MANY = 100000;
    for (const ListedKind& kind : LISTED_KINDS) {
        Strategy* many = Subscriber(kind);
        Strategy* other = Subscriber(kind);
        ASSERT_TRUE(other->OnTimer(1));
        const double beforeSubscribing = ThreadCpuSeconds();
        ASSERT_TRUE(many->OnTimer(MANY));
        const double subscribing = ThreadCpuSeconds() - beforeSubscribing;
        ASSERT_EQ(Global(many, "failure"), "none") << kind.subscribe;
        ASSERT_EQ(Listed(kind, many), static_cast<std::size_t>(MANY)) << kind.subscribe;

        const std::size_t before = panel.host.subscriptions.size();
        const double beforeRelease = ThreadCpuSeconds();
        Hub().ReleaseRun(many);
        const double releasing = ThreadCpuSeconds() - beforeRelease;
        EXPECT_LT(releasing, subscribing / 10) << kind.subscribe;
        EXPECT_EQ(Listed(kind, many), 0u) << kind.subscribe;
        // The other strategy still takes the data: the host is not asked to cancel it.
        EXPECT_EQ(Listed(kind, other), 1u) << kind.subscribe;
        EXPECT_EQ(panel.HostCalls(before), std::vector<std::string>{}) << kind.subscribe;

        Hub().ReleaseRun(other);
        EXPECT_EQ(panel.HostCalls(before), std::vector<std::string>{"-" + std::string(kind.hostKind) + " ''"})
            << kind.subscribe;
    }
}

TEST_F(ListedSubscriptions, EntriesCountAgainstTheScriptsMemoryUntilTheyGo) {
    constexpr std::size_t SMALL_LIMIT = std::size_t{2} << 20;
    constexpr int ASKED = 10000000;
    for (const ListedKind& kind : LISTED_KINDS) {
        strategies.push_back(std::make_unique<Strategy>(&panel));
        Strategy* hoarder = strategies.back().get();
        hoarder->scriptPath = folder.Write(std::string(kind.hostKind) + ".lua", ::Subscriber(kind));
        hoarder->memoryLimit = SMALL_LIMIT;
        ASSERT_TRUE(hoarder->Load());
        hoarder->status = STATUS_RUNNING;
        const auto made = [&] { return std::stoul(Global(hoarder, "made")); };

        // Refused with Lua's own memory error, each entry made before it staying listed.
        ASSERT_TRUE(hoarder->OnTimer(ASKED));
        EXPECT_NE(Global(hoarder, "failure").find("not enough memory"),
                  std::string::npos) << kind.subscribe;
        const std::size_t first = made();
        EXPECT_GT(first, 1000u) << kind.subscribe;
        EXPECT_LT(first, SMALL_LIMIT / 8) << kind.subscribe;
        EXPECT_EQ(Listed(kind, hoarder), first) << kind.subscribe;

        // Unsubscribing gives the memory back: as many again can be made.
        ASSERT_TRUE(hoarder->OnTimer(-static_cast<int>(first)));
        EXPECT_EQ(Listed(kind, hoarder), 0u) << kind.subscribe;
        ASSERT_TRUE(hoarder->OnTimer(ASKED));
        EXPECT_GE(made(), first * 9 / 10) << kind.subscribe;

        // So does the end of the run, for whatever is still listed.
        Hub().ReleaseRun(hoarder);
        ASSERT_TRUE(hoarder->OnTimer(ASKED));
        EXPECT_GE(made(), first * 9 / 10) << kind.subscribe;
        Hub().ReleaseRun(hoarder);
    }
}

}  // namespace
