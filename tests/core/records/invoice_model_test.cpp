/*
 * Checks the invoice data model from stored option texts up to the totals of a draft. Options
 * resolve in layers, and a draft then uses them to turn its time entries into lines: durations are
 * rounded per entry, entries are grouped and split by rate, and the lines feed the subtotal, tax
 * and total. Other tests cover client lookup by normalized name, the overdue status derived from a
 * due date, and recognizing a logo's format from its bytes. Most are tables of cases whose
 * expected figures can be worked out by hand.
 */
#include "records/client_record.h"
#include "records/exported_invoice_record.h"
#include "records/invoice_draft.h"
#include "records/invoice_options.h"
#include "records/logo_file.h"

#include <cmath>
#include <gtest/gtest.h>

#include <limits>

using namespace tallyloom;

namespace {

// The client, currency and source are fixed, and the entry is not yet invoiced, so a test varies
// just the fields that affect grouping and amounts.
TimeEntry entry(std::string date, std::string project, std::string task, std::int64_t seconds, double rate,
                std::string notes = "", bool billable = true) {
    return TimeEntry(Uuid::random(), std::move(date), "Acme", std::move(project), "", std::move(task),
                     std::move(notes), seconds, rate, "EUR", billable, false, std::nullopt, "manual",
                     Instant{});
}

// The constructor takes a profile but no options, so they are assigned afterwards and replace
// whatever the draft started with.
InvoiceDraft draftOf(std::vector<TimeEntry> entries, InvoiceOptions options = {}, double tax = 0) {
    InvoiceDraft draft("INV-1", "2026-12-20", "2027-01-03", "Acme", "", "", "EUR", tax, "",
                       std::move(entries), InvoiceProfile::standard());
    draft.options = std::move(options);
    return draft;
}

// Leaves the other options at their defaults, so a case differs from the plain invoice in grouping
// and rounding alone.
InvoiceOptions grouped(LineGrouping grouping, TimeRounding rounding = TimeRounding::none) {
    InvoiceOptions options;
    options.grouping = grouping;
    options.rounding = rounding;
    return options;
}

} // namespace

TEST(InvoiceOptions, StoredTextsReadBackAndUnknownOnesReadAsNothing) {
    // The loops walk the lists the model itself publishes, so a value added to such a list is
    // covered here without changing the test.
    for (PaperSize paper : allPaperSizes()) {
        EXPECT_EQ(paperSizeFromRawValue(rawValue(paper)), paper);
    }
    for (InvoiceLanguage language : allInvoiceLanguages()) {
        EXPECT_EQ(invoiceLanguageFromRawValue(rawValue(language)), language);
    }
    for (LineGrouping grouping : allLineGroupings()) {
        EXPECT_EQ(lineGroupingFromRawValue(rawValue(grouping)), grouping);
    }
    for (TimeRounding rounding : allTimeRoundings()) {
        EXPECT_EQ(timeRoundingFromMinutes(roundingMinutes(rounding)), rounding);
    }
    // Adding or dropping a language fails this line, which is the cue to look at the wording
    // tables as well.
    EXPECT_EQ(allInvoiceLanguages().size(), 6u);
    // Stored texts are matched exactly: "A4" in capitals does not read as the a4 paper, and 7
    // minutes is not one of the rounding steps. Such input yields an empty optional, not a
    // default.
    EXPECT_FALSE(paperSizeFromRawValue("A4"));
    EXPECT_FALSE(invoiceLanguageFromRawValue("pt"));
    EXPECT_FALSE(lineGroupingFromRawValue(""));
    EXPECT_FALSE(timeRoundingFromMinutes(7));
    // Sizes are in points, 72 to the inch: Letter is 8.5 by 11 inches, so 612 by 792. A4 is
    // rounded to whole points.
    EXPECT_EQ(pageSize(PaperSize::usLetter), (PageSize{612, 792}));
    EXPECT_EQ(pageSize(PaperSize::a4), (PageSize{595, 842}));
}

