#pragma once

#include "database/app_database.h"
#include "database/local_database_store.h"
#include "records/instant.h"
#include "records/invoice_draft.h"
#include "records/invoice_profile.h"
#include "records/time_entry.h"
#include "records/uuid.h"
#include "state/entry_form.h"
#include "state/platform.h"
#include "state/reports.h"
#include "state/undo_history.h"
#include "state/workspace_tab.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

namespace tallyloom {

// Names one subscription; the default value names none.
class ObserverToken {
public:
    ObserverToken() = default;
    explicit ObserverToken(std::uint64_t value)
        : value_(value) {}
    std::uint64_t value() const { return value_; }
    bool operator==(const ObserverToken&) const = default;

private:
    std::uint64_t value_ = 0;
};

// What the banner offers beside its message: a button the UI shows, and the operation it calls.
enum class BannerAction {
    none,
    undo, // "Undo": calls undo(); set by the changes that are easy to regret (delete, discard, import)
};

// The model behind every view: the document, the forms, the filters, the banner and the tick.
//
// Every assignment of an observable field, and every in-place change of the document, first
// tells the observers that the object will change and then stores the value, once per
// assignment (also when the value is the same). Observers read the new values afterwards, so a
// view should schedule its redraw rather than read inside the callback. Every change of the
// document is saved whole through the store; a failed save is told in the banner, keeps the
// change in memory and is made good by the next one.
//
// Main thread only. Not copyable or movable: the tick refers to the object.
class TallyloomAppState {
public:
    static constexpr std::string_view kAllClients = "All Clients";
    static constexpr std::string_view kUnassignedClient = "Unassigned Client";
    static constexpr std::string_view kGeneralProject = "General";

    using InvoiceRenderer = std::function<std::optional<std::vector<std::uint8_t>>(const InvoiceDraft&)>;

    // Loads the document, fills the forms from the profile and resumes a saved timer.
    // Never saves and never raises a banner.
    TallyloomAppState(LocalDatabaseStore store, Platform& platform);
    ~TallyloomAppState();
    TallyloomAppState(const TallyloomAppState&) = delete;
    TallyloomAppState& operator=(const TallyloomAppState&) = delete;

    ObserverToken subscribe(std::function<void()> willChange);
    void unsubscribe(ObserverToken token);

    // Observable fields, in declaration order.
    const AppDatabase& db() const { return db_; }
    WorkspaceTab selectedTab() const { return selectedTab_; }
    std::int64_t elapsedSeconds() const { return elapsedSeconds_; }
    const std::optional<std::string>& statusBanner() const { return statusBanner_; }
    bool isBannerError() const { return isBannerError_; }
    // Set together with the message; every new message and dismissing clear it.
    BannerAction bannerAction() const { return bannerAction_; }
    // Every warning of the import the banner reports (the message names only the first);
    // empty for any other message.
    const std::vector<std::string>& bannerWarnings() const { return bannerWarnings_; }
    const std::string& draftClient() const { return draftClient_; }
    const std::string& draftProject() const { return draftProject_; }
    const std::string& draftTask() const { return draftTask_; }
    const std::string& draftNotes() const { return draftNotes_; }
    const std::string& draftRateText() const { return draftRateText_; }
    bool draftBillable() const { return draftBillable_; }
    const std::string& filterClient() const { return filterClient_; }
    bool filterUninvoicedOnly() const { return filterUninvoicedOnly_; }
    const std::string& filterSearch() const { return filterSearch_; }
    const std::string& invClient() const { return invClient_; }
    const std::string& invClientEmail() const { return invClientEmail_; }
    const std::string& invClientAddress() const { return invClientAddress_; }
    const std::string& invNumber() const { return invNumber_; }
    const std::string& invIssueDate() const { return invIssueDate_; }
    const std::string& invDueDate() const { return invDueDate_; }
    const std::string& invCurrency() const { return invCurrency_; }
    const std::string& invTaxText() const { return invTaxText_; }
    const std::string& invNotes() const { return invNotes_; }
    const std::unordered_set<Uuid>& invSelectedEntryIDs() const { return invSelectedEntryIDs_; }
    bool invMarkInvoiced() const { return invMarkInvoiced_; }
    // The Reports tab's choices; never saved. reportFrom/reportTo are the Custom range's days as
    // typed ("YYYY-MM-DD"), starting as the first of this month and today; reportClient is a
    // client name or "All Clients"; reportFirstDayOfWeek is the locale's (the UI sets it).
    ReportRange reportRange() const { return reportRange_; }
    const std::string& reportFrom() const { return reportFrom_; }
    const std::string& reportTo() const { return reportTo_; }
    ReportGrouping reportGrouping() const { return reportGrouping_; }
    const std::string& reportClient() const { return reportClient_; }
    bool reportBillableOnly() const { return reportBillableOnly_; }
    std::chrono::weekday reportFirstDayOfWeek() const { return reportFirstDayOfWeek_; }

