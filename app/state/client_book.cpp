/*
 * Reads and edits the client records inside the document. Each edit looks up the stored record
 * first, then goes through document.change() and save(), so the change is in memory before it is
 * handed to the saver. Removal also records an undo step and a banner that waits for the save. The
 * balances are computed from the same document and cached by its generation and the day.
 */
#include "state/client_book.h"

#include "records/formatting.h"
#include "records/text.h"
#include "state/state_parts.h"

#include <algorithm>
#include <utility>

namespace tallyloom {

const std::vector<InvoiceHistory::ClientBalance>& ClientBook::balances() const {
    const Document& document = parts_.document;
    std::string today = Formatting::isoDate(parts_.platform.now());
    // Overdue turns at midnight with no change of the document, hence the day in the key.
    if (!cached_ || cached_->databaseGeneration != document.databaseGeneration() || cached_->today != today) {
        const AppDatabase& db = document.db();
        cached_ = Cached{document.databaseGeneration(), today,
                         InvoiceHistory::clientBalances(db.clients, db.entries, db.exportedInvoices, today)};
    }
    // The reference points into cached_ and holds until a later call rebuilds it.
    return cached_->balances;
}

std::vector<std::string> ClientBook::clientsWithoutRecord() const {
    std::vector<std::string> names;
    const ClientDirectory& clients = parts_.document.db().clients;
    for (const std::string& name : parts_.timeLog.knownClients()) {
        // The directory does the matching, so a name counts as recorded whenever find() accepts
        // it, even where the spelling differs.
        if (clients.find(name) == nullptr) {
            names.push_back(name);
        }
    }
    return names;
}

std::optional<std::string> ClientBook::addClient(std::string_view name) {
    const std::string trimmed(text::trimWhiteSpace(name));
    if (trimmed.empty()) {
        return "Enter the client's name as the time log spells it.";
    }
    if (const ClientRecord* known = parts_.document.db().clients.find(trimmed)) {
        return known->name + " is already in Clients.";
    }
    ChangeHub::Batch batch(parts_.changes);
    ClientRecord record;
    record.name = trimmed;
    parts_.document.change([&](AppDatabase& db) { db.clients.upsert(std::move(record)); }, Change::clients);
    parts_.document.save();
    return std::nullopt;
}

bool ClientBook::updateClient(const ClientRecord& record) {
    const ClientRecord* stored = parts_.document.db().clients.find(record.name);
    if (stored == nullptr) {
        return false;
    }
    ClientRecord changed = record;
    changed.name = stored->name;
    // Saving an untouched form succeeds without a new document generation or a write to disk.
    if (changed == *stored) {
        return true;
    }
    ChangeHub::Batch batch(parts_.changes);
    parts_.document.change([&](AppDatabase& db) { db.clients.upsert(std::move(changed)); }, Change::clients);
    parts_.document.save();
    return true;
}

bool ClientBook::removeClient(std::string_view name) {
    const ClientRecord* stored = parts_.document.db().clients.find(name);
    if (stored == nullptr) {
        return false;
    }
    ChangeHub::Batch batch(parts_.changes);
    UndoStep step(UndoAction::removeClient, "Remove Client");
    // The full record is copied as the state before, with nothing as the state after; once
    // remove() has run, the step is what still holds it.
    step.clients.push_back({stored->name, *stored, std::nullopt});
    // A copy, because stored points into the directory that remove() is about to alter.
    const std::string shown = stored->name;
    parts_.document.change([&](AppDatabase& db) { db.clients.remove(shown); }, Change::clients);
    parts_.document.save();
    parts_.history.record(std::move(step));
    parts_.banner.showAfterSave(parts_.document, "Removed " + shown + " from Clients.", false,
                                BannerAction::undo);
    return true;
}

} // namespace tallyloom
