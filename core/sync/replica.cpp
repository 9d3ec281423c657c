/*
 * Holds the records of several computers by key, each value or deletion with its stamp, and merges
 * them so that the latest stamp counts. fromDocument turns a database into this state, apply,
 * applyAll and merge bring in what others wrote, and document builds a database from the result.
 * changesBetween works from the other end: it compares two databases and stamps each difference
 * with the clock. Two things do not follow the stamps alone: the next invoice number only grows,
 * and a timer that a later start displaced becomes an entry whose id is computed from the timer's
 * key.
 */
#include "sync/replica.h"

#include "database/database_codec.h"
#include "records/formatting.h"
#include "sync/change_log.h"
#include "sync/record_json.h"

#include <algorithm>
#include <set>
#include <unordered_set>
#include <utility>

namespace tallyloom::sync {
namespace {

// A key not seen before is taken whatever its stamp, deletions included. After that only a
// strictly later stamp counts, so the same change applied twice gives true and then false. When
// the result is false, incoming has not been moved from.
template <class Map, class Key, class S> bool put(Map& map, const Key& key, S&& incoming) {
    const auto it = map.find(key);
    if (it == map.end()) {
        map.emplace(key, std::forward<S>(incoming));
        return true;
    }
    if (incoming.stamp > it->second.stamp) {
        it->second = std::forward<S>(incoming);
        return true;
    }
    return false;
}

// A deletion keeps its stamp in an empty slot, which is what stops an older value from coming
// back. A change that is not a deletion must carry a T, since std::get throws otherwise.
template <class T> Slot<T> slotOf(const Change& change) {
    if (change.removed) {
        return {std::nullopt, change.stamp};
    }
    return {std::get<T>(change.value), change.stamp};
}

// FNV-1a: each byte is mixed in before the multiplication, which wraps at 64 bits. Reading the
// bytes as unsigned gives the same hash whether or not the platform's char is signed. The ids of
// displaced timers rest on this result.
std::uint64_t fnv(std::string_view bytes, std::uint64_t seed) {
    std::uint64_t hash = seed;
    for (const unsigned char c : bytes) {
        hash ^= c;
        hash *= 1099511628211ULL;
    }
    return hash;
}

std::optional<Instant> keyInstant(const std::string& key) {
    return DatabaseCodec::parseDateTime(key);
}

// Built from the timer and its end alone, without reading a clock, so computers with the same
// records make the same entry. Fractions are cut off: 25 minutes and 30.9 seconds give 1530.
// displacedTimers yields only ends after the start, so the floor of 0 matters just for other
// callers.
TimeEntry entryOfDisplacedTimer(const Replica::DisplacedTimer& d) {
    const auto seconds =
        std::chrono::duration_cast<std::chrono::seconds>(d.endedAt - d.timer.startedAt).count();
    return TimeEntry(d.entryId, Formatting::isoDate(d.timer.startedAt), d.timer.client, d.timer.project, "",
                     d.timer.task, d.timer.notes, std::max<std::int64_t>(seconds, 0), d.timer.hourlyRate,
                     d.timer.currency, d.timer.billable, false, std::nullopt, "timer", d.endedAt);
}

} // namespace

// The invoice number is taken out because it merges by the larger value and not by stamp; left in,
// it would be treated as an ordinary member. A profile that cannot be encoded gives an empty map.
std::map<std::string, std::string> Replica::profileMembersOf(const InvoiceProfile& profile) {
    std::map<std::string, std::string> out;
    if (const auto text = RecordJson::encode(profile)) {
        out = RecordJson::members(*text).value_or(out);
    }
    out.erase(std::string(kNextInvoiceNumber));
    return out;
}

InvoiceProfile Replica::profile() const {
    // A member that no computer has named yet keeps the standard value.
    static const auto kStandard = profileMembersOf(InvoiceProfile::standard());
    // Three layers, each over the one before: the standard members, the merged ones, then the
    // invoice number, which is at least 1 (0 becomes 1, 42 stays 42). If the joined object does
    // not decode, the result is the standard profile as a whole.
    std::map<std::string, std::string> all = kStandard;
    for (const auto& [name, text] : profileMembers) {
        all.insert_or_assign(name, text);
    }
    all.insert_or_assign(std::string(kNextInvoiceNumber),
                         std::to_string(std::max<std::int64_t>(nextInvoiceNumber, 1)));
    return RecordJson::decodeProfile(RecordJson::objectOf(all)).value_or(InvoiceProfile::standard());
}

namespace {

// One body for both overloads: Db is deduced as a reference for an lvalue, which is copied from,
// and as a plain type for an rvalue, which is moved from. take returns a reference in either case,
// so nothing is copied before the slot is built.
template <class Db> Replica replicaOf(Db&& db, const Uuid& computer) {
    constexpr bool kMove = !std::is_lvalue_reference_v<Db>;
    auto take = [](auto& value) -> decltype(auto) {
        if constexpr (kMove) {
            return std::move(value);
        } else {
            return static_cast<const std::decay_t<decltype(value)>&>(value);
        }
    };
    // A document carries no stamps, so its records start at wall 0 and counter 0, and a change
    // stamped at a later time replaces them.
    const Stamp base{0, 0, computer};
    Replica r;
    if constexpr (kMove) {
        r.entries = EntryRecords::of(std::move(db.entries), base);
    } else {
        r.entries = EntryRecords::of(EntryList(db.entries), base);
    }
    for (auto& invoice : db.exportedInvoices) {
        // The id is copied first because take may move the invoice away while the slot is built.
        const Uuid id = invoice.id;
        r.invoices.try_emplace(id, Slot<ExportedInvoiceRecord>{take(invoice), base});
    }
    r.hasProfile = true;
    r.profileMembers = Replica::profileMembersOf(db.profile);
    // Each member needs a stamp here, since a merge passes over members that have none.
    for (const auto& [name, text] : r.profileMembers) {
        r.profileStamps[name] = base;
    }
    r.nextInvoiceNumber = db.profile.nextInvoiceNumber;
    for (const auto& [key, rate] : db.rememberedRates) {
        r.rates.try_emplace(key, Slot<double>{rate, base});
    }
    for (const ClientRecord* client : db.clients.records()) {
        r.clients.try_emplace(ClientRecord::key(client->name), Slot<ClientRecord>{*client, base});
    }
    if (db.activeTimer) {
        r.timers.try_emplace(timerKey(*db.activeTimer), Slot<ActiveTimer>{*db.activeTimer, base});
    }
    return r;
}

} // namespace

Replica Replica::fromDocument(const AppDatabase& db, const Uuid& computer) {
    return replicaOf(db, computer);
}

Replica Replica::fromDocument(AppDatabase&& db, const Uuid& computer) {
    return replicaOf(std::move(db), computer);
}

// True only when the change altered something. Keys that do not parse, entries without a matching
// value and stamps that are not later all give false and leave the records as they were.
bool Replica::apply(const Change& change) {
    switch (change.kind) {
    case RecordKind::entry: {
        const auto id = Uuid::parse(change.key);
        const auto* value = std::get_if<TimeEntry>(&change.value);
        // The list finds an entry by the id it carries, which must be the record's.
        if (!id || (!change.removed && (value == nullptr || value->id != *id))) {
            return false;
        }
        return entries.put(*id, change.removed ? std::nullopt : std::optional<TimeEntry>(*value),
                           change.stamp);
    }
    case RecordKind::invoice: {
        const auto id = Uuid::parse(change.key);
        return id && put(invoices, *id, slotOf<ExportedInvoiceRecord>(change));
    }
    case RecordKind::rate:
        return put(rates, change.key, slotOf<double>(change));
    case RecordKind::client:
        return put(clients, change.key, slotOf<ClientRecord>(change));
    case RecordKind::timer:
        // The key must read as a time: once the timer is deleted, displacedTimers has only the key
        // to tell when it started.
        return keyInstant(change.key) && put(timers, change.key, slotOf<ActiveTimer>(change));
    case RecordKind::profile: {
        const auto* incoming = std::get_if<InvoiceProfile>(&change.value);
        if (incoming == nullptr) {
            return false;
        }
        const auto members = profileMembersOf(*incoming);
        bool changed = false;
        // Only the members named in fields are merged, though the change carries a whole profile.
        // If one computer changes member x and another member y, both changes survive, whichever
        // arrives first.
        for (const auto& name : change.fields) {
            if (name == kNextInvoiceNumber) {
                // The number ignores the stamp and only goes up: after 7, a later change to 5
                // leaves 7, so numbers already given out are not offered again.
                if (incoming->nextInvoiceNumber > nextInvoiceNumber) {
                    nextInvoiceNumber = incoming->nextInvoiceNumber;
                    changed = true;
                }
                continue;
            }
            const auto member = members.find(name);
            const auto known = profileStamps.find(name);
            if (member != members.end() && (known == profileStamps.end() || change.stamp > known->second)) {
                profileMembers[name] = member->second;
                profileStamps[name] = change.stamp;
                changed = true;
            }
        }
        // Until a profile change has been taken, document keeps the local profile.
        hasProfile = hasProfile || changed;
        return changed;
    }
    }
    return false;
}

// Entries are collected and merged in one pass over the list, while the other kinds go through
// apply one at a time. The counts differ accordingly: three changes of one entry count once at
// most, but two rate changes for one key with rising stamps count twice.
Replica::MergeCount Replica::applyAll(const std::vector<Change>& changes) {
    MergeCount count;
    // These hold pointers into changes, which must stay as it is until the merge below is done.
    std::vector<EntryRecords::Incoming> entryChanges;
    for (const Change& change : changes) {
        if (change.kind != RecordKind::entry) {
            count.others += apply(change) ? 1 : 0;
            continue;
        }
        const auto id = Uuid::parse(change.key);
        const auto* value = std::get_if<TimeEntry>(&change.value);
        // The same test as in apply, needed here because this path does not go through it.
        if (id && (change.removed || (value != nullptr && value->id == *id))) {
            entryChanges.push_back({*id, change.removed ? nullptr : value, change.stamp});
        }
    }
    if (!entryChanges.empty()) {
        count.entries = entries.merge(EntryRecords::latestOf(entryChanges));
    }
    return count;
}

namespace {

// Brings each record of other in under the rules of apply. With an rvalue, put moves a slot only
// when it wins, so other is left partly emptied and should not be used afterwards.
template <class Other> Replica::MergeCount mergeInto(Replica& self, Other&& other) {
    constexpr bool kMove = !std::is_lvalue_reference_v<Other>;
    auto take = [](auto& slot) -> decltype(auto) {
        if constexpr (kMove) {
            return std::move(slot);
        } else {
            return std::as_const(slot);
        }
    };
    Replica::MergeCount count;
    count.entries = self.entries.merge(take(other.entries));
    std::size_t changed = 0;
    for (auto& [id, slot] : other.invoices) {
        changed += put(self.invoices, id, take(slot)) ? 1 : 0;
    }
    for (auto& [key, slot] : other.rates) {
        changed += put(self.rates, key, take(slot)) ? 1 : 0;
    }
    for (auto& [key, slot] : other.clients) {
        changed += put(self.clients, key, take(slot)) ? 1 : 0;
    }
    for (auto& [key, slot] : other.timers) {
        changed += put(self.timers, key, take(slot)) ? 1 : 0;
    }
    for (const auto& [name, text] : other.profileMembers) {
        const auto stamp = other.profileStamps.find(name);
        // Without a stamp there is nothing to compare, so the member is passed over.
        if (stamp == other.profileStamps.end()) {
            continue;
        }
        const auto known = self.profileStamps.find(name);
        if (known == self.profileStamps.end() || stamp->second > known->second) {
            self.profileMembers[name] = text;
            self.profileStamps[name] = stamp->second;
            self.hasProfile = true;
            ++changed;
        }
    }
    // The larger number stays, whatever the stamps say, as in apply.
    if (other.nextInvoiceNumber > self.nextInvoiceNumber) {
        self.nextInvoiceNumber = other.nextInvoiceNumber;
        ++changed;
    }
    count.others = changed;
    return count;
}

} // namespace

Replica::MergeCount Replica::merge(const Replica& other) {
    return mergeInto(*this, other);
}

Replica::MergeCount Replica::merge(Replica&& other) {
    return mergeInto(*this, std::move(other));
}

// Each live timer is held against all known starts and ends at the earliest one after its own.
// With live timers begun at 9:00, 10:00 and 11:00, the first ends at 10:00, the second at 11:00,
// and the third keeps running.
std::vector<Replica::DisplacedTimer> Replica::displacedTimers() const {
    // A live timer gives way to any other timer that started later, unless that one had
    // already been stopped when this one was last written (then its computer knew of the stop):
    // a stopped later start still ends the earlier timer where it began, so that entry stays put.
    struct Start {
        Instant at;
        const Slot<ActiveTimer>* slot;
    };
    std::vector<Start> starts;
    starts.reserve(timers.size());
    for (const auto& [key, slot] : timers) {
        // A live timer's start comes from its value, because an edit can move the start while the
        // key stays. A deleted one has no value left, so its key has to tell.
        if (slot.value) {
            starts.push_back({slot.value->startedAt, &slot});
        } else if (const auto at = keyInstant(key)) {
            starts.push_back({*at, &slot});
        }
    }
    std::vector<DisplacedTimer> out;
    for (const auto& [key, slot] : timers) {
        if (!slot.value) {
            continue;
        }
        std::optional<Instant> end;
        for (const auto& other : starts) {
            // Equal starts displace neither timer. A stopped timer counts only if its stop is not
            // older than this timer's last write: with this one stamped 10, a stop stamped 8 is
            // ignored, and one stamped 12 still ends it.
            if (other.slot == &slot || other.at <= slot.value->startedAt ||
                (!other.slot->value && slot.stamp > other.slot->stamp)) {
                continue;
            }
            if (!end || other.at < *end) {
                end = other.at;
            }
        }
        if (end) {
            // The id comes from the key and not from the start, so it stays the same when the
            // start is edited.
            out.push_back({key, *slot.value, *end, displacedTimerEntryId(key)});
        }
    }
    return out;
}

// Finds the key a timer was recorded under by comparing whole values, since an edited start no
// longer leads to it. A timer that is not on record gets the key of its start.
std::string Replica::keyOfTimer(const ActiveTimer& timer) const {
    for (const auto& [key, slot] : timers) {
        if (slot.value && *slot.value == timer) {
            return key;
        }
    }
    return timerKey(timer);
}

AppDatabase Replica::document(AppDatabase&& local) const {
    return document(std::as_const(local));
}

// The schema version and the preferences are not merged and come from local, as does the profile
// while hasProfile is false. Everything else is built from the records.
AppDatabase Replica::document(const AppDatabase& local) const {
    AppDatabase db;
    db.schemaVersion = local.schemaVersion;
    db.preferences = local.preferences;
    db.profile = hasProfile ? profile() : local.profile;

    // The list the records keep is the document's, shared; only a displaced timer's entry that
    // no record speaks for yet goes in apart.
    db.entries = entries.live();
    for (const auto& displaced : displacedTimers()) {
        // contains is true for deleted entries as well, so a displaced timer's entry that someone
        // deleted does not come back with the next document.
        if (!entries.contains(displaced.entryId)) {
            TimeEntry entry = entryOfDisplacedTimer(displaced);
            const EntryList& list = db.entries;
            // The search relies on the list already standing in the order of EntryRecords::before,
            // and inserting at this place keeps it so.
            const auto at = std::lower_bound(list.begin(), list.end(), entry, EntryRecords::before);
            db.entries.insert(at, std::move(entry));
        }
    }

    for (const auto& [id, slot] : invoices) {
        if (slot.value) {
            db.exportedInvoices.push_back(*slot.value);
        }
    }
    // Newest first, with the id deciding between equal times, so that equal records give the same
    // order on each computer.
    std::sort(db.exportedInvoices.begin(), db.exportedInvoices.end(),
              [](const ExportedInvoiceRecord& a, const ExportedInvoiceRecord& b) {
                  return a.exportedAt != b.exportedAt ? a.exportedAt > b.exportedAt : a.id < b.id;
              });

    for (const auto& [key, slot] : rates) {
        if (slot.value) {
            db.rememberedRates.emplace(key, *slot.value);
        }
    }
    for (const auto& [key, slot] : clients) {
        if (slot.value) {
            db.clients.upsert(*slot.value);
        }
    }

    // The running timer is the latest live one that nothing displaced.
    std::set<std::string> displaced;
    for (const auto& d : displacedTimers()) {
        displaced.insert(d.key);
    }
    // A later live start displaces each earlier live timer, so several can be left only if they
    // began at the same instant; the first one met then stays, as the comparison is strict.
    for (const auto& [key, slot] : timers) {
        if (slot.value && !displaced.contains(key) &&
            (!db.activeTimer || slot.value->startedAt > db.activeTimer->startedAt)) {
            db.activeTimer = slot.value;
        }
    }
    return db;
}

// Looks for numbers used by more than one computer, going by the computer in each invoice's stamp.
// Two invoices numbered 12 from computers P and Q are reported; two from P alone are not, because
// the set holds P once.
std::vector<Replica::SharedInvoiceNumber> Replica::sharedInvoiceNumbers() const {
    std::map<std::string, std::set<Uuid>> byNumber;
    for (const auto& [id, slot] : invoices) {
        if (slot.value) {
            byNumber[slot.value->invoiceNumber].insert(slot.stamp.computer);
        }
    }
    std::vector<SharedInvoiceNumber> out;
    for (auto& [number, computers] : byNumber) {
        if (computers.size() > 1) {
            out.push_back({number, std::vector<Uuid>(computers.begin(), computers.end())});
        }
    }
    return out;
}

// The latest time over all records, deletions included. Only wall and counter are compared, so
// between stamps of equal time the first one seen stays. Without records the result is a default
// Stamp.
Stamp Replica::latestStamp() const {
    Stamp latest;
    auto see = [&latest](const Stamp& s) {
        if (std::tie(s.wall, s.counter) > std::tie(latest.wall, latest.counter)) {
            latest = s;
        }
    };
    for (const auto& [id, record] : entries.records()) {
        see(record.stamp);
    }
    for (const auto& [id, slot] : invoices) {
        see(slot.stamp);
    }
    for (const auto& [key, slot] : rates) {
        see(slot.stamp);
    }
    for (const auto& [key, slot] : clients) {
        see(slot.stamp);
    }
    for (const auto& [key, slot] : timers) {
        see(slot.stamp);
    }
    for (const auto& [name, stamp] : profileStamps) {
        see(stamp);
    }
    return latest;
}

// keyInstant reads this text back into a time, so the two must remain a matching pair.
std::string timerKey(const ActiveTimer& timer) {
    return DatabaseCodec::formatDateTime(timer.startedAt);
}

// The id depends on the key alone, so computers that each find the same displaced timer create one
// entry between them, and their records of it meet under one id. A change to the text or the seeds
// would give timers displaced earlier a second entry under a new id.
Uuid displacedTimerEntryId(std::string_view key) {
    const std::string text = "displaced timer " + std::string(key);
    const std::uint64_t high = fnv(text, 14695981039346656037ULL);
    // Seeding the second pass with the first hash makes the two halves differ though they read the
    // same text.
    const std::uint64_t low = fnv(text, 0x84222325CBF29CE4ULL ^ high);
    std::array<std::uint8_t, 16> bytes{};
    for (int i = 0; i < 8; ++i) {
        // Highest byte first: i = 0 shifts by 56, i = 7 by 0.
        bytes[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(high >> (56 - 8 * i));
        bytes[static_cast<std::size_t>(8 + i)] = static_cast<std::uint8_t>(low >> (56 - 8 * i));
    }
    // Version 8 (made by the program's own rule) and the standard variant.
    bytes[6] = static_cast<std::uint8_t>((bytes[6] & 0x0F) | 0x80);
    // The masks keep the remaining hash bits: 0xAB in byte 6 becomes 0x8B, and 0xFF in byte 8
    // becomes 0xBF.
    bytes[8] = static_cast<std::uint8_t>((bytes[8] & 0x3F) | 0x80);
    return Uuid(bytes);
}

namespace {

// Over a std::vector or the document's EntryList.
template <class List> auto byId(const List& records) {
    // Pointers into records, good only while that list stays unchanged. Of two records with one id
    // the first counts.
    std::unordered_map<Uuid, const typename List::value_type*> out;
    out.reserve(records.size());
    for (const auto& r : records) {
        out.try_emplace(r.id, &r);
    }
    return out;
}

template <class List>
void listChanges(const List& before, const List& after, RecordKind kind, const std::function<Stamp()>& stamp,
                 std::vector<Change>& out) {
    // The common case, one record touched in a long list, without building maps.
    if (before.size() == after.size()) {
        bool sameIds = true;
        for (std::size_t i = 0; i < before.size() && sameIds; ++i) {
            sameIds = before[i].id == after[i].id;
        }
        if (sameIds) {
            // With the same ids in the same places, comparing by position is enough and nothing
            // can have been deleted. stamp() runs only for a record that differs, so an unchanged
            // list leaves the clock alone.
            for (std::size_t i = 0; i < after.size(); ++i) {
                if (!(before[i] == after[i])) {
                    out.push_back({kind, after[i].id.toString(), stamp(), false, after[i], {}});
                }
            }
            return;
        }
    }
    // Ids were added, removed or moved, so records are matched by id. From 1, 2, 3 to 1, 3, 4 the
    // result is a write of 4 and then a deletion of 2; a mere change of order gives nothing.
    const auto old = byId(before);
    std::unordered_set<Uuid> seen;
    seen.reserve(after.size());
    for (const auto& record : after) {
        seen.insert(record.id);
        const auto it = old.find(record.id);
        if (it == old.end() || !(*it->second == record)) {
            out.push_back({kind, record.id.toString(), stamp(), false, record, {}});
        }
    }
    for (const auto& record : before) {
        if (!seen.contains(record.id)) {
            // Marking the id as seen keeps a duplicate in before from being deleted twice.
            seen.insert(record.id);
            out.push_back({kind, record.id.toString(), stamp(), true, {}, {}});
        }
    }
}

// The entries of `list` outside the chunks in `shared`.
std::vector<const TimeEntry*> entriesApart(const EntryList& list,
                                           const std::unordered_set<const void*>& shared) {
    std::vector<const TimeEntry*> out;
    for (std::size_t k = 0; k < list.chunkCount(); ++k) {
        if (!shared.contains(list.chunkIdentity(k))) {
            for (std::size_t i = list.chunkStart(k), end = i + list.chunkSize(k); i < end; ++i) {
                out.push_back(&list[i]);
            }
        }
    }
    return out;
}

// A save changes a few chunks of the list and shares the rest with the list before it: only the
// entries of the chunks that either list holds alone are compared.
void entryChanges(const EntryList& before, const EntryList& after, const std::function<Stamp()>& stamp,
                  std::vector<Change>& out) {
    std::unordered_set<const void*> chunksBefore;
    chunksBefore.reserve(before.chunkCount());
    for (std::size_t k = 0; k < before.chunkCount(); ++k) {
        chunksBefore.insert(before.chunkIdentity(k));
    }
    std::unordered_set<const void*> shared;
    for (std::size_t k = 0; k < after.chunkCount(); ++k) {
        if (chunksBefore.contains(after.chunkIdentity(k))) {
            shared.insert(after.chunkIdentity(k));
        }
    }
    // With no chunk in common all entries would be compared anyway, and listChanges has the
    // quicker path for unchanged ids.
    if (shared.empty()) {
        listChanges(before, after, RecordKind::entry, stamp, out);
        return;
    }
    // A chunk held by both lists has the same entries in each and needs no look. From chunks [a
    // b][c d] to [a b][c2 d], where c2 is c edited, only c and d are compared and one change comes
    // out. This counts on an id standing once in a list.
    const std::vector<const TimeEntry*> old = entriesApart(before, shared);
    const std::vector<const TimeEntry*> now = entriesApart(after, shared);
    std::unordered_map<Uuid, const TimeEntry*> oldById;
    oldById.reserve(old.size());
    for (const TimeEntry* e : old) {
        oldById.try_emplace(e->id, e);
    }
    std::unordered_set<Uuid> seen;
    seen.reserve(now.size());
    for (const TimeEntry* e : now) {
        seen.insert(e->id);
        const auto it = oldById.find(e->id);
        if (it == oldById.end() || !(*it->second == *e)) {
            out.push_back({RecordKind::entry, e->id.toString(), stamp(), false, *e, {}});
        }
    }
    for (const TimeEntry* e : old) {
        // The insertion fails for an id that is still in the new list or was already deleted here,
        // so each missing entry gives one deletion.
        if (seen.insert(e->id).second) {
            out.push_back({RecordKind::entry, e->id.toString(), stamp(), true, {}, {}});
        }
    }
}

} // namespace

// Lists what has to be applied to get from before to after. Each change takes its own tick of the
// clock at the same nowMillis, in the order the changes are listed. known serves only to find the
// key of a timer already on record.
std::vector<Change> changesBetween(const AppDatabase& before, const AppDatabase& after, HybridClock& clock,
                                   std::int64_t nowMillis, const Replica* known) {
    std::vector<Change> out;
    const std::function<Stamp()> stamp = [&] {
        return clock.tick(nowMillis);
    };
    entryChanges(before.entries, after.entries, stamp, out);
    listChanges(before.exportedInvoices, after.exportedInvoices, RecordKind::invoice, stamp, out);

    // Only the names of members whose text differs are listed, because apply overwrites just
    // those. The full profile goes along as the value from which they are read.
    std::vector<std::string> fields;
    if (!(before.profile == after.profile)) {
        const auto old = Replica::profileMembersOf(before.profile);
        for (const auto& [name, text] : Replica::profileMembersOf(after.profile)) {
            const auto it = old.find(name);
            if (it == old.end() || it->second != text) {
                fields.push_back(name);
            }
        }
        // Compared apart, since profileMembersOf leaves the number out. A lowered number is listed
        // too, but apply does not take it.
        if (before.profile.nextInvoiceNumber != after.profile.nextInvoiceNumber) {
            fields.emplace_back(Replica::kNextInvoiceNumber);
        }
    }
    if (!fields.empty()) {
        out.push_back({RecordKind::profile, "", stamp(), false, after.profile, std::move(fields)});
    }

    for (const auto& [key, rate] : after.rememberedRates) {
        const auto it = before.rememberedRates.find(key);
        if (it == before.rememberedRates.end() || it->second != rate) {
            out.push_back({RecordKind::rate, key, stamp(), false, rate, {}});
        }
    }
    for (const auto& [key, rate] : before.rememberedRates) {
        if (!after.rememberedRates.contains(key)) {
            out.push_back({RecordKind::rate, key, stamp(), true, {}, {}});
        }
    }

    if (!(before.clients == after.clients)) {
        for (const ClientRecord* client : after.clients.records()) {
            // Clients are looked up by name, so one renamed beyond what find matches shows up as a
            // new client and a deletion under the old key.
            const ClientRecord* old = before.clients.find(client->name);
            if (old == nullptr || !(*old == *client)) {
                out.push_back(
                    {RecordKind::client, ClientRecord::key(client->name), stamp(), false, *client, {}});
            }
        }
        for (const ClientRecord* client : before.clients.records()) {
            if (after.clients.find(client->name) == nullptr) {
                out.push_back({RecordKind::client, ClientRecord::key(client->name), stamp(), true, {}, {}});
            }
        }
    }

    // A timer present before keeps its key through any edit: moved from 9:00 to 8:45, it is still
    // written under the key of 9:00, which avoids a second record for it. A new timer gets its key
    // from keyOf.
    if (before.activeTimer != after.activeTimer) {
        auto keyOf = [known](const ActiveTimer& t) {
            return known ? known->keyOfTimer(t) : timerKey(t);
        };
        const auto oldKey = before.activeTimer ? std::optional(keyOf(*before.activeTimer)) : std::nullopt;
        const auto newKey = !after.activeTimer ? std::nullopt
                            : oldKey           ? oldKey
                                               : std::optional(keyOf(*after.activeTimer));
        // newKey equals oldKey whenever a timer is still running, so this deletion is written only
        // when the timer has stopped.
        if (oldKey && oldKey != newKey) {
            out.push_back({RecordKind::timer, *oldKey, stamp(), true, {}, {}});
        }
        if (newKey) {
            out.push_back({RecordKind::timer, *newKey, stamp(), false, *after.activeTimer, {}});
        }
    }
    return out;
}

} // namespace tallyloom::sync
