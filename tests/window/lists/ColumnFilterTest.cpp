// The text conditions of the column filters, and the Events row test built on them.
#include <gtest/gtest.h>

#include "engine/Strategy.h"
#include "engine/StrategyEvent.h"
#include "window/lists/ColumnFilter.h"

namespace {

// One row of the table: operator code, operand, cell text, and whether the condition should pass.
struct TextCase {
    int code;
    const char* operand;
    const char* value;
    bool passes;
};

class TextConditionTest : public ::testing::TestWithParam<TextCase> {};

TEST_P(TextConditionTest, Passes) {
    const TextCase& c = GetParam();
    // The failure message indexes FilterOperatorNames only for codes 0 to 12 and uses entry 0
    // otherwise, so the case with code 13 prints without reading past the table.
    EXPECT_EQ(TextConditionPass(c.value, FilterCondition{c.code, c.operand}), c.passes)
        << FilterOperatorNames[c.code >= 0 && c.code <= 12 ? c.code : 0] << " '" << c.operand
        << "' on '" << c.value << "'";
}

// Code 3 matches the whole text with * and ?, case-sensitively. Codes 4 and 5 split the operand on
// commas without trimming, so "A, B" does not hold "B". "A,,B" matches empty text, but "A,B," and
// an empty operand do not. Codes 0 and 13 pass anything.
INSTANTIATE_TEST_SUITE_P(Operators, TextConditionTest, ::testing::Values(
    TextCase{1, "b", "b", true}, TextCase{1, "b", "a", false},
    TextCase{2, "b", "b", false}, TextCase{2, "b", "c", true},
    TextCase{3, "Tr*d", "Trend", true}, TextCase{3, "Tr?nd", "Trend", true},
    TextCase{3, "Tr*", "trend", false}, TextCase{3, "Tre", "Trend", false},
    TextCase{4, "A,B", "C", true}, TextCase{4, "A,B", "B", false},
    TextCase{4, "", "A", true},
    TextCase{5, "A,B", "B", true}, TextCase{5, "A, B", "B", false},
    TextCase{5, "A,,B", "", true}, TextCase{5, "A,B,", "", false},
    TextCase{5, "", "", false},
    TextCase{6, "Abc", "Abc", true}, TextCase{6, "Abc", "abc", false},
    TextCase{7, "Abc", "abc", true}, TextCase{7, "Abc", "Abc", false},
    TextCase{8, "ren", "Trend", true}, TextCase{8, "REN", "Trend", false},
    TextCase{9, "Tr", "Trend", true}, TextCase{9, "re", "Trend", false},
    TextCase{10, "nd", "Trend", true}, TextCase{10, "Tr", "Trend", false},
    TextCase{11, "b", "a", true}, TextCase{11, "b", "b", false},
    TextCase{12, "b", "b", true}, TextCase{12, "b", "c", false},
    TextCase{0, "x", "y", true}, TextCase{13, "x", "y", true}));

TEST(EventFilterPassTest, ReadsTheColumnOfTheEventAndNeedsEveryCondition) {
    // Column 0 of an event reads its strategy's name and column 2 its message. Every condition in
    // the list must pass.
    Strategy strategy(nullptr);
    strategy.name = "Trend";
    StrategyEvent event(&strategy, EVENT_ERROR, "OnPrice: bad value");

    FilterConditions conditions;
    conditions.push_back(std::make_unique<FilterCondition>(FilterCondition{9, "Tr"}));
    EXPECT_TRUE(EventFilterPass(&event, 0, conditions));
    conditions.push_back(std::make_unique<FilterCondition>(FilterCondition{6, "Trendy"}));
    EXPECT_FALSE(EventFilterPass(&event, 0, conditions));

    FilterConditions onMessage;
    onMessage.push_back(std::make_unique<FilterCondition>(FilterCondition{8, "bad"}));
    EXPECT_TRUE(EventFilterPass(&event, 2, onMessage));
    EXPECT_FALSE(EventFilterPass(&event, 0, onMessage));
    // A column outside the table has the empty text.
    EXPECT_FALSE(EventFilterPass(&event, 7, onMessage));
    // With no conditions, the event passes.
    EXPECT_TRUE(EventFilterPass(&event, 2, FilterConditions{}));
}

}  // namespace
