#pragma once

#include "database/app_database.h"
#include "database/local_database_store.h"
#include "records/instant.h"
#include "records/invoice_draft.h"
#include "records/invoice_profile.h"
#include "records/time_entry.h"
#include "records/uuid.h"
#include "state/banner.h"
#include "state/client_book.h"
#include "state/document.h"
#include "state/entry_form.h"
#include "state/entry_log.h"
#include "state/field_text.h"
#include "state/history.h"
#include "state/invoice_composer.h"
#include "state/invoice_ledger.h"
#include "state/kept_invoice_marks.h"
#include "state/platform.h"
#include "state/report_view.h"
#include "state/reports.h"
#include "state/state_changes.h"
#include "state/state_parts.h"
#include "state/sync_control.h"
#include "state/timer_control.h"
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

// The model behind every view: a facade over the parts of the state (see docs/architecture.md),
// which own the fields and the rules. Every operation of the program is callable here; views may
// also hold the part they show (timeLog(), timer(), invoice(), reports(), ...).
//
// Observers hear what changed after it is stored, once per operation, with the kinds of change
// (see Changes). Every change of the document is saved whole through the store, on a worker
// thread where the platform allows; what a save acknowledges waits for the durable write. A failed
// save is told in the banner, keeps the change in memory and is made good by the next one.
//
// Main thread only. Not copyable or movable: the tick refers to the parts.
class TallyloomAppState {
public:
    static constexpr std::string_view kAllClients = tallyloom::kAllClients;
    static constexpr std::string_view kUnassignedClient = tallyloom::kUnassignedClient;
    static constexpr std::string_view kGeneralProject = tallyloom::kGeneralProject;

    using InvoiceRenderer = InvoiceComposer::Renderer;
    using AwayQuestion = tallyloom::AwayQuestion;
    using AwayAnswer = tallyloom::AwayAnswer;

    // Loads the document, fills the forms from the profile and resumes a saved timer.
    // Never saves and never raises a banner.
    TallyloomAppState(LocalDatabaseStore store, Platform& platform);
    // Starts over an empty stand-in instead, so that the windows can show while a large document
    // is decoded: readDocument() (on a worker) then installDocument() (here) put the real one in
    // place. Until then isLoading() holds, nothing is saved and changes of the document are
    // refused; observers hear Change::loaded when it is in place.
    struct LoadLater {};
    TallyloomAppState(LocalDatabaseStore store, Platform& platform, LoadLater);
    bool isLoading() const { return parts_->document.loading(); }
    // The store's load (the lock on the data folder is the caller's, taken before). Any thread,
    // once, while loading; store().lastLoad() tells how it went once it returns.
    AppDatabase readDocument();
    // Main thread. Does nothing once a document is in place.
    void installDocument(AppDatabase db);
    // Waits for the save that runs or waits.
    ~TallyloomAppState();
    TallyloomAppState(const TallyloomAppState&) = delete;
    TallyloomAppState& operator=(const TallyloomAppState&) = delete;

    // The parts, for views that show one of them.
    Document& document() { return parts_->document; }
    const Document& document() const { return parts_->document; }
    EntryLog& timeLog() { return parts_->timeLog; }
    const EntryLog& timeLog() const { return parts_->timeLog; }
    TimerControl& timer() { return parts_->timer; }
    const TimerControl& timer() const { return parts_->timer; }
    InvoiceComposer& invoice() { return parts_->invoice; }
    const InvoiceComposer& invoice() const { return parts_->invoice; }
    // The exported invoices: the Invoices list, payment states, archived copies.
    InvoiceLedger& invoices() { return parts_->invoices; }
    const InvoiceLedger& invoices() const { return parts_->invoices; }
    ReportView& reports() { return parts_->reports; }
    const ReportView& reports() const { return parts_->reports; }
    History& history() { return parts_->history; }
    ClientBook& clients() { return parts_->clients; }
    const ClientBook& clients() const { return parts_->clients; }
    SyncControl& sync() { return parts_->sync; }
    const SyncControl& sync() const { return parts_->sync; }
    Banner& banner() { return parts_->banner; }
    const Banner& banner() const { return parts_->banner; }

