#include "state/history.h"

#include "state/kept_invoice_marks.h"
#include "state/state_parts.h"

#include <unordered_set>

namespace tallyloom {
namespace {

// The same timer as far as undo is concerned: started at the same instant. Editing the form of a
// running timer changes its other fields, and the step still belongs to it.
bool sameTimer(const std::optional<ActiveTimer>& a, const std::optional<ActiveTimer>& b) {
    if (a.has_value() != b.has_value()) {
        return false;
    }
    return !a || a->startedAt == b->startedAt;
}

} // namespace

void History::record(UndoStep step) {
    step.untrackedMark = untrackedChanges_;
    history_.record(std::move(step));
    parts_.changes.changed(Change::history);
}

void History::undo() {
    step(UndoDirection::undo);
}

void History::redo() {
    step(UndoDirection::redo);
}

void History::step(UndoDirection direction) {
    ChangeHub::Batch batch(parts_.changes);
    const bool undoing = direction == UndoDirection::undo;
    UndoStep* next = undoing ? history_.nextUndo() : history_.nextRedo();
    if (!next) {
        return;
    }
    Document& document = parts_.document;
    Banner& banner = parts_.banner;
    const std::string verb = undoing ? "undo" : "redo";
    auto refuse = [&](std::string_view why) {
        std::string message = "Could not " + verb + " " + next->name + ": " + std::string(why);
        if (undoing) {
            history_.dropNextUndo();
        } else {
            history_.dropNextRedo();
        }
        parts_.changes.changed(Change::history);
        banner.show(std::move(message), true);
    };

    // A banner's Undo button stands for the change just taken back; it must not take back the one
    // before it. A report of the change being taken back ("Saved 0.50 hrs to …") would now be
    // false; errors (a failed save) stay until they are resolved.
    const bool clearBanner = banner.action() == BannerAction::undo || (banner.message() && !banner.isError());

    if (next->action == UndoAction::restore || next->action == UndoAction::syncMerge) {
        swapRestoredDocument(*next, false);
    } else {
        if (next->timer) {
            const std::optional<ActiveTimer>& expected = undoing ? next->timer->after : next->timer->before;
            if (!sameTimer(document.db().activeTimer, expected)) {
                refuse("another timer is running.");
                return;
            }
        }
        AppDatabase trial = document.db();
        const UndoOutcome outcome =
            applyUndoStep(trial, *next, direction, untrackedChanges_ != next->untrackedMark);
        if (outcome != UndoOutcome::applied) {
            refuse(outcome == UndoOutcome::entryExistsAgain ? "an entry it would bring back exists again."
                   : outcome == UndoOutcome::invoiceMissing ? "the invoice it changed is gone."
                   : outcome == UndoOutcome::clientChanged  ? "the client was changed since."
                                                            : "an entry it changed is gone.");
            return;
        }
        const bool wasRunning = document.db().activeTimer.has_value();
        Changes kinds{Change::rates};
        if (!next->clients.empty()) {
            kinds |= Change::clients;
        }
        if (next->timer) {
            trial.activeTimer = undoing ? next->timer->before : next->timer->after;
            kinds |= Change::timer;
        }
        if (!next->payments.empty()) {
            kinds |= Change::invoices;
        }
        document.change([&](AppDatabase& db) { db = std::move(trial); }, kinds,
                        Document::EntriesChange::possible);
        const std::vector<UndoStep::Placed>& left = undoing ? next->inserted : next->removed;
        for (const UndoStep::Placed& placed : left) {
            parts_.invoice.forgetEntry(placed.entry.id);
        }
        if (next->timer) {
            // The form must show a timer that comes back, or the next edit of the form would copy
            // the stopped state's empty notes into it.
            parts_.timer.timerReplaced(!wasRunning, next->action == UndoAction::stopAndSaveTimer);
        }
    }
    banner.retractWaiting();
    if (clearBanner) {
        banner.dismiss();
    }
    parts_.timer.followDocument();
    document.save();
    if (undoing) {
        history_.undone();
    } else {
        history_.redone();
    }
    parts_.changes.changed(Change::history);
}

void History::swapRestoredDocument(UndoStep& step, bool restoring) {
    Document& document = parts_.document;
    const AppDatabase& current = document.db();
    AppDatabase incoming = std::move(*step.otherDocument);
    // Entries on the invoices sent meanwhile stay invoiced, or their hours could be billed again.
    keepInvoiceMarks(incoming, current);
    // Invoices sent meanwhile stay in the history and the counter never goes back, so no number
    // is used twice.
    std::unordered_set<Uuid> known;
    for (const ExportedInvoiceRecord& record : incoming.exportedInvoices) {
        known.insert(record.id);
    }
    std::vector<ExportedInvoiceRecord> invoices;
    for (const ExportedInvoiceRecord& record : current.exportedInvoices) {
        if (!known.contains(record.id)) {
            invoices.push_back(record);
        }
    }
    invoices.insert(invoices.end(), incoming.exportedInvoices.begin(), incoming.exportedInvoices.end());
    incoming.exportedInvoices = std::move(invoices);
    incoming.profile.nextInvoiceNumber =
        std::max(incoming.profile.nextInvoiceNumber, current.profile.nextInvoiceNumber);

    // Only a restore keeps the running timer over a backup without one; undo and redo bring the
    // other document back as it was, timer and all.
    const bool keepTimer = restoring && !incoming.activeTimer && current.activeTimer;
    if (keepTimer) {
        incoming.activeTimer = current.activeTimer;
    }
    const bool timerChanged = !sameTimer(incoming.activeTimer, current.activeTimer);
    step.otherDocument = std::make_shared<AppDatabase>(document.replace(std::move(incoming)));
    parts_.invoice.forgetAllEntries();
    parts_.timer.timerReplaced(timerChanged, false);
}

void History::restore(const AppDatabase& document, std::string_view label) {
    ChangeHub::Batch batch(parts_.changes);
    // A failed snapshot does not stop the restore: the step below can still be undone in this
    // run, and the failure is told with the outcome.
    std::optional<std::string> snapshotError;
    if (std::optional<SaveError> error = parts_.document.writeSnapshot(SnapshotKind::beforeRestore)) {
        snapshotError = error->describe();
    }
    UndoStep step(UndoAction::restore, "Restore");
    step.otherDocument = std::make_shared<AppDatabase>(document);
    swapRestoredDocument(step, true);
    parts_.timer.followDocument();
    parts_.document.save();
    record(std::move(step));
    std::string message = "Restored the backup of " + std::string(label) + ": " +
                          std::to_string(parts_.document.db().entries.size()) + " entries.";
    if (snapshotError) {
        message += " The copy of the data before the restore could not be kept: " + *snapshotError + ".";
    }
    // Replacing everything is the change most worth a visible way back. A failed save is the
    // news that matters then: the restore exists only in memory.
    parts_.banner.showAfterSave(
        parts_.document, std::move(message), snapshotError.has_value(), BannerAction::undo,
        "Restored the backup of " + std::string(label) + " in memory, but it is not yet saved.");
}

} // namespace tallyloom
