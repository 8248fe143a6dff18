// The session-wide lists (orders, positions, currency) and the quote tables file a
// strategy once per subscription, however many: what they keep counts against the
// script's memory, an event reaches every filing and the end of the run takes them all
// out, each in time in proportion to their count.
#include "MarketFixture.h"

#include <algorithm>
#include <cstddef>
#include <string>

#include "ThreadCpuTime.h"
#include "engine/records/Price.h"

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

namespace {

// OnTimer(n) subscribes to the price of A until it has done so n times or is refused;
// OnTimer(-n) unsubscribes n times. OnPrice counts its calls.
const char* const PRICE_SUBSCRIBER = R"(
made, failure, prices = 0, 'none', 0
function OnPrice(s, p, n, f) prices = prices + 1 end
function OnTimer(s, n)
  if n == 0 then prices = 0 end
  if n < 0 then
    for i = 1, -n do s:unsubscribePrice('X', 'A') end
    return
  end
  made = 0
  local ok, message = pcall(function()
    while made < n do s:subscribePrice('X', 'A') made = made + 1 end
  end)
  failure = ok and 'none' or message
end
)";

class FiledManyTimes : public ListedSubscriptions {
public:
    Strategy* PriceSubscriber(std::size_t memoryLimit = SCRIPT_MEMORY_LIMIT) {
        strategies.push_back(std::make_unique<Strategy>(&panel));
        Strategy* strategy = strategies.back().get();
        strategy->scriptPath = folder.Write("prices" + std::to_string(strategies.size()) + ".lua",
                                            PRICE_SUBSCRIBER);
        strategy->memoryLimit = memoryLimit;
        EXPECT_TRUE(strategy->Load());
        strategy->status = STATUS_RUNNING;
        return strategy;
    }

    // The host answers every price subscription not yet answered with its price.
    void Answer() {
        const auto calls = panel.host.Subscriptions("price");
        for (; answered < calls.size(); ++answered)
            calls[answered]->callback(&price);
    }

    Price price;
    std::size_t answered = 0;
};

TEST_F(FiledManyTimes, AnEventReachesEachFilingInTimeLinearInTheirCount) {
    // Each filing costs one call of the script and its collection, whatever their count.
    // Comparing the list with the walk's copy after every call, as a callback might have
    // changed it, would take time in the square of the count: at two hundred thousand
    // filings, each would cost many times what it does among a thousand.
    constexpr int FEW = 1000;
    constexpr int MANY = 200000;
    price.instrument = instrument;
    Strategy* strategy = PriceSubscriber();
    const auto eventSeconds = [&] {
        const double before = ThreadCpuSeconds();
        Hub().Market().OnPriceEvent(&price, 0, 1);
        return ThreadCpuSeconds() - before;
    };

    ASSERT_TRUE(strategy->OnTimer(FEW));
    Answer();
    double fewSeconds = eventSeconds();
    for (int again = 0; again < 2; ++again)
        fewSeconds = std::min(fewSeconds, eventSeconds());
    ASSERT_TRUE(strategy->OnTimer(MANY - FEW));
    Answer();
    ASSERT_EQ(Hub().Market().priceSubscribers[&price].size(), static_cast<std::size_t>(MANY));
    ASSERT_TRUE(strategy->OnTimer(0));  // resets the count of calls
    const double manySeconds = eventSeconds();

    EXPECT_EQ(Global(strategy, "prices"), std::to_string(MANY));
    EXPECT_LT(manySeconds / MANY, 4 * fewSeconds / FEW);
}

TEST_F(FiledManyTimes, QuoteFilingsCountAgainstTheScriptsMemoryUntilTheyGo) {
    constexpr std::size_t SMALL_LIMIT = std::size_t{2} << 20;
    price.instrument = instrument;
    Strategy* hoarder = PriceSubscriber(SMALL_LIMIT);
    const auto made = [&] { return std::stoul(Global(hoarder, "made")); };

    ASSERT_TRUE(hoarder->OnTimer(10000000));
    EXPECT_NE(Global(hoarder, "failure").find("not enough memory"), std::string::npos);
    const std::size_t first = made();
    EXPECT_GT(first, 1000u);
    EXPECT_LT(first, SMALL_LIMIT / 8);
    Answer();
    EXPECT_EQ(Hub().Market().priceSubscribers[&price].size(), first);

    // Unsubscribing gives the memory back, and so does the end of the run.
    ASSERT_TRUE(hoarder->OnTimer(-static_cast<int>(first)));
    EXPECT_EQ(Hub().Market().priceSubscribers.count(&price), 0u);
    ASSERT_TRUE(hoarder->OnTimer(10000000));
    EXPECT_GE(made(), first * 9 / 10);
    Hub().ReleaseRun(hoarder);
    ASSERT_TRUE(hoarder->OnTimer(10000000));
    EXPECT_GE(made(), first * 9 / 10);
    Hub().ReleaseRun(hoarder);
}

}  // namespace
