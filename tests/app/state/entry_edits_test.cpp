/*
 * Tests the edits a user makes to time entries and to the running timer: adding, updating and
 * duplicating an entry, moving a timer's start, and stopping it at a chosen end. Each test starts
 * the app on the fake clock, which stands at 2025-03-14 09:00 UTC, makes the call inside
 * savesDuring() to count the saves, and then compares the database, the banner and the undo name.
 * An accepted edit saves once, while a refused one saves nothing and leaves the data as it was.
 * The timer calls return the problem as text, or nullopt when they succeed.
 */
#include "state_fixture.h"

#include <gtest/gtest.h>

namespace tallyloom::testing {
namespace {

using std::chrono::days;
using std::chrono::hours;
using std::chrono::milliseconds;
using std::chrono::minutes;
using std::chrono::seconds;

// Builds a form with valid defaults, so that a test spells out just the fields it is about. The
// currency is lower case on purpose: the entries are expected to hold "EUR". Inside this function
// the parameter hours hides the chrono type of the same name.
EntryForm sheet(std::string client, std::string project, std::string hours = "1.5") {
    EntryForm fields;
    fields.date = "2025-03-10";
    fields.client = std::move(client);
    fields.project = std::move(project);
    fields.hoursText = std::move(hours);
    fields.rateText = "120";
    fields.currency = "eur";
    return fields;
}

TEST_F(StateTest, AddEntryNormalisesLikeTheSheetAndCanBeUndone) {
    TallyloomAppState& s = start();
    // Puts the clock between two seconds. The expected createdAt is exactly 09:00:00, so the
    // fraction must be dropped.
    platform.clock += milliseconds(700);
    // A no-break space and a tab count as blank, which brings in the placeholder names "Unassigned
    // Client" and "General". The decimal comma is accepted: 1,25 hours is 4500 seconds.
    EntryForm fields = sheet(" \u00a0", "\t", "1,25");
    fields.task = " Design \n";
    fields.projectCode = " W1 ";
    // A negative rate does parse and becomes 0, unlike the unreadable rate further down, which
    // falls back to the profile's rate.
    fields.rateText = "-4";
    std::optional<Uuid> id;
    EXPECT_EQ(savesDuring([&] { id = s.addEntry(fields); }), 1);
    ASSERT_TRUE(id);
    ASSERT_EQ(s.db().entries.size(), 1u);
    const TimeEntry& entry = s.db().entries[0];
    const TimeEntry expected(*id, "2025-03-10", "Unassigned Client", "General", "W1", "Design", "", 4500, 0,
                             "EUR", true, false, std::nullopt, "manual", utc(2025, 3, 14, 9));
    EXPECT_EQ(entry, expected);
    // The key is the client and project in lower case, joined by "||", and it is built from the
    // names after the placeholders were filled in.
    EXPECT_EQ(s.db().rememberedRates.at("unassigned client||general"), 0);
    EXPECT_EQ(s.statusBanner(), "Added 1.25 hrs for Unassigned Client.");
    EXPECT_EQ(s.undoActionName(), "Add Entry");

    // Zero, negative, unreadable, empty and huge hours are refused. So is " 1.5", because the
    // hours text is not trimmed as the names are.
    for (const char* invalid : {"0", "-1", "abc", "", " 1.5", "1e20"}) {
        EXPECT_EQ(savesDuring([&] { EXPECT_FALSE(s.addEntry(sheet("A", "B", invalid))) << invalid; }), 0);
    }
    EXPECT_EQ(s.db().entries.size(), 1u);

    fields = sheet("Acme", "Web", "2");
    fields.date.clear();
    fields.rateText = "not a rate";
    ASSERT_TRUE(s.addEntry(fields));
    // An empty date means today on the fake clock. The entry is looked up at index 0 because new
    // entries go to the front of the list.
    EXPECT_EQ(s.db().entries[0].date, "2025-03-14");
    EXPECT_EQ(s.db().entries[0].hourlyRate, 100) << "the profile's rate";
}

// The form has no say over the id, the invoice marks, the source or the creation time, so these
// must come through from the original. Fields the form leaves empty are cleared: the task "Old"
// becomes "".
TEST_F(StateTest, UpdateEntryKeepsIdentityAndInvoiceMarksAndReplacesTheRest) {
    TimeEntry original = makeEntry({.client = "Acme",
                                    .project = "Web",
                                    .task = "Old",
                                    .seconds = 3725,
                                    .invoiced = true,
                                    .invoiceNumber = "INV-1004"});
    original.source = "Harvest";
    TimeEntry other = makeEntry({.client = "Zeta"});
    // The edited entry is seeded second, so an update that moved it to the front would show in the
    // comparison below.
    seedEntries({other, original});
    TallyloomAppState& s = start();

    EntryForm fields = sheet("  Globex ", " Brand\n", "2.5");
    fields.notes = " call ";
    fields.billable = false;
    EXPECT_EQ(savesDuring([&] { EXPECT_TRUE(s.updateEntry(original.id, fields)); }), 1);

    const TimeEntry expected(original.id, "2025-03-10", "Globex", "Brand", "", "", "call", 9000, 120, "EUR",
                             false, true, "INV-1004", "Harvest", original.createdAt);
    EXPECT_EQ(s.db().entries, (std::vector<TimeEntry>{other, expected})) << "edited in place";
    EXPECT_EQ(s.db().rememberedRates.at("globex||brand"), 120);
    EXPECT_EQ(s.statusBanner(), "Updated entry for Globex / Brand.");
    EXPECT_FALSE(s.isBannerError());
    EXPECT_EQ(saved().entries[1], expected);
    EXPECT_EQ(s.undoActionName(), "Edit Entry");

    // Unknown ids and fields without a duration change and save nothing.
    const AppDatabase before = s.db();
    // A random id stands for an entry that no longer exists.
    EXPECT_EQ(savesDuring([&] { EXPECT_FALSE(s.updateEntry(Uuid::random(), fields)); }), 0);
    EXPECT_EQ(savesDuring([&] { EXPECT_FALSE(s.updateEntry(original.id, sheet("A", "B", "0"))); }), 0);
    EXPECT_EQ(s.db(), before);
    // A refused update leaves the banner of the last successful one standing; the caller learns of
    // the refusal from the return value.
    EXPECT_EQ(s.statusBanner(), "Updated entry for Globex / Brand.");
}

// The editor pre-fills from the entry; saving it untouched must give the same entry back, even for
// durations that two decimals of hours cannot hold.
TEST_F(StateTest, FieldsFromAnEntrySaveBackToTheSameEntry) {
    std::vector<TimeEntry> entries;
    // 3725 seconds is about 1.0347 hours. Two decimals would give 1.03, which is 3708 seconds, so
    // the form has to carry more precision than that.
    for (std::int64_t secs : {3600, 3725, 5400, 61, 30, 1}) {
        entries.push_back(makeEntry({.projectCode = "P-1", .notes = "n", .seconds = secs, .rate = 87.5}));
    }
    seedEntries(entries);
    TallyloomAppState& s = start();
    for (const TimeEntry& entry : entries) {
        EntryForm fields = EntryForm::fromEntry(entry);
        ASSERT_TRUE(s.updateEntry(entry.id, fields));
        // The entry's offset inside the vector is its index, and updates happen in place, so the
        // same index finds it in the database. This needs the loop variable to be a reference; a
        // copy would have an unrelated address.
        EXPECT_EQ(s.db().entries[static_cast<std::size_t>(&entry - entries.data())], entry)
            << entry.durationSeconds;
        // The entries of 30 seconds and 1 second have to survive an untouched form, but are not
        // required to survive being typed back as text.
        if (entry.durationSeconds >= 60) {
            // Typed back as text, the hours give the same duration too.
            EXPECT_EQ(EntryForm::durationFromHoursText(fields.hoursText), entry.durationSeconds)
                << fields.hoursText;
        }
    }
    // Whole hours keep one decimal, and rates are shown with two.
    EXPECT_EQ(EntryForm::fromEntry(entries[0]).hoursText, "1.0");
    EXPECT_EQ(EntryForm::fromEntry(entries[2]).hoursText, "1.5");
    EXPECT_EQ(EntryForm::fromEntry(entries[0]).rateText, "87.50");
}

TEST_F(StateTest, DuplicateEntryCopiesToTodayAsAnOpenManualEntry) {
    TimeEntry original = makeEntry({.date = "2025-01-02",
                                    .client = "Acme",
                                    .project = "Web",
                                    .task = "Design",
                                    .invoiced = true,
                                    .invoiceNumber = "INV-1"});
    original.source = "timer";
    seedEntries({original});
    TallyloomAppState& s = start();
    // The clock now reads 09:00:01.5, and the copy's createdAt is expected at 09:00:01, cut down
    // to the whole second.
    platform.clock += milliseconds(1500);
    std::optional<Uuid> copyId;
    EXPECT_EQ(savesDuring([&] { copyId = s.duplicateEntry(original.id); }), 1);
    ASSERT_TRUE(copyId);
    EXPECT_NE(*copyId, original.id);
    ASSERT_EQ(s.db().entries.size(), 2u);
    // Starting from the original and changing the listed fields makes the comparison cover the
    // rest: client, project, task, duration and rate must be copied as they are.
    TimeEntry expected = original;
    expected.id = *copyId;
    expected.date = "2025-03-14";
    expected.source = "manual";
    expected.invoiced = false;
    expected.invoiceNumber.reset();
    expected.createdAt = utc(2025, 3, 14, 9, 0, 1);
    // The copy goes to the front and the original moves to index 1, still invoiced.
    EXPECT_EQ(s.db().entries[0], expected);
    EXPECT_EQ(s.db().entries[1], original);
    EXPECT_EQ(s.statusBanner(), "Duplicated entry for Acme / Web.");
    EXPECT_EQ(s.undoActionName(), "Duplicate Entry");

    EXPECT_EQ(savesDuring([&] { EXPECT_FALSE(s.duplicateEntry(Uuid::random())); }), 0);
    EXPECT_EQ(s.db().entries.size(), 2u);
}

// Both ends of the range are allowed: a start of exactly now and one of exactly seven days ago
// pass, and one second beyond either is refused. An accepted start stays in force for the cases
// after it.
TEST_F(StateTest, TimerStartCanMoveWithinTheLastSevenDays) {
    TallyloomAppState& s = start();
    EXPECT_EQ(s.setRunningTimerStart(platform.clock - minutes(5)), "No timer is running.");
    s.setDraftClient("Acme");
    s.startTimer();
    const Instant now = platform.clock;
    struct Case {
        Instant start;
        std::optional<std::string> problem;
    };
    const std::vector<Case> cases{
        {now + seconds(1), "The start cannot be in the future."},
        {now - days(7) - seconds(1), "The start cannot be more than 7 days ago."},
        {now - days(7), std::nullopt},
        {now, std::nullopt},
        {now - minutes(90) - milliseconds(400), std::nullopt},
    };
    for (const Case& c : cases) {
        const ActiveTimer before = *s.db().activeTimer;
        int saves = savesDuring([&] { EXPECT_EQ(s.setRunningTimerStart(c.start), c.problem); });
        if (c.problem) {
            EXPECT_EQ(saves, 0);
            EXPECT_EQ(*s.db().activeTimer, before);
        } else {
            EXPECT_EQ(saves, 1);
            // A start between two seconds is rounded down: 90 minutes and 0.4 seconds before 09:00
            // is 07:29:59.6, stored as 07:29:59.
            EXPECT_EQ(s.db().activeTimer->startedAt, std::chrono::floor<seconds>(c.start));
            EXPECT_EQ(saved().activeTimer->startedAt, s.db().activeTimer->startedAt);
        }
    }
    // From 07:29:59 to 09:00:00 is 5401 seconds, with no tick fired in between.
    EXPECT_EQ(s.elapsedSeconds(), 5401) << "the clock follows at once";
    EXPECT_EQ(s.db().activeTimer->client, "Acme");
}

TEST_F(StateTest, StopAtBooksUpToTheChosenEnd) {
    AppDatabase db = AppDatabase::fresh();
    // The seeded rate of 50 competes with the 90 typed below. The typed rate must win and replace
    // it as the remembered one.
    db.rememberedRates = {{"acme||web", 50}};
    seed(db);
    TallyloomAppState& s = start();
    EXPECT_EQ(s.stopAndSaveTimerAt(platform.clock), "No timer is running.");
    s.setDraftClient("Acme");
    s.setDraftProject("Web");
    s.setDraftRateText("90");
    s.setDraftNotes("forgot it");
    s.startTimer();
    const Instant started = platform.clock;
    platform.clock += hours(9);

    // One second outside the allowed range on each side, which runs from the timer's start to the
    // current time. A refusal must leave the timer running, so that another end can be chosen.
    for (Instant bad : {started - seconds(1), platform.clock + seconds(1)}) {
        EXPECT_EQ(savesDuring([&] { EXPECT_TRUE(s.stopAndSaveTimerAt(bad)); }), 0);
        EXPECT_TRUE(s.isTimerRunning());
    }
    EXPECT_EQ(s.stopAndSaveTimerAt(started - seconds(1)), "The end cannot be before the start.");
    EXPECT_EQ(s.stopAndSaveTimerAt(platform.clock + seconds(1)), "The end cannot be in the future.");

    // 150 minutes and 0.9 seconds is booked as 9000 seconds, or 2.50 hours; the fraction is
    // dropped.
    EXPECT_EQ(s.stopAndSaveTimerAt(started + minutes(150) + milliseconds(900)), std::nullopt);
    EXPECT_FALSE(s.isTimerRunning());
    ASSERT_EQ(s.db().entries.size(), 1u);
    const TimeEntry& entry = s.db().entries[0];
    EXPECT_EQ(entry.durationSeconds, 9000);
    EXPECT_EQ(entry.date, "2025-03-14");
    EXPECT_EQ(entry.source, "timer");
    EXPECT_EQ(entry.createdAt, platform.clock) << "created when stopped";
    EXPECT_EQ(entry.notes, "forgot it");
    EXPECT_EQ(s.db().rememberedRates.at("acme||web"), 90);
    EXPECT_EQ(s.statusBanner(), "Saved 2.50 hrs to Acme / Web.");
    EXPECT_EQ(s.draftNotes(), "");
    // Stopping must also give up the ticker subscription, or the app would go on being called each
    // second.
    EXPECT_EQ(platform.liveTickers(), 0u);
    EXPECT_EQ(s.undoActionName(), "Stop & Save");

    // The minute rule holds for a chosen end too, also an end equal to the start.
    s.startTimer();
    EXPECT_EQ(s.stopAndSaveTimerAt(platform.clock), std::nullopt);
    // A span of zero seconds is booked as one full minute.
    EXPECT_EQ(s.db().entries[0].durationSeconds, 60);
}

} // namespace
} // namespace tallyloom::testing