TEST(InvoiceOptions, DraftOverridesClientOverridesProfile) {
    InvoiceOptions profile;
    profile.language = InvoiceLanguage::de;
    profile.taxNote = "Kleinunternehmer";
    // An override tells "not set" from "set to an empty or false value". Unset fields let the
    // layer below show through.
    InvoiceOptionOverrides client;
    client.paper = PaperSize::a4;
    client.language = InvoiceLanguage::fr;
    client.reverseCharge = true;
    InvoiceOptionOverrides draft;
    draft.language = InvoiceLanguage::en;
    draft.taxNote = "";

    // The language passes from de through fr to en, the last layer winning. The draft's empty tax
    // note is a set value and hides "Kleinunternehmer", whereas paper and reverse charge come from
    // the client because the draft leaves them unset.
    InvoiceOptions resolved = resolveInvoiceOptions(profile, &client, draft);
    EXPECT_EQ(resolved.paper, PaperSize::a4);
    EXPECT_EQ(resolved.language, InvoiceLanguage::en);
    EXPECT_TRUE(resolved.reverseCharge);
    EXPECT_EQ(resolved.taxNote, "");
    EXPECT_EQ(resolved.grouping, LineGrouping::perEntry);

    // With no client and no draft overrides, the profile comes out unchanged.
    EXPECT_EQ(resolveInvoiceOptions(profile, nullptr, {}), profile);
    EXPECT_TRUE(InvoiceOptionOverrides{}.isEmpty());
    EXPECT_FALSE(client.isEmpty());
    // The defaults are the plain invoice.
    EXPECT_EQ(InvoiceProfile::standard().invoiceOptions, InvoiceOptions{});
}

TEST(ClientDirectory, MatchesTrimmedAndCaseInsensitivelyKeepingTheLatestSpelling) {
    ClientDirectory directory;
    ClientRecord acme;
    acme.name = "Acme GmbH";
    acme.email = "billing@acme.example";
    directory.upsert(acme);

    // Surrounding whitespace and case are ignored in the lookup, but the whole name has to match:
    // "Acme" does not find "Acme GmbH". The pointer is asserted before later lines dereference a
    // lookup result.
    ASSERT_NE(directory.find("  ACME gmbh\t"), nullptr);
    EXPECT_EQ(directory.find("acme gmbh")->email, "billing@acme.example");
    EXPECT_EQ(directory.find("Acme"), nullptr);

    ClientRecord respelled = acme;
    respelled.name = "ACME GmbH";
    respelled.address = "Hauptstr. 1";
    // Both spellings normalize to the same key, so the second upsert replaces the first record
    // instead of adding one, and the new spelling is what find returns.
    directory.upsert(respelled);
    EXPECT_EQ(directory.size(), 1u);
    EXPECT_EQ(directory.find("acme gmbh")->name, "ACME GmbH");

    ClientRecord zeta;
    zeta.name = "Zeta";
    ClientRecord beta;
    beta.name = "beta";
    // Sorting ignores case. In plain byte order "beta" would come after "Zeta", because lowercase
    // letters follow the capitals.
    ClientDirectory sorted({zeta, beta, acme});
    std::vector<std::string> names;
    for (const ClientRecord* record : sorted.records()) {
        names.push_back(record->name);
    }
    EXPECT_EQ(names, (std::vector<std::string>{"Acme GmbH", "beta", "Zeta"}));

    EXPECT_TRUE(directory.remove(" acme GMBH "));
    // The first call already removed the record, so the same key now reports that there was
    // nothing to remove.
    EXPECT_FALSE(directory.remove("acme gmbh"));
    EXPECT_TRUE(directory.empty());
}