    // Setters for what the views edit; each announces once.
    void setSelectedTab(WorkspaceTab tab);
    void setStatusBanner(std::optional<std::string> message);
    void setIsBannerError(bool isError);
    void setDraftClient(std::string value);
    void setDraftProject(std::string value);
    void setDraftTask(std::string value);
    void setDraftNotes(std::string value);
    void setDraftRateText(std::string value);
    void setDraftBillable(bool value);
    void setFilterClient(std::string value);
    void setFilterUninvoicedOnly(bool value);
    void setFilterSearch(std::string value);
    void setInvClient(std::string value);
    void setInvClientEmail(std::string value);
    void setInvClientAddress(std::string value);
    void setInvNumber(std::string value);
    void setInvIssueDate(std::string value);
    void setInvDueDate(std::string value);
    void setInvCurrency(std::string value);
    void setInvTaxText(std::string value);
    void setInvNotes(std::string value);
    void setInvSelectedEntryIDs(std::unordered_set<Uuid> ids);
    void setInvMarkInvoiced(bool value);
    void setReportRange(ReportRange range);
    void setReportFrom(std::string day);
    void setReportTo(std::string day);
    void setReportGrouping(ReportGrouping grouping);
    void setReportClient(std::string client);
    void setReportBillableOnly(bool value);
    void setReportFirstDayOfWeek(std::chrono::weekday day);

    // Announces once, applies the change in place and saves the whole document. Not recorded in
    // the undo history: changes of the time log should go through the operations below
    // (addEntry, updateEntry, ...), which are.
    void changeDatabase(const std::function<void(AppDatabase&)>& change);
    // Sets the message, then the error flag and the action (two announcements).
    void showBanner(std::string message, bool isError, BannerAction action = BannerAction::none);
    // Clears the message and its action; the error flag stays.
    void dismissBanner();
    // True while the latest save failed and none has succeeded since: what is on screen is not
    // all on disk, so quitting should ask first.
    bool lastSaveFailed() const { return saveFailureBanner_.has_value(); }

    const LocalDatabaseStore& store() const { return store_; }

    // Counters that grow with every change of the document, so a view can tell in O(1) whether
    // what it shows is stale instead of comparing entries. Positions from filteredEntryIndices()
    // stay valid while entryTextsGeneration() stands; invoice states may still have changed
    // while only entriesGeneration() moved.
    std::uint64_t databaseGeneration() const { return databaseGeneration_; }
    std::uint64_t entriesGeneration() const { return entriesGeneration_; }
    std::uint64_t entryTextsGeneration() const { return entryTextsGeneration_; }

    bool isTimerRunning() const { return db_.activeTimer.has_value(); }
    // No decimals for a whole number, else exactly two ("%.0f" / "%.2f" in the C locale).
    static std::string rateFieldText(double rate);
    // "0" for 0, else the shortest plain decimal (no exponent) that reads back as the same
    // double, whole numbers with ".0".
    static std::string taxFieldText(double percent);
    // The rate in a rate field: commas dropped, then the whole rest read as a C-locale number.
    // Non-finite values count as unreadable (the store could never save them), and so do rates
    // above numbers::kMaxHourlyRate (invoice sums would overflow).
    static std::optional<double> readRateText(std::string_view text);
    // The tax percentage of the invoice form by the same rule, non-finite values included (the
    // draft clamps them); unreadable text gives 0.
    static double readTaxText(std::string_view text);

    // Running timer.
    void startTimer();
    void applyDraftsToRunningTimer();
    void applyRememberedRate();
    void stopAndSaveTimer();
    void discardTimer();

