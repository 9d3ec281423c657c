/*
 * Pins the texts for money, hours, clock times and dates, including how they round and which local
 * day they name. The money and hours tables sit at file level because expectAllFormatters runs
 * them twice, once in the ordinary locale and once in a German one, expecting the same output.
 * Date tests build their instants in UTC and put a zone in force with a scoped object, so the
 * results do not depend on the machine's own zone. The last tests cover day arithmetic, where
 * skipped local times and huge counts are the hard cases.
 */
#include "records/formatting.h"
#include "records/number_text.h"
#include "support/test_support.h"

#include <cmath>
#include <gtest/gtest.h>

using namespace tallyloom;
using namespace std::chrono_literals;

namespace {

// Goes through sys_days, which counts in UTC, so the instant is the same whatever zone a test has
// in force.
Instant utc(int year, unsigned month, unsigned day, int hour = 0, int minute = 0) {
    auto days =
        std::chrono::sys_days(std::chrono::year(year) / std::chrono::month(month) / std::chrono::day(day));
    return Instant(days) + std::chrono::hours(hour) + std::chrono::minutes(minute);
}

struct MoneyCase {
    const char* name;
    double amount;
    const char* currency;
    const char* expected;
};

// Money rounds decimal halves to the even cent: 2.675 lies between 267 and 268 cents and becomes
// 2.68, while 1.005 lies between 100 and 101 and becomes 1.00. A code without a symbol is printed
// in capitals with a space, and the sign stands between symbol and digits.
const MoneyCase kMoneyCases[] = {
    {"grouping, lower-case code", 1234.5, "usd", "$1,234.50"},
    {"zero", 0, "USD", "$0.00"},
    {"sign after the symbol", -42, "EUR", "€-42.00"},
    {"unknown code", 80, "chf", "CHF 80.00"},
    {"millions", 1000000, "GBP", "£1,000,000.00"},
    {"empty code", 5, "", " 5.00"},
    {"two decimals for any code", 5, "jpy", "JPY 5.00"},
    {"a half goes to the even cent, up", 2.675, "CAD", "$2.68"},
    {"a half goes to the even cent, down", 1.005, "AUD", "$1.00"},
    {"an exact binary half goes to the even cent", 0.125, "USD", "$0.12"},
    {"a half of an odd cent goes up", 0.135, "USD", "$0.14"},
    {"rounding carries into grouping", 999.995, "USD", "$1,000.00"},
    {"mixed-case code", 1234567.891, "Eur", "€1,234,567.89"},
};

struct HoursCase {
    const char* name;
    double hours;
    const char* expected;
};

// Hours round by the stored binary value, unlike money: 2.675 is held slightly below that and
// gives 2.67 here, but 2.68 as an amount. Thousands are not grouped.
const HoursCase kHoursCases[] = {
    {"one and a half", 1.5, "1.50"},      {"zero", 0, "0.00"},
    {"rounded", 12.3456, "12.35"},        {"rounds to zero", 0.004, "0.00"},
    {"negative", -0.5, "-0.50"},          {"exact binary value rounds", 2.675, "2.67"},
    {"no grouping", 12345.5, "12345.50"},
};

void expectAllFormatters() {
    for (const MoneyCase& c : kMoneyCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Formatting::money(c.amount, c.currency), c.expected);
    }
    for (const HoursCase& c : kHoursCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Formatting::hoursString(c.hours), c.expected);
    }
    struct ClockCase {
        const char* name;
        std::int64_t seconds;
        const char* expected;
    };
    // Hours do not wrap into days: 90000 seconds are 25 times 3600 and read 25:00:00. 3661 is 3600
    // + 60 + 1, one of each unit.
    const ClockCase clocks[] = {
        {"negative is zero", -5, "00:00:00"},
        {"zero", 0, "00:00:00"},
        {"seconds", 59, "00:00:59"},
        {"an hour", 3600, "01:00:00"},
        {"each unit", 3661, "01:01:01"},
        {"hours past a day", 90000, "25:00:00"},
        {"three-digit hours", 360000, "100:00:00"},
    };
    for (const ClockCase& c : clocks) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Formatting::clockString(c.seconds), c.expected);
    }
    // isoDate names a local day, so this check needs a known zone.
    tallyloom::testing::ScopedTimeZone zone("UTC");
    EXPECT_EQ(Formatting::isoDate(utc(2025, 3, 14, 9, 26)), "2025-03-14");
    EXPECT_EQ(numbers::fixed2(1234.5), "1234.50");
}

} // namespace

TEST(Formatting, MoneyHoursAndClockTexts) {
    expectAllFormatters();
    EXPECT_EQ(Formatting::currencySymbol("cad"), "$");
    EXPECT_EQ(Formatting::currencySymbol("Eur"), "€");
    EXPECT_EQ(Formatting::currencySymbol("gbp"), "£");
    EXPECT_EQ(Formatting::currencySymbol(""), " ");
    EXPECT_EQ(Formatting::supportedCurrencies(),
              (std::vector<std::string>{"USD", "EUR", "GBP", "CAD", "AUD"}));
}

TEST(Formatting, OutputIgnoresTheProcessLocale) {
    tallyloom::testing::ScopedGermanLocale german;
    TALLYLOOM_REQUIRE_GERMAN_LOCALE(german);
    // Proves that the C library really writes a decimal comma now; otherwise the checks below
    // could pass without testing anything.
    char probe[16];
    std::snprintf(probe, sizeof probe, "%.1f", 1.5);
    ASSERT_STREQ(probe, "1,5") << "the German locale is not in force";
    expectAllFormatters();
    EXPECT_EQ(numbers::readCDouble("1.5"), 1.5);
    // A comma must make the whole text unreadable, not cut the number short at 1.
    EXPECT_FALSE(numbers::readCDouble("1,5"));
}