    // Observers hear each change once it is stored, with its kinds.
    ObserverToken subscribe(std::function<void(Changes)> changed) {
        return parts_->changes.subscribe(std::move(changed));
    }
    // For observers that redraw whatever changed.
    ObserverToken subscribe(std::function<void()> changed);
    void unsubscribe(ObserverToken token) { parts_->changes.unsubscribe(token); }

    // Observable fields, in declaration order.
    const AppDatabase& db() const { return parts_->document.db(); }
    WorkspaceTab selectedTab() const { return parts_->selectedTab; }
    std::int64_t elapsedSeconds() const { return parts_->timer.elapsedSeconds(); }
    const std::optional<std::string>& statusBanner() const { return parts_->banner.message(); }
    bool isBannerError() const { return parts_->banner.isError(); }
    // Set together with the message; every new message and dismissing clear it.
    BannerAction bannerAction() const { return parts_->banner.action(); }
    // Every warning of the import the banner reports (the message names only the first);
    // empty for any other message.
    const std::vector<std::string>& bannerWarnings() const { return parts_->banner.warnings(); }
    const std::string& draftClient() const { return parts_->timer.draftClient(); }
    const std::string& draftProject() const { return parts_->timer.draftProject(); }
    const std::string& draftTask() const { return parts_->timer.draftTask(); }
    const std::string& draftNotes() const { return parts_->timer.draftNotes(); }
    const std::string& draftRateText() const { return parts_->timer.draftRateText(); }
    bool draftBillable() const { return parts_->timer.draftBillable(); }
    const std::string& filterClient() const { return parts_->timeLog.filterClient(); }
    bool filterUninvoicedOnly() const { return parts_->timeLog.filterUninvoicedOnly(); }
    const std::string& filterSearch() const { return parts_->timeLog.filterSearch(); }
    // The Time Log's date range (All Time, the Reports tab's ranges, Custom from/to); see EntryLog.
    ReportRange filterRange() const { return parts_->timeLog.filterRange(); }
    const std::string& filterFrom() const { return parts_->timeLog.filterFrom(); }
    const std::string& filterTo() const { return parts_->timeLog.filterTo(); }
    std::optional<ReportPeriod> filterPeriod() const { return parts_->timeLog.filterPeriod(); }
    std::optional<std::string> filterRangeProblem() const { return parts_->timeLog.filterRangeProblem(); }
    const std::string& invClient() const { return parts_->invoice.client(); }
    const std::string& invClientEmail() const { return parts_->invoice.clientEmail(); }
    const std::string& invClientAddress() const { return parts_->invoice.clientAddress(); }
    const std::string& invNumber() const { return parts_->invoice.number(); }
    const std::string& invIssueDate() const { return parts_->invoice.issueDate(); }
    const std::string& invDueDate() const { return parts_->invoice.dueDate(); }
    const std::string& invCurrency() const { return parts_->invoice.currency(); }
    const std::string& invTaxText() const { return parts_->invoice.taxText(); }
    const std::string& invNotes() const { return parts_->invoice.notes(); }
    const std::unordered_set<Uuid>& invSelectedEntryIDs() const { return parts_->invoice.selectedEntryIDs(); }
    bool invMarkInvoiced() const { return parts_->invoice.markInvoiced(); }
    // The Reports tab's choices; never saved. reportFrom/reportTo are the Custom range's days as
    // typed ("YYYY-MM-DD"), starting as the first of this month and today; reportClient is a
    // client name or "All Clients"; reportFirstDayOfWeek is the locale's (the UI sets it).
    ReportRange reportRange() const { return parts_->reports.range(); }
    const std::string& reportFrom() const { return parts_->reports.from(); }
    const std::string& reportTo() const { return parts_->reports.to(); }
    ReportGrouping reportGrouping() const { return parts_->reports.grouping(); }
    const std::string& reportClient() const { return parts_->reports.client(); }
    bool reportBillableOnly() const { return parts_->reports.billableOnly(); }
    std::chrono::weekday reportFirstDayOfWeek() const { return parts_->reports.firstDayOfWeek(); }

