#include "state/tallyloom_app_state.h"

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

std::optional<double> TallyloomAppState::rememberedRate(const std::string& key) const {
    auto found = db_.rememberedRates.find(key);
    if (found == db_.rememberedRates.end()) {
        return std::nullopt;
    }
    return found->second;
}

void TallyloomAppState::recordUndo(UndoStep step) {
    step.untrackedMark = untrackedChanges_;
    history_.record(std::move(step));
}

void TallyloomAppState::undo() {
    step(UndoDirection::undo);
}

void TallyloomAppState::redo() {
    step(UndoDirection::redo);
}

void TallyloomAppState::step(UndoDirection direction) {
    const bool undoing = direction == UndoDirection::undo;
    UndoStep* next = undoing ? history_.nextUndo() : history_.nextRedo();
    if (!next) {
        return;
    }
    const std::string verb = undoing ? "undo" : "redo";
    auto refuse = [&](std::string_view why) {
        std::string message = "Could not " + verb + " " + next->name + ": " + std::string(why);
        if (undoing) {
            history_.dropNextUndo();
        } else {
            history_.dropNextRedo();
        }
        showBanner(std::move(message), true);
    };

    // A banner's Undo button stands for the change just taken back; it must not take back the one
    // before it.
    // A report of the change being taken back ("Saved 0.50 hrs to …") would now be false; errors
    // (a failed save) stay until they are resolved.
    const bool clearBanner = bannerAction_ == BannerAction::undo || (statusBanner_ && !isBannerError_);

    if (next->action == UndoAction::restore) {
        swapRestoredDocument(*next);
    } else {
        if (next->timer) {
            const std::optional<ActiveTimer>& expected = undoing ? next->timer->after : next->timer->before;
            if (!sameTimer(db_.activeTimer, expected)) {
                refuse("another timer is running.");
                return;
            }
        }
        announce();
        const UndoOutcome outcome =
            applyUndoStep(db_, *next, direction, untrackedChanges_ != next->untrackedMark);
        if (outcome != UndoOutcome::applied) {
            refuse(outcome == UndoOutcome::entryExistsAgain ? "an entry it would bring back exists again."
                                                            : "an entry it changed is gone.");
            return;
        }
        ++databaseGeneration_;
        ++entriesGeneration_;
        ++entryTextsGeneration_;
        const std::vector<UndoStep::Placed>& left = undoing ? next->inserted : next->removed;
        for (const UndoStep::Placed& placed : left) {
            invSelectedEntryIDs_.erase(placed.entry.id);
        }
        if (next->timer) {
            const std::optional<ActiveTimer>& target = undoing ? next->timer->before : next->timer->after;
            const bool wasRunning = db_.activeTimer.has_value();
            db_.activeTimer = target;
            if (target) {
                // The form must show the timer again, or the next edit of the form would copy
                // the stopped state's empty notes into it.
                if (!wasRunning) {
                    fillDraftsFromTimer(*target);
                }
                elapsedSeconds_ = target->elapsedSeconds(platform_.now());
            } else {
                elapsedSeconds_ = 0;
                if (next->action == UndoAction::stopAndSaveTimer) {
                    draftNotes_.clear();
                }
            }
        }
    }
    if (clearBanner) {
        statusBanner_.reset();
        bannerAction_ = BannerAction::none;
    }
    if (db_.activeTimer && !tickCancellable_) {
        startTicking();
    } else if (!db_.activeTimer) {
        stopTicking();
        forgetAwayTracking();
    }
    saveDatabase();
    if (undoing) {
        history_.undone();
    } else {
        history_.redone();
    }
}

void TallyloomAppState::swapRestoredDocument(UndoStep& step) {
    AppDatabase incoming = std::move(*step.otherDocument);
    // Invoices sent meanwhile stay in the history and the counter never goes back, so no number
    // is used twice.
    std::unordered_set<Uuid> known;
    for (const ExportedInvoiceRecord& record : incoming.exportedInvoices) {
        known.insert(record.id);
    }
    std::vector<ExportedInvoiceRecord> invoices;
    for (const ExportedInvoiceRecord& record : db_.exportedInvoices) {
        if (!known.contains(record.id)) {
            invoices.push_back(record);
        }
    }
    invoices.insert(invoices.end(), incoming.exportedInvoices.begin(), incoming.exportedInvoices.end());
    incoming.exportedInvoices = std::move(invoices);
    incoming.profile.nextInvoiceNumber =
        std::max(incoming.profile.nextInvoiceNumber, db_.profile.nextInvoiceNumber);

    const bool keepTimer = !incoming.activeTimer && db_.activeTimer;
    if (keepTimer) {
        incoming.activeTimer = db_.activeTimer;
    }
    announce();
    const bool timerChanged = !sameTimer(incoming.activeTimer, db_.activeTimer);
    step.otherDocument = std::make_shared<AppDatabase>(std::move(db_));
    db_ = std::move(incoming);
    ++databaseGeneration_;
    ++entriesGeneration_;
    ++entryTextsGeneration_;
    invSelectedEntryIDs_.clear();
    if (db_.activeTimer) {
        if (timerChanged) {
            fillDraftsFromTimer(*db_.activeTimer);
        }
        elapsedSeconds_ = db_.activeTimer->elapsedSeconds(platform_.now());
    } else {
        elapsedSeconds_ = 0;
    }
}

void TallyloomAppState::restoreDatabase(const AppDatabase& document, std::string_view label) {
    // A failed snapshot does not stop the restore: the step below can still be undone in this
    // run, and the failure is told with the outcome.
    const std::optional<std::string> snapshotError = snapshotBeforeRestore();
    UndoStep step(UndoAction::restore, "Restore");
    step.otherDocument = std::make_shared<AppDatabase>(document);
    swapRestoredDocument(step);
    if (db_.activeTimer && !tickCancellable_) {
        startTicking();
    } else if (!db_.activeTimer) {
        stopTicking();
    }
    saveDatabase();
    recordUndo(std::move(step));
    std::string message = "Restored the backup of " + std::string(label) + ": " +
                          std::to_string(db_.entries.size()) + " entries.";
    if (snapshotError) {
        message += " The copy of the data before the restore could not be kept: " + *snapshotError + ".";
    }
    // The failed save is the news that matters: the restore exists only in memory.
    if (lastSaveFailed()) {
        message = "Restored the backup of " + std::string(label) + " in memory, but it is not yet saved. " +
                  *saveFailureBanner_;
    }
    // Replacing everything is the change most worth a visible way back.
    showBanner(std::move(message), snapshotError.has_value() || lastSaveFailed(), BannerAction::undo);
}

std::optional<std::string> TallyloomAppState::snapshotBeforeRestore() {
    if (std::optional<SaveError> error = store_.writeSnapshotBefore(db_, SnapshotKind::beforeRestore)) {
        return error->describe();
    }
    return std::nullopt;
}

} // namespace tallyloom
