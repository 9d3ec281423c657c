/*
 * Holds the merged records and moves changes between them, the local document and the sync folder.
 * start comes first: it reads this computer's files, then the others', works out what only the
 * local document holds and writes a snapshot or log lines. From then on a user edit is applied to
 * the records and appended to the log, while scan merges incoming files and returns a document
 * only if it differs from the caller's. The clock observes what was read before it stamps anything
 * new, and the generation goes up with every snapshot attempt.
 */
#include "sync/sync_engine.h"

#include <algorithm>
#include <unordered_set>

namespace tallyloom::sync {

SyncEngine::SyncEngine(std::filesystem::path chosenFolder, ComputerIdentity self)
    : self_(std::move(self))
    , folder_(std::move(chosenFolder), self_.id)
    , clock_(self_.id) {}

SyncEngine::Outcome SyncEngine::start(const AppDatabase& local, std::int64_t nowMillis) {
    Outcome outcome;
    if (auto problem = folder_.prepare()) {
        outcome.error = std::move(problem);
        return outcome;
    }
    SyncFolder::Own own = folder_.readOwn();
    records_ = std::move(own.records);
    generation_ = own.generation;
    // Own stamps count too: after a restart the clock begins at zero, and with the wall clock set
    // back it could otherwise hand out a stamp older than one already logged.
    clock_.observe(records_.latestStamp());
    SyncFolder::Scan scan = folder_.scanOthers(records_);
    clock_.observe(scan.latestSeen);
    outcome.report.changedBy = std::move(scan.changedBy);
    outcome.report.newIssues = std::move(scan.newIssues);

    // Comes after the scan, so that a record some other computer has already written is found
    // among the records rather than taken for an unknown one. The changes are applied at once,
    // which lets the snapshot below include them without an append.
    std::vector<Change> changes = reconcile(local, nowMillis);
    records_.applyAll(changes);
    // A name changed while syncing was not running also leads here, as the snapshot and the log
    // header both carry it.
    if (!own.hasSnapshot || own.name != self_.name) {
        // The first snapshot holds the whole document, so a computer that joins later finds
        // it without reading a log from the beginning.
        if (auto problem = folder_.compact(records_, self_, ++generation_)) {
            outcome.error = std::move(problem);
            return outcome;
        }
    } else if (auto problem = folder_.append(changes)) {
        outcome.error = std::move(problem);
        return outcome;
    } else if (auto compactProblem = compactIfDue()) {
        outcome.error = std::move(compactProblem);
        return outcome;
    }
    // Set only once the files are written; until then rename keeps the name in memory and start
    // compares it with the stored one.
    started_ = true;
    noteNews(outcome.report);
    AppDatabase merged = records_.document(local);
    if (!(merged == local)) {
        outcome.document = std::move(merged);
    }
    return outcome;
}

std::optional<std::string> SyncEngine::recordLocalChange(const AppDatabase& before, const AppDatabase& after,
                                                         std::int64_t nowMillis) {
    std::vector<Change> changes = changesBetween(before, after, clock_, nowMillis, &records_);
    if (changes.empty()) {
        return std::nullopt;
    }
    // Applied before the append, as the compaction that may follow replaces the log and its
    // snapshot must already contain this change.
    records_.applyAll(changes);
    if (auto problem = folder_.append(changes)) {
        return problem;
    }
    return compactIfDue();
}

SyncEngine::Outcome SyncEngine::scan(const AppDatabase& local) {
    Outcome outcome;
    SyncFolder::Scan scan = folder_.scanOthers(records_);
    clock_.observe(scan.latestSeen);
    outcome.report.newIssues = std::move(scan.newIssues);
    // New issues and the clock reading are kept even when no record changed; only the building and
    // comparing of a document is spared.
    if (scan.changedBy.empty()) {
        return outcome;
    }
    outcome.report.changedBy = std::move(scan.changedBy);
    noteNews(outcome.report);
    AppDatabase merged = records_.document(local);
    if (!(merged == local)) {
        outcome.document = std::move(merged);
    }
    return outcome;
}

std::optional<std::string> SyncEngine::rename(std::string name) {
    self_.name = std::move(name);
    if (!started_) {
        return std::nullopt;
    }
    // A header line is enough: readOwn lets the log's name override the snapshot's, so no
    // compaction is needed.
    return folder_.appendHeader(self_.name, generation_);
}

std::optional<std::string> SyncEngine::compactIfDue() {
    if (!folder_.compactionDue()) {
        return std::nullopt;
    }
    return folder_.compact(records_, self_, ++generation_);
}

void SyncEngine::noteNews(SyncReport& report) {
    for (auto& displaced : records_.displacedTimers()) {
        // The key is marked as seen even when the entry already exists, so that timer is not
        // reported later either. The sets live in memory, so a new engine reports afresh.
        if (displacedSeen_.insert(displaced.key).second && !records_.entries.contains(displaced.entryId)) {
            report.newlyDisplaced.push_back(std::move(displaced));
        }
    }
    for (auto& shared : records_.sharedInvoiceNumbers()) {
        if (sharedSeen_.insert(shared.invoiceNumber).second) {
            report.newlyShared.push_back(std::move(shared));
        }
    }
}

namespace {

// What the local document holds that the records lack: a record nobody has logged (it was
// there before syncing) is added unstamped; a record whose latest change came from this
// computer but which the document has changed since (syncing was off) is changed now. A record
// that another computer changed last keeps that change.
template <class List, class Map, class MakeChange>
void reconcileRecords(const List& local, const Map& records, const Uuid& self,
                      const std::unordered_set<Uuid>& skip, MakeChange&& makeChange) {
    std::unordered_set<Uuid> present;
    present.reserve(local.size());
    for (const auto& record : local) {
        // Noted before the skip test: a skipped record is still in the document and must not be
        // logged as removed by the loop below.
        present.insert(record.id);
        if (skip.contains(record.id)) {
            continue;
        }
        const auto it = records.find(record.id);
        // A slot without a value is a removal. If this computer made it yet the document still
        // holds the record, that counts as a change and the record is logged again.
        if (it == records.end()) {
            makeChange(record.id, &record, false);
        } else if ((!it->second.value || !(*it->second.value == record)) &&
                   it->second.stamp.computer == self) {
            makeChange(record.id, &record, true);
        }
    }
    for (const auto& [id, slot] : records) {
        // Absent from the document though this computer stamped it last: a null record tells the
        // callback to log a removal. One stamped by another computer may be missing only because
        // it has just arrived, so it is left alone.
        if (slot.value && slot.stamp.computer == self && !present.contains(id)) {
            makeChange(id, static_cast<const typename List::value_type*>(nullptr), true);
        }
    }
}

// The same for the entries, whose records keep their values in the document's order.
template <class MakeChange>
void reconcileEntries(const EntryList& local, const EntryRecords& records, const Uuid& self,
                      const std::unordered_set<Uuid>& skip, MakeChange&& makeChange) {
    std::unordered_set<Uuid> present;
    present.reserve(local.size());
    for (const TimeEntry& entry : local) {
        present.insert(entry.id);
        if (skip.contains(entry.id)) {
            continue;
        }
        const EntryRecords::Record* record = records.find(entry.id);
        if (record == nullptr) {
            makeChange(entry.id, &entry, false);
        } else if (record->stamp.computer == self) {
            const TimeEntry* known = records.value(entry.id);
            if (known == nullptr || !(*known == entry)) {
                makeChange(entry.id, &entry, true);
            }
        }
    }
    for (const auto& [id, record] : records.records()) {
        if (record.live && record.stamp.computer == self && !present.contains(id)) {
            makeChange(id, static_cast<const TimeEntry*>(nullptr), true);
        }
    }
}

} // namespace

std::vector<Change> SyncEngine::reconcile(const AppDatabase& local, std::int64_t nowMillis) {
    std::vector<Change> out;
    // Wall and counter 0 sort before any stamped change, and the clock is not ticked for it;
    // between two such stamps the computer id decides.
    const Stamp unstamped{0, 0, self_.id};
    auto stampFor = [&](bool fresh) {
        return fresh ? clock_.tick(nowMillis) : unstamped;
    };

    // Entries with a displaced timer's id are left out below, and its key is spared from removal:
    // the timer record itself keeps that time.
    std::unordered_set<Uuid> displaced;
    std::set<std::string> displacedKeys;
    for (const auto& d : records_.displacedTimers()) {
        displaced.insert(d.entryId);
        displacedKeys.insert(d.key);
    }
    reconcileEntries(local.entries, records_.entries, self_.id, displaced,
                     [&](const Uuid& id, const TimeEntry* entry, bool fresh) {
                         Change c{
                             RecordKind::entry, id.toString(), stampFor(fresh), entry == nullptr, {}, {}};
                         if (entry != nullptr) {
                             c.value = *entry;
                         }
                         out.push_back(std::move(c));
                     });
    reconcileRecords(local.exportedInvoices, records_.invoices, self_.id, {},
                     [&](const Uuid& id, const ExportedInvoiceRecord* invoice, bool fresh) {
                         Change c{
                             RecordKind::invoice, id.toString(), stampFor(fresh), invoice == nullptr, {}, {}};
                         if (invoice != nullptr) {
                             c.value = *invoice;
                         }
                         out.push_back(std::move(c));
                     });

    // The profile is compared member by member but logged as one change, which carries the whole
    // profile and the names of the members that count.
    const auto localMembers = Replica::profileMembersOf(local.profile);
    std::vector<std::string> fields;
    for (const auto& [name, text] : localMembers) {
        const auto known = records_.profileMembers.find(name);
        if (known == records_.profileMembers.end()) {
            fields.push_back(name);
        } else if (known->second != text && records_.profileStamps[name].computer == self_.id) {
            fields.push_back(name);
        }
    }
    // Goes up only, whoever stamped it last: with 15 in the records a local 16 is logged and a
    // local 12 is not.
    if (local.profile.nextInvoiceNumber > records_.nextInvoiceNumber) {
        fields.emplace_back(Replica::kNextInvoiceNumber);
    }
    if (!fields.empty()) {
        // Unstamped where nothing was known (a first join), else changed now.
        const bool fresh = records_.hasProfile;
        out.push_back({RecordKind::profile, "", stampFor(fresh), false, local.profile, std::move(fields)});
    }

    for (const auto& [key, rate] : local.rememberedRates) {
        const auto it = records_.rates.find(key);
        if (it == records_.rates.end()) {
            out.push_back({RecordKind::rate, key, unstamped, false, rate, {}});
        } else if (it->second.value != rate && it->second.stamp.computer == self_.id) {
            out.push_back({RecordKind::rate, key, clock_.tick(nowMillis), false, rate, {}});
        }
    }
    for (const auto& [key, slot] : records_.rates) {
        if (slot.value && slot.stamp.computer == self_.id && !local.rememberedRates.contains(key)) {
            out.push_back({RecordKind::rate, key, clock_.tick(nowMillis), true, {}, {}});
        }
    }

    // Clients are matched by a key derived from the name, so a rename that alters the key can be
    // logged as an addition under the new key and a removal of the old one.
    for (const ClientRecord* client : local.clients.records()) {
        const std::string key = ClientRecord::key(client->name);
        const auto it = records_.clients.find(key);
        if (it == records_.clients.end()) {
            out.push_back({RecordKind::client, key, unstamped, false, *client, {}});
        } else if (it->second.value != *client && it->second.stamp.computer == self_.id) {
            out.push_back({RecordKind::client, key, clock_.tick(nowMillis), false, *client, {}});
        }
    }
    for (const auto& [key, slot] : records_.clients) {
        if (slot.value && slot.stamp.computer == self_.id &&
            local.clients.find(slot.value->name) == nullptr) {
            out.push_back({RecordKind::client, key, clock_.tick(nowMillis), true, {}, {}});
        }
    }

    const std::optional<std::string> localKey =
        local.activeTimer ? std::optional(records_.keyOfTimer(*local.activeTimer)) : std::nullopt;
    if (localKey) {
        const auto it = records_.timers.find(*localKey);
        if (it == records_.timers.end()) {
            out.push_back({RecordKind::timer, *localKey, unstamped, false, *local.activeTimer, {}});
        } else if (it->second.value != local.activeTimer && it->second.stamp.computer == self_.id) {
            out.push_back(
                {RecordKind::timer, *localKey, clock_.tick(nowMillis), false, *local.activeTimer, {}});
        }
    }
    // With no timer running, localKey is empty and differs from every key, so each timer this
    // computer stamped last is logged as removed unless displaced. With one running, its key is
    // spared as well.
    for (const auto& [key, slot] : records_.timers) {
        // A displaced timer stays: it is the entry that keeps its time.
        if (slot.value && slot.stamp.computer == self_.id && key != localKey &&
            !displacedKeys.contains(key)) {
            out.push_back({RecordKind::timer, key, clock_.tick(nowMillis), true, {}, {}});
        }
    }
    return out;
}

} // namespace tallyloom::sync
