// Signal mode fills every order at once at its own price and quantity. The fill moves
// the strategy's simulated position in the instrument and its profit statistics.
#pragma once

#include <string>

class Strategy;
struct Order;
struct Position;

// Books the order on the position: a fill first closes what it can of the opposite
// side, at that side's average price, and only then opens or adds to its own side. A
// closing result goes to the realised profit and loss and is counted as a win or a loss;
// a new low after a peak is noted as an event of the strategy. Last, the largest
// position value is brought up to date.
void ApplySimulatedFill(Strategy& strategy, Position& position, const Order& order);

// The note of a drawdown from the profit peak to a new low; peak is not 0.
std::string DrawdownNote(double peak, const std::string& peakTime, double low,
                         const std::string& lowTime);

// Every trading figure of the strategy back to 0 and the peak and low times empty: a
// new run starts from nothing.
void ResetStatistics(Strategy& strategy);