TEST(ExportedInvoiceRecord, OverdueOnlyWhenSentAndDueBeforeToday) {
    // Status is derived from the due date, the payment state and today; overdue is not a state
    // that can be stored. The impossible day 2026-02-30 would sort before today as plain text, so
    // a due date must be a real calendar day before it is compared.
    struct Case {
        const char* name;
        const char* due;
        PaymentState state;
        const char* today;
        InvoiceStatus status;
    } cases[] = {
        {"due today is not overdue", "2026-12-20", PaymentState::sent, "2026-12-20", InvoiceStatus::sent},
        {"due yesterday is overdue", "2026-12-19", PaymentState::sent, "2026-12-20", InvoiceStatus::overdue},
        {"across a year end", "2026-12-31", PaymentState::sent, "2027-01-01", InvoiceStatus::overdue},
        {"paid is never overdue", "2026-01-01", PaymentState::paid, "2026-12-20", InvoiceStatus::paid},
        {"void is never overdue", "2026-01-01", PaymentState::voided, "2026-12-20", InvoiceStatus::voided},
        {"a typed due date is never overdue", "next Friday", PaymentState::sent, "2026-12-20",
         InvoiceStatus::sent},
        {"an impossible day is never overdue", "2026-02-30", PaymentState::sent, "2026-12-20",
         InvoiceStatus::sent},
        {"no due date", "", PaymentState::sent, "2026-12-20", InvoiceStatus::sent},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ExportedInvoiceRecord record;
        record.dueDate = c.due;
        record.paymentState = c.state;
        EXPECT_EQ(record.status(c.today), c.status);
        // isOverdue and status must agree in each case, or a list and its warning could contradict
        // each other.
        EXPECT_EQ(record.isOverdue(c.today), c.status == InvoiceStatus::overdue);
    }
    // Records written before payment states existed read as sent.
    EXPECT_EQ(ExportedInvoiceRecord{}.paymentState, PaymentState::sent);
    for (PaymentState state : {PaymentState::sent, PaymentState::paid, PaymentState::voided}) {
        EXPECT_EQ(paymentStateFromRawValue(rawValue(state)), state);
    }
    // The stored text differs from the enumerator because void is a C++ keyword and cannot be used
    // as a name.
    EXPECT_EQ(rawValue(PaymentState::voided), "void");
    // Overdue is a derived status, so it does not read back as a payment state.
    EXPECT_FALSE(paymentStateFromRawValue("overdue"));
}