    // Setters for what the views edit; each reports its change once.
    void setSelectedTab(WorkspaceTab tab) { parts_->selectTab(tab); }
    void setStatusBanner(std::optional<std::string> message) {
        parts_->banner.setMessage(std::move(message));
    }
    void setIsBannerError(bool isError) { parts_->banner.setIsError(isError); }
    void setDraftClient(std::string value) { parts_->timer.setDraftClient(std::move(value)); }
    void setDraftProject(std::string value) { parts_->timer.setDraftProject(std::move(value)); }
    void setDraftTask(std::string value) { parts_->timer.setDraftTask(std::move(value)); }
    void setDraftNotes(std::string value) { parts_->timer.setDraftNotes(std::move(value)); }
    void setDraftRateText(std::string value) { parts_->timer.setDraftRateText(std::move(value)); }
    void setDraftBillable(bool value) { parts_->timer.setDraftBillable(value); }
    void setFilterClient(std::string value) { parts_->timeLog.setFilterClient(std::move(value)); }
    void setFilterUninvoicedOnly(bool value) { parts_->timeLog.setFilterUninvoicedOnly(value); }
    void setFilterSearch(std::string value) { parts_->timeLog.setFilterSearch(std::move(value)); }
    void setFilterRange(ReportRange range) { parts_->timeLog.setFilterRange(range); }
    void setFilterFrom(std::string day) { parts_->timeLog.setFilterFrom(std::move(day)); }
    void setFilterTo(std::string day) { parts_->timeLog.setFilterTo(std::move(day)); }
    void setInvClient(std::string value) { parts_->invoice.setClient(std::move(value)); }
    void setInvClientEmail(std::string value) { parts_->invoice.setClientEmail(std::move(value)); }
    void setInvClientAddress(std::string value) { parts_->invoice.setClientAddress(std::move(value)); }
    void setInvNumber(std::string value) { parts_->invoice.setNumber(std::move(value)); }
    void setInvIssueDate(std::string value) { parts_->invoice.setIssueDate(std::move(value)); }
    void setInvDueDate(std::string value) { parts_->invoice.setDueDate(std::move(value)); }
    void setInvCurrency(std::string value) { parts_->invoice.setCurrency(std::move(value)); }
    void setInvTaxText(std::string value) { parts_->invoice.setTaxText(std::move(value)); }
    void setInvNotes(std::string value) { parts_->invoice.setNotes(std::move(value)); }
    void setInvSelectedEntryIDs(std::unordered_set<Uuid> ids) {
        parts_->invoice.setSelectedEntryIDs(std::move(ids));
    }
    void setInvMarkInvoiced(bool value) { parts_->invoice.setMarkInvoiced(value); }
    void setReportRange(ReportRange range) { parts_->reports.setRange(range); }
    void setReportFrom(std::string day) { parts_->reports.setFrom(std::move(day)); }
    void setReportTo(std::string day) { parts_->reports.setTo(std::move(day)); }
    void setReportGrouping(ReportGrouping grouping) { parts_->reports.setGrouping(grouping); }
    void setReportClient(std::string client) { parts_->reports.setClient(std::move(client)); }
    void setReportBillableOnly(bool value) { parts_->reports.setBillableOnly(value); }
    void setReportFirstDayOfWeek(std::chrono::weekday day) { parts_->reports.setFirstDayOfWeek(day); }

