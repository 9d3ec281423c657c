/*
 * Exercises TallyloomAppState from construction to destruction: the values its forms start with,
 * how a saved timer resumes, what observers hear, and what a failed save leaves behind. Where a
 * test needs an existing document it seeds one before start(), because construction is when the
 * document is read. Results are then checked through the state's getters, through the file on
 * disk, and through the fixture's platform, which supplies the clock and counts tickers. Tests
 * that need a different constructor fill the fixture's state member themselves. The number field
 * helpers and the tab labels need no state and are tested on their own.
 */
#include "state_fixture.h"

#include "records/formatting.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>

namespace tallyloom::testing {
namespace {

using std::chrono::minutes;
using std::chrono::seconds;

// The form defaults come from the fresh document and the fixture's clock: the invoice is issued on
// 2025-03-14 and due 14 days later, on 2025-03-28. With no saved timer, no ticker may be started.
TEST_F(StateTest, FirstStartShowsTheStartValues) {
    TallyloomAppState& s = start();

    EXPECT_EQ(s.db(), AppDatabase::fresh());
    EXPECT_EQ(s.selectedTab(), WorkspaceTab::log);
    EXPECT_EQ(s.elapsedSeconds(), 0);
    EXPECT_EQ(s.statusBanner(), std::nullopt);
    EXPECT_FALSE(s.isBannerError());
    EXPECT_EQ(s.draftClient(), "");
    EXPECT_EQ(s.draftProject(), "");
    EXPECT_EQ(s.draftTask(), "");
    EXPECT_EQ(s.draftNotes(), "");
    EXPECT_EQ(s.draftRateText(), "100");
    EXPECT_TRUE(s.draftBillable());
    EXPECT_EQ(s.filterClient(), "All Clients");
    EXPECT_FALSE(s.filterUninvoicedOnly());
    EXPECT_EQ(s.filterSearch(), "");
    EXPECT_EQ(s.invClient(), "");
    EXPECT_EQ(s.invClientEmail(), "");
    EXPECT_EQ(s.invClientAddress(), "");
    EXPECT_EQ(s.invNumber(), "INV-1001");
    EXPECT_EQ(s.invIssueDate(), "2025-03-14");
    EXPECT_EQ(s.invDueDate(), "2025-03-28");
    EXPECT_EQ(s.invCurrency(), "USD");
    EXPECT_EQ(s.invTaxText(), "0");
    EXPECT_EQ(s.invNotes(), AppDatabase::fresh().profile.paymentNotes);
    EXPECT_TRUE(s.invSelectedEntryIDs().empty());
    EXPECT_TRUE(s.invMarkInvoiced());
    EXPECT_FALSE(s.isTimerRunning());
    EXPECT_EQ(platform.tickersStarted, 0);
    // Construction never saves: the fresh document reaches the disk with the first change.
    EXPECT_FALSE(std::filesystem::exists(dbPath()));
}

// Each value differs from the fresh document's, so a form that ignored the loaded profile would
// show. The two number fields format differently: the rate 87.5 becomes "87.50" with two decimals,
// while the tax 7.5 stays "7.5".
TEST_F(StateTest, FormsTakeTheSavedProfile) {
    AppDatabase db = AppDatabase::fresh();
    db.profile.defaultHourlyRate = 87.5;
    db.profile.defaultCurrency = "EUR";
    db.profile.defaultTaxRatePercent = 7.5;
    db.profile.invoicePrefix = "ACME-";
    db.profile.nextInvoiceNumber = 42;
    db.profile.paymentNotes = "Net 30";
    seed(db);

    TallyloomAppState& s = start();
    EXPECT_EQ(s.draftRateText(), "87.50");
    EXPECT_EQ(s.invNumber(), db.profile.formattedNextInvoiceNumber());
    EXPECT_EQ(s.invCurrency(), "EUR");
    EXPECT_EQ(s.invTaxText(), "7.5");
    EXPECT_EQ(s.invNotes(), "Net 30");
}

// Started before the document is read, as the app starts: nothing the user does before it is in
// place can reach the disk, and once it is, the forms and the timer are as a start that loaded
// at once would have them.
TEST_F(StateTest, ALaterLoadRefusesChangesUntilTheDocumentIsInPlace) {
    AppDatabase db = AppDatabase::fresh();
    db.profile.defaultHourlyRate = 87.5;
    db.profile.nextInvoiceNumber = 42;
    // Started 90 minutes before the current clock, which gives the 5400 elapsed seconds expected
    // after the load. Its rate of 120 differs from the profile's 87.5, so the rate field shows
    // which of the two it was filled from.
    db.activeTimer =
        ActiveTimer(platform.clock - minutes{90}, "Acme", "Website", "Design", "Homepage", 120, "EUR", false);
    db.entries.push_back(TimeEntry(Uuid::random(), "2025-03-13", "Acme", "Website", "", "", "", 3600, 120,
                                   "EUR", true, false, std::nullopt, "manual", platform.clock));
    seed(db);
    // Kept as raw file text, so that any change to the file shows, even one that would still parse
    // as a valid document.
    const std::string before = readFile(dbPath());

    state = std::make_unique<TallyloomAppState>(store(), platform, TallyloomAppState::LoadLater{});
    TallyloomAppState& s = *state;
    EXPECT_TRUE(s.isLoading());
    EXPECT_FALSE(s.isTimerRunning());
    EXPECT_EQ(platform.tickersStarted, 0);
    // These calls are made while loading: the timer must not start, the edit must not reach the
    // document in memory, and the file must keep its content. The draft set here is later replaced
    // by the saved timer's "Acme".
    s.setDraftClient("Other");
    s.setDraftProject("Thing");
    s.startTimer();
    s.changeDatabase([](AppDatabase& d) { d.profile.businessName = "Lost"; });
    EXPECT_FALSE(s.isTimerRunning());
    EXPECT_EQ(s.db().profile.businessName, AppDatabase::fresh().profile.businessName);
    s.finishSaving();
    EXPECT_EQ(readFile(dbPath()), before);

    std::vector<Changes> heard;
    // Subscribed only now, so that what is heard comes from installing the document and not from
    // the calls above.
    ObserverToken token = s.subscribe([&](Changes kinds) { heard.push_back(kinds); });
    // Reading and installing are separate steps. Only the install puts the document in place, ends
    // the loading state and tells observers.
    s.installDocument(s.readDocument());
    s.unsubscribe(token);
    EXPECT_FALSE(s.isLoading());
    // The whole load arrives as a single announcement carrying several kinds. This is an ASSERT
    // because heard[0] is read next and would be out of range on an empty vector.
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_TRUE(heard[0].has(Change::loaded));
    EXPECT_TRUE(heard[0].has(Change::entries));
    EXPECT_EQ(s.db(), db);
    EXPECT_TRUE(s.isTimerRunning());
    EXPECT_EQ(s.elapsedSeconds(), 5400);
    EXPECT_EQ(s.draftClient(), "Acme");
    // The running timer's own rate wins over the profile's default: "120", not "87.50".
    EXPECT_EQ(s.draftRateText(), "120");
    EXPECT_EQ(platform.tickersStarted, 1);
    EXPECT_EQ(s.invNumber(), db.profile.formattedNextInvoiceNumber());
    EXPECT_EQ(s.filteredEntryIndices().size(), 1u);
    // Changes are taken again, and saved.
    s.changeDatabase([](AppDatabase& d) { d.profile.businessName = "Kept"; });
    EXPECT_EQ(saved().profile.businessName, "Kept");
}

TEST_F(StateTest, SavedTimerResumesWithItsFormAndTick) {
    AppDatabase db = AppDatabase::fresh();
    db.activeTimer = ActiveTimer(platform.clock - minutes{90}, "Acme", "Website", "Design", "Homepage", 87.5,
                                 "EUR", false);
    seed(db);
    // Resuming must leave the file as it is. This copy is compared once after the start and again
    // after the ticks.
    std::string before = readFile(dbPath());

    TallyloomAppState& s = start();
    EXPECT_TRUE(s.isTimerRunning());
    EXPECT_EQ(s.elapsedSeconds(), 5400);
    EXPECT_EQ(s.draftClient(), "Acme");
    EXPECT_EQ(s.draftProject(), "Website");
    EXPECT_EQ(s.draftTask(), "Design");
    EXPECT_EQ(s.draftNotes(), "Homepage");
    EXPECT_EQ(s.draftRateText(), "87.50");
    EXPECT_FALSE(s.draftBillable());
    // One live ticker is enough to keep a resumed timer counting, and the resume itself shows no
    // banner.
    EXPECT_EQ(platform.liveTickers(), 1u);
    EXPECT_EQ(s.statusBanner(), std::nullopt);
    EXPECT_EQ(readFile(dbPath()), before);
    EXPECT_FALSE(std::filesystem::exists(backupPath()));

    platform.fireTick();
    EXPECT_EQ(s.elapsedSeconds(), 5401);
    // Elapsed time is worked out from the clock, not by counting ticks. After 5401, the clock
    // moves 58 seconds and the next tick accounts for one more, so a single tick brings the value
    // to 5460. A counter of ticks would show 5402.
    platform.advance(seconds{58});
    platform.fireTick();
    EXPECT_EQ(s.elapsedSeconds(), 5460);
    // The tick never writes.
    EXPECT_EQ(readFile(dbPath()), before);
}

TEST_F(StateTest, TickWithoutTimerChangesNothingAndDestructionEndsTheTick) {
    TallyloomAppState& s = start();
    s.startTimer();
    platform.fireTick();
    EXPECT_EQ(s.elapsedSeconds(), 1);

    // Removes the timer straight from the document instead of stopping it, so the ticker stays
    // alive. A tick that finds no timer must announce nothing and leave the elapsed value at 1.
    s.changeDatabase([](AppDatabase& db) { db.activeTimer.reset(); });
    EXPECT_EQ(announcementsDuring([&] { platform.fireTick(); }), 0);
    EXPECT_EQ(s.elapsedSeconds(), 1);
    EXPECT_EQ(platform.liveTickers(), 1u);

    // Destroying the state has to end its ticker, or a later tick would call into an object that
    // is gone.
    state.reset();
    EXPECT_EQ(platform.liveTickers(), 0u);
}

TEST(RateFieldText, WholeNumbersHaveNoDecimalsOthersTwo) {
    struct Case {
        double rate;
        const char* text;
    };
    // Whether a rate counts as whole is decided before rounding: 99.999 is not whole, so it gives
    // "100.00", while 100 gives "100". 0.125 is stored exactly and lies halfway between two
    // results; it goes to the even digit, "0.12". Large values such as 1e7 are written without an
    // exponent.
    for (Case c : {Case{100, "100"}, Case{87.5, "87.50"}, Case{99.999, "100.00"}, Case{120, "120"},
                   Case{0, "0"}, Case{1250.5, "1250.50"}, Case{1e7, "10000000"}, Case{0.125, "0.12"}}) {
        EXPECT_EQ(TallyloomAppState::rateFieldText(c.rate), c.text) << c.rate;
    }
}

TEST(TaxFieldText, ShortestRoundTripWithPointZeroForWholeNumbers) {
    struct Case {
        double percent;
        const char* text;
    };
    // Zero is the exception among whole numbers: it is "0", while 20 is "20.0". Other values use
    // the fewest digits that read back as the same number, and never an exponent, so 1.5e-7 is
    // written out as "0.00000015" and 1e21 with all its digits.
    for (Case c : {Case{0, "0"}, Case{7.5, "7.5"}, Case{20, "20.0"}, Case{8, "8.0"}, Case{8.25, "8.25"},
                   Case{100, "100.0"}, Case{0.1, "0.1"}, Case{-5, "-5.0"}, Case{0.0001, "0.0001"},
                   Case{100000, "100000.0"}, Case{1.5e-7, "0.00000015"},
                   Case{1e21, "1000000000000000000000.0"}, Case{-0.00025, "-0.00025"}}) {
        EXPECT_EQ(TallyloomAppState::taxFieldText(c.percent), c.text) << c.percent;
    }
}

TEST(NumberFields, IgnoreTheProcessLocale) {
    ScopedGermanLocale german;
    TALLYLOOM_REQUIRE_GERMAN_LOCALE(german);
    EXPECT_EQ(TallyloomAppState::rateFieldText(87.5), "87.50");
    EXPECT_EQ(TallyloomAppState::taxFieldText(7.5), "7.5");
    // In a German locale the comma is the decimal mark, so locale-aware parsing would misread this
    // text. Here the comma must stay a thousands separator and the point the decimal mark, giving
    // 1250.5.
    EXPECT_EQ(TallyloomAppState::readRateText("1,250.50"), 1250.5);
    EXPECT_EQ(TallyloomAppState::readTaxText("8.25"), 8.25);
}

TEST_F(StateTest, ObserversHearWhatChangedOnceItIsStored) {
    TallyloomAppState& s = start();
    std::vector<std::pair<Changes, std::string>> seen;
    // The callback reads the draft back while it is being told. Recording "Acme" there shows that
    // the value is stored before observers are called.
    ObserverToken token = s.subscribe([&](Changes kinds) { seen.emplace_back(kinds, s.draftClient()); });

    s.setDraftClient("Acme");
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].first, Changes(Change::timerForm));
    EXPECT_EQ(seen[0].second, "Acme");