TEST(InvoiceDraft, RoundingUpBillsWholeStepsPerEntryAndAmountsFollow) {
    // A duration goes up to the next whole multiple of the step and stays put when it already is
    // one. With 15 minutes, or 900 seconds, 3601 lies just past four steps and becomes 4500, while
    // 0 does not become a full step.
    struct Case {
        const char* name;
        TimeRounding rounding;
        std::int64_t seconds;
        std::int64_t billed;
    } cases[] = {
        {"none keeps the exact seconds", TimeRounding::none, 1234, 1234},
        {"6 min: one second over a step", TimeRounding::upTo6, 361, 720},
        {"6 min: exactly a step stays", TimeRounding::upTo6, 360, 360},
        {"10 min", TimeRounding::upTo10, 61, 600},
        {"15 min", TimeRounding::upTo15, 3601, 4500},
        {"30 min", TimeRounding::upTo30, 1, 1800},
        {"nothing stays nothing", TimeRounding::upTo15, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        InvoiceDraft draft = draftOf({entry("2026-12-01", "Web", "", c.seconds, 90)},
                                     grouped(LineGrouping::perEntry, c.rounding));
        EXPECT_EQ(draft.billedSeconds(draft.entries[0]), c.billed);
        ASSERT_EQ(draft.lines().size(), 1u);
        EXPECT_EQ(draft.lines()[0].billedSeconds, c.billed);
        // The amount follows from the billed seconds, not the logged ones: 3601 seconds are billed
        // as 4500, which is 1.25 hours and 112.50 at a rate of 90.
        const double amount = std::round(static_cast<double>(c.billed) / 3600.0 * 90 * 100) / 100;
        EXPECT_DOUBLE_EQ(draft.subtotal(), amount);
        EXPECT_DOUBLE_EQ(draft.totalHours(), static_cast<double>(c.billed) / 3600.0);
    }
    // The log keeps the exact seconds.
    InvoiceDraft rounded = draftOf({entry("2026-12-01", "Web", "", 61, 90)},
                                   grouped(LineGrouping::perEntry, TimeRounding::upTo15));
    EXPECT_EQ(rounded.entries[0].durationSeconds, 61);
}

TEST(InvoiceDraft, GroupsSumHoursAtTheirRateAndSplitByRate) {
    // Entries given out of date order: the draft sorts them, groups follow their first day.
    std::vector<TimeEntry> log{
        entry("2026-12-02", "Web", "Design", 1800, 80, "Logo"),
        entry("2026-12-01", "Web", "Design", 3600, 80, "Wireframes"),
        entry("2026-12-01", "App", "", 5400, 100, "Login"),
        entry("2026-12-03", "Web", "Build", 900, 80, "Logo"),
        entry("2026-12-03", "Web", "Design", 600, 120, "Rush"),
        entry("2026-12-02", "App", "", 1200, 0, "Call", false),
    };
    // Expected values for one invoice line. The seconds are the billed ones, after rounding, and
    // the notes are in the order they should print.
    struct Line {
        std::string firstDate, lastDate, description;
        std::int64_t seconds;
        double rate;
        bool billable;
        double amount;
        std::vector<std::string> notes;
    };
    // Under per project, Web at 80 collects 3600 + 1800 + 900 = 6300 seconds, or 140.00, and lists
    // "Logo" once although two entries have it. The 120 entry needs its own line because a line
    // shows a single rate, and that line stays next to its project even though App started
    // earlier. Entries of the same day keep their log order. An entry without a task is described
    // by its project alone, with no dash.
    struct Case {
        const char* name;
        LineGrouping grouping;
        TimeRounding rounding;
        std::vector<Line> lines;
        double subtotal;
    } cases[] = {
        {"per project",
         LineGrouping::perProject,
         TimeRounding::none,
         {{"2026-12-01", "2026-12-03", "Web", 6300, 80, true, 140.00, {"Wireframes", "Logo"}},
          {"2026-12-03", "2026-12-03", "Web", 600, 120, true, 20.00, {"Rush"}},
          {"2026-12-01", "2026-12-01", "App", 5400, 100, true, 150.00, {"Login"}},
          {"2026-12-02", "2026-12-02", "App", 1200, 0, false, 0, {"Call"}}},
         310.00},
        {"per project and task",
         LineGrouping::perProjectAndTask,
         TimeRounding::none,
         {{"2026-12-01", "2026-12-02", "Web \u2014 Design", 5400, 80, true, 120.00, {"Wireframes", "Logo"}},
          {"2026-12-03", "2026-12-03", "Web \u2014 Design", 600, 120, true, 20.00, {"Rush"}},
          {"2026-12-01", "2026-12-01", "App", 5400, 100, true, 150.00, {"Login"}},
          {"2026-12-02", "2026-12-02", "App", 1200, 0, false, 0, {"Call"}},
          {"2026-12-03", "2026-12-03", "Web \u2014 Build", 900, 80, true, 20.00, {"Logo"}}},
         310.00},
        {"per day",
         LineGrouping::perDay,
         TimeRounding::none,
         {{"2026-12-01", "2026-12-01", "Web \u2014 Design", 3600, 80, true, 80.00, {"Wireframes"}},
          {"2026-12-01", "2026-12-01", "App", 5400, 100, true, 150.00, {"Login"}},
          {"2026-12-02", "2026-12-02", "Web \u2014 Design", 1800, 80, true, 40.00, {"Logo"}},
          {"2026-12-02", "2026-12-02", "App", 1200, 0, false, 0, {"Call"}},
          {"2026-12-03", "2026-12-03", "Web \u2014 Build", 900, 80, true, 20.00, {"Logo"}},
          {"2026-12-03", "2026-12-03", "Web \u2014 Design", 600, 120, true, 20.00, {"Rush"}}},
         310.00},
        {"per project, each entry rounded up to 15 min before summing",
         LineGrouping::perProject,
         TimeRounding::upTo15,
         // 3600 + 1800 + 900 stay; 600 -> 900; 5400 stays; 1200 -> 1800.
         {{"2026-12-01", "2026-12-03", "Web", 6300, 80, true, 140.00, {"Wireframes", "Logo"}},
          {"2026-12-03", "2026-12-03", "Web", 900, 120, true, 30.00, {"Rush"}},
          {"2026-12-01", "2026-12-01", "App", 5400, 100, true, 150.00, {"Login"}},
          {"2026-12-02", "2026-12-02", "App", 1800, 0, false, 0, {"Call"}}},
         320.00},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets the same unsorted log, so differences between the tables come from
        // grouping and rounding alone.
        InvoiceDraft draft = draftOf(log, grouped(c.grouping, c.rounding), 19);
        std::vector<InvoiceLine> lines = draft.lines();
        // Stops the test on a wrong count, since the loop uses one index for both lists and would
        // otherwise run past the end of the shorter one.
        ASSERT_EQ(lines.size(), c.lines.size());
        std::size_t entries = 0;
        for (std::size_t i = 0; i < lines.size(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(lines[i].firstDate, c.lines[i].firstDate);
            EXPECT_EQ(lines[i].lastDate, c.lines[i].lastDate);
            EXPECT_EQ(lines[i].description, c.lines[i].description);
            EXPECT_EQ(lines[i].billedSeconds, c.lines[i].seconds);
            EXPECT_EQ(lines[i].hourlyRate, c.lines[i].rate);
            EXPECT_EQ(lines[i].billable, c.lines[i].billable);
            EXPECT_DOUBLE_EQ(lines[i].amount, c.lines[i].amount);
            EXPECT_EQ(lines[i].notes, c.lines[i].notes);
            entries += lines[i].entryCount;
        }
        // The entry counts of the lines must add up to the log, which shows that grouping neither
        // loses an entry nor counts one twice.
        EXPECT_EQ(entries, log.size());
        EXPECT_DOUBLE_EQ(draft.subtotal(), c.subtotal);
        // Multiplying by 19 and dividing by 100 after rounding leaves whole cents: 310.00 gives
        // 58.90 in tax and 320.00 gives 60.80.
        EXPECT_DOUBLE_EQ(draft.taxAmount(), std::round(c.subtotal * 19) / 100);
        EXPECT_DOUBLE_EQ(draft.total(), draft.subtotal() + draft.taxAmount());
    }
}

TEST(InvoiceDraft, AGroupOfHugeDurationsStopsAtTheLargestFigure) {
    // This is 2 to the power of 62, so two entries sum to one more than a signed 64-bit integer
    // can hold. Signed overflow is undefined behavior in C++, so the grouped sum has to stop at
    // the maximum instead of wrapping.
    constexpr std::int64_t kHuge = std::numeric_limits<std::int64_t>::max() / 2 + 1;
    InvoiceDraft draft =
        draftOf({entry("2026-12-01", "Web", "", kHuge, 80), entry("2026-12-02", "Web", "", kHuge, 80)},
                grouped(LineGrouping::perProject, TimeRounding::none), 0);
    const std::vector<InvoiceLine> lines = draft.lines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].billedSeconds, std::numeric_limits<std::int64_t>::max());
}

