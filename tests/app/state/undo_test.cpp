/*
 * Takes steps of the undo history back and forward and checks the document, the saved file, the
 * ticker, the form and the banner after them. Tests seed a document, start the state and change it
 * through its methods, many of which add a step. changeDatabase stands for changes the history
 * does not track and slips invoices, marks or deletions in between a step and its undo. Undo is
 * more than putting an old document back: it keeps invoice data that came later and refuses a step
 * that no longer fits. Restoring a backup is such a step too, with rules for timers and invoices.
 */
#include "state_fixture.h"

#include <gtest/gtest.h>

namespace tallyloom::testing {
namespace {

using std::chrono::hours;
using std::chrono::minutes;

const char* const kReport = "Date,Client,Project,Task,Notes,Hours,Billable Rate,Currency\n"
                            "2024-03-05,Acme,Web,Design,Homepage,1.5,120,USD\n"
                            "2024-03-06,Zeta,App,Build,,2,0,EUR\n"
                            "2024-03-07,Acme,Web,Review,,0.5,130,USD\n";

// Holds three entries as members, so their ids stay the same for a whole test and can be used both
// in the seeded document and in what is expected. Only the second is invoiced, which gives the
// cases one entry to reopen and others to mark.
class UndoTest : public StateTest {
protected:
    TimeEntry first = makeEntry({.client = "Acme", .project = "Web", .task = "first"});
    TimeEntry second = makeEntry(
        {.client = "Zeta", .project = "App", .task = "second", .invoiced = true, .invoiceNumber = "INV-7"});
    TimeEntry third = makeEntry({.client = "Acme", .project = "Web", .task = "third"});

