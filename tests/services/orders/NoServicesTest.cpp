// The services of a panel that has let go of them: a strategy method called late answers
// as it would without a host, and nothing reaches the host or the lists.
#include <gtest/gtest.h>

#include "FakePanel.h"
#include "ScriptedStrategy.h"
#include "engine/records/Instrument.h"
#include "engine/NoServices.h"

namespace {

class GonePanel : public FakePanel {
public:
    StrategyServices& Services() override { return none; }
    NoServices none;
};

TEST(NoServices, EveryMethodAnswersAsWithoutAHost) {
    GonePanel panel;
    panel.host.AddInstrument("700", "X");
    ScriptedStrategies strategies(panel);
    Strategy* strategy = strategies.Make("Late", R"(
function OnTimer(s)
  answers = table.concat({
    tostring(s:subscribePrice('X', '700')), tostring(s:subscribeTick('X', '700', '')),
    tostring(s:subscribeChart('X', '700', 2005, '')), tostring(s:subscribeOrders()),
    tostring(s:limitOrder('A1', 'X', '700', 49, 1, 10, '', 48, '', '')),
    tostring(s:marketOrder('A1', 'X', '700', 49, 1, '', 48, '', '')),
    tostring(s:getPosition('A1', 'X', '700')), tostring(s:getOrder('O1'))}, ' ')
  s:startTimer(1, 10)
  s:stopTimer(1)
  s:unsubscribePrice('X', '700')
end
)");
    ASSERT_TRUE(strategy->OnTimer(1));
    EXPECT_EQ(ScriptedStrategies::Global(strategy, "answers"),
              "false false false false false false nil nil");
    EXPECT_TRUE(panel.host.subscriptions.empty());
    EXPECT_TRUE(panel.signals.empty());
    EXPECT_EQ(panel.hub, nullptr);
    EXPECT_EQ(strategy->buy_nb, 0);
}

}  // namespace