TEST(InvoiceDraft, PerEntryLinesKeepThePlainInvoicesFigures) {
    // The last entry, one second at 18 an hour, is worth half a cent and is what lifts the
    // subtotal from 160.00 to 160.01. The entry that is not billable keeps its line but adds no
    // money.
    std::vector<TimeEntry> log{
        entry("2026-12-01", "Web", "Design", 5400, 80, "  Wireframes \n"),
        entry("2026-12-01", "Web", "", 1800, 80),
        entry("2026-12-02", "Web", "", 3600, 80, "", false),
        entry("2026-12-03", "Web", "", 1, 18),
    };
    InvoiceDraft draft = draftOf(log, {}, 8.25);
    std::vector<InvoiceLine> lines = draft.lines();
    ASSERT_EQ(lines.size(), 4u);
    double sum = 0;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        // Compared exactly, not within a tolerance: an ungrouped, unrounded line must show the
        // very amount its entry reports.
        EXPECT_EQ(lines[i].amount, draft.entries[i].amount());
        EXPECT_EQ(lines[i].billedSeconds, draft.entries[i].durationSeconds);
        sum += draft.entries[i].amount();
    }
    EXPECT_EQ(lines[0].description, "Web \u2014 Design");
    // Notes are trimmed at both ends, and an entry with an empty note contributes none at all.
    EXPECT_EQ(lines[0].notes, std::vector<std::string>{"Wireframes"});
    EXPECT_TRUE(lines[1].notes.empty());
    EXPECT_DOUBLE_EQ(draft.subtotal(), std::round(sum * 100) / 100);
    EXPECT_DOUBLE_EQ(draft.subtotal(), 160.01);
    // 8.25 % of 160.01 is 13.200825, which rounds to 13.20.
    EXPECT_DOUBLE_EQ(draft.taxAmount(), 13.20);
    EXPECT_DOUBLE_EQ(draft.total(), 173.21);
}

