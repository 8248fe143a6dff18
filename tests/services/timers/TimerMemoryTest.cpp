// A script's timers count against its run's memory, as its events and orders do: past
// its limit its own startTimer fails with "not enough memory", and what it started
// before stays. Intervals of 0 file timers that never fire, so no tick depends on time.
#include <gtest/gtest.h>

#include <cstddef>
#include <string>

#include "FakePanel.h"
#include "ScriptedStrategy.h"
#include "services/ServicesHub.h"
#include "services/timers/StrategyTimers.h"

namespace {

// OnTimer(1) starts timers until refused (at most LIMIT of them), OnTimer(2) stops
// them all again.
const char* const TIMER_HOARDER = R"(
started, failure = 0, 'none'
function OnTimer(s, id)
  if id == 1 then
    started = 0
    local ok, message = pcall(function()
      while started < 100000 do s:startTimer(7, 0) started = started + 1 end
    end)
    failure = ok and 'none' or message
  else
    for i = 1, started do s:stopTimer(7) end
  end
end
)";

constexpr std::size_t SMALL_LIMIT = std::size_t{16} << 20;

std::size_t TimersOf(ServicesHub& hub, Strategy* strategy) {
    const StrategyTimers::TimerList* list = hub.Timers().TimersOf(strategy);
    return list ? list->size() : 0;
}

TEST(TimerMemoryTest, TimersCountAgainstTheScriptsLimitUntilTheyGo) {
    FakePanel panel;
    ScriptedStrategies strategies(panel);
    auto& hub = static_cast<ServicesHub&>(panel.Services());
    Strategy* hoarder = strategies.Make("Hoarder", TIMER_HOARDER);
    hoarder->memoryLimit = SMALL_LIMIT;
    ASSERT_TRUE(hoarder->Load());
    Strategy* calm = strategies.Make("Calm", TIMER_HOARDER);

    ASSERT_TRUE(hoarder->OnTimer(1));
    const std::string failure = ScriptedStrategies::Global(hoarder, "failure");
    EXPECT_NE(failure.find("not enough memory"), std::string::npos) << failure;
    const std::size_t started = std::stoul(ScriptedStrategies::Global(hoarder, "started"));
    EXPECT_GT(started, 1000u);
    EXPECT_LT(started, SMALL_LIMIT / 256);
    // Every timer started before the refusal is filed; the refused one is not.
    EXPECT_EQ(TimersOf(hub, hoarder), started);

    // The same script under the standard limit starts all it asks for.
    ASSERT_TRUE(calm->OnTimer(1));
    EXPECT_EQ(ScriptedStrategies::Global(calm, "failure"), "none");
    EXPECT_EQ(TimersOf(hub, calm), 100000u);

    // Stopped timers give their memory back: the script can start as many again.
    ASSERT_TRUE(hoarder->OnTimer(2));
    EXPECT_EQ(TimersOf(hub, hoarder), 0u);
    ASSERT_TRUE(hoarder->OnTimer(1));
    EXPECT_NE(ScriptedStrategies::Global(hoarder, "failure").find("not enough memory"), std::string::npos);
    const std::size_t again = std::stoul(ScriptedStrategies::Global(hoarder, "started"));
    EXPECT_GE(again, started * 9 / 10);
    EXPECT_EQ(TimersOf(hub, hoarder), again);
}

}  // namespace
