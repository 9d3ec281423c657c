/*
 * Runs CSV text and report fixtures through HarvestCSV::importString and checks the
 * CSVImportResult that comes back: entries, skip counters, warnings, detected columns and summary
 * line. importText fills in a rate of 100, USD and an empty set of known signatures, so those
 * values in an expectation can mean that the row gave none of its own. The header is row 1 and
 * data starts at row 2, and a quoted cell that spans lines does not advance the count. A row that
 * is not imported shows up as a duplicate, as an empty row or as a warning, while an unreadable
 * date warns and still imports.
 */
#include "harvest/harvest_csv.h"
#include "records/formatting.h"

#include "support/test_support.h"

#include <chrono>
#include <cmath>
#include <gtest/gtest.h>

namespace tallyloom {
namespace {

using Strings = std::vector<std::string>;

// The rate and currency are what a row falls back on when its own cell is blank or unreadable. A
// test that checks such a fallback passes values of its own, as BuildsEntriesWithDefaults does
// with -5 and "cad".
CSVImportResult importText(std::string_view text, double rate = 100.0, std::string_view currency = "USD",
                           const std::unordered_set<std::string>& existing = {}) {
    // The instant is left at its default here, so rows without a usable date get the day of the
    // run and are compared with today(). A test that needs a fixed day calls importString itself
    // and passes the instant as the fifth argument.
    return HarvestCSV::importString(text, rate, currency, existing);
}

// TALLYLOOM_HARVEST_FIXTURES has to be defined by the build as the fixture directory. The tests
// look entries up by index and warnings by row number, so reordering or inserting rows in a
// fixture changes the expectations here.
std::string fixture(const std::string& name) {
    return testing::readFile(std::filesystem::path(TALLYLOOM_HARVEST_FIXTURES) / name);
}

// Called after the import has run, so it names the same day as the importer as long as no midnight
// falls between the two.
std::string today() {
    return Formatting::isoDate(std::chrono::system_clock::now());
}

TEST(HarvestImport, TodayAndCreationComeFromTheGivenInstantInWholeSeconds) {
    // Must stand before the import: "today" is the day in the local zone, and in UTC the instant
    // below would still be 31 July.
    testing::ScopedTimeZone zone("Asia/Tokyo");
    // 20:00:01.5 UTC on 31 July 2019. Tokyo is nine hours ahead, so the local day is already 1
    // August. The odd half second is there to show that creation times lose their fraction.
    const Instant at = std::chrono::sys_days{std::chrono::year{2019} / 7 / 31} + std::chrono::hours{20} +
                       std::chrono::milliseconds{1500};
    // Row 2 has no date, row 3 has one that cannot be read and row 4 has a good one. The first two
    // both take the day of the instant, but a blank date is normal and gives no warning.
    CSVImportResult result =
        HarvestCSV::importString("Date,Hours\n,1\nsomeday,2\n2024-03-05,3\n", 100, "USD", {}, at);
    ASSERT_EQ(result.imported.size(), 3u);
    const Strings dates{"2019-08-01", "2019-08-01", "2024-03-05"}; // 05:00 on 1 August in Tokyo
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(result.imported[i].date, dates[i]);
        // The fraction is cut off, not rounded up: 20:00:01.5 is stored as 20:00:01, half a second
        // before the given instant.
        EXPECT_EQ(result.imported[i].createdAt, at - std::chrono::milliseconds{500});
    }
    EXPECT_EQ(result.warnings, Strings{"Row 3: unrecognized date 'someday', defaulted to today."});
}

// No bytes, a lone byte order mark and one quoted empty cell count as an empty file. They get this
// single warning and not the one about a missing Hours column, which a file of bare line breaks
// gets in the next test.
TEST(HarvestImport, EmptyFiles) {
    for (const char* text : {"", "\xEF\xBB\xBF", "\"\""}) {
        CSVImportResult result = importText(text);
        // The fields in order are the entries, skipped duplicates, skipped empty rows, warnings
        // and detected columns. Comparing the whole result also proves that nothing else was set.
        EXPECT_EQ(result, (CSVImportResult{{}, 0, 0, {"CSV file is empty."}, {}})) << text;
        EXPECT_EQ(result.summaryText(), "Imported 0 entries \u00B7 1 warning");
    }
}

// The first break ends a header made of one nameless cell, and the other two end blank rows, hence
// the count of 2. The CRLF has to be taken as one break, or there would be a third blank row.
// Nameless header cells are not reported as detected columns.
TEST(HarvestImport, LineBreaksOnlyIsAHeaderOfOneEmptyCell) {
    CSVImportResult result = importText("\n\n\r\n");
    EXPECT_TRUE(result.imported.empty());
    EXPECT_EQ(result.skippedEmptyRows, 2);
    EXPECT_EQ(result.warnings,
              Strings{"Missing 'Hours' column \u2014 rows with no duration cannot be imported."});
    EXPECT_TRUE(result.detectedColumns.empty());
}

// Header names are reported trimmed, and the empty cell between Client and Hours is dropped. A
// header without rows is no problem in itself, but a missing Hours column is reported even when
// there is no row that could suffer from it.
TEST(HarvestImport, HeaderOnly) {
    CSVImportResult result = importText("Date, Client,,Hours\n");
    EXPECT_EQ(result, (CSVImportResult{{}, 0, 0, {}, {"Date", "Client", "Hours"}}));
    EXPECT_EQ(importText("Date,Client\n").warnings,
              Strings{"Missing 'Hours' column \u2014 rows with no duration cannot be imported."});
}

// A blank hours cell is treated in two ways. When the rest of the row is blank too, as in row 4,
// it counts as an empty row; when another cell holds something, as in rows 7 and 8, it is reported
// as invalid hours so that the user learns of the lost data.
TEST(HarvestImport, WarningsCarryRowNumbers) {
    // Row 3's notes span two lines but count as one row; the blank line is row 4.
    const std::string text = "Date,Notes,Hours\n"
                             "2024-01-02,ok,1\n"
                             "2024-01-03,\"two\nlines\",lots\n"
                             "\n"
                             "March 5,dated,2\n"
                             "2024-01-05,zero,0:00\n"
                             "2024-01-06,,\n"
                             ",only notes,\n";
    CSVImportResult result = importText(text);
    EXPECT_EQ(result.warnings,
              (Strings{"Row 3: skipped invalid hours 'lots'.",
                       "Row 5: unrecognized date 'March 5', defaulted to today.",
                       "Row 7: skipped invalid hours ''.", "Row 8: skipped invalid hours ''."}));
    EXPECT_EQ(result.skippedEmptyRows, 2); // the blank line and the zero-hours row
    ASSERT_EQ(result.imported.size(), 2u);
    // This entry is row 5: its date could not be read, but its two hours are kept under today's
    // date.
    EXPECT_EQ(result.imported[1].date, today());
    EXPECT_EQ(result.summaryText(), "Imported 2 entries \u00B7 4 warnings");
}

// The column warning comes first and does not replace the row warnings, so two rows give three
// warnings in total.
TEST(HarvestImport, MissingHoursColumnWarnsForEveryRow) {
    CSVImportResult result = importText("Date,Client\n2024-01-02,Acme\n2024-01-03,Acme\n");
    EXPECT_EQ(result.warnings,
              (Strings{"Missing 'Hours' column \u2014 rows with no duration cannot be imported.",
                       "Row 2: skipped invalid hours ''.", "Row 3: skipped invalid hours ''."}));
    EXPECT_TRUE(result.imported.empty());
}

TEST(HarvestImport, ZeroAndNegativeDurationsCountAsEmpty) {
    // In order: zero; 0.0001 h, which is 0.36 s and rounds to 0; -1:30, which is -3600 s plus 1800
    // s and so negative; a row of empty cells; and a row whose hours are only white space. None of
    // them warns, although the first three carry notes.
    CSVImportResult result = importText("Hours,Notes\n0,a\n0.0001,b\n-1:30,c\n,\n \t ,\n");
    EXPECT_TRUE(result.imported.empty());
    EXPECT_TRUE(result.warnings.empty());
    EXPECT_EQ(result.skippedEmptyRows, 5);
}

// The range check has to come before the conversion to a 64-bit count of seconds: 3000000000000000
// h is about 1.08e19 s, above the limit of about 9.22e18. The good row at the end shows that the
// import goes on after such cells.
TEST(HarvestImport, HugeHoursAreInvalidNotFatal) {
    CSVImportResult result = importText("Hours\ninf:0\n1e300\n3000000000000000\n2\n");
    EXPECT_EQ(result.warnings,
              (Strings{"Row 2: skipped invalid hours 'inf:0'.", "Row 3: skipped invalid hours '1e300'.",
                       "Row 4: skipped invalid hours '3000000000000000'."}));
    ASSERT_EQ(result.imported.size(), 1u);
    EXPECT_EQ(result.imported[0].durationSeconds, 7200);
}

// Choosing a column goes by the rank of its name first and by its position only between equal
// names. With "Hours Rounded,Hours" and the cells 2 and 1 the entry gets 3600 s from Hours,
// although the other column stands further left.
TEST(HarvestImport, HeaderAliasesAndPreference) {
    struct Case {
        const char* name;
        std::string header;
        std::string row;
        std::string client;
        std::int64_t seconds;
        double rate;
        std::string notes;
    };
    // A rate of 100 and "Unassigned Client" mark the cases whose header has no rate or client
    // column; the importer fills those in.
    const std::vector<Case> cases{
        {"Hours wins over an earlier Hours Rounded", "Hours Rounded,Hours,Client", "2,1,A", "A", 3600, 100,
         ""},
        {"Hours wins over a later Hours Rounded", "Hours,Hours Rounded,Client", "1,2,A", "A", 3600, 100, ""},
        {"Billable Rate wins over Rate", "Rate,Billable Rate,Hours", "50,95,1", "Unassigned Client", 3600, 95,
         ""},
        {"Client wins over Customer", "Customer,Client,Hours", "C,A,1", "A", 3600, 100, ""},
        {"the leftmost of two Notes", "Notes,Notes,Hours", "left,right,1", "Unassigned Client", 3600, 100,
         "left"},
        {"case and spaces of headers", " HOURS ,CLIENT NAME,Unit Price,Memo", "1,A,12,m", "A", 3600, 12, "m"},
        {"second-choice aliases", "Qty,Customer,Hourly Rate,Description", "0.5,B,20,d", "B", 1800, 20, "d"},
        {"Duration and Comment", "Duration,Comment", "1:00,c", "Unassigned Client", 3600, 100, "c"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CSVImportResult result = importText(c.header + "\n" + c.row + "\n");
        ASSERT_EQ(result.imported.size(), 1u);
        const TimeEntry& entry = result.imported[0];
        EXPECT_EQ(entry.client, c.client);
        EXPECT_EQ(entry.durationSeconds, c.seconds);
        EXPECT_EQ(entry.hourlyRate, c.rate);
        EXPECT_EQ(entry.notes, c.notes);
    }
}

TEST(HarvestImport, BuildsEntriesWithDefaults) {
    // The import reads the clock itself, so the creation time can only be bracketed between two
    // readings.
    const auto before = std::chrono::system_clock::now();
    // The first row fills the columns, with stray spaces around some cells. The second has nothing
    // but hours, and the third holds flags and a rate that cannot be used. The default rate is
    // negative on purpose.
    CSVImportResult result = importText(
        "\xEF\xBB\xBF"
        "Date,Client,Project,Project Code,Task,Notes,Hours,Billable?,Invoiced?,Rate,Curr,Invoice #\n"
        " 2024-03-05 , Acme ,  Site ,P-1,Build, a note ,1.5,no,yes,$80,eur,INV-7\n"
        ",,,,,,1,,,,,\n"
        ",,,,,,2,maybe,maybe,-10,,\n",
        -5, "cad");
    const auto after = std::chrono::system_clock::now();
    ASSERT_EQ(result.imported.size(), 3u);
    const TimeEntry& full = result.imported[0];
    EXPECT_EQ(full.date, "2024-03-05");
    EXPECT_EQ(full.client, "Acme");
    EXPECT_EQ(full.project, "Site");
    EXPECT_EQ(full.projectCode, "P-1");
    EXPECT_EQ(full.task, "Build");
    EXPECT_EQ(full.notes, "a note");
    EXPECT_EQ(full.durationSeconds, 5400);
    EXPECT_FALSE(full.billable);
    EXPECT_TRUE(full.invoiced);
    EXPECT_EQ(full.hourlyRate, 80);
    EXPECT_EQ(full.currency, "EUR");
    EXPECT_EQ(full.invoiceNumber, "INV-7");
    EXPECT_EQ(full.source, "harvest");
    // createdAt has lost its fraction, so it can lie before the raw reading: with a start at 10.7
    // s it may be 10 s. The lower bound is therefore cut to whole seconds too.
    EXPECT_GE(full.createdAt, wholeSeconds(before)); // whole seconds, as stored
    EXPECT_LE(full.createdAt, after);

    // The blank row and the unreadable one must give the same values. "maybe" leaves billable at
    // true and invoiced at false, and -10 is refused in favour of the default rate. The hours, 1
    // and 2, are what keeps the two rows from being duplicates.
    for (std::size_t i = 1; i < 3; ++i) {
        const TimeEntry& bare = result.imported[i];
        EXPECT_EQ(bare.date, today());
        EXPECT_EQ(bare.client, "Unassigned Client");
        EXPECT_EQ(bare.project, "General");
        EXPECT_EQ(bare.task, "");
        EXPECT_TRUE(bare.billable);
        EXPECT_FALSE(bare.invoiced);
        EXPECT_EQ(bare.hourlyRate, 0); // the default rate -5 becomes 0
        EXPECT_EQ(bare.currency, "CAD");
        // A blank invoice cell means no invoice number at all, not an empty string.
        EXPECT_EQ(bare.invoiceNumber, std::nullopt);
    }
    EXPECT_NE(result.imported[1].id, result.imported[2].id);
    // Unreadable flags and rates fall back silently, unlike dates and hours. The streamed message
    // is evaluated only when the check fails, and then front() has an element to return.
    EXPECT_TRUE(result.warnings.empty()) << result.warnings.front();
    EXPECT_EQ(result.detectedColumns.front(), "Date");

    // The defaults have fallbacks of their own: an empty currency becomes USD, a rate that is not
    // a number becomes 0, and a lower-case code is raised to upper case.
    EXPECT_EQ(importText("Hours,Currency\n1,\n", 10, "").imported.at(0).currency, "USD");
    EXPECT_EQ(importText("Hours\n1\n", std::nan(""), "gbp").imported.at(0).hourlyRate, 0);
    EXPECT_EQ(importText("Hours\n1\n", 42.5, "gbp").imported.at(0).currency, "GBP");
}

TEST(HarvestImport, Duplicates) {
    const std::string header = "Date,Client,Project,Task,Notes,Hours,Billable?,Rate\n";
    // The second row differs from the first in case, outer spaces, the billable flag and the rate,
    // yet it is a duplicate, so none of these count in the signature. Date and duration do: 1.0003
    // h is 3601.08 s, stored as 3601, which is enough to make the third row new.
    const std::string text = header + "2024-01-02,Acme,Site,Build,Homepage,1,yes,80\n"
                                      "2024-01-02, ACME ,site,BUILD,\"homepage\n\",1,no,95\n" // same content
                                      "2024-01-02,Acme,Site,Build,Homepage,1.0003,yes,80\n" // one second more
                                      "2024-01-03,Acme,Site,Build,Homepage,1,yes,80\n";
    CSVImportResult result = importText(text);
    EXPECT_EQ(result.imported.size(), 3u);
    EXPECT_EQ(result.skippedDuplicates, 1);
    EXPECT_EQ(result.summaryText(), "Imported 3 entries \u00B7 skipped 1 duplicate");

    // These are the signatures of the first and the last row. On the second run those two and the
    // near copy of the first are skipped, which makes three, and only the 3601 s row comes in.
    std::unordered_set<std::string> existing{result.imported[0].dedupeSignature(),
                                             result.imported[2].dedupeSignature()};
    CSVImportResult again = importText(text, 100, "USD", existing);
    EXPECT_EQ(again.imported.size(), 1u);
    EXPECT_EQ(again.skippedDuplicates, 3);
    // The caller's set is left as it was. Signatures found during an import are not added to it,
    // so the caller has to do that itself before the next run.
    EXPECT_EQ(existing.size(), 2u);

    // The date warning stays even when its row is a duplicate.
    CSVImportResult dated = importText("Date,Hours\nsoon,1\nsoon,1\n");
    EXPECT_EQ(dated.skippedDuplicates, 1);
    EXPECT_EQ(dated.warnings.size(), 2u);
    EXPECT_EQ(dated.summaryText(), "Imported 1 entry \u00B7 skipped 1 duplicate \u00B7 2 warnings");
}

TEST(HarvestImport, InvalidUtf8DoesNotStopTheImport) {
    // The byte E9 opens a three-byte sequence in UTF-8, but the comma after it must still end the
    // cell. Each bad byte becomes one U+FFFD, in the header, in the notes and in the text quoted
    // by a warning.
    CSVImportResult result = importText("Hours,Notes,Cli\xFFnt\n1,caf\xE9,x\n\xC0,y\n");
    ASSERT_EQ(result.imported.size(), 1u);
    EXPECT_EQ(result.imported[0].notes, "caf\xEF\xBF\xBD");
    EXPECT_EQ(result.detectedColumns, (Strings{"Hours", "Notes", "Cli\xEF\xBF\xBDnt"}));
    EXPECT_EQ(result.warnings, Strings{"Row 3: skipped invalid hours '\xEF\xBF\xBD'."});
}

// The outcomes add up to twelve data rows: eight entries, one duplicate, two empty rows and one
// with invalid hours.
TEST(HarvestImport, CurrentDetailedTimeReport) {
    CSVImportResult result = importText(fixture("detailed-time-2024.csv"));
    ASSERT_EQ(result.imported.size(), 8u);
    EXPECT_EQ(result.skippedDuplicates, 1);
    EXPECT_EQ(result.skippedEmptyRows, 2);
    EXPECT_EQ(result.warnings, Strings{"Row 12: skipped invalid hours 'n/a'."});
    EXPECT_EQ(result.summaryText(), "Imported 8 entries \u00B7 skipped 1 duplicate \u00B7 1 warning");
    // Columns that feed no entry field checked below, such as Roles or Cost Amount, are listed as
    // well; the list tells the user what was found in the file.
    EXPECT_EQ(result.detectedColumns, (Strings{"Date",
                                               "Client",
                                               "Project",
                                               "Project Code",
                                               "Task",
                                               "Notes",
                                               "Hours",
                                               "Billable?",
                                               "Invoiced?",
                                               "Approved?",
                                               "First Name",
                                               "Last Name",
                                               "Employee Id",
                                               "Roles",
                                               "Employee?",
                                               "Billable Rate",
                                               "Billable Amount",
                                               "Cost Rate",
                                               "Cost Amount",
                                               "Currency",
                                               "External Reference URL"}));

    const TimeEntry& first = result.imported[0];
    EXPECT_EQ(first.date, "2024-02-05");
    EXPECT_EQ(first.client, "Northwind Studio");
    EXPECT_EQ(first.project, "Brand Refresh");
    EXPECT_EQ(first.projectCode, "NW-01");
    EXPECT_EQ(first.task, "Design");
    EXPECT_EQ(first.durationSeconds, 5400);
    EXPECT_EQ(first.hourlyRate, 95);
    EXPECT_EQ(first.currency, "EUR");
    EXPECT_TRUE(first.billable);
    EXPECT_FALSE(first.invoiced);
    // The header has no invoice number column, which gives the same result as a blank cell.
    EXPECT_EQ(first.invoiceNumber, std::nullopt);
    EXPECT_EQ(first.source, "harvest");

    EXPECT_EQ(result.imported[1].notes, "");
    EXPECT_EQ(result.imported[1].durationSeconds, 2700);
    EXPECT_FALSE(result.imported[1].billable);
    // importText's default is 100, so this 0 was read from the report: a zero rate is a value and
    // not a gap to fill.
    EXPECT_EQ(result.imported[1].hourlyRate, 0);
    EXPECT_TRUE(result.imported[2].invoiced);
    EXPECT_EQ(result.imported[3].notes, "Menu layout \u2014 draft 2\n(print-ready)");
    // 40320 s is 11.2 hours.
    EXPECT_EQ(result.imported[3].durationSeconds, 40320);
    EXPECT_EQ(result.imported[3].client, "Caf\u00E9 \u017Di\u017Ekov");
    EXPECT_EQ(result.imported[4].date, "2024-02-08"); // row 6: the multi-line note counted once
    EXPECT_EQ(result.imported[6].notes, "He said \"ship it\" twice");
    EXPECT_EQ(result.imported[7].durationSeconds, 4444200);
    EXPECT_EQ(result.imported[7].currency, "USD");
}

// The times are 7.5, 2.25, 0.5 and 1 hours. Rate and currency are importText's defaults
// throughout, as the rows supply none, and the last row is kept although its date is only a
// weekday name.
TEST(HarvestImport, EuropeanLocaleReport) {
    CSVImportResult result = importText(fixture("detailed-time-2015-eu.csv"));
    ASSERT_EQ(result.imported.size(), 4u);
    const Strings dates{"2015-01-26", "2015-01-27", "2015-01-28", today()};
    const std::vector<std::int64_t> seconds{27000, 8100, 1800, 3600};
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(result.imported[i].date, dates[i]);
        EXPECT_EQ(result.imported[i].durationSeconds, seconds[i]);
        EXPECT_EQ(result.imported[i].hourlyRate, 100);
        EXPECT_EQ(result.imported[i].currency, "USD");
    }
    EXPECT_EQ(result.imported[1].notes, "Testaus, korjaukset");
    EXPECT_EQ(result.warnings, Strings{"Row 5: unrecognized date 'maanantai', defaulted to today."});
    EXPECT_EQ(result.summaryText(), "Imported 4 entries \u00B7 1 warning");
}

// The test mixes decimal commas with US grouping in one report. One or two digits after a single
// comma make it a decimal mark, so 95,00 is 95, while three make it a thousands separator, so
// 1,250 is 1250.
TEST(HarvestImport, GermanLocaleReportWithDecimalCommas) {
    CSVImportResult result = importText(fixture("detailed-time-2019-de.csv"));
    ASSERT_EQ(result.imported.size(), 5u);
    struct Row {
        const char* name;
        const char* date;
        std::int64_t seconds;
        double rate;
    };
    const Row rows[] = {
        {"2,5 h at 95,00", "2019-03-04", 9000, 95},
        {"1.234,5 h at 1.250,00", "2019-03-05", 4444200, 1250},
        {"0,5 h at 0,5", "2019-03-06", 1800, 0.5},
        {"US grouping 1,250", "2019-03-07", 3600, 1250},
        {"US grouping 1,250.00", "2019-03-08", 3600, 1250},
    };
    // Rows and entries are matched by index, which works because no row of this report is skipped;
    // the counters below confirm it.
    for (std::size_t i = 0; i < std::size(rows); ++i) {
        SCOPED_TRACE(rows[i].name);
        EXPECT_EQ(result.imported[i].date, rows[i].date);
        EXPECT_EQ(result.imported[i].durationSeconds, rows[i].seconds);
        EXPECT_EQ(result.imported[i].hourlyRate, rows[i].rate);
        EXPECT_EQ(result.imported[i].currency, "EUR");
    }
    EXPECT_EQ(result.warnings, Strings{});
    EXPECT_EQ(result.skippedEmptyRows + result.skippedDuplicates, 0);
    EXPECT_EQ(result.summaryText(), "Imported 5 entries");
}

// The times are 1.62, 0.45, 2 and 1.5 hours. If the byte order mark stayed on the first header
// cell, that column would not be named "Date" and the dates would fall back to today.
TEST(HarvestImport, UsReportWithByteOrderMarkAndCrlf) {
    CSVImportResult result = importText(fixture("detailed-time-us-crlf-bom.csv"));
    ASSERT_EQ(result.imported.size(), 4u);
    const Strings dates{"2024-03-05", "2024-03-06", "2024-03-13", "2024-03-14"};
    const std::vector<std::int64_t> seconds{5832, 1620, 7200, 5400};
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(result.imported[i].date, dates[i]);
        EXPECT_EQ(result.imported[i].durationSeconds, seconds[i]);
        EXPECT_EQ(result.imported[i].hourlyRate, 150);
        EXPECT_EQ(result.imported[i].currency, "USD");
        EXPECT_EQ(result.imported[i].billable, i != 2);
    }
    EXPECT_EQ(result.imported[3].client, "Blue Heron Ltd");
    EXPECT_EQ(result.detectedColumns.front(), "Date");
    EXPECT_EQ(result.warnings, Strings{});
    EXPECT_EQ(result.skippedEmptyRows + result.skippedDuplicates, 0);
    EXPECT_EQ(result.summaryText(), "Imported 4 entries");
}