    // Time away from a running timer. While a timer runs, an idle stretch of at least the
    // preferred minutes, a screen lock that long, or a sleep of over a minute raises one question
    // on return; none is raised while one is open, and stopping the timer by other means takes it
    // away. idleMinutes of 0 turns all of it off.
    struct AwayQuestion {
        Instant awayFrom;
        Instant awayTo;
        // "You were away from 12:05 to 13:10 (1 hr 5 min). The timer kept running."
        std::string message;
        bool operator==(const AwayQuestion&) const = default;
    };
    enum class AwayAnswer { keepTime, discardAwayTime, stopAtAwayStart, saveUntilAwayStartAndRestart };
    const std::optional<AwayQuestion>& awayQuestion() const { return awayQuestion_; }
    // The button text of an answer: "Keep Time", "Discard Away Time", "Stop at 12:05",
    // "Save Until 12:05 and Restart".
    static std::string awayAnswerTitle(AwayAnswer answer, const AwayQuestion& question);
    // Each answer but Keep Time is one change of the document: one save, one banner.
    void answerAwayQuestion(AwayAnswer answer);
    // "Timer for Acme / Website has run for 10 hours.", raised once per timer when it passes the
    // preferred hours; the views show it as a notification offering to stop the timer.
    const std::optional<std::string>& longTimerReminder() const { return longTimerReminder_; }
    void dismissLongTimerReminder();
    // "H:mm" in the local zone, as the away texts show a moment.
    static std::string localClockText(Instant instant);
    // "45 min", "1 hr 5 min", "3 hrs": to the nearest minute, as the away texts show a span.
    static std::string spanText(std::chrono::seconds span);

    // Time log.
    std::vector<std::string> knownClients() const;
    std::vector<TimeEntry> filteredEntries() const;
    // The same rows as positions in db().entries, valid until the document changes: a list view
    // over a large log can show them without copying every entry on each keystroke.
    std::vector<std::size_t> filteredEntryIndices() const;
    std::vector<TimeEntry> todayEntries() const;
    void toggleInvoiced(const Uuid& id);
    // Also raises "Deleted entry for {client} / {project}." with the Undo action when an entry
    // was removed; an unknown id still saves and raises nothing.
    void deleteEntry(const Uuid& id);

    // Entry edits (the add/edit entry sheet and the Time Log's context menu). Each saves once and
    // can be undone.
    //
    // A new entry from the sheet's fields (see EntryForm): source "manual", not invoiced,
    // created now (whole seconds), at the top of the log; remembers its rate under its client and
    // project; banner "Added {hours} hrs for {client}.". Nothing when the fields give no duration.
    std::optional<Uuid> addEntry(const EntryForm& fields);
    // Replaces the entry's fields by the same rules as a new entry, keeping its id, createdAt,
    // source, invoiced and invoiceNumber; remembers the rate under the new client and project;
    // banner "Updated entry for {client} / {project}.". An unknown id or fields without a
    // duration change nothing and save nothing (false).
    bool updateEntry(const Uuid& id, const EntryForm& fields);
    // A copy at the top of the log with a new id, created now (whole seconds), dated today,
    // source "manual", not invoiced; banner "Duplicated entry for {client} / {project}.". Returns
    // the copy's id (the UI opens it in the editor); nothing for an unknown id.
    std::optional<Uuid> duplicateEntry(const Uuid& id);

    // Correcting the running timer. Each returns nothing when done, else a short reason the UI
    // shows as a hint (nothing changed then).
    //
    // How far back a start may be moved.
    static constexpr std::chrono::hours kLongestTimerCorrection{24 * 7};
    // Why the running timer cannot start at that instant, if it cannot: no timer runs, the
    // start is in the future, or more than kLongestTimerCorrection ago. For live hints.
    std::optional<std::string> timerStartProblem(Instant start) const;
    // Why the running timer cannot stop at that instant: no timer runs, the end is before the
    // start, or in the future.
    std::optional<std::string> timerEndProblem(Instant end) const;
    // Moves startedAt (to whole seconds) and saves; elapsedSeconds follows at once.
    std::optional<std::string> setRunningTimerStart(Instant start);
    // Stop & save with the duration running to `end` instead of now (at least 60 seconds); the
    // same form handling, entry, remembered rate and banner as stopAndSaveTimer.
    std::optional<std::string> stopAndSaveTimerAt(Instant end);

    // Undo history of the time log: add, edit, duplicate, delete, toggle invoiced, stop & save,
    // discard of a running timer, a CSV import (whole) and a restore; the last
    // UndoHistory::kLimit of this run, in memory only. Undo and redo are changes like any other:
    // one announcement, one save. They never touch the invoice history, the invoice counter or
    // the business profile (a restore's undo keeps the counter from going back and keeps the
    // invoices exported since). A step that would bring back an entry whose id is in the log
    // again, or that would change an entry no longer there, is dropped with an error banner
    // "Could not undo {action}: …" / "Could not redo {action}: …".
    bool canUndo() const { return history_.canUndo(); }
    bool canRedo() const { return history_.canRedo(); }
    // For "Edit ▸ Undo {action}" / "Edit ▸ Redo {action}"; empty when there is nothing.
    std::string undoActionName() const { return history_.undoActionName(); }
    std::string redoActionName() const { return history_.redoActionName(); }
    void undo();
    void redo();

