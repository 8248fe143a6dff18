#include "services/orders/SimulatedFill.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

#include "engine/Strategy.h"
#include "engine/StrategyEvent.h"
#include "engine/records/Order.h"
#include "engine/records/Position.h"
#include "services/orders/OrderMarks.h"

namespace {

// One side of a position: its open quantity and average price.
struct Side {
    double& quantity;
    double& price;
};

// The new average price of a side that grows by quantity at price. A side that would
// hold nothing afterwards (a zero or exactly offsetting quantity) keeps its price
// rather than becoming 0/0.
double AveragePrice(const Side& side, double quantity, double price) {
    const double total = quantity + side.quantity;
    if (total == 0.0)
        return side.price;
    return (side.quantity * side.price + quantity * price) / total;
}

void ClassifyResult(Strategy& strategy, double result, const std::string& orderTime) {
    const double realized = strategy.realizedProfit;
    if (result > QUANTITY_EPSILON) {
        ++strategy.winCount;
        if (realized - strategy.profitPeak > -QUANTITY_EPSILON) {
            // Back at the peak: the drawdown that just ended is over, keep its depth.
            if (std::fabs(strategy.profitPeak) > QUANTITY_EPSILON)
                strategy.largestDrawdown =
                    std::max(strategy.largestDrawdown,
                             (strategy.profitPeak - strategy.profitLow) / strategy.profitPeak);
            strategy.profitPeak = realized;
            strategy.peakTime = orderTime;
            strategy.profitLow = realized;
            strategy.lowTime = orderTime;
        }
    } else if (result < -QUANTITY_EPSILON) {
        ++strategy.lossCount;
        if (realized - strategy.profitLow < -QUANTITY_EPSILON) {
            strategy.profitLow = realized;
            strategy.lowTime = orderTime;
            if (std::fabs(strategy.profitPeak) > QUANTITY_EPSILON)
                strategy.RecordEvent(EVENT_NOTE, DrawdownNote(strategy.profitPeak, strategy.peakTime,
                                                           strategy.profitLow, strategy.lowTime)
                                                  .c_str());
        }
    }
}

// A fill of quantity at price on own side, against the opposite side.
void Fill(Strategy& strategy, Side own, Side opposite, double quantity, double price,
          double closingSign, const std::string& orderTime) {
    if (opposite.quantity == 0.0) {
        own.price = AveragePrice(own, quantity, price);
        own.quantity += quantity;
        return;
    }
    const double closed = opposite.quantity > quantity ? quantity : opposite.quantity;
    // A buy gains when it closes short below the short's price, a sell when it closes
    // long above the long's price.
    const double result = closingSign * (opposite.price - price) * closed;
    strategy.realizedProfit += result;
    ClassifyResult(strategy, result, orderTime);
    if (quantity - opposite.quantity > QUANTITY_EPSILON) {
        own.quantity = quantity - opposite.quantity;
        own.price = price;
        opposite.quantity = 0.0;
        opposite.price = 0.0;
    } else {
        opposite.quantity -= quantity;
    }
}

}  // namespace

void ApplySimulatedFill(Strategy& strategy, Position& position, const Order& order) {
    const double quantity = order.order_qty;
    const double price = order.order_price;
    Side longSide{position.buyexec, position.buyexecpx};
    Side shortSide{position.sellexec, position.sellexecpx};
    if (order.side == SIDE_BUY)
        Fill(strategy, longSide, shortSide, quantity, price, 1.0, order.created_time);
    else
        Fill(strategy, shortSide, longSide, quantity, price, -1.0, order.created_time);
    strategy.largestPositionValue =
        std::max({strategy.largestPositionValue, position.sellexecpx * position.sellexec,
                  position.buyexecpx * position.buyexec});
}

std::string DrawdownNote(double peak, const std::string& peakTime, double low,
                         const std::string& lowTime) {
    static const char* const FORMAT = "profit from  %0.2f(%s) to %0.2f(%s),drawback=%0.2f%%";
    const double drawback = (peak - low) * 100 / peak;
    // The times come from the scripts in Signal mode and may be of any length.
    char shortText[160];
    const int length = std::snprintf(shortText, sizeof shortText, FORMAT, peak, peakTime.c_str(),
                                     low, lowTime.c_str(), drawback);
    if (length < 0)
        return std::string();
    if (static_cast<std::size_t>(length) < sizeof shortText)
        return std::string(shortText, static_cast<std::size_t>(length));
    std::vector<char> text(static_cast<std::size_t>(length) + 1);
    std::snprintf(text.data(), text.size(), FORMAT, peak, peakTime.c_str(), low, lowTime.c_str(),
                  drawback);
    return std::string(text.data(), static_cast<std::size_t>(length));
}

void ResetStatistics(Strategy& strategy) {
    strategy.buy_nb = 0;
    strategy.buy_qty = 0.0;
    strategy.sell_nb = 0;
    strategy.sell_qty = 0.0;
    strategy.realizedProfit = 0.0;
    strategy.unrealizedProfit = 0.0;
    strategy.winCount = 0;
    strategy.lossCount = 0;
    strategy.profitPeak = 0.0;
    strategy.peakTime.clear();
    strategy.profitLow = 0.0;
    strategy.lowTime.clear();
    strategy.largestDrawdown = 0.0;
    strategy.largestPositionValue = 0.0;
}
