// A strategy's request to end is queued to its panel, never handled inside the call.
#include <gtest/gtest.h>

#include "FakePanel.h"
#include "services/orders/EndRequest.h"

namespace {

TEST(EndRequest, IsQueuedWithTheStrategyAndReasonAndHandledOnlyLater) {
    FakePanel panel;
    auto* strategy = reinterpret_cast<Strategy*>(&panel);  // only its identity is carried
    QueueEndRequest(panel.EventHandler(), strategy, "exceeded max order rate");
    EXPECT_TRUE(panel.endRequests.empty());
    panel.DeliverQueued();
    ASSERT_EQ(panel.endRequests.size(), 1u);
    EXPECT_EQ(panel.endRequests[0].strategy, strategy);
    EXPECT_EQ(panel.endRequests[0].reason, "exceeded max order rate");
}

TEST(EndRequest, ANullReasonGivesAnEmptyTextAndANullPanelNothing) {
    FakePanel panel;
    QueueEndRequest(panel.EventHandler(), nullptr, nullptr);
    QueueEndRequest(nullptr, nullptr, "lost");
    panel.DeliverQueued();
    ASSERT_EQ(panel.endRequests.size(), 1u);
    EXPECT_EQ(panel.endRequests[0].reason, "");
}

}  // namespace