    // Replaces the whole document with a backup (the restore dialog reads it through the store).
    // First snapshots the current document (before-restore); then saves and announces. A running
    // timer in the backup runs; one in the current document is kept only when the backup has
    // none. Banner "Restored the backup of {label}: {n} entries.". Can be undone. A snapshot that
    // cannot be written does not stop the restore; the banner then says so, as an error.
    void restoreDatabase(const AppDatabase& document, std::string_view label);

    // Invoice workflow.
    void selectInvoiceClient(std::string client);
    void createInvoiceFromView();
    void selectAllUninvoiced();
    void toggleInvoiceSelection(const Uuid& id, bool currentlySelected);
    bool isEntrySelectedForInvoice(const Uuid& id) const;
    std::vector<TimeEntry> selectedInvoiceEntries() const;
    InvoiceDraft currentInvoiceDraft() const;
    void exportInvoicePDF();
    // "{invoiceNumber} - {client}.pdf": "/" and ":" turned into "-" in both, the client trimmed,
    // "Invoice" when nothing is left of it.
    static std::string proposedInvoiceFileName(const InvoiceDraft& draft);
    // The PDF renderer the export uses; a seam for tests.
    void setInvoiceRenderer(InvoiceRenderer renderer);

    // Reports.
    //
    // The days the chosen range covers as of today, or nothing when the Custom days are not
    // calendar days or run backwards.
    std::optional<ReportPeriod> currentReportPeriod() const;
    // Why the chosen range has no days: "Enter both dates as YYYY-MM-DD." or "The start date is
    // after the end date."; nothing when it has.
    std::optional<std::string> reportRangeProblem() const;
    // The report of the choices above. Kept between calls and rebuilt only when the entries
    // (entriesGeneration), a choice or the local day changed: the tick never rebuilds it. Empty
    // when the range has no days. The reference stays valid until the next call.
    const Report& currentReport() const;
    // Asks where to save "tallyloom-report-{from}-{to}.csv" (the period's days), writes
    // reportCSV of the current report atomically and confirms with "Exported the report to
    // {file}."; a write failure raises "Report export failed: {error}" as an error.
    void exportReportCSV();

    // CSV commands.
    void importHarvestCSV();
    void exportCSVBackup();

private:
    void announce();
    void saveDatabase();
    // What of db.entries a change can touch, so that the queries rebuild only what it affects:
    // flipping invoice states keeps every searched text and every entry's position.
    enum class EntriesChange { possible, invoiceStateOnly, none };
    void mutateDatabase(const std::function<void(AppDatabase&)>& change,
                        EntriesChange entries = EntriesChange::possible);
    template <typename T, typename V> void assign(T& field, V&& value) {
        announce();
        field = std::forward<V>(value);
    }
    void setElapsedSeconds(std::int64_t seconds);
    void startTicking();
    void stopTicking();
    void tick(Instant firedAt);
    // Away detection (idle_rules.cpp).
    void watchPresence();
    void presenceChanged(PresenceChange change, Instant at);
    void checkPresenceOnTick(Instant firedAt);
    void raiseAwayQuestion(Instant from, Instant to);
    void forgetAwayTracking();
    void stopAtAwayStart(Instant end, bool restart);
    void resetInvoiceDates();
    // Everything stop & save does, with the duration running to `end`.
    void stopAndSave(Instant end);
    // The form shows a running timer's fields (start-up, and a timer brought back by undo).
    void fillDraftsFromTimer(const ActiveTimer& timer);
    void recordUndo(UndoStep step);
    std::optional<double> rememberedRate(const std::string& key) const;
    void step(UndoDirection direction);
    // Brings the document held by a restore step in, keeping the invoice history exported and
    // the counter reached meanwhile; the step then holds the document that was current.
    void swapRestoredDocument(UndoStep& step);
    // Copies the current document to a before-restore snapshot in the store's backups/; what
    // went wrong when it could not.
    std::optional<std::string> snapshotBeforeRestore();

