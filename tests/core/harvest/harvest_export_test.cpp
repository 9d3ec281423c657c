/*
 * Checks the CSV export of time entries and the way back through the import. Entries built by
 * entry() go through HarvestCSV::exportString, and the text is either compared byte for byte with
 * kHeader plus an expected line, or read back with parseRFC4180 or importString. For duplicates,
 * the tests collect signatures from the original entries and hand them to a second import. The
 * number writers are checked separately against printf. A change to the columns touches kHeader,
 * the expected lines and the column positions used on reading back.
 */
#include "harvest/harvest_csv.h"
#include "harvest/harvest_fields.h"
#include "records/number_text.h"
#include "records/text.h"
#include "support/test_support.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <gtest/gtest.h>
#include <limits>
#include <locale.h>
#include <random>

namespace tallyloom {
namespace {

const std::string kHeader =
    "Date,Client,Project,Project Code,Task,Notes,Hours,Billable?,Invoiced?,Billable Rate,"
    "Billable Amount,Currency,Invoice Number\n";

// The invoiced flag follows from whether an invoice number is given, so the two can't disagree in
// these tests. The currency is passed in lower case while the expected lines hold USD, which makes
// each exact comparison check the upper case as well.
TimeEntry entry(std::string date, std::string notes, std::int64_t seconds, double rate, bool billable = true,
                std::optional<std::string> invoiceNumber = std::nullopt, std::string client = "Acme") {
    return TimeEntry(Uuid::random(), std::move(date), std::move(client), "Site", "S-1", "Build",
                     std::move(notes), seconds, rate, "usd", billable, invoiceNumber.has_value(),
                     std::move(invoiceNumber), "manual", Instant{});
}

TEST(HarvestExport, EmptyListIsTheHeaderLine) {
    EXPECT_EQ(HarvestCSV::exportString({}), kHeader);
}

TEST(HarvestExport, LinesAndNumberForms) {
    struct Case {
        const char* name;
        TimeEntry entry;
        std::string line;
    };
    // Hours are seconds / 3600 with four decimals: 5400 s gives 1.5000, and at a rate of 95 an
    // amount of 142.50. One second at 18 is worth 0.005 and must show as 0.01. The rate 0.125 is
    // an exact half and goes to the even digit, 0.12. The double nearest 2.675 lies just below it,
    // so the rate column shows 2.67, while the amount for one hour is expected as 2.68.
    const std::vector<Case> cases{
        {"billable", entry("2024-03-05", "n", 5400, 95),
         "2024-03-05,Acme,Site,S-1,Build,n,1.5000,Yes,No,95.00,142.50,USD,\n"},
        {"not billable", entry("2024-03-05", "n", 5400, 95, false),
         "2024-03-05,Acme,Site,S-1,Build,n,1.5000,No,No,95.00,0.00,USD,\n"},
        {"one second", entry("d", "", 1, 18), "d,Acme,Site,S-1,Build,,0.0003,Yes,No,18.00,0.01,USD,\n"},
        {"no time, a rate half a cent over", entry("d", "", 0, 0.125),
         "d,Acme,Site,S-1,Build,,0.0000,Yes,No,0.12,0.00,USD,\n"},
        {"rate and amount round apart", entry("d", "", 3600, 2.675),
         "d,Acme,Site,S-1,Build,,1.0000,Yes,No,2.67,2.68,USD,\n"},
        {"no grouping in large numbers", entry("d", "", 36000000, 1234.5),
         "d,Acme,Site,S-1,Build,,10000.0000,Yes,No,1234.50,12345000.00,USD,\n"},
        {"a comma is quoted", entry("d", "a, b", 60, 0, true, "INV-1"),
         "d,Acme,Site,S-1,Build,\"a, b\",0.0167,Yes,Yes,0.00,0.00,USD,INV-1\n"},
        {"quotes are doubled", entry("d", "say \"hi\"", 60, 0),
         "d,Acme,Site,S-1,Build,\"say \"\"hi\"\"\",0.0167,Yes,No,0.00,0.00,USD,\n"},
        {"a line feed is quoted", entry("d", "two\nlines", 60, 0),
         "d,Acme,Site,S-1,Build,\"two\nlines\",0.0167,Yes,No,0.00,0.00,USD,\n"},
        {"CR quoted, spaces kept", entry("d", " plain ", 60, 0, true, "1,2", " A\rB "),
         "d,\" A\rB \",Site,S-1,Build, plain ,0.0167,Yes,Yes,0.00,0.00,USD,\"1,2\"\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(HarvestCSV::exportString({c.entry}), kHeader + c.line);
    }
}

// The hours, rate and amount columns are C printf forms; the writer behind them must agree with
// printf on every value, halves and near-halves above all.
TEST(HarvestExport, NumberFormsMatchPrintf) {
    // Holds exact halves such as 0.125 and 2.5, decimals like 1.005 that a double can't hold
    // exactly, negative values that round to zero but keep their sign, and the extremes: the
    // smallest subnormal, 1e300, the infinities and NaN.
    std::vector<double> values{0,
                               -0.0,
                               0.125,
                               2.675,
                               1.005,
                               0.0005,
                               0.00005,
                               0.5,
                               1.5,
                               2.5,
                               -2.5,
                               -0.001,
                               95,
                               142.5,
                               1234.5,
                               4294967.295,
                               42949672.955,
                               1e15,
                               1e300,
                               5e-324,
                               std::numeric_limits<double>::infinity(),
                               -std::numeric_limits<double>::infinity(),
                               std::nan("")};
    // A fixed seed gives the engine the same sequence in each run.
    std::mt19937_64 random(7);
    for (int i = 0; i < 20000; ++i) {
        std::uniform_int_distribution<std::int64_t> seconds(0, 400000000);
        // Whole seconds turned into hours, the kind of value the hours column gets.
        values.push_back(static_cast<double>(seconds(random)) / 3600.0);
        // Whole cents plus half a cent, so that many values lie on or right beside a rounding
        // border for two decimals.
        values.push_back(static_cast<double>(seconds(random) % 10000000) / 100.0 + 0.005);
        // Both signs over a wide range of magnitudes, all below 2 to the power of 40.
        values.push_back(std::ldexp(std::uniform_real_distribution<double>(-1, 1)(random),
                                    std::uniform_int_distribution<int>(-20, 40)(random)));
    }
    // The reference is printf in the "C" locale, whatever locale the test runs under.
    locale_t cLocale = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    // With a null handle uselocale would only report the current locale, and the reference would
    // then quietly depend on the environment.
    ASSERT_NE(cLocale, static_cast<locale_t>(nullptr));
    auto printfC = [&](const char* format, double value) {
        // Large enough for the longest value in the list: 1e300 takes 301 digits before the point
        // and four after it.
        char text[512];
        locale_t previous = uselocale(cLocale);
        std::snprintf(text, sizeof text, format, value);
        // Put back at once, so that fixed2 and fixed4 run under the test's own locale and not
        // under "C".
        uselocale(previous);
        return std::string(text);
    };
    for (double value : values) {
        ASSERT_EQ(numbers::fixed2(value), printfC("%.2f", value)) << value;
        ASSERT_EQ(numbers::fixed4(value), printfC("%.4f", value)) << value;
    }
    freelocale(cLocale);
}

TEST(HarvestExport, SortsByDateKeepingGivenOrder) {
    std::vector<TimeEntry> entries{entry("2024-03-05", "first", 60, 1), entry("2024-01-10", "x", 60, 1),
                                   entry("2024-03-05", "second", 60, 1), entry("2024-03-04", "y", 60, 1)};
    // The copy shows that the export sorts without reordering the caller's list.
    const std::vector<TimeEntry> given = entries;
    std::string text = HarvestCSV::exportString(entries);
    EXPECT_EQ(entries, given);
    std::vector<std::string> order;
    // Column 0 is the date and column 5 the notes. The header is read as a row too, hence
    // "Date/Notes" at the front of the expected order.
    for (const auto& row : HarvestCSV::parseRFC4180(text)) {
        order.push_back(row[0] + "/" + row[5]);
    }
    // The two entries of 2024-03-05 must keep the order in which they were given, so the sort has
    // to be stable.
    EXPECT_EQ(order, (std::vector<std::string>{"Date/Notes", "2024-01-10/x", "2024-03-04/y",
                                               "2024-03-05/first", "2024-03-05/second"}));
}

TEST(HarvestExport, RoundTripThroughTheImport) {
    // Four decimals of an hour are off by at most 0.00005 h, or 0.18 s, so rounding to whole
    // seconds recovers the duration. 7199 s is written as 1.9997, which is 7198.92 s and reads
    // back as 7199; one second is written as 0.0003, which is 1.08 s.
    std::vector<TimeEntry> entries{
        entry("2024-03-05", "Design, \"v2\"\nwith notes", 5400, 95.5),
        entry("2024-03-01", "", 1, 18, false),
        entry("2024-03-02", "Caf\xC3\xA9 \xE2\x80\x94 \xF0\x9F\x91\x8D", 7199, 0.01, true, "INV-1001"),
        entry("2024-03-02", "long", 123456789, 1234567.89),
    };
    entries[2].currency = "EUR";
    entries[2].projectCode = "";
    entries[3].task = "";
    std::string text = HarvestCSV::exportString(entries);

    // The fallback rate 1 and currency GBP match none of the entries, so a cell that got lost on
    // the way would show up as a wrong value.
    CSVImportResult result = HarvestCSV::importString(text, 1, "GBP", {});
    EXPECT_TRUE(result.warnings.empty());
    ASSERT_EQ(result.imported.size(), entries.size());
    std::unordered_set<std::string> stored;
    for (const TimeEntry& original : entries) {
        stored.insert(original.dedupeSignature());
        // Export order is by date, not by position in the list, so each entry is found again by
        // its notes, which must therefore differ between entries.
        auto back = std::find_if(result.imported.begin(), result.imported.end(),
                                 [&](const TimeEntry& e) { return e.notes == original.notes; });
        ASSERT_NE(back, result.imported.end()) << original.notes;
        EXPECT_EQ(back->date, original.date);
        EXPECT_EQ(back->client, original.client);
        EXPECT_EQ(back->project, original.project);
        EXPECT_EQ(back->projectCode, original.projectCode);
        EXPECT_EQ(back->task, original.task);
        EXPECT_EQ(back->durationSeconds, original.durationSeconds);
        EXPECT_EQ(back->billable, original.billable);
        EXPECT_EQ(back->invoiced, original.invoiced);
        EXPECT_EQ(back->hourlyRate, original.hourlyRate);
        EXPECT_EQ(back->currency, original.currency);
        EXPECT_EQ(back->invoiceNumber, original.invoiceNumber);
    }

    // Same text again, now with the signatures of the originals: each row has to be recognised
    // although its values went through the rounded text form.
    CSVImportResult again = HarvestCSV::importString(text, 1, "GBP", stored);
    EXPECT_TRUE(again.imported.empty());
    EXPECT_EQ(again.skippedDuplicates, static_cast<std::int64_t>(entries.size()));
}

// Dates stored in older forms and notes with CR LF or a lone CR: a backup of such a log comes
// back as the same days and notes, and re-importing it into the log finds only duplicates.
TEST(HarvestExport, AwkwardLogRoundTripsAndReimportsAsDuplicates) {
    // The instant 2024-12-05T02:00:00Z is 21:00 on 4 December in New York, so its expected day
    // holds only in a zone behind UTC like this one.
    testing::ScopedTimeZone zone("America/New_York");
    struct Case {
        const char* name;
        TimeEntry entry;
        // The day as the import returns it, which for most rows differs from the form stored in
        // the entry.
        std::string date;
        std::string notes;
    };
    const std::vector<Case> cases{
        {"CR LF in the notes", entry("2024-03-05", "first\r\nsecond", 3600, 90), "2024-03-05",
         "first\nsecond"},
        {"a lone CR in the notes", entry("2024-03-06", "first\rsecond", 3600, 90), "2024-03-06",
         "first\rsecond"},
        {"day first", entry("31/12/2024", "a", 3600, 90), "2024-12-31", "a"},
        {"no leading zeros", entry("2024-1-5", "b", 3600, 90), "2024-01-05", "b"},
        {"month name", entry("Dec 5, 2024", "c", 3600, 90), "2024-12-05", "c"},
        {"two-digit year", entry("12/31/24", "d", 3600, 90), "2024-12-31", "d"},
        {"local date and time", entry("2024-12-05T10:00:00", "e", 3600, 90), "2024-12-05", "e"},
        {"an instant", entry("2024-12-05T02:00:00Z", "f", 3600, 90), "2024-12-04", "f"},
    };
    std::vector<TimeEntry> log;
    std::unordered_set<std::string> stored;
    for (const Case& c : cases) {
        log.push_back(c.entry);
        // Taken from the entry with its date as stored, not from what the import returns; this is
        // what makes the second import a real test of old logs.
        stored.insert(c.entry.dedupeSignature());
    }
    const std::string backup = HarvestCSV::exportString(log);
    CSVImportResult fresh = HarvestCSV::importString(backup, 1, "USD", {});
    // The streamed message is evaluated only when the check fails, so front() is not called on an
    // empty list. The same holds for the check on the second import.
    EXPECT_TRUE(fresh.warnings.empty()) << fresh.warnings.front();
    ASSERT_EQ(fresh.imported.size(), cases.size());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto back = std::find_if(fresh.imported.begin(), fresh.imported.end(),
                                 [&](const TimeEntry& e) { return e.notes == c.notes; });
        ASSERT_NE(back, fresh.imported.end()) << backup;
        EXPECT_EQ(back->date, c.date);
        // The signature has to be the same for both spellings of a day: 31/12/2024 in the log and
        // 2024-12-31 after the import.
        EXPECT_EQ(back->dedupeSignature(), c.entry.dedupeSignature());
    }
    CSVImportResult again = HarvestCSV::importString(backup, 1, "USD", stored);
    EXPECT_TRUE(again.imported.empty()) << again.imported.front().date << " " << again.imported.front().notes;
    EXPECT_EQ(again.skippedDuplicates, static_cast<std::int64_t>(cases.size()));
    // An unreadable stored date has no day to write: it goes out as it is.
    EXPECT_NE(HarvestCSV::exportString({entry("someday", "", 60, 1)}).find("\nsomeday,Acme,"),
              std::string::npos);
}

// A spreadsheet opened on a backup must not run a cell as a formula: text cells that begin with
// = + - @, a tab or a CR get an apostrophe inside their quotes, which the import takes away again.
TEST(HarvestExport, TextCellsThatLookLikeFormulasAreGuarded) {
    struct Case {
        const char* name;
        std::string text;
        // The complete cell as it stands in the file, including the outer quotes.
        std::string written;
    };
    // A guarded cell is quoted even if it holds no comma or quote: +1 becomes "'+1". Text that
    // already starts with an apostrophe and a sign gets a second apostrophe, because the import
    // removes one and '=x would otherwise come back as =x. In 'quoted no sign follows, so nothing
    // is added or removed.
    const std::vector<Case> cases{
        {"equals", "=HYPERLINK(\"http://x\",\"y\")", "\"'=HYPERLINK(\"\"http://x\"\",\"\"y\"\")\""},
        {"dde", "=cmd|' /C calc'!A0", "\"'=cmd|' /C calc'!A0\""},
        {"plus", "+1", "\"'+1\""},
        {"minus", "-2", "\"'-2\""},
        {"at", "@SUM(A1)", "\"'@SUM(A1)\""},
        {"tab", "\tx", "\"'\tx\""},
        {"carriage return", "\rx", "\"'\rx\""},
        {"an apostrophe the import would take away", "'=x", "\"''=x\""},
        {"an apostrophe before plain text stays alone", "'quoted", "'quoted"},
        {"a sign later in the text", "a=b-c", "a=b-c"},
        {"a space first", " =x", " =x"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(HarvestCSV::csvTextField(c.text), c.written);
        // The same text goes into the notes, invoice number and client here and into the project,
        // task and code below, so one line covers the six free text columns.
        TimeEntry e = entry("2024-03-05", c.text, 3600, 90, true, c.text, c.text);
        e.project = c.text;
        e.task = c.text;
        e.projectCode = c.text;
        const std::string backup = HarvestCSV::exportString({e});
        const std::string w = c.written;
        EXPECT_EQ(backup, kHeader + "2024-03-05," + w + "," + w + "," + w + "," + w + "," + w +
                              ",1.0000,Yes,Yes,90.00,90.00,USD," + w + "\n");
        CSVImportResult back = HarvestCSV::importString(backup, 1, "USD", {});
        ASSERT_EQ(back.imported.size(), 1u);
        // The import trims, so only texts without white space at their ends come back whole.
        const std::string expected(text::trimWhiteSpace(c.text));
        EXPECT_EQ(back.imported[0].notes, expected);
        EXPECT_EQ(back.imported[0].client, expected);
        EXPECT_EQ(back.imported[0].task, expected);
        EXPECT_EQ(back.imported[0].invoiceNumber, expected);
    }
    // Number columns are never guarded, and a negative hours cell stays invalid.
    CSVImportResult numbers =
        HarvestCSV::importString("Hours,Billable Rate\n'-2,'5\n-2,5\n1,-2\n", 7, "", {});
    // The header counts as row 1. The apostrophe in '-2 is left in place, so the cell is no
    // number; -2 is one, but hours may not be negative. Both rows are skipped with a warning.
    EXPECT_EQ(numbers.warnings, (std::vector<std::string>{"Row 2: skipped invalid hours ''-2'.",
                                                          "Row 3: skipped invalid hours '-2'."}));
    ASSERT_EQ(numbers.imported.size(), 1u);
    // The remaining row has a rate of -2, which is not taken over: the fallback rate 7 given to
    // the import applies, and no warning is expected for it.
    EXPECT_EQ(numbers.imported[0].hourlyRate, 7);
}

} // namespace
} // namespace tallyloom
