#pragma once

#include "database/app_database.h"
#include "records/active_timer.h"
#include "records/client_record.h"
#include "records/exported_invoice_record.h"
#include "records/time_entry.h"

#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace tallyloom {

// The changes of the time log that can be undone, each named as "Edit ▸ Undo {name}" shows it.
enum class UndoAction {
    addEntry,         // "Add Entry"
    editEntry,        // "Edit Entry"
    duplicateEntry,   // "Duplicate Entry"
    deleteEntry,      // "Delete Entry"
    toggleInvoiced,   // "Mark as Invoiced" / "Mark as Open", by what the change did
    stopAndSaveTimer, // "Stop & Save"
    discardTimer,     // "Discard Timer"
    importCSV,        // "Import"
    restore,          // "Restore"
    discardAwayTime,  // "Discard Away Time"
    syncMerge,        // "Changes from {computer}": what other computers changed, merged in
    markPaid,         // "Mark as Paid"
    markUnpaid,       // "Mark as Unpaid"
    voidInvoice,      // "Void Invoice": the record marked void, its entries open again
    removeClient,     // "Remove Client"
};

// What one change did to the document, enough to take it back and to do it again, and no more:
// the entries it put in or took out with their positions, the entries it replaced (before and
// after), the remembered rates it wrote, and the running timer when it changed. Only a restore,
// which swaps documents by nature, holds a whole document.
//
// Positions are where the entries stood (taken out: in the log before the change; put in: in the
// log after it), in increasing order. Entries are found again by id: a position that no longer
// holds the entry (the log changed in a way the history does not track, such as an invoice
// export marking entries) is only a hint.
struct UndoStep {
    struct Placed {
        std::size_t index = 0;
        TimeEntry entry;
    };
    struct Replaced {
        std::size_t index = 0;
        TimeEntry before;
        TimeEntry after;
    };
    struct RateChange {
        std::string key;
        std::optional<double> before; // absent: the key was not there
        std::optional<double> after;
    };
    struct TimerChange {
        std::optional<ActiveTimer> before;
        std::optional<ActiveTimer> after;
    };
    // An exported invoice's payment fields; the rest of its record is never the step's to change.
    struct PaymentChange {
        Uuid invoice;
        PaymentState stateBefore = PaymentState::sent;
        std::string datePaidBefore;
        PaymentState stateAfter = PaymentState::sent;
        std::string datePaidAfter;
    };
    // A record of the client directory (absent: no record under that name).
    struct ClientChange {
        std::string name;
        std::optional<ClientRecord> before;
        std::optional<ClientRecord> after;
    };

    UndoStep() = default;
    UndoStep(UndoAction action, std::string name)
        : action(action)
        , name(std::move(name)) {}

    UndoAction action = UndoAction::addEntry;
    std::string name; // what the menu shows, see UndoAction
    std::vector<Placed> inserted;
    std::vector<Placed> removed;
    std::vector<Replaced> replaced;
    std::vector<RateChange> rates;
    std::optional<TimerChange> timer;
    std::vector<PaymentChange> payments;
    std::vector<ClientChange> clients;
    // How many changes the history does not track (TallyloomAppState::changeDatabase) had been
    // made when the step was recorded: while none followed, no entry can have come back under
    // an id the step brings back, and applying it can skip looking.
    std::uint64_t untrackedMark = 0;
    // Restore only: the document on the other side of the step (before it while it can be
    // undone, after it while it can be redone).
    std::shared_ptr<AppDatabase> otherDocument;
};

// Which way a step is being applied.
enum class UndoDirection { undo, redo };

// The outcome of applying a step to a document.
enum class UndoOutcome {
    applied,
    // Bringing an entry back would give two entries the same id: nothing was changed.
    entryExistsAgain,
    // An entry the step replaced is gone from the log: nothing was changed.
    entryMissing,
    // An invoice whose payment the step changed is gone from the history: nothing was changed.
    invoiceMissing,
    // A client record the step wrote was changed since (an export taught the directory anew):
    // nothing was changed.
    clientChanged,
};

// Applies the entries, rates and invoice payments of a step to the document in the given
// direction, all or nothing. Leaves the timer, the profile and the rest of the invoice history
// alone; a restore step is not applied
// here (the state swaps the documents itself). An edit's undo keeps the entry's current invoice
// marks, so that an invoice exported after the edit stays on its entries.
// checkIds false skips the search for entries brought back under an id that is in the log
// again, for callers that know no change could have put one there.
UndoOutcome applyUndoStep(AppDatabase& db, const UndoStep& step, UndoDirection direction,
                          bool checkIds = true);

// The last changes of this run, in memory only: a stack to undo and a stack to redo. A new change
// empties the redo stack; beyond the limit the oldest change is forgotten.
class UndoHistory {
public:
    static constexpr std::size_t kLimit = 50;

    void record(UndoStep step);
    bool canUndo() const { return !undo_.empty(); }
    bool canRedo() const { return !redo_.empty(); }
    // The name of the change the next undo or redo takes back or does again; empty when none.
    std::string undoActionName() const;
    std::string redoActionName() const;

    // The step to undo or redo next; the caller applies it and then calls undone()/redone(), or
    // dropNextUndo()/dropNextRedo() when it could not be applied.
    UndoStep* nextUndo();
    UndoStep* nextRedo();
    void undone();
    void redone();
    void dropNextUndo();
    void dropNextRedo();
    void clear();

private:
    std::deque<UndoStep> undo_; // oldest first
    std::vector<UndoStep> redo_;
};

} // namespace tallyloom
