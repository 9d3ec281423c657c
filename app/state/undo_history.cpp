/*
 * Applies one recorded step to a document in either direction, and keeps the two stacks on which
 * steps wait. One function serves both undo and redo: the direction picks which recorded list
 * leaves the log, which one comes in, and which half of each before/after pair is written. All
 * checks come ahead of the first write, so a refusal leaves the document as it was. The history
 * itself touches no document: its caller asks for the next step, applies it, and then moves it to
 * the other stack or drops it.
 */
#include "state/undo_history.h"

#include <algorithm>
#include <unordered_set>

namespace tallyloom {
namespace {

using Placed = UndoStep::Placed;

// The entry's position: the hint when it still holds the entry, else a search by id.
std::optional<std::size_t> locate(const EntryList& entries, const Uuid& id, std::size_t hint) {
    // The size test comes first because the log may have shrunk since the position was recorded. A
    // hit spares a search through the whole log.
    if (hint < entries.size() && entries[hint].id == id) {
        return hint;
    }
    auto found = std::find_if(entries.begin(), entries.end(), [&](const TimeEntry& e) { return e.id == id; });
    if (found == entries.end()) {
        return std::nullopt;
    }
    return static_cast<std::size_t>(found - entries.begin());
}

// Tells whether an entry about to be put in is already in the log. A single id is compared
// directly; several go into a set first, so that 1,000 entries checked against a log of 10,000
// cost about 10,000 lookups instead of up to 10 million comparisons.
bool anyIdPresent(const EntryList& entries, const std::vector<Placed>& placed) {
    if (placed.empty()) {
        return false;
    }
    if (placed.size() == 1) {
        const Uuid& id = placed.front().entry.id;
        return std::any_of(entries.begin(), entries.end(), [&](const TimeEntry& e) { return e.id == id; });
    }
    std::unordered_set<Uuid> ids;
    ids.reserve(placed.size());
    for (const Placed& p : placed) {
        ids.insert(p.entry.id);
    }
    return std::any_of(entries.begin(), entries.end(),
                       [&](const TimeEntry& e) { return ids.contains(e.id); });
}

// Takes the placed entries out. Entries already gone are passed over.
void takeOut(EntryList& entries, const std::vector<Placed>& placed) {
    if (placed.empty()) {
        return;
    }
    // Positions are gathered before anything is erased, so that each recorded position is compared
    // with a log that has not yet shifted.
    std::vector<std::size_t> at;
    at.reserve(placed.size());
    for (const Placed& p : placed) {
        if (std::optional<std::size_t> found = locate(entries, p.entry.id, p.index)) {
            at.push_back(*found);
        }
    }
    // The block test and the erasing from the back both need increasing positions without repeats;
    // a position listed twice would take out a neighbour as well.
    std::sort(at.begin(), at.end());
    at.erase(std::unique(at.begin(), at.end()), at.end());
    if (at.empty()) {
        return;
    }
    // A block (an import, one entry) leaves with one erase.
    if (at.back() - at.front() + 1 == at.size()) {
        // Positions 4, 5, 6 give 6 - 4 + 1 = 3, which is their count, so the range from 4 up to
        // but not including 7 goes. Positions 4, 6, 7 give 4 against 3 and are left to the loop
        // below.
        entries.erase(entries.begin() + static_cast<std::ptrdiff_t>(at.front()),
                      entries.begin() + static_cast<std::ptrdiff_t>(at.back() + 1));
        return;
    }
    // From the back, so that the positions still to go stay where they are.
    for (auto it = at.rbegin(); it != at.rend(); ++it) {
        entries.erase(entries.begin() + static_cast<std::ptrdiff_t>(*it));
    }
}

// Puts the entries in at their positions (increasing; past the end means at the end). Each
// position counts the entries put in before it, so inserting in order puts every one in place.
void putIn(EntryList& entries, const std::vector<Placed>& placed) {
    std::size_t i = 0;
    while (i < placed.size()) {
        // A run of consecutive positions (an import) goes in with one insert.
        std::size_t end = i + 1;
        // Positions 2, 3, 4, 9 make two runs: the first three together, then 9 alone.
        while (end < placed.size() && placed[end].index == placed[end - 1].index + 1) {
            ++end;
        }
        // The entries are copied, because the step keeps its own for the opposite direction.
        std::vector<TimeEntry> run;
        run.reserve(end - i);
        for (std::size_t k = i; k < end; ++k) {
            run.push_back(placed[k].entry);
        }
        // Inserting past the end is undefined, so a position of 12 in a log of 10 becomes 10. Only
        // the start of a run needs this; the rest follow it.
        const std::size_t at = std::min(placed[i].index, entries.size());
        entries.insert(entries.begin() + static_cast<std::ptrdiff_t>(at), run.begin(), run.end());
        i = end;
    }
}

// The entry as the step leaves it: an edit never changes invoice marks and a toggle changes
// nothing else, so each takes only its own fields from the recorded entry.
TimeEntry replacement(const TimeEntry& current, const TimeEntry& recorded, UndoAction action) {
    // An action not named below takes the recorded entry whole, invoice marks included.
    TimeEntry out = recorded;
    if (action == UndoAction::toggleInvoiced || action == UndoAction::voidInvoice) {
        out = current;
        out.invoiced = recorded.invoiced;
        out.invoiceNumber = recorded.invoiceNumber;
    } else if (action == UndoAction::editEntry) {
        out.invoiced = current.invoiced;
        out.invoiceNumber = current.invoiceNumber;
    }
    return out;
}

// No value means that the key was absent, so it is erased; storing 0 would instead leave a
// remembered rate of zero.
void setRate(std::map<std::string, double>& rates, const std::string& key,
             const std::optional<double>& value) {
    if (value) {
        rates[key] = *value;
    } else {
        rates.erase(key);
    }
}

} // namespace

UndoOutcome applyUndoStep(AppDatabase& db, const UndoStep& step, UndoDirection direction, bool checkIds) {
    const bool undo = direction == UndoDirection::undo;
    const std::vector<Placed>& leaving = undo ? step.inserted : step.removed;
    const std::vector<Placed>& coming = undo ? step.removed : step.inserted;

    // Check everything before changing anything.
    std::vector<ExportedInvoiceRecord*> paymentsOf;
    // The pointers stay valid until the payments are written, since nothing in between adds or
    // removes an invoice. They stand in the order of step.payments, so one index serves both
    // lists.
    for (const UndoStep::PaymentChange& change : step.payments) {
        auto found = std::find_if(db.exportedInvoices.begin(), db.exportedInvoices.end(),
                                  [&](const ExportedInvoiceRecord& r) { return r.id == change.invoice; });
        if (found == db.exportedInvoices.end()) {
            return UndoOutcome::invoiceMissing;
        }
        paymentsOf.push_back(&*found);
    }
    std::vector<std::size_t> replacedAt;
    for (const UndoStep::Replaced& r : step.replaced) {
        // The id in `before` is used for undo and redo alike, so a replacement has to keep its
        // entry's id.
        std::optional<std::size_t> at = locate(db.entries, r.before.id, r.index);
        if (!at) {
            return UndoOutcome::entryMissing;
        }
        replacedAt.push_back(*at);
    }
    if (checkIds && anyIdPresent(db.entries, coming)) {
        return UndoOutcome::entryExistsAgain;
    }
    for (const UndoStep::ClientChange& change : step.clients) {
        const std::optional<ClientRecord>& expected = undo ? change.after : change.before;
        const ClientRecord* current = db.clients.find(change.name);
        // The directory must hold just what the step expects: no record where none is expected,
        // otherwise an equal one. Anything else means a later change, which applying the step
        // would overwrite.
        if (current == nullptr ? expected.has_value() : (!expected || *current != *expected)) {
            return UndoOutcome::clientChanged;
        }
    }

    // Replacements come before any entry moves, because replacedAt holds positions in the log as
    // it was checked.
    for (std::size_t i = 0; i < step.replaced.size(); ++i) {
        const UndoStep::Replaced& r = step.replaced[i];
        TimeEntry& entry = db.entries[replacedAt[i]];
        entry = replacement(entry, undo ? r.before : r.after, step.action);
    }
    // The leaving entries go first, since the positions of the coming ones count a log without
    // them.
    takeOut(db.entries, leaving);
    putIn(db.entries, coming);
    for (std::size_t i = 0; i < step.payments.size(); ++i) {
        const UndoStep::PaymentChange& change = step.payments[i];
        paymentsOf[i]->paymentState = undo ? change.stateBefore : change.stateAfter;
        paymentsOf[i]->datePaid = undo ? change.datePaidBefore : change.datePaidAfter;
    }
    for (const UndoStep::ClientChange& change : step.clients) {
        if (const std::optional<ClientRecord>& wanted = undo ? change.before : change.after) {
            db.clients.upsert(*wanted);
        } else {
            db.clients.remove(change.name);
        }
    }
    // Undo runs backwards in case a key was written twice: after 80 to 90 and 90 to 100, going
    // back ends at 80, while the forward order would end at 90.
    if (undo) {
        for (auto it = step.rates.rbegin(); it != step.rates.rend(); ++it) {
            setRate(db.rememberedRates, it->key, it->before);
        }
    } else {
        for (const UndoStep::RateChange& change : step.rates) {
            setRate(db.rememberedRates, change.key, change.after);
        }
    }
    return UndoOutcome::applied;
}

void UndoHistory::record(UndoStep step) {
    // The redo steps describe a document that the new change has left behind.
    redo_.clear();
    undo_.push_back(std::move(step));
    while (undo_.size() > kLimit) {
        undo_.pop_front();
    }
}

std::string UndoHistory::undoActionName() const {
    return undo_.empty() ? std::string() : undo_.back().name;
}

std::string UndoHistory::redoActionName() const {
    return redo_.empty() ? std::string() : redo_.back().name;
}

// The pointer is good only until the stack changes.
UndoStep* UndoHistory::nextUndo() {
    return undo_.empty() ? nullptr : &undo_.back();
}

UndoStep* UndoHistory::nextRedo() {
    return redo_.empty() ? nullptr : &redo_.back();
}

// Needs a step on the undo stack. The redo stack has no limit of its own: record() empties it, and
// after that steps only move between the two, so together they hold at most kLimit.
void UndoHistory::undone() {
    redo_.push_back(std::move(undo_.back()));
    undo_.pop_back();
}

void UndoHistory::redone() {
    undo_.push_back(std::move(redo_.back()));
    redo_.pop_back();
    while (undo_.size() > kLimit) {
        undo_.pop_front();
    }
}

// The step is destroyed without reaching the redo stack, so whatever the caller wants from it,
// such as its name for a message, must be copied first.
void UndoHistory::dropNextUndo() {
    undo_.pop_back();
}

void UndoHistory::dropNextRedo() {
    redo_.pop_back();
}

void UndoHistory::clear() {
    undo_.clear();
    redo_.clear();
}

} // namespace tallyloom