TEST(Formatting, IsoDateFollowsTheZoneInForceAtEachCall) {
    Instant lateEvening = utc(2025, 3, 14, 23, 30); // 23:30 UTC
    {
        tallyloom::testing::ScopedTimeZone zone("UTC");
        EXPECT_EQ(Formatting::isoDate(lateEvening), "2025-03-14");
    }
    {
        tallyloom::testing::ScopedTimeZone zone("Europe/Berlin");
        // Berlin is an hour ahead of UTC on this date, so the instant is 00:30 on the 15th there.
        EXPECT_EQ(Formatting::isoDate(lateEvening), "2025-03-15");
    }
    {
        tallyloom::testing::ScopedTimeZone zone("America/Los_Angeles");
        // Los Angeles is already on summer time, seven hours behind: 23:30 UTC is 16:30 on the
        // same day.
        EXPECT_EQ(Formatting::isoDate(lateEvening), "2025-03-14");
        // 23:30 local time is that local day, not the UTC day after.
        EXPECT_EQ(Formatting::isoDate(utc(2025, 3, 15, 6, 30)), "2025-03-14");
    }
}

TEST(Formatting, AddingDaysRollsOverMonthsAndYears) {
    tallyloom::testing::ScopedTimeZone zone("Europe/Berlin");
    struct Case {
        const char* name;
        Instant from;
        std::int64_t days;
        const char* expected;
    };
    // The start is first turned into a Berlin day, then the days are added. In the DST case 23:30
    // UTC on the 29th is already 00:30 on the 30th, so one day on is the 31st. From January 31, 28
    // days reach February 28 and two more reach March 2.
    const Case cases[] = {
        {"into the next month but one", utc(2025, 1, 31, 10), 30, "2025-03-02"},
        {"back into February", utc(2025, 3, 1, 10), -1, "2025-02-28"},
        {"leap day", utc(2024, 2, 28, 10), 1, "2024-02-29"},
        {"into the next year", utc(2025, 12, 31, 10), 1, "2026-01-01"},
        {"zero days", utc(2025, 3, 14, 10), 0, "2025-03-14"},
        {"across the DST change", utc(2025, 3, 29, 23, 30), 1, "2025-03-31"},
        {"two weeks", utc(2025, 3, 14, 10), 14, "2025-03-28"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Formatting::isoDateAddingDays(c.days, c.from), c.expected);
    }
    Instant now = utc(2025, 6, 1, 12);
    EXPECT_EQ(Formatting::isoDateAddingDays(0, now), Formatting::isoDate(now));
    // A count far outside the calendar's range leaves the start date unchanged instead of
    // overflowing.
    EXPECT_EQ(Formatting::isoDateAddingDays(std::int64_t{1} << 40, now), Formatting::isoDate(now));
}

// Days are added to the local calendar day itself, so a day whose midnight a zone skips (or a
// day it skips whole) cannot pull the result back, whatever zone an earlier call ran in.
TEST(Formatting, AddingDaysNeverStepsBackOverSkippedLocalTimes) {
    struct Case {
        const char* name;
        const char* zone;
        Instant from;
        std::int64_t days;
        const char* expected;
    };
    // The starts are local times too. 04:00 UTC is midnight of June 12 in Tucuman, and the next
    // midnight does not exist. In Apia, 22:00 UTC on December 29 is noon of the 29th, but 12:00
    // UTC on the 30th is already the 31st, so one day back names the skipped 30th. The last case
    // shows that a negative year keeps four digits after its sign.
    const Case cases[] = {
        // Tucuman's clocks went from 2004-06-12 23:59:59 (-04) to 2004-06-13 01:00 (-03).
        {"midnight skipped by a zone change", "America/Argentina/Tucuman", utc(2004, 6, 12, 4), 1,
         "2004-06-13"},
        // Apia skipped 2011-12-30 entirely when it moved across the date line.
        {"a skipped day, one day on", "Pacific/Apia", utc(2011, 12, 29, 22), 1, "2011-12-30"},
        {"a skipped day, two weeks on", "Pacific/Apia", utc(2011, 12, 16, 22), 14, "2011-12-30"},
        {"across the skipped day", "Pacific/Apia", utc(2011, 12, 29, 22), 2, "2011-12-31"},
        {"back from after the skipped day", "Pacific/Apia", utc(2011, 12, 30, 12), -1, "2011-12-30"},
        {"far into the past", "UTC", utc(2025, 3, 1, 12), -800000, "-0166-11-03"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Repeats the case after a call in another zone, since the C library keeps zone data
        // between calls and a stale offset could shift the day.
        for (const char* earlier : {"", "America/Los_Angeles", "Asia/Kolkata"}) {
            if (*earlier != '\0') {
                // This zone ends with the block, before the case's own is set, so the two scopes
                // do not overlap.
                tallyloom::testing::ScopedTimeZone zone(earlier);
                (void)Formatting::isoDateAddingDays(1, utc(2025, 3, 9, 12));
            }
            tallyloom::testing::ScopedTimeZone zone(c.zone);
            EXPECT_EQ(Formatting::isoDateAddingDays(c.days, c.from), c.expected) << "after " << earlier;
        }
    }
}
