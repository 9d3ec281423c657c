/*
 * Pins the exact decimal arithmetic behind invoice quantities, rates and amounts. A Decimal is an
 * integer count of units with a scale, so {825, 2} stands for 8.25, and its results are compared
 * as text, as parts or as numbers. Most tests walk a table and name the running case with
 * SCOPED_TRACE. Input that cannot be represented is expected to give nullopt rather than a wrapped
 * or approximate number.
 */
#include "einvoice/decimal.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace tallyloom {
namespace {

TEST(Decimal, TextsAreExactAndWithoutExponent) {
    struct Case {
        const char* name;
        Decimal value;
        const char* text;
    };
    // Two rows guard the sign. For {-5, 2} the whole part is 0, which carries no minus of its own,
    // and the smallest int64 has no positive counterpart, so negating it in the same type would
    // overflow.
    const Case cases[] = {
        {"whole", {19, 0}, "19"},
        {"trailing zeros dropped", {2000, 2}, "20"},
        {"fraction", {825, 2}, "8.25"},
        {"leading zeros of the fraction", {3, 4}, "0.0003"},
        {"negative below one", {-5, 2}, "-0.05"},
        {"zero", {0, 4}, "0"},
        {"most negative", {std::numeric_limits<std::int64_t>::min(), 0}, "-9223372036854775808"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.value.text(), c.text);
    }
    // Money text keeps both decimals, so 12000 cents give 120.00, where text() would shorten the
    // same value to 120.
    EXPECT_EQ(Decimal::moneyText(12000), "120.00");
    EXPECT_EQ(Decimal::moneyText(-5), "-0.05");
    EXPECT_EQ(Decimal::moneyText(7), "0.07");
}

TEST(Decimal, FromDoubleTakesTheShortestDecimalThatReadsBack) {
    struct Case {
        const char* name;
        double value;
        std::optional<Decimal> expected;
    };
    const Case cases[] = {
        {"rate", 95.5, Decimal{955, 1}},
        {"one tenth is 0.1, not its binary value", 0.1, Decimal{1, 1}},
        {"large rate", 1e12, Decimal{1000000000000, 0}},
        {"percent", 8.25, Decimal{825, 2}},
        {"negative", -3.75, Decimal{-375, 2}},
        {"too many decimals", 1.0 / 3.0, std::nullopt},
        {"infinite", std::numeric_limits<double>::infinity(), std::nullopt},
        {"not a number", std::nan(""), std::nullopt},
        {"more digits than int64 holds", 1e300, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::optional<Decimal> got = Decimal::fromDouble(c.value);
        // Fatal, so the values are not dereferenced when only one side has one; it also ends the
        // test at the first such case.
        ASSERT_EQ(got.has_value(), c.expected.has_value());
        if (got) {
            // Units and scale are compared one by one because == works on the numeric value and
            // would also accept {9550, 2} for 95.5.
            EXPECT_EQ(got->units, c.expected->units);
            EXPECT_EQ(got->scale, c.expected->scale);
        }
    }
}

// Four decimals of an hour are seconds × 25 / 9 units: 6 s give 16.67, so 17 units or 0.0017. A
// whole number of seconds cannot land exactly on a half unit.
TEST(Decimal, HoursOfSecondsRoundHalfUpToFourDecimals) {
    struct Case {
        std::int64_t seconds;
        const char* hours;
    };
    // 1 s is 0.000277…, 2 s 0.000555…, 9 s exactly 0.0025, 18 s 0.005; 6 s is 0.001666….
    const Case cases[] = {{0, "0"},      {1, "0.0003"}, {2, "0.0006"},    {6, "0.0017"},    {9, "0.0025"},
                          {18, "0.005"}, {5400, "1.5"}, {8400, "2.3333"}, {3599, "0.9997"}, {360000, "100"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.seconds);
        EXPECT_EQ(Decimal::hoursOfSeconds(c.seconds).text(), c.hours);
    }
}

TEST(Decimal, PercentOfRoundsHalfAwayFromZeroInIntegers) {
    struct Case {
        const char* name;
        Cents basis;
        Decimal percent;
        Cents expected;
    };
    // Worked through in cents: 20419 × 20 / 100 = 4083.8 gives 4084, and 16000 × 825 / 10000 =
    // 1320 exactly.
    const Case cases[] = {
        {"19% of 855.00", 85500, {19, 0}, 16245},   {"20% of 204.19 is 40.838", 20419, {20, 0}, 4084},
        {"half a cent rounds up", 50, {1, 0}, 1},   // 0.005
        {"just below half", 49, {1, 0}, 0},         // 0.0049
        {"fractional rate", 16000, {825, 2}, 1320}, // 13.20
        {"5.5% of 0.10 is 0.0055", 10, {55, 1}, 1}, {"negative half rounds away", -50, {1, 0}, -1},
        {"zero rate", 123456, {0, 0}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(percentOf(c.basis, c.percent), c.expected);
    }
    // The result, 19% of the maximum, would fit, but the product before the division does not, and
    // that has to give nullopt.
    EXPECT_EQ(percentOf(std::numeric_limits<Cents>::max(), Decimal{19, 0}), std::nullopt);
}

TEST(Decimal, ComparesNumericallyAcrossScales) {
    // The extra parentheses keep the preprocessor from splitting the macro arguments at the comma
    // inside the braces.
    EXPECT_EQ((Decimal{19, 0}), (Decimal{1900, 2}));
    // Comparing units alone would get this wrong: 825 is more than 83, yet 8.25 is less than 8.3.
    EXPECT_LT((Decimal{825, 2}), (Decimal{83, 1}));
    EXPECT_LT((Decimal{-1, 4}), (Decimal{0, 0}));
    EXPECT_EQ(Decimal::centsOf(173.2), 17320);
    EXPECT_EQ(Decimal::centsOf(0.01), 1);
    EXPECT_EQ(Decimal::centsOf(std::nan("")), std::nullopt);
}

} // namespace
} // namespace tallyloom
