#include "harvest/harvest_fields.h"

#include "support/test_support.h"

#include <cmath>
#include <gtest/gtest.h>

namespace tallyloom {
namespace {

using namespace HarvestCSV;

TEST(HarvestFields, HeaderKeys) {
    const std::vector<std::pair<std::string, std::string>> cases{
        {"Billable?", "billable"},
        {"Hours Rounded", "hoursrounded"},
        {"Invoice #", "invoice"},
        {"Project Code", "projectcode"},
        {"HOURS", "hours"},
        {"Entry-Date", "entrydate"},
        {"Caf\xC3\xA9 \xE2\x84\x96", "caf\xC3\xA9"}, // letters kept, the numero sign is a symbol
        {"Qty \xC2\xBD", "qty\xC2\xBD"},             // vulgar fraction has a numeric type
        {"\xC3\x9C"
         "BER",
         "\xC3\xBC"
         "ber"},                                      // full lower-casing
        {"e\xCC\x81t\xC3\xA9", "e\xCC\x81t\xC3\xA9"}, // a mark stays with its letter
        {"", ""},
    };
    for (const auto& [header, key] : cases) {
        EXPECT_EQ(normalizeHeader(header), key) << header;
    }
}

TEST(HarvestFields, Hours) {
    const std::vector<std::pair<std::string, std::optional<std::int64_t>>> cases{
        {"1.5", 5400},
        {"1,5", 5400},
        {"1:30", 5400},
        {"1:30:00", 5400},
        {" 1:30 ", 5400},
        {"1,234.5", 4444200},
        // A comma before one or two final digits is a decimal mark, with dots as grouping.
        {"1.234,5", 4444200},
        {"1.234,25", 4443300},
        {"0,5", 1800},
        {"1.234,567", 4444}, // three digits after the comma: the comma is grouping
        {"0:00:30", 30},
        {"1::30", 5400},
        {"1:xx:30", 5400},
        {"1: 30 ", 5400},
        {"30", 108000},
        {"0", 0},
        {"-0", 0},
        {"0.0001", 0},
        {"0.000139", 1},  // 0.5004 s rounds up
        {"-1:30", -1800}, // no sign check on clock pieces: the import counts it as empty
        {"1e-3", 4},
        {"0x1p1", 7200},
        {"1h30m", std::nullopt},
        {"-2", std::nullopt},
        {"", std::nullopt},
        {"  ", std::nullopt},
        {"n/a", std::nullopt},
        {"1 5", std::nullopt},
        {"1:2:3:4", std::nullopt},
        {"1:", std::nullopt},
        {":", std::nullopt},
        {"inf", std::nullopt},
        {"nan", std::nullopt},
        {"inf:0", std::nullopt},
        {"nan:0", std::nullopt},
        {"1e300", std::nullopt}, // seconds beyond the 64-bit range
        {"1e300:0", std::nullopt},
        {"2562047788015216", std::nullopt}, // just over 2^63 seconds
        {"1000000", 3600000000},
    };
    for (const auto& [cell, seconds] : cases) {
        EXPECT_EQ(parseHours(cell), seconds) << "'" << cell << "'";
    }
}

TEST(HarvestFields, Dates) {
    testing::ScopedTimeZone zone("America/New_York");
    const std::vector<std::pair<std::string, std::optional<std::string>>> cases{
        {"2024-03-05", "2024-03-05"},
        {"2024/03/05", "2024-03-05"},
        {"03/05/2024", "2024-03-05"},
        {"3/5/2024", "2024-03-05"},
        {"05-03-2024", "2024-03-05"},
        {"13/04/2024", "2024-04-13"}, // no valid month-first date, so day first
        {"26.01.2015", "2015-01-26"},
        // Forms older documents hold, read only where every form above refuses the text.
        {"5.3.2024", "2024-03-05"},
        {"2024-1-5", "2024-01-05"},
        {"13/1/2024", "2024-01-13"},
        {"Dec 5, 2024", "2024-12-05"},
        {"2024-12-05T10:00:00", "2024-12-05"}, // local time: the day as written
        // Two-digit years are this century, in every form whose year comes last.
        {"1/1/24", "2024-01-01"},
        {"3/4/24", "2024-03-04"},
        {"12/31/24", "2024-12-31"},
        {"31/12/24", "2024-12-31"},
        {"31.12.24", "2024-12-31"},
        {"05-03-99", "2099-03-05"},
        {"Dec 5, 24", "2024-12-05"},
        // A year of any other length is no date; year-first forms need all four digits.
        {"3/4/024", std::nullopt},
        {"3/4/4", std::nullopt},
        {"3/4/20245", std::nullopt},
        {"24-03-05", "2005-03-24"},
        {"24/03/05", "2005-03-24"},
        {"0024-12-31", "0024-12-31"},
        {" 2024-03-05\n", "2024-03-05"},
        {"2024-02-29", "2024-02-29"},
        {"2024-02-30", std::nullopt}, // no rolling over into March
        {"2023-02-29", std::nullopt},
        {"2024-13-01", std::nullopt},
        {"2024-03-05x", std::nullopt},
        {"2024-03-05 10:00", std::nullopt},
        {"March 5", std::nullopt},
        {"maanantai", std::nullopt},
        {"", std::nullopt},
        // The instant's day in the local zone, not the day written in the text.
        {"2024-03-05T02:30:00Z", "2024-03-04"},
        {"2024-03-05T02:30:00+0100", "2024-03-04"},
        {"2024-03-05T12:00:00-05:00", "2024-03-05"},
    };
    ImportDateReader reader;
    for (const auto& [cell, day] : cases) {
        EXPECT_EQ(parseImportDate(cell), day) << cell;
        EXPECT_EQ(reader.read(cell), day) << cell << " (second read, remembered)";
        EXPECT_EQ(reader.read(cell), day) << cell << " (remembered)";
    }
}

TEST(HarvestFields, DatesOnDaysWhoseMidnightIsSkipped) {
    // Chile moved its clocks from 00:00 to 01:00 on 8 September 2024.
    testing::ScopedTimeZone zone("America/Santiago");
    EXPECT_EQ(parseImportDate("2024-09-08"), "2024-09-08");
    EXPECT_EQ(parseImportDate("09/08/2024"), "2024-09-08");
}

TEST(HarvestFields, Flags) {
    for (const char* yes : {"yes", "Yes", "Y", "TRUE", "1", " true "}) {
        EXPECT_TRUE(parseFlag(yes, false)) << yes;
    }
    for (const char* no : {"No", "n", "false", "0", "NO\n"}) {
        EXPECT_FALSE(parseFlag(no, true)) << no;
    }
    for (const char* other : {"", "maybe", "2", "yes please"}) {
        EXPECT_TRUE(parseFlag(other, true)) << other;
        EXPECT_FALSE(parseFlag(other, false)) << other;
    }
}

TEST(HarvestFields, Rates) {
    const std::vector<std::pair<std::string, std::optional<double>>> cases{
        {"$1,250.00", 1250},
        {"\xE2\x82\xAC"
         "95",
         95},
        {"\xC2\xA3"
         "80.5",
         80.5},
        // A comma before one or two final digits is the decimal mark, dots before it grouping;
        // any other comma groups thousands.
        {"95,00", 95},
        {"1.250,00", 1250},
        {"0,5", 0.5},
        {"1,5", 1.5},
        {"\xE2\x82\xAC"
         "1.250,5",
         1250.5},
        {"12.345.678,90", 12345678.9},
        {"1,250", 1250},
        {"1,250.00", 1250},
        {"12,345,678", 12345678},
        {"1,234,56", 123456}, // more than one comma: grouping throughout
        {",5", 0.5},
        {"-1,5", std::nullopt},
        {" 95.0 ", 95},
        {"$ 12", 12},
        {"0", 0},
        {"-0", 0},
        {"-10", std::nullopt},
        {"abc", std::nullopt},
        {"", std::nullopt},
        {"$", std::nullopt},
        {"inf", std::nullopt},
        {"nan", std::nullopt},
        {"12 USD", std::nullopt},
        {"1e999", std::nullopt},
        {"1e12", 1e12},
        {"$1,000,000,000,000.00", 1e12},
        {"1000000000000.01", std::nullopt}, // above 1e12 an hour: unreadable
        {"1e308", std::nullopt},
    };
    for (const auto& [cell, rate] : cases) {
        EXPECT_EQ(parseRate(cell), rate) << cell;
    }
    EXPECT_FALSE(std::signbit(*parseRate("-0")));
}

TEST(HarvestFields, Currencies) {
    const std::vector<std::pair<std::string, std::string>> cases{
        {"eur", "EUR"},
        {" usd ", "USD"},
        {"usdollars", "USDOLL"},
        {"Euro - EUR", "EUR"},
        {"United States Dollar - usd", "USD"},
        {"Pound - GBPX", "POUND "}, // not exactly three letters after the dash
        {"- EUR", "- EUR"},
        {"Euro -EUR", "EURO -"},
        {"\xC3\xA9"
         "cu",
         "\xC3\x89"
         "CU"},
        {"stra\xC3\x9F"
         "e",
         "STRASS"}, // upper case first, then six characters
        {"a\xCC\x81"
         "bcdefg",
         "A\xCC\x81"
         "BCDEF"}, // a character with its mark counts once
        {"", ""},
    };
    for (const auto& [cell, code] : cases) {
        EXPECT_EQ(parseCurrency(cell), code) << cell;
    }
}

TEST(HarvestFields, CsvFieldQuoting) {
    const std::vector<std::pair<std::string, std::string>> cases{
        {"plain", "plain"},
        {" plain ", " plain "},
        {"", ""},
        {"a, b", "\"a, b\""},
        {"say \"hi\"", "\"say \"\"hi\"\"\""},
        {"a\nb", "\"a\nb\""},
        {"a\rb", "\"a\rb\""},
        {"\"", "\"\"\"\""},
    };
    for (const auto& [text, field] : cases) {
        EXPECT_EQ(csvField(text), field) << text;
    }
}

} // namespace
} // namespace tallyloom
