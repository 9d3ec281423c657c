#pragma once

#include "database/app_database.h"
#include "state/undo_history.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace tallyloom {

struct StateParts;

// Undo and redo of the time log, and restoring a backup (which can be undone too).
//
// Undo and redo are changes like any other: one report, one save. Of the invoice history they
// touch only the payment state a step changed; never the counter or the business profile (a restore's undo
// keeps the counter from going back and keeps the invoices exported since). A step that would bring back an
// entry whose id is in the log again, or that would change an entry no longer there, is dropped with an error
// banner "Could not undo {action}: …" / "Could not redo {action}: …".
class History {
public:
    explicit History(StateParts& parts)
        : parts_(parts) {}

    bool canUndo() const { return history_.canUndo(); }
    bool canRedo() const { return history_.canRedo(); }
    // For "Edit ▸ Undo {action}" / "Edit ▸ Redo {action}"; empty when there is nothing.
    std::string undoActionName() const { return history_.undoActionName(); }
    std::string redoActionName() const { return history_.redoActionName(); }
    void undo();
    void redo();

    void record(UndoStep step);
    // A change the history does not track (TallyloomAppState::changeDatabase) was made.
    void noteUntrackedChange() { ++untrackedChanges_; }
    // The step the next undo would take back, for an operation that extends its own last step.
    UndoStep* lastStep() { return history_.nextUndo(); }

    // See TallyloomAppState::restoreDatabase.
    void restore(const AppDatabase& document, std::string_view label);

private:
    void step(UndoDirection direction);
    // Brings the document held by a restore step in, keeping the invoice history exported and
    // the counter reached meanwhile; the step then holds the document that was current.
    // `restoring`: the restore itself, not its undo or redo.
    void swapRestoredDocument(UndoStep& step, bool restoring);

    StateParts& parts_;
    UndoHistory history_;
    std::uint64_t untrackedChanges_ = 0;
};

} // namespace tallyloom
