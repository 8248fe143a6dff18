// The template that new strategies are made from, run as a new script runs: it starts,
// and the callbacks that every order reaches find their functions, so a new strategy
// adds nothing to the Events list until it has something to say.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "TempFolder.h"
#include "TestOwner.h"
#include "engine/Strategy.h"
#include "engine/records/Order.h"
#include "engine/records/Position.h"

namespace {

std::string TemplateText() {
    std::ifstream file(TEMPLATE_SCRIPT, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

TEST(TemplateScript, StartsAndTakesEveryOrderCallbackQuietly) {
    const std::string text = TemplateText();
    ASSERT_FALSE(text.empty()) << TEMPLATE_SCRIPT;
    TempFolder folder;
    TestOwner owner;
    Strategy strategy(&owner);
    strategy.scriptPath = folder.Write("New.lua", text);
    ASSERT_TRUE(strategy.Load());
    ASSERT_TRUE(strategy.Initialize());
    owner.events.clear();

    Order order;
    Position position;
    EXPECT_TRUE(strategy.OnOrders(&order, false));
    EXPECT_TRUE(strategy.OnPositions(&position, false));
    EXPECT_TRUE(strategy.OnOrders(&order, true));
    EXPECT_TRUE(strategy.OnPositions(&position, true));
    EXPECT_TRUE(owner.EventTexts().empty()) << owner.EventTexts().front();
    strategy.Destroy();
}

}  // namespace