TEST(InvoiceDraft, GroupedNotesAreCappedWithACountOfTheRest) {
    std::vector<TimeEntry> log;
    // Eight distinct notes: five are listed and the other three are counted in moreNotes.
    for (int i = 0; i < 8; ++i) {
        log.push_back(entry("2026-12-01", "Web", "", 600, 60, "note " + std::to_string(i)));
    }
    log.push_back(entry("2026-12-02", "Web", "", 600, 60, "note 0")); // a repeat is listed once
    // A blank note is neither listed nor counted among the rest, yet its entry still counts
    // towards hours and entryCount.
    log.push_back(entry("2026-12-02", "Web", "", 600, 60, " "));
    InvoiceDraft draft = draftOf(log, grouped(LineGrouping::perProject));
    ASSERT_EQ(draft.lines().size(), 1u);
    InvoiceLine line = draft.lines()[0];
    EXPECT_EQ(line.notes, (std::vector<std::string>{"note 0", "note 1", "note 2", "note 3", "note 4"}));
    EXPECT_EQ(line.moreNotes, 3u);
    EXPECT_EQ(line.entryCount, 10u);
    // Ten entries of 600 seconds make 6000 seconds, or 100.00 at a rate of 60.
    EXPECT_DOUBLE_EQ(line.amount, 100.00);
}

TEST(InvoiceDraft, ReverseChargeSetsTaxToZero) {
    InvoiceOptions options;
    options.reverseCharge = true;
    InvoiceDraft draft = draftOf({entry("2026-12-01", "Web", "", 3600, 100)}, options, 19);
    // The rate entered on the draft is left as it was; reverse charge acts on the applied rate,
    // and the tax and total are based on that one.
    EXPECT_EQ(draft.taxRatePercent, 19);
    EXPECT_EQ(draft.appliedTaxRatePercent(), 0);
    EXPECT_DOUBLE_EQ(draft.taxAmount(), 0);
    EXPECT_DOUBLE_EQ(draft.total(), 100);
}