    s.unsubscribe(token);
    s.setDraftClient("Zeta");
    EXPECT_EQ(seen.size(), 1u);
}

TEST_F(StateTest, EachOperationReportsItsKindsOfChangeOnce) {
    seedEntries({makeEntry({.client = "Acme"})});
    TallyloomAppState& s = start();
    // Copied rather than referenced, because the stop, undo and delete cases change the entries
    // vector this id was read from.
    const Uuid first = s.db().entries.front().id;
    struct Case {
        const char* name;
        std::function<void()> action;
        Changes kinds; // empty: nothing is reported
    };
    // Within this test the name hides the fixture's saved() helper.
    const Changes saved{Change::saving};
    const Changes entries{Change::entries, Change::entryTexts};
    // The cases share one state and must run in this order. Dismiss needs the banner shown before
    // it, "start while running" needs the earlier start, and undo needs the stop to take back. The
    // first case sets a flag that is already true and is still reported.
    std::vector<Case> cases{
        {"setter", [&] { s.setInvMarkInvoiced(true); }, Change::invoiceForm},
        {"filter", [&] { s.setFilterSearch("acme"); }, Change::filters},
        {"report choice", [&] { s.setReportBillableOnly(true); }, Change::reportForm},
        {"tab", [&] { s.setSelectedTab(WorkspaceTab::profile); }, Change::tab},
        {"banner", [&] { s.showBanner("Hi", false); }, Change::banner},
        {"dismiss", [&] { s.dismissBanner(); }, Change::banner},
        {"changeDatabase", [&] { s.changeDatabase([](AppDatabase& db) { db.profile.email = "a@b.c"; }); },
         Changes::document() | saved},
        {"start", [&] { s.startTimer(); }, Changes{Change::timer, Change::clock} | saved},
        {"start while running", [&] { s.startTimer(); }, {}},
        {"apply drafts", [&] { s.applyDraftsToRunningTimer(); }, Changes{Change::timer} | saved},
        {"stop", [&] { s.stopAndSaveTimer(); },
         entries | Changes{Change::rates, Change::timer, Change::clock, Change::timerForm, Change::history,
                           Change::banner, Change::saving}},
        {"stop while idle", [&] { s.stopAndSaveTimer(); }, {}},
        {"undo", [&] { s.undo(); },
         entries | Changes{Change::rates, Change::timer, Change::clock, Change::timerForm, Change::history,
                           Change::banner, Change::saving}},
        {"toggle invoiced", [&] { s.toggleInvoiced(first); },
         Changes{Change::entries, Change::history} | saved},
        {"toggle unknown", [&] { s.toggleInvoiced(Uuid::random()); }, {}},
        {"delete", [&] { s.deleteEntry(first); },
         entries | Changes{Change::history, Change::banner, Change::saving}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<Changes> heard;
        // A new subscription for each case, so that the vector holds only what this one action
        // announced.
        ObserverToken token = s.subscribe([&](Changes kinds) { heard.push_back(kinds); });
        c.action();
        s.unsubscribe(token);
        if (c.kinds.empty()) {
            EXPECT_TRUE(heard.empty());
        } else {
            // An operation that touches several parts still announces once, with all its kinds
            // joined. Stop, for example, changes entries, rates, timer, forms, history and banner
            // in a single call.
            ASSERT_EQ(heard.size(), 1u);
            EXPECT_EQ(heard[0].names(), c.kinds.names());
        }
    }
}

TEST_F(StateTest, ObserversMayUnsubscribeWhileBeingTold) {
    TallyloomAppState& s = start();
    int first = 0;
    int second = 0;
    // Declared before the first callback, which captures it by reference, and filled in only after
    // the second subscription. No announcement happens in between, so the callback never sees it
    // unset.
    ObserverToken secondToken;
    ObserverToken firstToken = s.subscribe([&] {
        ++first;
        // Runs on both changes. The first time it removes an observer that is still waiting its
        // turn in the same round, which must then be skipped, so second stays 0. The second time
        // the token is already gone, and that must do no harm.
        s.unsubscribe(secondToken);
    });
    secondToken = s.subscribe([&] { ++second; });
    s.setFilterSearch("x");
    s.setFilterSearch("y");
    EXPECT_EQ(first, 2);
    EXPECT_EQ(second, 0);
    s.unsubscribe(firstToken);
}

TEST_F(StateTest, BannerShowsMessageAndFlagTogetherAndDismissKeepsTheFlag) {
    TallyloomAppState& s = start();
    std::vector<std::pair<std::optional<std::string>, bool>> seen;
    s.subscribe([&] { seen.emplace_back(s.statusBanner(), s.isBannerError()); });
    s.showBanner("Broken", true);
    s.dismissBanner();
    EXPECT_EQ(s.statusBanner(), std::nullopt);
    EXPECT_TRUE(s.isBannerError());
    using Seen = std::pair<std::optional<std::string>, bool>;
    // Exactly two announcements: one with the message and its flag already set together, and one
    // where the text is gone but the flag remains true.
    EXPECT_EQ(seen, (std::vector<Seen>{{"Broken", true}, {std::nullopt, true}}));
}

TEST_F(StateTest, ChangeDatabaseSavesTheWholeDocumentOnce) {
    TallyloomAppState& s = start();
    // One change means one write, and that write holds the full document, not only the edited
    // field.
    EXPECT_EQ(
        savesDuring([&] { s.changeDatabase([](AppDatabase& db) { db.profile.businessName = "Loom"; }); }), 1);
    EXPECT_EQ(saved(), s.db());
    EXPECT_EQ(saved().profile.businessName, "Loom");
}

// The real file calls, except that writes fail as on a full disk while `full` is set.
class FillableDisk : public PosixFileOperations {
public:
    bool full = false;
    ssize_t write(int fd, const void* buffer, std::size_t size) override {
        if (full) {
            // The error code has to be set along with the -1 result, because the expected banner
            // text is built from strerror(ENOSPC).
            errno = ENOSPC;
            return -1;
        }
        return PosixFileOperations::write(fd, buffer, size);
    }
};

TEST_F(StateTest, FailedSavesAreToldKeptAndRetriedWithTheNextChange) {
    auto disk = std::make_shared<FillableDisk>();
    state = std::make_unique<TallyloomAppState>(LocalDatabaseStore(dbPath(), disk), platform);
    TallyloomAppState& s = *state;
    const std::string failure = std::string("Could not save your changes: ") + std::strerror(ENOSPC) +
                                ". They are kept and saved again with your next change.";

    disk->full = true;
    // The edit stays in memory although the write fails. Only the banner and lastSaveFailed() show
    // that the disk is behind.
    s.changeDatabase([](AppDatabase& db) { db.profile.businessName = "Loom"; });
    EXPECT_EQ(s.db().profile.businessName, "Loom");
    EXPECT_EQ(s.statusBanner(), failure);
    EXPECT_TRUE(s.isBannerError());
    EXPECT_TRUE(s.lastSaveFailed());

    // A success message does not hide that nothing was saved.
    s.setDraftClient("Acme");
    s.startTimer();
    s.stopAndSaveTimer();
    EXPECT_EQ(s.db().entries.size(), 1u);
    EXPECT_EQ(s.statusBanner(), failure);
    EXPECT_TRUE(s.lastSaveFailed());
    // No write has got through yet, so reading back still gives the fresh document, while memory
    // already holds the new name and one entry.
    EXPECT_EQ(saved(), AppDatabase::fresh());

    // Room again: the next change saves everything and the banner goes by itself.
    disk->full = false;
    // Changes only the email, yet the name and the entry from the failed saves must reach the disk
    // too, since each save writes the whole document.
    s.changeDatabase([](AppDatabase& db) { db.profile.email = "a@loom.example"; });
    EXPECT_FALSE(s.lastSaveFailed());
    EXPECT_EQ(s.statusBanner(), std::nullopt);
    EXPECT_EQ(saved(), s.db());
    EXPECT_EQ(saved().profile.businessName, "Loom");
    EXPECT_EQ(saved().entries.size(), 1u);
}

TEST_F(StateTest, FailedDailySnapshotIsToldOnceAndNeverFailsTheSave) {
    seedEntries({makeEntry({})});
    // A plain file under this name keeps the snapshots folder from being created, while the
    // document itself can still be written.
    writeFile(dir / "data" / "backups", "a file where the snapshots folder should be");
    TallyloomAppState& s = start();
    s.changeDatabase([](AppDatabase& db) { db.profile.businessName = "Loom"; });
    EXPECT_EQ(saved().profile.businessName, "Loom");
    EXPECT_FALSE(s.lastSaveFailed());
    ASSERT_TRUE(s.statusBanner().has_value());
    // Finding the prefix at position 0 is a "starts with" test. The rest of the message is left
    // unchecked.
    EXPECT_EQ(s.statusBanner()->rfind(
                  "Your changes are saved, but today's backup snapshot could not be written: ", 0),
              0u);
    EXPECT_TRUE(s.isBannerError());

    // An operation's own message carries the warning along rather than hiding it.
    const std::string warning = *s.statusBanner();
    s.showBanner("Exported 1 entries to a.csv.", false);
    // The warning is attached to the next message only. The second export banner below stands
    // alone.
    EXPECT_EQ(s.statusBanner(), "Exported 1 entries to a.csv. " + warning);
    s.showBanner("Exported 1 entries to b.csv.", false);
    EXPECT_EQ(s.statusBanner(), "Exported 1 entries to b.csv.");

    // Told once: later saves that still cannot write it stay quiet.
    s.dismissBanner();
    s.changeDatabase([](AppDatabase& db) { db.profile.businessName = "Loom 2"; });
    EXPECT_EQ(s.statusBanner(), std::nullopt);
    EXPECT_EQ(saved().profile.businessName, "Loom 2");

    // Once the folder can be made, the day's snapshot is written.
    std::filesystem::remove(dir / "data" / "backups");
    s.changeDatabase([](AppDatabase& db) { db.profile.businessName = "Loom 3"; });
    EXPECT_EQ(s.statusBanner(), std::nullopt);
    EXPECT_FALSE(std::filesystem::is_empty(dir / "data" / "backups"));
}

TEST_F(StateTest, RecoveredSaveLeavesAnotherMessageStanding) {
    auto disk = std::make_shared<FillableDisk>();
    state = std::make_unique<TallyloomAppState>(LocalDatabaseStore(dbPath(), disk), platform);
    TallyloomAppState& s = *state;
    disk->full = true;
    s.changeDatabase([](AppDatabase& db) { db.profile.businessName = "Loom"; });
    // Unlike a success message, another error does replace the save failure banner. The next good
    // save may clear only its own banner, so this one must stay, although lastSaveFailed() goes
    // back to false.
    s.showBanner("Could not read CSV file: gone", true);
    disk->full = false;
    s.changeDatabase([](AppDatabase& db) { db.profile.businessName = "Loom 2"; });
    EXPECT_EQ(s.statusBanner(), "Could not read CSV file: gone");
    EXPECT_FALSE(s.lastSaveFailed());
    // And success messages show again.
    s.setDraftClient("Acme");
    s.startTimer();
    s.stopAndSaveTimer();
    EXPECT_FALSE(s.isBannerError());
    EXPECT_EQ(s.statusBanner()->rfind("Saved ", 0), 0u);
}

TEST(WorkspaceTabs, RawValuesRoundTripExactly) {
    EXPECT_EQ(allWorkspaceTabs(),
              (std::vector<WorkspaceTab>{WorkspaceTab::log, WorkspaceTab::invoice, WorkspaceTab::profile,
                                         WorkspaceTab::reports, WorkspaceTab::invoices}));
    std::vector<std::string> labels;
    for (WorkspaceTab tab : allWorkspaceTabs()) {
        labels.push_back(rawValue(tab));
        EXPECT_EQ(workspaceTabFromRawValue(rawValue(tab)), tab);
    }
    // The labels differ in style and do not always follow the enumerator: profile is "Business",
    // and the last two are lower case.
    EXPECT_EQ(labels, (std::vector<std::string>{"Time Log", "Invoice", "Business", "reports", "invoices"}));
    // Matching is exact: differences in case, a trailing space, the enumerator's name "Profile"
    // and the empty string all give no tab.
    for (const char* other : {"time log", "Profile", "Business ", "", "Reports"}) {
        EXPECT_EQ(workspaceTabFromRawValue(other), std::nullopt) << other;
    }
}

} // namespace
} // namespace tallyloom::testing
