/*
 * Pins down how the record types clean their input and compute with it. Constructors bring odd
 * rates, durations, currencies and numbers into range, and the arithmetic tests then rely on those
 * stored values: entries yield hours and rounded amounts, and a draft adds them up. Other tests
 * cover identity, meaning ids, the signature that finds duplicates, and equality with its hash.
 * The last one covers the number reader. Most run a table of named cases, with the case name
 * traced so that a failure tells which row broke.
 */
#include "records/active_timer.h"
#include "records/invoice_draft.h"
#include "records/invoice_profile.h"
#include "records/number_text.h"
#include "records/time_entry.h"
#include "records/uuid.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <unordered_set>

using namespace tallyloom;
using namespace std::chrono_literals;

namespace {

// NaN compares false with everything, so a plain test for less than zero would let it through; the
// constructors need to handle it apart.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

// Each call draws a new random id, so tests that need equal entries copy one instead of calling
// this twice. The defaults make a billable USD entry, and a test passes just the values it is
// about.
TimeEntry entry(std::int64_t seconds, double rate, bool billable = true, std::string date = "2025-03-14",
                std::string currency = "USD") {
    return TimeEntry(Uuid::random(), std::move(date), "Acme", "Website", "", "Design", "", seconds, rate,
                     std::move(currency), billable, false, std::nullopt, "manual", Instant{});
}

} // namespace

// Both cases must parse to the same value, or one record could appear under two ids. The refused
// texts are empty, without hyphens, one digit short, with a letter that is not hexadecimal, and in
// braces.
TEST(Uuid, ParsesEitherCaseAndPrintsUpperCase) {
    auto lower = Uuid::parse("6f1c2a3b-4d5e-4f60-8a7b-9c0d1e2f3a4b");
    auto upper = Uuid::parse("6F1C2A3B-4D5E-4F60-8A7B-9C0D1E2F3A4B");
    // Both must hold a value before they are dereferenced below.
    ASSERT_TRUE(lower && upper);
    EXPECT_EQ(*lower, *upper);
    EXPECT_EQ(lower->toString(), "6F1C2A3B-4D5E-4F60-8A7B-9C0D1E2F3A4B");
    for (const char* bad :
         {"", "6f1c2a3b4d5e4f608a7b9c0d1e2f3a4b", "6f1c2a3b-4d5e-4f60-8a7b-9c0d1e2f3a4",
          "6f1c2a3b-4d5e-4f60-8a7b-9c0d1e2f3a4g", "{6f1c2a3b-4d5e-4f60-8a7b-9c0d1e2f3a4}"}) {
        EXPECT_FALSE(Uuid::parse(bad)) << bad;
    }
    EXPECT_NE(Uuid::random(), Uuid::random());
}

