// An order as the terminal's order entry holds it: a copy of what the panel loaded, since
// the panel's order lives on only as long as the panel keeps it.
#pragma once

#include <string>

struct Order;

struct LoadedOrder {
    std::string account, exchange, code, currency, settlCurrency, broker, strategy;
    char side = '1';
    char handinst = '1';
    char orderType = '2';
    char timeInForce = '0';
    std::string expiryDate;
    double quantity = 0.0;
    double price = 0.0;

    static LoadedOrder From(const Order& order);
};

// The texts the order entry shows for the FIX codes.
std::string SideText(char side);
std::string OrderTypeText(char type);
std::string ValidityText(char timeInForce, const std::string& expiryDate);
// A quantity or price as the user reads it: no trailing zeros, no lost digits.
std::string NumberText(double value);
