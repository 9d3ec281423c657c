#pragma once

#include "database/entry_list.h"
#include "records/instant.h"
#include "records/time_entry.h"
#include "sync/stamp.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

namespace tallyloom::sync {

// The entries as the merge knows them. The live ones stand in one EntryList in the order the
// document keeps (newest first by creation, then by id), so that the merged document takes that
// list as it is, sharing its chunks, instead of copying every entry out of the merge's records; by
// id, each record's stamp, deleted ones (tombstones) included.
class EntryRecords {
public:
    struct Record {
        Stamp stamp;
        bool live = false;
        Instant createdAt{}; // of the live entry: where it stands in the list
        bool operator==(const Record&) const = default;
    };

    // The document's order.
    static bool before(const TimeEntry& a, const TimeEntry& b) {
        return a.createdAt != b.createdAt ? a.createdAt > b.createdAt : a.id < b.id;
    }

    // One change of an entry: its new value, or nothing for a deletion.
    struct Incoming {
        Uuid id;
        const TimeEntry* value = nullptr;
        Stamp stamp;
    };
    // The records that a run of changes leaves, each id at its latest stamp, for merging at once:
    // a log of many changes then costs one pass over the list instead of one insertion each.
    static EntryRecords latestOf(const std::vector<Incoming>& changes);

    // `entries` in any order, each with its stamp; of two entries with one id the first counts.
    static EntryRecords of(EntryList entries, const std::vector<Stamp>& stamps);
    static EntryRecords of(EntryList entries, const Stamp& stamp);

    const EntryList& live() const { return list_; }
    // Every record, tombstones too, in no particular order.
    const std::vector<std::pair<Uuid, Record>>& records() const { return records_; }
    const Record* find(const Uuid& id) const;
    const TimeEntry* value(const Uuid& id) const; // the live entry, or nothing
    bool contains(const Uuid& id) const { return find(id) != nullptr; }
    std::size_t size() const { return records_.size(); }

    // Keeps the value (or the deletion, when there is none) when its stamp is later than the
    // record's; true when it did.
    bool put(const Uuid& id, std::optional<TimeEntry> value, const Stamp& stamp);
    // A deletion whatever the record's stamp (a snapshot's tombstone is its computer's word).
    void bury(const Uuid& id, const Stamp& stamp);
    // Every record of `other` as though each were a change; how many changed here.
    std::size_t merge(EntryRecords&& other);
    std::size_t merge(const EntryRecords& other);
    // For records whose stamps come apart from their values.
    void setStamp(const Uuid& id, const Stamp& stamp);

    // The same records and the same list, whatever order the records were added in.
    bool operator==(const EntryRecords& other) const;

private:
    std::size_t positionOf(Instant createdAt, const Uuid& id) const;
    template <class Other> std::size_t mergeFrom(Other&& other);
    // The list without the live entries of `leaving` and with `arriving` (in the list's order),
    // sharing every chunk that neither touches.
    void rebuild(const std::unordered_map<Uuid, Instant>& leaving, std::vector<TimeEntry> arriving);

    Record* findHere(const Uuid& id);
    // Where `id` stands in the table, or the free place where it would go.
    std::size_t placeOf(const Uuid& id) const;
    bool add(const Uuid& id, const Record& record); // false, and nothing added, when `id` is there
    void reserve(std::size_t count);

    EntryList list_;
    // The records side by side, found through an open-addressing table of their positions: a merge
    // looks up every id of two large logs, and a node per record would cost a cache miss each.
    std::vector<std::pair<Uuid, Record>> records_;
    std::vector<std::uint32_t> table_; // position in records_ + 1, or 0; a power of two, at most half full
};

} // namespace tallyloom::sync