// Bad numbers are corrected rather than refused: a negative duration or rate and a NaN rate become
// 0. Infinity is kept. A currency is put in upper case but not trimmed, so " gbp" becomes " GBP",
// and an empty one becomes USD.
TEST(TimeEntry, ConstructorNormalisesDurationRateAndCurrency) {
    struct Case {
        const char* name;
        std::int64_t seconds;
        double rate;
        std::string currency;
        std::int64_t expectedSeconds;
        double expectedRate;
        std::string expectedCurrency;
    };
    const Case cases[] = {
        {"negative duration", -5, 50, "usd", 0, 50, "USD"},
        {"negative rate", 60, -20, "eur", 60, 0, "EUR"},
        {"NaN rate, empty currency", 60, kNaN, "", 60, 0, "USD"},
        {"infinite rate kept, currency not trimmed", 60, kInf, " gbp", 60, kInf, " GBP"},
        {"mixed-case currency", 7, 0, "Chf", 7, 0, "CHF"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TimeEntry e = entry(c.seconds, c.rate, true, "2025-03-14", c.currency);
        EXPECT_EQ(e.durationSeconds, c.expectedSeconds);
        EXPECT_EQ(e.hourlyRate, c.expectedRate);
        EXPECT_EQ(e.currency, c.expectedCurrency);
    }
    // Hours come from the corrected duration, so they can't be negative either.
    EXPECT_EQ(entry(-5, 10).hours(), 0);
}

// The amount is seconds / 3600 * rate, rounded to cents. 1200 seconds at 100 give 33.333 and so
// 33.33; one second at 18 gives exactly half a cent and must become 0.01, not 0. An entry that is
// not billable is worth 0 whatever its rate.
TEST(TimeEntry, AmountRoundsToCentsHalfAwayFromZero) {
    struct Case {
        const char* name;
        std::int64_t seconds;
        double rate;
        bool billable;
        double expected;
    };
    const Case cases[] = {
        {"a third of 100", 1200, 100, true, 33.33},  {"half an hour", 1800, 45, true, 22.5},
        {"not billable", 3600, 500, false, 0},       {"half a cent rounds up", 1, 18, true, 0.01},
        {"an hour and a half", 5400, 80, true, 120},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Values such as 33.33 have no exact binary form, so a difference of a few last bits is
        // allowed.
        EXPECT_DOUBLE_EQ(entry(c.seconds, c.rate, c.billable).amount(), c.expected);
    }
}

// Two entries with the same signature count as the same work. It is built from day, client,
// project, task, notes and seconds; the other fields may differ.
TEST(TimeEntry, DedupeSignatureIgnoresCaseSpacesAndTrailingBreaks) {
    auto make = [](std::string date, std::string client, std::string project, std::string task,
                   std::string notes, std::int64_t seconds, std::string code = "", double rate = 10,
                   std::string currency = "USD") {
        return TimeEntry(Uuid::random(), std::move(date), std::move(client), std::move(project),
                         std::move(code), std::move(task), std::move(notes), seconds, rate,
                         std::move(currency), true, false, std::nullopt, "manual", Instant{});
    };
    TimeEntry base = make("2025-03-14", " Acme ", "Website", "Design", "Homepage\n", 5400);
    // The parts are joined by the control character 0x1F. The literal is split after some of these
    // because a hexadecimal escape takes in all hexadecimal digits that follow: the "ac" of "acme"
    // or the digits of 5400 would become part of it.
    EXPECT_EQ(base.dedupeSignature(), "2025-03-14\x1F"
                                      "acme\x1Fwebsite\x1F"
                                      "design\x1Fhomepage\x1F"
                                      "5400");

    // The last row differs from the base in project code, rate and currency, none of which count.
    // The second has a no-break space after the date and line breaks around the notes, which are
    // trimmed.
    const TimeEntry same[] = {
        make("2025-03-14", "ACME", "website ", "\tDESIGN", "homepage", 5400),
        make("2025-03-14\u00A0", "acme", "WEBSITE", "design", "\r\nHomepage\u2028", 5400),
        make("2025-03-14", "Acme", "Website", "Design", "Homepage", 5400, "P-1", 99, "EUR"),
    };
    for (const TimeEntry& e : same) {
        EXPECT_EQ(e.dedupeSignature(), base.dedupeSignature());
    }
    // Each row changes one part that counts. A single second is enough, and a space inside a word
    // is kept, so "Web site" is not "Website".
    const TimeEntry different[] = {
        make("2025-03-14", "Acme", "Website", "Design", "Homepage", 5401),
        make("2025-03-15", "Acme", "Website", "Design", "Homepage", 5400),
        make("2025-03-14", "Acme  Co", "Website", "Design", "Homepage", 5400),
        make("2025-03-14", "Acme", "Web site", "Design", "Homepage", 5400),
        make("2025-03-14", "Acme", "Website", "Design", "Home page", 5400),
    };
    for (const TimeEntry& e : different) {
        EXPECT_NE(e.dedupeSignature(), base.dedupeSignature()) << e.dedupeSignature();
    }
    // The calendar day counts, in whatever form it is stored; line ends count as LF.
    for (const char* date : {"14/03/2025", "2025-3-14", "Mar 14, 2025", "3/14/25", " 2025-03-14"}) {
        // There is no month 14, so 14/03/2025 can only be day first and 3/14/25 only month first;
        // these rows say nothing about dates that could be read both ways.
        EXPECT_EQ(make(date, "Acme", "Website", "Design", "Homepage", 5400).dedupeSignature(),
                  base.dedupeSignature())
            << date;
    }
    const TimeEntry twoLines = make("2025-03-14", "Acme", "Website", "Design", "Home\npage", 5400);
    // CR LF, a lone CR and CR CR LF each count as one line break.
    for (const char* notes : {"Home\r\npage", "Home\rpage", "Home\r\r\npage"}) {
        EXPECT_EQ(make("2025-03-14", "Acme", "Website", "Design", notes, 5400).dedupeSignature(),
                  twoLines.dedupeSignature());
    }
    // Without a line feed after them, two returns are not joined into one break.
    EXPECT_NE(make("2025-03-14", "Acme", "Website", "Design", "Home\r\rpage", 5400).dedupeSignature(),
              twoLines.dedupeSignature());
    // The same day and month a year later must stay apart, so the year is part of the comparison.
    EXPECT_NE(make("14/03/2026", "Acme", "Website", "Design", "Homepage", 5400).dedupeSignature(),
              base.dedupeSignature());
    // Line breaks are not spaces: they survive in the client part.
    EXPECT_NE(make("2025-03-14", "Acme\n", "Website", "Design", "Homepage", 5400).dedupeSignature(),
              base.dedupeSignature());
}

// Equal values must have equal hashes, or a set fails to find what it holds. Zero is the trap:
// -0.0 equals 0.0 but has other bits, so hashing the raw bits would separate the two.
TEST(TimeEntry, EqualEntriesHashAlikeInSets) {
    TimeEntry a = entry(60, 0);
    // A copy keeps the id, which a second call of the helper would not.
    TimeEntry b = a;
    b.hourlyRate = -0.0;
    EXPECT_EQ(a, b);
    std::unordered_set<TimeEntry> set{a};
    EXPECT_TRUE(set.contains(b));
    // The set owns its own copy of the first entry, so changing this one doesn't disturb the set.
    b.invoiceNumber = "INV-1";
    EXPECT_NE(a, b);
    EXPECT_FALSE(set.contains(b));
}

// The timer corrects its rate and currency as an entry does: -3 and NaN give 0, and an empty
// currency gives USD.
TEST(ActiveTimer, NormalisesAndTruncatesElapsedSeconds) {
    Instant start = Instant{} + 1000s;
    ActiveTimer timer(start, "Acme", "Site", "", "", -3, "", true);
    EXPECT_EQ(timer.hourlyRate, 0);
    EXPECT_EQ(timer.currency, "USD");
    EXPECT_EQ(ActiveTimer(start, "", "", "", "", kNaN, "eur", false).hourlyRate, 0);
    // Part of a second is dropped, not rounded: 1.9 seconds count as 1.
    EXPECT_EQ(timer.elapsedSeconds(start + 1900ms), 1);
    EXPECT_EQ(timer.elapsedSeconds(start + 5400s), 5400);
    // A clock reading before the start gives 0, so no negative duration can come out of a timer.
    EXPECT_EQ(timer.elapsedSeconds(start - 10s), 0);
}

// The rate is kept at 0 or more, the tax between 0 and 100, and the next number at 1 or more. NaN
// goes different ways: as a rate it becomes 0, as a tax it becomes 100.
TEST(InvoiceProfile, ConstructorClampsAndFormatsNextNumber) {
    struct Case {
        const char* name;
        double rate;
        std::string currency;
        double tax;
        std::int64_t next;
        double expectedRate;
        std::string expectedCurrency;
        double expectedTax;
        std::int64_t expectedNext;
    };
    const Case cases[] = {
        {"above the ranges", -10, "", 150, 0, 0, "USD", 100, 1},
        {"below the ranges", kNaN, "eur", -3, -5, 0, "EUR", 0, 1},
        {"NaN tax is 100", 75, " usd", kNaN, 42, 75, " USD", 100, 42},
        {"infinite rate kept", kInf, "GBP", 8.25, 7, kInf, "GBP", 8.25, 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        InvoiceProfile p("", "", "", "", c.rate, c.currency, c.tax, "INV-", c.next);
        EXPECT_EQ(p.defaultHourlyRate, c.expectedRate);
        EXPECT_EQ(p.defaultCurrency, c.expectedCurrency);
        // Exact comparison works because no expected value is NaN, which would not even equal
        // itself.
        EXPECT_EQ(p.defaultTaxRatePercent, c.expectedTax);
        EXPECT_EQ(p.nextInvoiceNumber, c.expectedNext);
    }
    // The number follows the prefix without padding, and an empty prefix leaves the bare number.
    EXPECT_EQ(InvoiceProfile("", "", "", "", 0, "", 0, "INV-", 42).formattedNextInvoiceNumber(), "INV-42");
    EXPECT_EQ(InvoiceProfile("", "", "", "", 0, "", 0, "", 7).formattedNextInvoiceNumber(), "7");
    EXPECT_EQ(InvoiceProfile::standard().formattedNextInvoiceNumber(), "INV-1001");
}

// 1.5 hours and half an hour at 80 give 120 and 40, and the third entry is not billable, so the
// subtotal is 160. Tax at 8.25 percent is 13.20, and the total 173.20.
TEST(InvoiceDraft, ArithmeticRoundsPerLineThenSubtotalTaxAndTotal) {
    InvoiceDraft draft("INV-1", "2025-03-14", "2025-03-28", "Acme", "", "", "eur", 8.25, "",
                       {entry(5400, 80), entry(1800, 80), entry(3600, 80, false)},
                       InvoiceProfile::standard());
    EXPECT_EQ(draft.currency, "EUR");
    EXPECT_DOUBLE_EQ(draft.subtotal(), 160.0);
    EXPECT_DOUBLE_EQ(draft.taxAmount(), 13.2);
    EXPECT_DOUBLE_EQ(draft.total(), 173.2);
    // Hours count every entry, billable or not: 1.5 + 0.5 + 1.
    EXPECT_DOUBLE_EQ(draft.totalHours(), 3.0);

    // NaN as tax becomes 100 here too, but with no entries there is nothing to tax and the total
    // stays 0.
    InvoiceDraft empty("", "", "", "", "", "", "", kNaN, "", {}, InvoiceProfile::standard());
    EXPECT_EQ(empty.taxRatePercent, 100);
    EXPECT_EQ(empty.currency, "USD");
    EXPECT_EQ(empty.subtotal(), 0);
    EXPECT_EQ(empty.total(), 0);
    EXPECT_EQ(empty.totalHours(), 0);

    // Time and money part ways here: 900 seconds still count as 0.25 hours while the total is 0.
    // The negative tax rate is raised to 0.
    InvoiceDraft unbilled("", "", "", "", "", "", "USD", -1, "", {entry(900, 100, false)},
                          InvoiceProfile::standard());
    EXPECT_EQ(unbilled.taxRatePercent, 0);
    EXPECT_EQ(unbilled.total(), 0);
    EXPECT_DOUBLE_EQ(unbilled.totalHours(), 0.25);
}

// The sort must be stable. The first and third entries share a day and have to stay in the order
// given; their durations of 60 and 62 seconds tell them apart.
TEST(InvoiceDraft, SortsEntriesByDayKeepingSameDayOrder) {
    TimeEntry first = entry(60, 1, true, "2025-03-02");
    TimeEntry second = entry(61, 1, true, "2025-03-01");
    TimeEntry third = entry(62, 1, true, "2025-03-02");
    InvoiceDraft draft("", "", "", "", "", "", "USD", 0, "", {first, second, third},
                       InvoiceProfile::standard());
    // Checked with ASSERT because the lines below index the list.
    ASSERT_EQ(draft.entries.size(), 3u);
    EXPECT_EQ(draft.entries[0], second);
    EXPECT_EQ(draft.entries[1], first);
    EXPECT_EQ(draft.entries[2], third);
}

// The whole text must be a number, so a space at either end or a decimal comma gives no value
// instead of a partial one such as 1 from "1,5".
TEST(NumberText, ReadsWholeCLocaleNumbersOnly) {
    struct Case {
        const char* name;
        const char* text;
        std::optional<double> expected;
    };
    const Case cases[] = {
        {"decimal", "1.5", 1.5},
        {"exponent", "-2e3", -2000},
        {"hexadecimal", "0x10", 16},
        {"no integer digits", ".5", 0.5},
        {"decimal comma", "1,5", std::nullopt},
        {"leading space", " 1.5", std::nullopt},
        {"trailing space", "1.5 ", std::nullopt},
        {"empty", "", std::nullopt},
        {"letters", "abc", std::nullopt},
        {"currency sign", "$5", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(numbers::readCDouble(c.text), c.expected);
    }
    EXPECT_TRUE(std::isinf(*numbers::readCDouble("inf")));
    // A number too large for a double reads as infinity and not as a failure, so callers that need
    // a usable value take the finite reader, which refuses all three of these texts.
    EXPECT_TRUE(std::isinf(*numbers::readCDouble("1e999")));
    EXPECT_TRUE(std::isnan(*numbers::readCDouble("nan")));
    EXPECT_FALSE(numbers::readFiniteCDouble("inf"));
    EXPECT_FALSE(numbers::readFiniteCDouble("1e999"));
    EXPECT_FALSE(numbers::readFiniteCDouble("nan"));
    EXPECT_EQ(numbers::readFiniteCDouble("12.5"), 12.5);
    // The length is given because a plain C string would end at the zero byte and read as a valid
    // "1". The literal is split so that the 2 doesn't join the octal escape before it.
    EXPECT_FALSE(numbers::readCDouble(std::string_view("1\0"
                                                       "2",
                                                       3)));
}