    // Each call makes a new random id for the exported invoice, so two results differ as
    // documents. Tests compare the entries of base() or a copy of s.db(), not base() as a whole.
    AppDatabase base() const {
        AppDatabase db = AppDatabase::fresh();
        db.entries = {first, second, third};
        db.rememberedRates = {{"acme||web", 95}};
        // One past the number of the exported invoice below. It is higher than the counters set in
        // the backups restored over it, so a restore that lowered it would be seen.
        db.profile.nextInvoiceNumber = 1008;
        db.exportedInvoices = {ExportedInvoiceRecord(Uuid::random(), "INV-1007", "2025-03-01", "Zeta", 1, 100,
                                                     "USD", 1, utc(2025, 3, 1))};
        return db;
    }
    void startTimerFor(TallyloomAppState& s, const std::string& client) {
        s.setDraftClient(client);
        s.setDraftProject("Web");
        s.setDraftNotes("notes of " + client);
        s.startTimer();
        // Moves the clock without a tick. The timer has then run 1,800 seconds, and a stop at this
        // moment books half an hour.
        platform.clock += minutes(30);
    }
    void importReport(TallyloomAppState& s) {
        std::filesystem::path file = dir / "report.csv";
        writeFile(file, kReport);
        platform.openAnswers.push_back(file);
        s.importHarvestCSV();
    }
};

// For every kind of change: undo gives back the document before it, redo the one after it, each
// with one save and one announcement.
TEST_F(UndoTest, UndoAndRedoRestoreTheDocumentsAroundEveryChange) {
    AppDatabase backup = AppDatabase::fresh();
    backup.entries = {makeEntry({.client = "Backup"})};
    backup.profile.nextInvoiceNumber = 1001;

    // setup runs before the copy that undo has to give back, so a timer started there belongs to
    // that copy. name is also the action name the history has to report.
    struct Case {
        const char* name;
        std::function<void(TallyloomAppState&)> setup;
        std::function<void(TallyloomAppState&)> change;
    };
    const auto none = [](TallyloomAppState&) {
    };
    const std::vector<Case> cases{
        {"Add Entry", none,
         [](TallyloomAppState& s) {
             EntryForm fields;
             fields.client = "New";
             fields.project = "Web";
             fields.rateText = "70";
             ASSERT_TRUE(s.addEntry(fields));
         }},
        {"Edit Entry", none,
         [&](TallyloomAppState& s) {
             EntryForm fields = EntryForm::fromEntry(second);
             fields.client = "Globex";
             fields.hoursText = "3";
             // The form took the entry's exact seconds along with its other fields. They are
             // cleared so that the new hours text decides the duration.
             fields.durationSeconds.reset();
             ASSERT_TRUE(s.updateEntry(second.id, fields));
         }},
        {"Duplicate Entry", none,
         [&](TallyloomAppState& s) {
             ASSERT_TRUE(s.duplicateEntry(third.id));
         }},
        {"Delete Entry", none,
         [&](TallyloomAppState& s) {
             s.deleteEntry(second.id);
         }},
        {"Mark as Invoiced", none,
         [&](TallyloomAppState& s) {
             s.toggleInvoiced(first.id);
         }},
        {"Mark as Open", none,
         [&](TallyloomAppState& s) {
             s.toggleInvoiced(second.id);
         }},
        {"Stop & Save", [&](TallyloomAppState& s) { startTimerFor(s, "Acme"); },
         [](TallyloomAppState& s) {
             s.stopAndSaveTimer();
         }},
        {"Stop & Save", [&](TallyloomAppState& s) { startTimerFor(s, "Late"); },
         [&](TallyloomAppState& s) {
             // An empty result means success here, as the loop below expects a changed document.
             // The timer has run 30 minutes and is stopped as of ten minutes ago, which leaves 20.
             ASSERT_FALSE(s.stopAndSaveTimerAt(platform.clock - minutes(10)));
         }},
        {"Discard Timer", [&](TallyloomAppState& s) { startTimerFor(s, "Acme"); },
         [](TallyloomAppState& s) {
             s.discardTimer();
         }},
        {"Import", none,
         [&](TallyloomAppState& s) {
             importReport(s);
         }},
        {"Restore", [&](TallyloomAppState& s) { startTimerFor(s, "Acme"); },
         [&](TallyloomAppState& s) {
             s.restoreDatabase(backup, "2025-03-01");
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        seed(base());
        TallyloomAppState& s = start();
        c.setup(s);
        const AppDatabase before = s.db();
        const bool runningBefore = platform.liveTickers() == 1;
        c.change(s);
        const AppDatabase after = s.db();
        // An ASSERT that fails inside change leaves only the lambda, and the loop goes on. This
        // one ends the test if the document did not change.
        ASSERT_NE(before, after);
        ASSERT_TRUE(s.canUndo());
        EXPECT_EQ(s.undoActionName(), c.name);
        EXPECT_FALSE(s.canRedo());

        int announcements = 0;
        // The two counters are nested so that a single undo is measured by both.
        EXPECT_EQ(savesDuring([&] { announcements = announcementsDuring([&] { s.undo(); }); }), 1);
        EXPECT_EQ(announcements, 1);
        EXPECT_EQ(s.db(), before);
        EXPECT_EQ(saved().entries.size(), before.entries.size());
        EXPECT_EQ(platform.liveTickers() == 1, runningBefore) << "the tick follows the timer";
        ASSERT_TRUE(s.canRedo());
        EXPECT_EQ(s.redoActionName(), c.name);

        EXPECT_EQ(savesDuring([&] { announcements = announcementsDuring([&] { s.redo(); }); }), 1);
        EXPECT_EQ(announcements, 1);
        EXPECT_EQ(s.db(), after);
        EXPECT_EQ(s.undoActionName(), c.name);
        s.undo();
        EXPECT_EQ(s.db(), before);
    }
}

TEST_F(UndoTest, UndoingAStopOrDiscardResumesTheTimerWithItsForm) {
    seed(base());
    TallyloomAppState& s = start();
    startTimerFor(s, "Acme");
    s.stopAndSaveTimer();
    EXPECT_EQ(s.draftNotes(), "");
    ASSERT_TRUE(s.statusBanner().has_value());
    // The form is altered after the stop to show that undo fills it from the timer it brings back,
    // client and notes alike.
    s.setDraftClient("Something else");
    s.undo();
    ASSERT_TRUE(s.isTimerRunning());
    EXPECT_EQ(s.statusBanner(), std::nullopt) << "\"Saved … hrs\" is no longer true";
    EXPECT_EQ(s.draftNotes(), "notes of Acme");
    EXPECT_EQ(s.draftClient(), "Acme");
    // The timer keeps its old start time, and the clock has not moved since the 30 minutes, hence
    // 1,800. The following tick adds one second.
    EXPECT_EQ(s.elapsedSeconds(), 1800);
    platform.fireTick();
    EXPECT_EQ(s.elapsedSeconds(), 1801) << "the tick runs again";

    s.discardTimer();
    EXPECT_EQ(s.statusBanner(), "Discarded running timer.");
    EXPECT_EQ(s.bannerAction(), BannerAction::undo);
    s.undo();
    EXPECT_TRUE(s.isTimerRunning());
    EXPECT_EQ(s.statusBanner(), std::nullopt) << "the banner's Undo is spent";
    EXPECT_EQ(s.bannerAction(), BannerAction::none);

    // Another timer started meanwhile is never overwritten.
    s.discardTimer();
    // Starting a timer adds no step, so the discard is still the next one to undo. Taking it back
    // would replace the timer for Other, so undo refuses, saves nothing and says why.
    startTimerFor(s, "Other");
    const AppDatabase before = s.db();
    EXPECT_EQ(savesDuring([&] { s.undo(); }), 0);
    EXPECT_EQ(s.db(), before);
    EXPECT_EQ(s.statusBanner(), "Could not undo Discard Timer: another timer is running.");
    EXPECT_TRUE(s.isBannerError());
}

TEST_F(UndoTest, DeleteAndImportOfferUndoInTheBanner) {
    seed(base());
    TallyloomAppState& s = start();
    s.setInvSelectedEntryIDs({second.id});
    s.deleteEntry(second.id);
    EXPECT_EQ(s.statusBanner(), "Deleted entry for Zeta / App.");
    EXPECT_EQ(s.bannerAction(), BannerAction::undo);
    // No entry has this id. The call must add no step and leave the banner with its Undo for the
    // real deletion.
    s.deleteEntry(Uuid::random());
    EXPECT_EQ(s.statusBanner(), "Deleted entry for Zeta / App.") << "nothing deleted, nothing told";
    EXPECT_EQ(s.undoActionName(), "Delete Entry");
    s.undo();
    // Vectors are compared in order, so the entry has to return to its old place between the first
    // and the third.
    EXPECT_EQ(s.db().entries, base().entries);

    importReport(s);
    EXPECT_EQ(s.bannerAction(), BannerAction::undo);
    ASSERT_EQ(s.db().entries.size(), 6u);
    // entries[0] is an imported row by now and goes away with the undo, while first was there
    // before and stays selected.
    s.setInvSelectedEntryIDs({s.db().entries[0].id, first.id});
    s.undo();
    EXPECT_EQ(s.db().entries, base().entries);
    EXPECT_EQ(s.invSelectedEntryIDs(), (std::unordered_set<Uuid>{first.id}))
        << "gone entries leave the selection";

    // A message of its own replaces the action.
    s.deleteEntry(first.id);
    s.showBanner("Something else.", false);
    EXPECT_EQ(s.bannerAction(), BannerAction::none);
    s.deleteEntry(third.id);
    s.dismissBanner();
    EXPECT_EQ(s.bannerAction(), BannerAction::none);
}

TEST_F(UndoTest, AnEntryThatExistsAgainIsNotBroughtBackTwice) {
    seed(base());
    TallyloomAppState& s = start();
    s.deleteEntry(second.id);
    // A change the history does not track puts the same entry back.
    s.changeDatabase([&](AppDatabase& db) { db.entries.push_back(second); });
    const AppDatabase before = s.db();
    EXPECT_EQ(savesDuring([&] { s.undo(); }), 0);
    EXPECT_EQ(s.db(), before);
    EXPECT_EQ(s.statusBanner(), "Could not undo Delete Entry: an entry it would bring back exists again.");
    EXPECT_TRUE(s.isBannerError());
    EXPECT_FALSE(s.canUndo()) << "the step is dropped";

    // An edit whose entry is gone cannot be taken back either.
    EntryForm fields = EntryForm::fromEntry(first);
    fields.notes = "changed";
    ASSERT_TRUE(s.updateEntry(first.id, fields));
    // The history does not notice this removal: the edit is still the step to undo, but its entry
    // is not there to receive the old fields.
    s.changeDatabase(
        [&](AppDatabase& db) { erase_if(db.entries, [&](auto& e) { return e.id == first.id; }); });
    s.undo();
    EXPECT_EQ(s.statusBanner(), "Could not undo Edit Entry: an entry it changed is gone.");
}

TEST_F(UndoTest, UndoKeepsInvoiceMarksAndHistoryMadeAfterTheChange) {
    seed(base());
    TallyloomAppState& s = start();
    EntryForm fields = EntryForm::fromEntry(first);
    fields.notes = "edited";
    ASSERT_TRUE(s.updateEntry(first.id, fields));
    // An export after the edit marks the entry; undoing the edit keeps the mark.
    s.changeDatabase([&](AppDatabase& db) {
        db.entries[0].invoiced = true;
        db.entries[0].invoiceNumber = "INV-1008";
        db.profile.nextInvoiceNumber = 1009;
    });
    s.undo();
    // The notes return to their old text, while the mark, the number and the counter set after the
    // edit stay. Undo therefore cannot just put the old entry back.
    TimeEntry expected = first;
    expected.invoiced = true;
    expected.invoiceNumber = "INV-1008";
    EXPECT_EQ(s.db().entries[0], expected);
    EXPECT_EQ(s.db().profile.nextInvoiceNumber, 1009);
}

TEST_F(UndoTest, HistoryKeepsTheLastFiftyChangesAndANewChangeEndsRedo) {
    seed(base());
    TallyloomAppState& s = start();
    // The entry starts open and 51 toggles leave it invoiced. Undoing the last 50, an even number,
    // leads back to the state after the first toggle, which is invoiced again.
    for (int i = 0; i < 51; ++i) {
        s.toggleInvoiced(first.id);
    }
    int undone = 0;
    while (s.canUndo()) {
        s.undo();
        ++undone;
    }
    EXPECT_EQ(undone, 50);
    EXPECT_TRUE(s.db().entries[0].invoiced) << "the first toggle is beyond the history";
    s.redo();
    EXPECT_TRUE(s.canRedo());
    s.deleteEntry(third.id);
    EXPECT_FALSE(s.canRedo());
    EXPECT_EQ(s.redoActionName(), "");
}

TEST_F(UndoTest, UndoOfARestoreBringsBackNoTimerWhenNoneRan) {
    AppDatabase backup = AppDatabase::fresh();
    backup.entries = {makeEntry({.client = "Backup"})};
    // Restoring brings a timer where none was running. Undo must take it away again instead of
    // keeping it like a timer started since.
    backup.activeTimer = ActiveTimer(platform.clock - hours(1), "Then Co", "Site", "", "", 80, "USD", true);
    seed(base());
    TallyloomAppState& s = start();
    ASSERT_FALSE(s.isTimerRunning());

    s.restoreDatabase(backup, "2025-03-01");
    EXPECT_EQ(s.db().activeTimer, backup.activeTimer);
    s.undo();
    EXPECT_FALSE(s.isTimerRunning()) << "the backup's timer left with the backup";
    EXPECT_EQ(s.elapsedSeconds(), 0);
    EXPECT_EQ(platform.liveTickers(), 0u);
    EXPECT_FALSE(saved().activeTimer.has_value());
    // Redo brings the backup back as it was restored, its timer running.
    s.redo();
    EXPECT_EQ(s.db().activeTimer, backup.activeTimer);
}

TEST_F(UndoTest, RestoreKeepsTheCurrentDocumentAsABeforeRestoreSnapshot) {
    AppDatabase backup = AppDatabase::fresh();
    backup.entries = {makeEntry({.client = "Backup"})};
    seed(base());
    TallyloomAppState& s = start();
    const AppDatabase current = s.db();
    s.restoreDatabase(backup, "2025-03-01");
    std::vector<RestoreCandidate> snapshots;
    for (const RestoreCandidate& candidate : s.store().restoreCandidates()) {
        if (candidate.kind == BackupKind::beforeRestore) {
            snapshots.push_back(candidate);
        }
    }
    ASSERT_EQ(snapshots.size(), 1u);
    std::optional<AppDatabase> kept = s.store().loadFile(snapshots[0].path);
    ASSERT_TRUE(kept);
    EXPECT_EQ(kept->entries.size(), current.entries.size());
    EXPECT_EQ(kept->entries[1].id, second.id);
    EXPECT_FALSE(s.isBannerError());

    // A snapshot that cannot be written does not stop the restore, and says so.
    s.undo();
    // A plain file at the path of the backups folder makes it impossible to create the folder or
    // write into it, so the snapshot fails.
    std::filesystem::remove_all(dir / "data" / "backups");
    writeFile(dir / "data" / "backups", "a file where the folder should be");
    s.restoreDatabase(backup, "2025-03-01");
    EXPECT_EQ(s.db().entries, backup.entries);
    ASSERT_TRUE(s.statusBanner());
    EXPECT_TRUE(s.statusBanner()->starts_with("Restored the backup of 2025-03-01: 1 entries. The copy of the "
                                              "data before the restore could not be kept: "))
        << *s.statusBanner();
    EXPECT_TRUE(s.isBannerError());
    // Undo works from the history and not from the snapshot, so the failed copy does not take away
    // this way back.
    s.undo();
    EXPECT_EQ(s.db().entries, current.entries);
}

TEST_F(UndoTest, RestoreReplacesTheDocumentAndFollowsTheTimerRule) {
    AppDatabase backup = AppDatabase::fresh();
    backup.entries = {makeEntry({.client = "Backup"}), makeEntry({.client = "Backup"})};
    backup.profile.businessName = "Then";
    // Lower than the 1008 of base(): taking it over would give out numbers from 1002 on a second
    // time, among them the used INV-1007.
    backup.profile.nextInvoiceNumber = 1002;

    seed(base());
    TallyloomAppState& s = start();
    startTimerFor(s, "Current");
    const AppDatabase current = s.db();
    EXPECT_EQ(savesDuring([&] { s.restoreDatabase(backup, "2025-03-01 14:05"); }), 1);
    EXPECT_EQ(s.statusBanner(), "Restored the backup of 2025-03-01 14:05: 2 entries.");
    EXPECT_FALSE(s.isBannerError());
    EXPECT_EQ(s.db().entries, backup.entries);
    EXPECT_EQ(s.db().profile.businessName, "Then");
    EXPECT_EQ(s.db().activeTimer, current.activeTimer) << "the backup has no timer: the running one stays";
    // No invoice number is handed out twice: the counter and the sent invoices stay.
    EXPECT_EQ(s.db().profile.nextInvoiceNumber, 1008);
    EXPECT_EQ(s.db().exportedInvoices, current.exportedInvoices);
    EXPECT_EQ(saved().entries.size(), 2u);
    EXPECT_EQ(s.undoActionName(), "Restore");
    s.undo();
    EXPECT_EQ(s.db(), current);

    // A timer in the backup runs, with its form.
    backup.activeTimer =
        ActiveTimer(platform.clock - hours(2), "Then Co", "Site", "", "old notes", 80, "EUR", true);
    // Unlike the backup restored above, this one replaces the running timer, and two hours since
    // its start make 7,200 seconds.
    s.restoreDatabase(backup, "2025-03-01");
    EXPECT_EQ(s.db().activeTimer, backup.activeTimer);
    EXPECT_EQ(s.draftClient(), "Then Co");
    EXPECT_EQ(s.draftNotes(), "old notes");
    EXPECT_EQ(s.elapsedSeconds(), 7200);
    EXPECT_EQ(platform.liveTickers(), 1u);
    // The timer now running came with the restore, so undo may replace it; the earlier one returns
    // with its form.
    s.undo();
    EXPECT_EQ(s.db(), current);
    EXPECT_EQ(s.draftClient(), "Current");

    // An invoice sent between a restore and its undo stays sent, under its number.
    s.restoreDatabase(backup, "2025-03-01");
    const ExportedInvoiceRecord sent(Uuid::random(), "INV-1008", "2025-03-14", "Then Co", 2, 160, "USD", 1,
                                     utc(2025, 3, 14, 9));
    s.changeDatabase([&](AppDatabase& db) {
        db.exportedInvoices.insert(db.exportedInvoices.begin(), sent);
        db.profile.nextInvoiceNumber = 1009;
    });
    s.undo();
    EXPECT_EQ(s.db().entries, current.entries);
    EXPECT_EQ(s.db().profile.nextInvoiceNumber, 1009);
    ASSERT_EQ(s.db().exportedInvoices.size(), current.exportedInvoices.size() + 1);
    EXPECT_EQ(s.db().exportedInvoices.front(), sent);

    // Without any timer the tick stops.
    s.discardTimer();
    backup.activeTimer.reset();
    s.restoreDatabase(backup, "2025-03-01");
    EXPECT_FALSE(s.isTimerRunning());
    EXPECT_EQ(platform.liveTickers(), 0u);
}

// A backup from before an export would bring that invoice's entries back open while the history
// keeps the invoice: the same hours could go on a second invoice.
TEST_F(UndoTest, RestoreKeepsTheEntriesOfInvoicesSentSinceTheBackupInvoiced) {
    const ExportedInvoiceRecord old(Uuid::random(), "INV-0990", "2025-01-31", "Zeta", 1, 100, "USD", 1,
                                    utc(2025, 1, 31));
    const ExportedInvoiceRecord sent(Uuid::random(), "INV-1001", "2025-03-10", "Acme", 2, 200, "USD", 2,
                                     utc(2025, 3, 10));
    TimeEntry a = makeEntry({.client = "Acme", .task = "a"});
    TimeEntry b = makeEntry({.client = "Acme", .task = "b"});
    TimeEntry open = makeEntry({.client = "Acme", .task = "open"});
    TimeEntry reopened = makeEntry({.client = "Zeta", .task = "reopened"});
    AppDatabase backup = AppDatabase::fresh();
    backup.profile.nextInvoiceNumber = 1001;
    backup.exportedInvoices = {old};
    // INV-0990 is known to the backup and to the present document, but the entry was reopened in
    // between: the backup has it invoiced, the present has it open.
    TimeEntry reopenedThen = reopened;
    reopenedThen.invoiced = true;
    reopenedThen.invoiceNumber = "INV-0990";
    // Copies a and b while they are still open; the loop below marks the originals only, for the
    // present document.
    backup.entries = {a, b, open, reopenedThen};

    AppDatabase now = backup;
    now.profile.nextInvoiceNumber = 1002;
    now.exportedInvoices = {sent, old};
    for (TimeEntry* entry : {&a, &b}) {
        entry->invoiced = true;
        entry->invoiceNumber = "INV-1001";
    }
    // Made after the backup and on the invoice too: it is not in the backup, so it does not count.
    TimeEntry later =
        makeEntry({.client = "Acme", .task = "later", .invoiced = true, .invoiceNumber = "INV-1001"});
    now.entries = {later, a, b, open, reopened};
    seed(now);
    TallyloomAppState& s = start();

    // a and b are in the backup, open there and now on an invoice the backup does not know, which
    // makes two.
    EXPECT_EQ(s.invoiceMarksKeptByRestoring(backup), (std::vector<KeptInvoiceMarks>{{"INV-1001", 2}}));
    s.restoreDatabase(backup, "2025-03-01");
    // Turns each entry into its invoice number, or into nothing when it is open. An invoiced entry
    // without a number shows as "invoiced", so it cannot pass for an open one.
    const auto marks = [](const AppDatabase& db) {
        std::vector<std::optional<std::string>> out;
        for (const TimeEntry& entry : db.entries) {
            out.push_back(entry.invoiced ? entry.invoiceNumber.value_or("invoiced")
                                         : std::optional<std::string>());
        }
        return out;
    };
    using Marks = std::vector<std::optional<std::string>>;
    // The backup's own invoice keeps the backup's marks.
    const Marks restored{"INV-1001", "INV-1001", std::nullopt, "INV-0990"};
    EXPECT_EQ(marks(s.db()), restored);
    EXPECT_EQ(marks(saved()), restored);
    EXPECT_EQ(s.db().profile.nextInvoiceNumber, 1002);
    // Restoring the same copy again would keep them again.
    EXPECT_EQ(s.invoiceMarksKeptByRestoring(backup), (std::vector<KeptInvoiceMarks>{{"INV-1001", 2}}));

    s.undo();
    EXPECT_EQ(s.db(), now);
    s.redo();
    EXPECT_EQ(marks(s.db()), restored);

    // The other way: an invoice sent while the backup is in place keeps its entries invoiced
    // when the restore is undone.
    const ExportedInvoiceRecord next(Uuid::random(), "INV-1002", "2025-03-14", "Acme", 1, 100, "USD", 1,
                                     utc(2025, 3, 14));
    s.changeDatabase([&](AppDatabase& db) {
        // The backup's order is in place here, so index 2 is the entry named open.
        db.entries[2].invoiced = true;
        db.entries[2].invoiceNumber = "INV-1002";
        db.exportedInvoices.insert(db.exportedInvoices.begin(), next);
        db.profile.nextInvoiceNumber = 1003;
    });
    s.undo();
    // The order is again later, a, b, open, reopened, so INV-1002 is found at index 3 instead of
    // 2. reopened loses INV-0990, because the restore brought that mark and no invoice sent since
    // did.
    EXPECT_EQ(marks(s.db()), (Marks{"INV-1001", "INV-1001", "INV-1001", "INV-1002", std::nullopt}));
    EXPECT_EQ(s.db().profile.nextInvoiceNumber, 1003);
}

TEST_F(UndoTest, RestoreOffersUndoAndSnapshotsTheDocumentAsItIsInMemory) {
    AppDatabase backup = AppDatabase::fresh();
    backup.entries = {makeEntry({.client = "Backup"})};
    seed(base());
    TallyloomAppState& s = start();
    // Makes the memory differ from the seeded document. The snapshot has to hold this name, so a
    // copy of the file as it was seeded would not do.
    s.changeDatabase([](AppDatabase& db) { db.profile.businessName = "Unsaved until now"; });
    const AppDatabase current = s.db();

    s.restoreDatabase(backup, "2025-03-01");
    std::vector<RestoreCandidate> kept;
    for (const RestoreCandidate& candidate : store().restoreCandidates()) {
        if (candidate.kind == BackupKind::beforeRestore) {
            kept.push_back(candidate);
        }
    }
    ASSERT_EQ(kept.size(), 1u);
    const std::optional<AppDatabase> snapshot = store().loadFile(kept[0].path);
    ASSERT_TRUE(snapshot);
    EXPECT_EQ(*snapshot, current);
    EXPECT_EQ(s.statusBanner(), "Restored the backup of 2025-03-01: 1 entries.");
    EXPECT_EQ(s.bannerAction(), BannerAction::undo);
}

} // namespace
} // namespace tallyloom::testing