// Half a cent of tax goes away from zero even where the binary product falls just below it;
// an e-invoice validator recomputes the tax in decimals and refuses the cent lost otherwise.
TEST(InvoiceDraft, TaxOnHalfACentRoundsAwayFromZero) {
    struct Case {
        double subtotal;
        double rate;
        double tax;
    } cases[] = {
        {42.50, 19, 8.08},     // 8.075; 42.5 * 0.19 in doubles rounds to 8.07
        {23.00, 5.5, 1.27},    // 1.265
        {21.50, 21, 4.52},     // 4.515
        {160.01, 8.25, 13.20}, // 13.200825, no half at all
        {0.10, 5, 0.01},       // 0.005
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.subtotal);
        // One hour at the subtotal as its rate.
        InvoiceDraft draft = draftOf({entry("2026-12-01", "Web", "", 3600, c.subtotal)}, {}, c.rate);
        // The expected tax holds for exactly this subtotal, so a wrong subtotal ends the test
        // before it can be mistaken for a tax error.
        ASSERT_DOUBLE_EQ(draft.subtotal(), c.subtotal);
        EXPECT_DOUBLE_EQ(draft.taxAmount(), c.tax);
        // The total adds the tax already rounded to the cent, for example 42.50 + 8.08 = 50.58, so
        // the printed figures add up.
        EXPECT_DOUBLE_EQ(draft.total(), std::round((c.subtotal + c.tax) * 100) / 100);
    }
}

TEST(InvoiceDraft, ServicePeriodSpansTheEntriesUnlessEdited) {
    // The later day comes first, so the period has to be taken from the earliest and latest dates
    // rather than from the order of the entries.
    InvoiceDraft draft =
        draftOf({entry("2026-12-20", "Web", "", 60, 1), entry("2026-12-01", "Web", "", 60, 1)});
    EXPECT_EQ(draft.servicePeriod(), (ServicePeriod{"2026-12-01", "2026-12-20"}));
    // An edited period replaces the computed one entirely and may lie outside the days worked.
    draft.editedServicePeriod = ServicePeriod{"2026-11-01", "2026-11-30"};
    EXPECT_EQ(draft.servicePeriod(), (ServicePeriod{"2026-11-01", "2026-11-30"}));
    // Without entries there are no dates to span, and the result is an empty period instead of a
    // failure.
    EXPECT_EQ(draftOf({}).servicePeriod(), ServicePeriod{});
}

TEST(LogoFile, KindComesFromTheContent) {
    using namespace std::string_literals;
    // The binary samples use the s suffix because they contain NUL bytes, at which a conversion
    // from a plain literal would stop. For SVG the root element decides: a byte order mark, XML
    // declaration, comment and doctype may precede it, but svg nested inside html does not count,
    // nor does a longer name such as svgx. The oversized sample starts with a valid PNG signature
    // and is still refused, since those 8 bytes put it over kMaxLogoBytes.
    struct Case {
        const char* name;
        std::string bytes;
        std::optional<LogoKind> kind;
    } cases[] = {
        {"PNG", "\x89PNG\r\n\x1A\n\0\0\0\rIHDR"s, LogoKind::png},
        {"JPEG", "\xFF\xD8\xFF\xE0\0\x10JFIF"s, LogoKind::jpeg},
        {"SVG", "<svg xmlns=\"http://www.w3.org/2000/svg\"/>", LogoKind::svg},
        {"SVG after a prolog",
         "\xEF\xBB\xBF<?xml version=\"1.0\"?>\n<!-- made by hand -->\n<!DOCTYPE svg>\n<svg>\n</svg>",
         LogoKind::svg},
        {"other XML", "<?xml version=\"1.0\"?><html><svg/></html>", std::nullopt},
        {"an element that only starts like svg", "<svgx/>", std::nullopt},
        {"an unclosed comment", "<!-- <svg>", std::nullopt},
        {"a PDF", "%PDF-1.7", std::nullopt},
        {"empty", "", std::nullopt},
        {"too large", "\x89PNG\r\n\x1A\n"s + std::string(kMaxLogoBytes, '\0'), std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(logoKind(c.bytes), c.kind);
    }
    // The name depends on the detected kind, not on what the user's file was called; JPEG uses the
    // short extension jpg.
    EXPECT_EQ(logoFileName(LogoKind::png), "logo.png");
    EXPECT_EQ(logoFileName(LogoKind::jpeg), "logo.jpg");
    EXPECT_EQ(logoFileName(LogoKind::svg), "logo.svg");
}
