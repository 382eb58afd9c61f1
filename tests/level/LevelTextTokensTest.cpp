/*
 * Checks two text helpers by example: strict decimal parsing, which gives an empty optional for
 * anything but a whole number within the range of int, and removal of a word from a text in one
 * pass from left to right.
 */
#include "level/LevelTextTokens.h"

#include <gtest/gtest.h>
#include <optional>

namespace qf {
namespace {

TEST(LevelTextTokens, DecimalIntegersAreStrictAndNeverOverflow) {
    const struct {
        const char* text;
        std::optional<int> value;
    } cases[] = {
        {"0", 0},
        {"+5", 5},
        {"-12", -12},
        {"007", 7},
        {"2147483647", 2147483647},
        {"-2147483648", -2147483647 - 1},
        {"2147483648", std::nullopt},
        {"-2147483649", std::nullopt},
        {"99999999999999999999999", std::nullopt},
        {"", std::nullopt},
        {"+", std::nullopt},
        {"-", std::nullopt},
        {"+-1", std::nullopt},
        {" 1", std::nullopt},
        {"1 ", std::nullopt},
        {"1.5", std::nullopt},
        {"0x1f", std::nullopt},
        {"1e3", std::nullopt},
        {"\xd9\xa3", std::nullopt}, // an Arabic-Indic digit is not a decimal digit here
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ParseDecimalInteger(c.text), c.value) << '"' << c.text << '"';
    }
}

TEST(LevelTextTokens, RemoveEveryScansOnceWithoutRebuildingTheWord) {
    EXPECT_EQ(RemoveEvery("MODE 1 MODE", "MODE"), " 1 ");
    // The pass cuts out the MODE at index 2, which joins MO and DE into a new MODE; that one
    // stays, because text already passed is not scanned again.
    EXPECT_EQ(RemoveEvery("MOMODEDE", "MODE"), "MODE");
    EXPECT_EQ(RemoveEvery("none", "MODE"), "none");
}

} // namespace
} // namespace qf