    // What the time-log queries need of each entry, rebuilt on the first query after the entries
    // changed, so that a keystroke in the search box neither case-folds the whole log again nor
    // loads entries that cannot show.
    struct EntryKey {
        std::uint64_t dateHigh = 0; // the date's first 16 bytes, big-endian
        std::uint64_t dateLow = 0;
        std::size_t dateLength = 0;
        const std::string* date = nullptr;
        Instant createdAt;
        std::size_t index = 0;
        bool invoiced = false;
    };
    struct EntryKeys {
        std::uint64_t generation = 0;
        bool built = false;
        std::vector<EntryKey> keys; // one per entry, in stored order
    };
    // Built only once a search is typed: case-folding the log is the costly part.
    struct SearchTexts {
        std::uint64_t generation = 0;
        bool built = false;
        std::string joined;              // every entry's lower-cased search text, each followed by '\n'
        std::vector<std::size_t> starts; // where each entry's text starts, then joined.size()
    };
    struct ClientList {
        std::uint64_t generation = 0;
        bool built = false;
        std::vector<std::string> clients;
    };
    const EntryKeys& entryKeys() const;
    const SearchTexts& searchTexts() const;

    // The last report and what it was made of.
    struct ReportCache {
        bool built = false;
        std::uint64_t generation = 0;
        ReportRange range = ReportRange::thisMonth;
        std::string from;
        std::string to;
        ReportGrouping grouping = ReportGrouping::client;
        std::string client;
        bool billableOnly = false;
        std::chrono::weekday firstDayOfWeek = std::chrono::Monday;
        std::chrono::sys_days today{};
        Report report;
    };

    LocalDatabaseStore store_;
    Platform& platform_;
    InvoiceRenderer renderer_;
    std::unique_ptr<Cancellable> tickCancellable_;
    std::unique_ptr<Cancellable> presenceCancellable_;
    // The tick holds only a weak reference to this, so a late firing finds the object gone.
    std::shared_ptr<TallyloomAppState*> self_;

    std::map<std::uint64_t, std::function<void()>> observers_;
    std::uint64_t nextObserver_ = 1;

    AppDatabase db_;
    std::uint64_t databaseGeneration_ = 0;   // any change of the document
    std::uint64_t entriesGeneration_ = 0;    // any change of the entries
    std::uint64_t entryTextsGeneration_ = 0; // a change that can touch their texts or order
    mutable EntryKeys entryKeys_;
    mutable SearchTexts searchTexts_;
    mutable ClientList clientList_;
    WorkspaceTab selectedTab_ = WorkspaceTab::log;
    std::int64_t elapsedSeconds_ = 0;
    std::optional<std::string> statusBanner_;
    bool isBannerError_ = false;
    // The message of the failed save that still stands; while set, success messages are held
    // back so that nothing reads "Saved" while the disk holds an older document.
    std::optional<std::string> saveFailureBanner_;
    // The warning of a daily snapshot that could not be written, while it is the banner: the
    // next message carries it along instead of hiding it. Told once until a snapshot succeeds.
    std::optional<std::string> snapshotWarning_;
    bool snapshotFailureTold_ = false;
    BannerAction bannerAction_ = BannerAction::none;
    std::vector<std::string> bannerWarnings_;
    UndoHistory history_;
    std::uint64_t untrackedChanges_ = 0; // changeDatabase calls, which the history does not see
    std::string draftClient_;
    std::string draftProject_;
    std::string draftTask_;
    std::string draftNotes_;
    std::string draftRateText_ = "100";
    bool draftBillable_ = true;
    std::string filterClient_{kAllClients};
    bool filterUninvoicedOnly_ = false;
    std::string filterSearch_;
    std::string invClient_;
    std::string invClientEmail_;
    std::string invClientAddress_;
    std::string invNumber_ = "INV-1001";
    std::string invIssueDate_;
    std::string invDueDate_;
    std::string invCurrency_ = "USD";
    std::string invTaxText_ = "0";
    std::string invNotes_;
    std::unordered_set<Uuid> invSelectedEntryIDs_;
    bool invMarkInvoiced_ = true;
    ReportRange reportRange_ = ReportRange::thisMonth;
    std::string reportFrom_;
    std::string reportTo_;
    ReportGrouping reportGrouping_ = ReportGrouping::client;
    std::string reportClient_{kAllClients};
    bool reportBillableOnly_ = false;
    std::chrono::weekday reportFirstDayOfWeek_ = std::chrono::Monday;
    mutable ReportCache reportCache_;

    std::optional<AwayQuestion> awayQuestion_;
    std::optional<std::string> longTimerReminder_;
    bool longTimerReminded_ = false;    // for the timer that runs now
    std::optional<Instant> lastTickAt_; // a later tick far past it means the machine slept
    std::optional<Instant> lastIdlePollAt_;
    std::optional<Instant> idleSince_; // the last input before an idle stretch past the threshold
    std::optional<Instant> lockedSince_;
    std::optional<Instant> sleepingSince_;
};

} // namespace tallyloom