    // Applies the change in place and saves the whole document. Not recorded in the undo history:
    // changes of the time log should go through the operations below (addEntry, updateEntry, ...),
    // which are.
    void changeDatabase(const std::function<void(AppDatabase&)>& change);
    // A new message with its error flag and action.
    void showBanner(std::string message, bool isError, BannerAction action = BannerAction::none) {
        parts_->banner.show(std::move(message), isError, action);
    }
    // Clears the message and its action; the error flag stays.
    void dismissBanner() { parts_->banner.dismiss(); }
    // True while the latest save failed and none has succeeded since: what is on screen is not
    // all on disk, so quitting should ask first.
    bool lastSaveFailed() const { return parts_->document.lastSaveFailed(); }
    // Runs the acknowledgement once every change so far is on disk (nothing), or failed to get
    // there (why): replies to other programs wait for it.
    void afterSave(Document::Acknowledgement acknowledgement) {
        parts_->document.afterSave(std::move(acknowledgement));
    }
    // Blocks until the pending save is written and told (quit, logout, SIGTERM).
    void finishSaving() { parts_->document.finishSaving(); }

    const LocalDatabaseStore& store() const { return parts_->document.store(); }
    // The platform's clock, which every rule of the state reads; views read it here too.
    Instant now() const { return parts_->platform.now(); }

    // Counters that grow with every change of the document (see Document).
    std::uint64_t databaseGeneration() const { return parts_->document.databaseGeneration(); }
    std::uint64_t entriesGeneration() const { return parts_->document.entriesGeneration(); }
    std::uint64_t entryTextsGeneration() const { return parts_->document.entryTextsGeneration(); }

    bool isTimerRunning() const { return parts_->timer.isRunning(); }
    static std::string rateFieldText(double rate) { return form::rateFieldText(rate); }
    static std::string taxFieldText(double percent) { return form::taxFieldText(percent); }
    static std::optional<double> readRateText(std::string_view text) { return form::readRateText(text); }
    static double readTaxText(std::string_view text) { return form::readTaxText(text); }

    // Running timer.
    void startTimer() { parts_->timer.start(); }
    void applyDraftsToRunningTimer() { parts_->timer.applyDrafts(); }
    void applyRememberedRate() { parts_->timer.applyRememberedRate(); }
    void stopAndSaveTimer() { parts_->timer.stopAndSave(); }
    void discardTimer() { parts_->timer.discard(); }

    // Time away from a running timer (see TimerControl).
    const std::optional<AwayQuestion>& awayQuestion() const { return parts_->timer.awayQuestion(); }
    // The button text of an answer: "Keep Time", "Discard Away Time", "Stop at 12:05",
    // "Save Until 12:05 and Restart".
    static std::string awayAnswerTitle(AwayAnswer answer, const AwayQuestion& question) {
        return TimerControl::awayAnswerTitle(answer, question);
    }
    // Each answer but Keep Time is one change of the document: one save, one banner. "Stop at"
    // and "Save Until" with a stopProblem are refused with it in the banner, the question left
    // open; an answer that comes after the question closed says so.
    void answerAwayQuestion(AwayAnswer answer) { parts_->timer.answerAwayQuestion(answer); }
    // "Timer for Acme / Website has run for 10 hours.", raised once per timer when it passes the
    // preferred hours; the views show it as a notification offering to stop the timer.
    const std::optional<std::string>& longTimerReminder() const { return parts_->timer.longTimerReminder(); }
    void dismissLongTimerReminder() { parts_->timer.dismissLongTimerReminder(); }
    // "H:mm" in the local zone, as the away texts show a moment.
    static std::string localClockText(Instant instant) { return TimerControl::localClockText(instant); }
    // "45 min", "1 hr 5 min", "3 hrs": to the nearest minute, as the away texts show a span.
    static std::string spanText(std::chrono::seconds span) { return TimerControl::spanText(span); }

    // Time log.
    std::vector<std::string> knownClients() const { return parts_->timeLog.knownClients(); }
    std::vector<TimeEntry> filteredEntries() const { return parts_->timeLog.filteredEntries(); }
    // The same rows as positions in db().entries, valid until the document changes: a list view
    // over a large log can show them without copying every entry on each keystroke.
    std::vector<std::size_t> filteredEntryIndices() const { return parts_->timeLog.filteredEntryIndices(); }
    std::vector<TimeEntry> todayEntries() const { return parts_->timeLog.todayEntries(); }
    void toggleInvoiced(const Uuid& id) { parts_->timeLog.toggleInvoiced(id); }
    // Also raises "Deleted entry for {client} / {project}." with the Undo action when an entry
    // was removed; an unknown id still saves and raises nothing.
    void deleteEntry(const Uuid& id) { parts_->timeLog.deleteEntry(id); }