TEST(HarvestImport, KeepsTheFirstHundredWarningsAndCountsTheRest) {
    std::string millionBad = "Hours\n";
    // The large count checks that the warnings kept stay bounded while the total goes on counting:
    // 100 are kept and 999,900 are summed up in the closing line.
    for (int i = 0; i < 1'000'000; ++i) {
        millionBad += "x\n";
    }
    std::string mixed = "Date,Hours\n";
    // The 150 bad rows come first and use up the limit of 100, so the closing line has 50 more
    // skipped rows and then all 60 dates to report.
    for (int i = 0; i < 150; ++i) {
        mixed += ",bad\n";
    }
    for (int i = 0; i < 60; ++i) {
        // These rows all get today's date, so each needs a different duration, here i + 1 hours.
        // With equal hours they would be skipped as duplicates and the summary would not reach 60
        // entries.
        mixed += "someday " + std::to_string(i) + "," + std::to_string(i + 1) + "\n";
    }
    struct Case {
        const char* name;
        std::string text;
        std::string last;
        std::string summary;
    } cases[] = {
        {"a million rows skipped", millionBad, "\u2026 and 999,900 more rows skipped",
         "Imported 0 entries \u00B7 1000000 warnings"},
        {"skipped rows and defaulted dates", mixed,
         "\u2026 and 50 more rows skipped and 60 more unrecognized dates, defaulted to today",
         "Imported 60 entries \u00B7 210 warnings"},
        {"one more of each",
         [] {
             // 101 bad rows leave exactly one over the limit, and the dated row adds one of the
             // other kind, which tests both singular forms.
             std::string rows = "Date,Hours\n";
             for (int i = 0; i < 101; ++i) {
                 rows += ",bad\n";
             }
             return rows + "someday,1\n";
         }(),
         "\u2026 and 1 more row skipped and 1 more unrecognized date, defaulted to today",
         "Imported 1 entry \u00B7 102 warnings"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CSVImportResult result = importText(c.text);
        // The closing line comes on top of the limit, so the list holds 101 items, while the
        // summary still counts the real warnings.
        ASSERT_EQ(result.warnings.size(), CSVImportResult::kMaxWarnings + 1);
        EXPECT_EQ(result.warnings.front(),
                  "Row 2: skipped invalid hours '" + std::string(c.text[0] == 'H' ? "x" : "bad") + "'.");
        // Index 99 is the hundredth warning, and with data starting at row 2 it belongs to row
        // 101. The first letter of the text tells the two headers apart, and with them the bad
        // cell quoted.
        EXPECT_EQ(result.warnings[99],
                  "Row 101: skipped invalid hours '" + std::string(c.text[0] == 'H' ? "x" : "bad") + "'.");
        EXPECT_EQ(result.warnings.back(), c.last);
        EXPECT_EQ(result.summaryText(), c.summary);
    }
    // Exactly the limit needs no closing line.
    std::string hundred = "Hours\n";
    for (int i = 0; i < 100; ++i) {
        hundred += "x\n";
    }
    CSVImportResult result = importText(hundred);
    EXPECT_EQ(result.warnings.size(), 100u);
    EXPECT_EQ(result.omittedWarnings, 0);
    EXPECT_EQ(result.summaryText(), "Imported 0 entries \u00B7 100 warnings");
}

TEST(HarvestImport, SummaryText) {
    // Results are built by hand to test the wording alone. Seven empty rows go unmentioned, since
    // blank lines are no loss to the user, and the counts are printed without digit grouping.
    const std::vector<std::pair<CSVImportResult, std::string>> cases{
        {{{}, 0, 7, {}, {}}, "Imported 0 entries"},
        {{{TimeEntry{}}, 1, 0, {"w"}, {}}, "Imported 1 entry \u00B7 skipped 1 duplicate \u00B7 1 warning"},
        {{std::vector<TimeEntry>(12), 3, 0, {"w"}, {}},
         "Imported 12 entries \u00B7 skipped 3 duplicates \u00B7 1 warning"},
        {{std::vector<TimeEntry>(2), 0, 0, {"a", "b"}, {}}, "Imported 2 entries \u00B7 2 warnings"},
        {{std::vector<TimeEntry>(1000), 0, 0, {}, {}}, "Imported 1000 entries"},
    };
    for (const auto& [result, text] : cases) {
        EXPECT_EQ(result.summaryText(), text);
    }
}

// A process locale with a decimal comma would make locale-bound parsing stop at the dot in 1.5 and
// locale-bound printing write 95,50. Both import and export have to ignore it.
TEST(HarvestImport, GermanProcessLocaleChangesNothing) {
    testing::ScopedGermanLocale german;
    TALLYLOOM_REQUIRE_GERMAN_LOCALE(german);
    CSVImportResult result = importText(
        "Date,Hours,Rate,Currency\n2024-03-05,1.5,95.50,eur\n2024-03-06,\"2,25\",\"1,234.5\",\n", 12.5);
    ASSERT_EQ(result.imported.size(), 2u);
    EXPECT_EQ(result.imported[0].durationSeconds, 5400);
    EXPECT_EQ(result.imported[0].hourlyRate, 95.5);
    EXPECT_EQ(result.imported[1].durationSeconds, 8100);
    EXPECT_EQ(result.imported[1].hourlyRate, 1234.5);
    std::string exported = HarvestCSV::exportString(result.imported);
    // The pattern is the end of the row, from the hours on: 1.5 h at 95.50 is 143.25, and the
    // empty last field leaves a comma before the line feed. In the second row 2.25 h at 1234.50 is
    // 2777.625, written as 2777.63.
    EXPECT_NE(exported.find(",1.5000,Yes,No,95.50,143.25,EUR,\n"), std::string::npos) << exported;
    EXPECT_NE(exported.find(",2.2500,Yes,No,1234.50,2777.63,USD,\n"), std::string::npos) << exported;
}

} // namespace
} // namespace tallyloom
