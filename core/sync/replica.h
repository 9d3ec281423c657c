#pragma once

#include "database/app_database.h"
#include "sync/change.h"
#include "sync/entry_records.h"
#include "sync/stamp.h"

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace tallyloom::sync {

// A record as the merge knows it: its latest value, or nothing once deleted (a tombstone), and
// the stamp of the change that made it so.
template <class T> struct Slot {
    std::optional<T> value;
    Stamp stamp;
    bool operator==(const Slot&) const = default;
};

// The merged records of every computer, each with the stamp of its latest change. Applying a
// change keeps whichever of the two versions has the later stamp, so the result is the same
// whatever order changes arrive in and however often each arrives.
class Replica {
public:
    // The profile merges by member of its JSON form, so fields it gains later merge too; the
    // next invoice number merges apart, as the largest.
    static constexpr std::string_view kNextInvoiceNumber = "nextInvoiceNumber";
    static std::map<std::string, std::string> profileMembersOf(const InvoiceProfile& profile);

    // The records of a document as they stood before syncing: none has a stamp, and `computer`
    // breaks ties between two such versions.
    static Replica fromDocument(const AppDatabase& db, const Uuid& computer);
    static Replica fromDocument(AppDatabase&& db, const Uuid& computer);

    // True when the change made a difference.
    bool apply(const Change& change);

    // How many records a merge changed: entries, and all others.
    struct MergeCount {
        std::size_t entries = 0;
        std::size_t others = 0;
        bool any() const { return entries + others > 0; }
    };
    // Every change of a log or a batch, the entries among them at once; counts the records
    // that changed (an entry changed twice counts once).
    MergeCount applyAll(const std::vector<Change>& changes);
    // Every record of `other` as though each were a change.
    MergeCount merge(const Replica& other);
    MergeCount merge(Replica&& other); // takes the records it keeps instead of copying them

    // The document these records make, with this computer's own preferences and schema
    // version from `local`. Entries come newest first (by creation, then id), the invoice
    // history newest first, so that every computer writes the same document.
    AppDatabase document(const AppDatabase& local) const;
    // The same, taking the preferences of `local`. The entries share the records' list.
    AppDatabase document(AppDatabase&& local) const;

    // A timer that another computer's later start displaced while the two were apart: it is
    // kept as an entry that ends where the later one began.
    struct DisplacedTimer {
        std::string key;
        ActiveTimer timer;
        Instant endedAt;
        Uuid entryId;
    };
    std::vector<DisplacedTimer> displacedTimers() const;

    // An invoice number that live history records of more than one computer carry.
    struct SharedInvoiceNumber {
        std::string invoiceNumber;
        std::vector<Uuid> computers;
        bool operator==(const SharedInvoiceNumber&) const = default;
    };
    std::vector<SharedInvoiceNumber> sharedInvoiceNumbers() const;

    // The latest stamp of any record (for the clock after a restart).
    Stamp latestStamp() const;

    EntryRecords entries;
    std::unordered_map<Uuid, Slot<ExportedInvoiceRecord>> invoices;
    bool hasProfile = false;
    std::map<std::string, std::string> profileMembers; // member name to its JSON text
    std::map<std::string, Stamp> profileStamps;
    InvoiceProfile profile() const;
    std::int64_t nextInvoiceNumber = 0; // the largest any computer has reached
    std::map<std::string, Slot<double>> rates;
    std::map<std::string, Slot<ClientRecord>> clients; // keyed by ClientRecord::key
    // Keyed by the start time the timer had when it began; an edited start keeps the key.
    std::map<std::string, Slot<ActiveTimer>> timers;

    // The key of the live timer that `timer` is, or the key a new one gets.
    std::string keyOfTimer(const ActiveTimer& timer) const;

    bool operator==(const Replica&) const = default;
};

// The changes that turn `before` into `after` on this computer, each stamped by `clock`.
// Preferences and the schema version are local and make none. A running timer that is still
// running afterwards is the same timer, whatever changed (its start too); `known` names it.
std::vector<Change> changesBetween(const AppDatabase& before, const AppDatabase& after, HybridClock& clock,
                                   std::int64_t nowMillis, const Replica* known = nullptr);

// The key of a timer: its start as the document writes it.
std::string timerKey(const ActiveTimer& timer);
// The id of the entry that a displaced timer becomes: the same on every computer.
Uuid displacedTimerEntryId(std::string_view timerKey);

} // namespace tallyloom::sync