    // Entry edits (the add/edit entry sheet and the Time Log's context menu). Each saves once and
    // can be undone.
    //
    // A new entry from the sheet's fields (see EntryForm): source "manual", not invoiced,
    // created now (whole seconds), at the top of the log; remembers its rate under its client and
    // project; banner "Added {hours} hrs for {client}.". Nothing when the fields give no duration.
    std::optional<Uuid> addEntry(const EntryForm& fields) { return parts_->timeLog.addEntry(fields); }
    // Replaces the entry's fields by the same rules as a new entry, keeping its id, createdAt,
    // source, invoiced and invoiceNumber; remembers the rate under the new client and project;
    // banner "Updated entry for {client} / {project}.". An unknown id or fields without a
    // duration change nothing and save nothing (false).
    bool updateEntry(const Uuid& id, const EntryForm& fields) {
        return parts_->timeLog.updateEntry(id, fields);
    }
    // A copy at the top of the log with a new id, created now (whole seconds), dated today,
    // source "manual", not invoiced; banner "Duplicated entry for {client} / {project}.". Returns
    // the copy's id (the UI opens it in the editor); nothing for an unknown id.
    std::optional<Uuid> duplicateEntry(const Uuid& id) { return parts_->timeLog.duplicateEntry(id); }

    // Correcting the running timer. Each returns nothing when done, else a short reason the UI
    // shows as a hint (nothing changed then).
    //
    // How far back a start may be moved.
    static constexpr std::chrono::hours kLongestTimerCorrection = TimerControl::kLongestTimerCorrection;
    // Why the running timer cannot start at that instant, if it cannot: no timer runs, the
    // start is in the future, or more than kLongestTimerCorrection ago. For live hints.
    std::optional<std::string> timerStartProblem(Instant start) const {
        return parts_->timer.startProblem(start);
    }
    // Why the running timer cannot stop at that instant: no timer runs, the end is before the
    // start, or in the future.
    std::optional<std::string> timerEndProblem(Instant end) const { return parts_->timer.endProblem(end); }
    // Moves startedAt (to whole seconds) and saves; elapsedSeconds follows at once.
    std::optional<std::string> setRunningTimerStart(Instant start) { return parts_->timer.setStart(start); }
    // Stop & save with the duration running to `end` instead of now (at least 60 seconds); the
    // same form handling, entry, remembered rate and banner as stopAndSaveTimer.
    std::optional<std::string> stopAndSaveTimerAt(Instant end) { return parts_->timer.stopAndSaveAt(end); }

    // Undo history of the time log: add, edit, duplicate, delete, toggle invoiced, stop & save,
    // discard of a running timer, a CSV import (whole) and a restore; the last
    // UndoHistory::kLimit of this run, in memory only (see History).
    bool canUndo() const { return parts_->history.canUndo(); }
    bool canRedo() const { return parts_->history.canRedo(); }
    // For "Edit ▸ Undo {action}" / "Edit ▸ Redo {action}"; empty when there is nothing.
    std::string undoActionName() const { return parts_->history.undoActionName(); }
    std::string redoActionName() const { return parts_->history.redoActionName(); }
    void undo() { parts_->history.undo(); }
    void redo() { parts_->history.redo(); }

