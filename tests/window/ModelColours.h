// What the lists' models take from the host's theme: the colours their cells are drawn in.
#pragma once

#include <gtest/gtest.h>

#include "host/StandInTheme.h"
#include "window/lists/OrderModel.h"
#include "window/lists/StrategyModel.h"
#include "window/panel/Strategies.h"

// Checks five colours on the strategy model against the theme but only buy, sell and text on the
// order model. A colour added to either model is not covered until it is compared here.
inline void ExpectModelsColouredBy(const Strategies& strategies, const StandInTheme& theme) {
    const StrategyModel* strategyModel = strategies.GetStrategyModel();
    EXPECT_EQ(strategyModel->buyColour, theme.buy);
    EXPECT_EQ(strategyModel->sellColour, theme.sell);
    EXPECT_EQ(strategyModel->textColour, theme.text);
    EXPECT_EQ(strategyModel->negativeColour, theme.negative);
    EXPECT_EQ(strategyModel->orderModeColour, theme.orderMode);
    const OrderModel* orderModel = strategies.GetOrderModel();
    EXPECT_EQ(orderModel->buyColour, theme.buy);
    EXPECT_EQ(orderModel->sellColour, theme.sell);
    EXPECT_EQ(orderModel->textColour, theme.text);
}