    // Replaces the whole document with a backup (the restore dialog reads it through the store).
    // First snapshots the current document (before-restore); then saves and reports. A running
    // timer in the backup runs; one in the current document is kept only when the backup has
    // none. Banner "Restored the backup of {label}: {n} entries.". Can be undone. A snapshot that
    // cannot be written does not stop the restore; the banner then says so, as an error.
    void restoreDatabase(const AppDatabase& document, std::string_view label) {
        parts_->history.restore(document, label);
    }
    // What restoring `document` keeps of the invoices sent after it was saved: its entries that are
    // on those invoices stay invoiced under their numbers (for the confirmation, "3 entries on
    // INV-1001 stay invoiced").
    std::vector<KeptInvoiceMarks> invoiceMarksKeptByRestoring(const AppDatabase& document) const {
        return keptInvoiceMarks(document, parts_->document.db());
    }

    // Invoice workflow.
    void selectInvoiceClient(std::string client) { parts_->invoice.selectClient(std::move(client)); }
    // An invoice holds one currency: choosing it selects the client's open entries in it.
    void selectInvoiceCurrency(std::string currency) { parts_->invoice.selectCurrency(std::move(currency)); }
    // "2 entries in USD are not on this invoice."; empty when every open entry of the client is
    // in the invoice's currency.
    std::string invoiceOtherCurrenciesText() const { return parts_->invoice.otherCurrenciesText(); }
    void createInvoiceFromView() { parts_->invoice.createFromView(); }
    void selectAllUninvoiced() { parts_->invoice.selectAllUninvoiced(); }
    void toggleInvoiceSelection(const Uuid& id, bool currentlySelected) {
        parts_->invoice.toggleSelection(id, currentlySelected);
    }
    bool isEntrySelectedForInvoice(const Uuid& id) const { return parts_->invoice.isSelected(id); }
    std::vector<TimeEntry> selectedInvoiceEntries() const { return parts_->invoice.selectedEntries(); }
    InvoiceDraft currentInvoiceDraft() const { return parts_->invoice.currentDraft(); }
    void exportInvoicePDF() { parts_->invoice.exportPDF(); }
    void exportEInvoiceXML() { parts_->invoice.exportEInvoiceXML(); }
    // "{invoiceNumber} - {client}.pdf": "/" and ":" turned into "-" in both, the client trimmed,
    // "Invoice" when nothing is left of it.
    static std::string proposedInvoiceFileName(const InvoiceDraft& draft) {
        return InvoiceComposer::proposedFileName(draft);
    }
    // The PDF renderer the export uses; a seam for tests.
    void setInvoiceRenderer(InvoiceRenderer renderer) { parts_->invoice.setRenderer(std::move(renderer)); }

    // Reports.
    //
    // The days the chosen range covers as of today, or nothing when the Custom days are not
    // calendar days or run backwards.
    std::optional<ReportPeriod> currentReportPeriod() const { return parts_->reports.currentPeriod(); }
    // Why the chosen range has no days: "Enter both dates as YYYY-MM-DD." or "The start date is
    // after the end date."; nothing when it has.
    std::optional<std::string> reportRangeProblem() const { return parts_->reports.rangeProblem(); }
    // The report of the choices above. Kept between calls and rebuilt only when the entries
    // (entriesGeneration), a choice or the local day changed: the tick never rebuilds it. Empty
    // when the range has no days. The reference stays valid until the next call.
    const Report& currentReport() const { return parts_->reports.currentReport(); }
    // Asks where to save "tallyloom-report-{from}-{to}.csv" (the period's days), writes
    // reportCSV of the current report atomically and confirms with "Exported the report to
    // {file}."; a write failure raises "Report export failed: {error}" as an error.
    void exportReportCSV() { parts_->reports.exportCSV(); }
    // A click on a row of the breakdown: the Time Log filtered to the row's entries in the
    // report's range (see EntryLog::showReportRow), and the Time Log tab chosen.
    void showReportRowInTimeLog(const ReportRow& row, ReportGrouping grouping) {
        parts_->timeLog.showReportRow(row, grouping);
    }

    // CSV commands.
    void importHarvestCSV() { parts_->timeLog.importHarvestCSV(); }
    void exportCSVBackup() { parts_->timeLog.exportCSVBackup(); }

private:
    std::unique_ptr<StateParts> parts_;
};

} // namespace tallyloom
