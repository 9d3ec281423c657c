/*
 * Keeps a stamped record for live and deleted ids beside a list of the live entries, newest
 * creation time first. A hash table leads from an id to its record, and the record's createdAt
 * then leads to the entry in the list by binary search. For that, a live record must carry the
 * same createdAt as its entry, so the methods here change records and list together. In put and
 * merge the later stamp wins, while bury and setStamp write without comparing.
 */
#include "sync/entry_records.h"

#include <algorithm>
#include <cstring>
#include <type_traits>

namespace tallyloom::sync {
namespace {

struct Key {
    Instant createdAt;
    Uuid id;
};

bool keyBefore(const Key& a, const Key& b) {
    // Entries created at the same instant are ordered by the smaller id, so two different ids
    // never tie and a position is unambiguous.
    return a.createdAt != b.createdAt ? a.createdAt > b.createdAt : a.id < b.id;
}

Key keyOf(const TimeEntry& e) {
    return {e.createdAt, e.id};
}

struct Halves {
    std::uint64_t high;
    std::uint64_t low;
};

Halves halvesOf(const Uuid& id) {
    Halves h{};
    // Copied rather than cast, which would need alignment. The halves depend on the machine's byte
    // order, so they serve only in memory.
    std::memcpy(&h.high, id.bytes().data(), 8);
    std::memcpy(&h.low, id.bytes().data() + 8, 8);
    return h;
}

bool sameId(const Uuid& a, const Uuid& b) {
    const Halves x = halvesOf(a);
    const Halves y = halvesOf(b);
    return x.high == y.high && x.low == y.low;
}

// Mixed by multiplication, so that ids which differ only in some bytes still spread.
std::size_t hashOf(const Uuid& id) {
    const Halves h = halvesOf(id);
    // The shift discards the lowest bits of the product, which depend only on the lowest bits of
    // the input, because the table mask picks from the low end.
    return static_cast<std::size_t>((h.high ^ (h.low * 0x9E3779B97F4A7C15ULL)) * 0xC2B2AE3D27D4EB4FULL >> 17);
}

// Lookups of many ids miss the cache: each id's place in the table is fetched this many ids ahead.
constexpr std::size_t kAhead = 8;

} // namespace

// Gives the place of the id, or the empty place where it belongs. The table size must be a power
// of two for the mask, and one place must be empty or the search for an unknown id never ends;
// reserve sees to both.
std::size_t EntryRecords::placeOf(const Uuid& id) const {
    const std::size_t mask = table_.size() - 1;
    for (std::size_t at = hashOf(id) & mask;; at = (at + 1) & mask) {
        const std::uint32_t slot = table_[at];
        // Places hold the record's index plus one, so that 0 can mean empty.
        if (slot == 0 || sameId(records_[slot - 1].first, id)) {
            return at;
        }
    }
}

void EntryRecords::reserve(std::size_t count) {
    std::size_t size = 16;
    // At least two places for a record: a count of 100 needs 200, so the size doubles from 16 to
    // 256.
    while (size < 2 * count) {
        size *= 2;
    }
    if (size <= table_.size()) {
        return;
    }
    // A new size changes the mask and so the places, hence the full rebuild. Deleted ids keep
    // their records, so no place has to be emptied singly.
    table_.assign(size, 0);
    for (std::size_t i = 0; i < records_.size(); ++i) {
        table_[placeOf(records_[i].first)] = static_cast<std::uint32_t>(i + 1);
    }
    records_.reserve(count);
}

const EntryRecords::Record* EntryRecords::find(const Uuid& id) const {
    if (table_.empty()) {
        return nullptr;
    }
    const std::uint32_t slot = table_[placeOf(id)];
    return slot == 0 ? nullptr : &records_[slot - 1].second;
}

// The pointer is good until the next add, which may reallocate the records.
EntryRecords::Record* EntryRecords::findHere(const Uuid& id) {
    return const_cast<Record*>(std::as_const(*this).find(id));
}

bool EntryRecords::add(const Uuid& id, const Record& record) {
    // Must come before the reference is taken, as growing replaces the table. It also gives an
    // empty object its first table.
    reserve(records_.size() + 1);
    std::uint32_t& slot = table_[placeOf(id)];
    if (slot != 0) {
        return false;
    }
    slot = static_cast<std::uint32_t>(records_.size() + 1);
    records_.emplace_back(id, record);
    return true;
}

// `stamps` runs parallel to `entries` and must be at least as long. Where an id occurs twice, the
// first entry is kept.
EntryRecords EntryRecords::of(EntryList entries, const std::vector<Stamp>& stamps) {
    EntryRecords r;
    const EntryList& in = entries;
    r.reserve(in.size());
    std::vector<bool> first(in.size());
    bool ordered = true;
    // Stays valid through the loop: the table was sized for all entries, so add does not grow it.
    const std::size_t mask = r.table_.size() - 1;
    for (std::size_t i = 0; i < in.size(); ++i) {
        if (i + kAhead < in.size()) {
            __builtin_prefetch(&r.table_[hashOf(in[i + kAhead].id) & mask]);
        }
        const TimeEntry& e = in[i];
        first[i] = r.add(e.id, Record{stamps[i], true, e.createdAt});
        // A repeated id clears this too, so the list is taken over whole only when it has no
        // duplicates.
        ordered = ordered && first[i] && (i == 0 || before(in[i - 1], e));
    }
    if (ordered) {
        // A snapshot is written in this order, so reading one keeps the list it decoded.
        r.list_ = std::move(entries);
        return r;
    }
    std::vector<std::size_t> order;
    order.reserve(r.records_.size());
    for (std::size_t i = 0; i < in.size(); ++i) {
        if (first[i]) {
            order.push_back(i);
        }
    }
    // Indices are sorted before anything moves, since the comparison reads the entries.
    std::sort(order.begin(), order.end(),
              [&in](std::size_t a, std::size_t b) { return before(in[a], in[b]); });
    // Moved out where no other list shares the entries, else copied once.
    const bool owned = entries.sharedChunkCount() == 0;
    for (const std::size_t i : order) {
        r.list_.push_back(owned ? std::move(entries[i]) : in[i]);
    }
    return r;
}

EntryRecords EntryRecords::latestOf(const std::vector<Incoming>& changes) {
    std::vector<std::size_t> order(changes.size());
    for (std::size_t i = 0; i < order.size(); ++i) {
        order[i] = i;
    }
    // By id, the latest stamp first.
    std::sort(order.begin(), order.end(), [&changes](std::size_t a, std::size_t b) {
        const Incoming& x = changes[a];
        const Incoming& y = changes[b];
        return x.id != y.id ? x.id < y.id : y.stamp < x.stamp;
    });
    EntryList live;
    std::vector<Stamp> stamps;
    std::vector<const Incoming*> deleted;
    for (std::size_t k = 0; k < order.size(); ++k) {
        const Incoming& change = changes[order[k]];
        // Only the head of a run with the same id counts: of stamps 5 and 7 for one id, 7 comes
        // first and 5 is skipped.
        if (k > 0 && changes[order[k - 1]].id == change.id) {
            continue;
        }
        if (change.value != nullptr) {
            live.push_back(*change.value);
            stamps.push_back(change.stamp);
        } else {
            deleted.push_back(&change);
        }
    }
    EntryRecords r = of(std::move(live), stamps);
    // An id is either live or deleted by now, so these only add records and leave the list alone.
    for (const Incoming* change : deleted) {
        r.bury(change->id, change->stamp);
    }
    return r;
}

EntryRecords EntryRecords::of(EntryList entries, const Stamp& stamp) {
    std::vector<Stamp> stamps(entries.size(), stamp);
    return of(std::move(entries), stamps);
}

bool EntryRecords::operator==(const EntryRecords& other) const {
    // The order of records may differ with the order of arrival, so it is not compared; equal
    // counts and a match for each of ours suffice.
    if (records_.size() != other.records_.size() || !(list_ == other.list_)) {
        return false;
    }
    return std::all_of(records_.begin(), records_.end(), [&other](const auto& item) {
        const Record* theirs = other.find(item.first);
        return theirs != nullptr && *theirs == item.second;
    });
}

// Gives where the entry stands or, if absent, where it would be inserted, which may be the end.
std::size_t EntryRecords::positionOf(Instant createdAt, const Uuid& id) const {
    const Key key{createdAt, id};
    const auto at = std::lower_bound(list_.begin(), list_.end(), key,
                                     [](const TimeEntry& e, const Key& k) { return keyBefore(keyOf(e), k); });
    return at.index();
}

const TimeEntry* EntryRecords::value(const Uuid& id) const {
    const Record* record = find(id);
    if (record == nullptr || !record->live) {
        return nullptr;
    }
    const std::size_t at = positionOf(record->createdAt, id);
    return at < list_.size() && list_[at].id == id ? &list_[at] : nullptr;
}

bool EntryRecords::put(const Uuid& id, std::optional<TimeEntry> value, const Stamp& stamp) {
    Record* known = findHere(id);
    // An equal stamp loses as well, so applying the same change twice does nothing the second
    // time.
    if (known != nullptr && !(stamp > known->stamp)) {
        return false;
    }
    // The old entry goes first, found by its old createdAt; the insert position is searched
    // afterwards, in the shortened list.
    if (known != nullptr && known->live) {
        list_.erase(list_.cbegin() + static_cast<std::ptrdiff_t>(positionOf(known->createdAt, id)));
    }
    // Built before the value is moved into the list, as it reads createdAt from it.
    const Record record{stamp, value.has_value(), value ? value->createdAt : Instant{}};
    if (value) {
        const std::size_t at = positionOf(value->createdAt, id);
        list_.insert(list_.cbegin() + static_cast<std::ptrdiff_t>(at), std::move(*value));
    }
    if (known != nullptr) {
        *known = record;
    } else {
        add(id, record);
    }
    return true;
}

// Unlike put, this replaces the record whatever its stamp.
void EntryRecords::bury(const Uuid& id, const Stamp& stamp) {
    const Record record{stamp, false, {}};
    Record* known = findHere(id);
    if (known == nullptr) {
        add(id, record);
        return;
    }
    if (known->live) {
        list_.erase(list_.cbegin() + static_cast<std::ptrdiff_t>(positionOf(known->createdAt, id)));
    }
    *known = record;
}

void EntryRecords::setStamp(const Uuid& id, const Stamp& stamp) {
    if (Record* known = findHere(id)) {
        known->stamp = stamp;
    }
}

std::size_t EntryRecords::merge(EntryRecords&& other) {
    return mergeFrom(std::move(other));
}

std::size_t EntryRecords::merge(const EntryRecords& other) {
    return mergeFrom(other);
}

template <class Other> std::size_t EntryRecords::mergeFrom(Other&& other) {
    // An rvalue deduces a plain type, so its entries are moved out; from an lvalue they are
    // copied.
    constexpr bool kMove = !std::is_lvalue_reference_v<Other>;
    // Room for both sides up front, so the adds below cannot grow the table and `mask` stays
    // right.
    reserve(records_.size() + other.records_.size());
    std::vector<Key> leaving;
    std::size_t changed = 0;
    // Takes `incoming` when it is later; the live entry it replaces leaves the list.
    auto wins = [&](const Uuid& id, const Record& incoming) {
        Record* mine = findHere(id);
        if (mine == nullptr) {
            add(id, incoming);
        } else if (incoming.stamp > mine->stamp) {
            if (mine->live) {
                // Noted before the record is overwritten, because the old createdAt is the key to
                // the entry's place.
                leaving.push_back({mine->createdAt, id});
            }
            *mine = incoming;
        } else {
            return false;
        }
        ++changed;
        return true;
    };
    // Their live entries in their list's order, which is this list's too: the winners arrive in
    // order, and are taken from their list only once the new one is laid out.
    const EntryList& theirs = other.list_;
    std::vector<std::size_t> arriving;
    const std::size_t mask = table_.size() - 1;
    for (std::size_t i = 0; i < theirs.size(); ++i) {
        if (i + kAhead < theirs.size()) {
            __builtin_prefetch(&table_[hashOf(theirs[i + kAhead].id) & mask]);
        }
        const Uuid& id = theirs[i].id;
        // Records read with their list stand in its order.
        const bool aligned = i < other.records_.size() && sameId(other.records_[i].first, id);
        // Otherwise looked up by hash; a listed entry must have a record, as the result is
        // dereferenced unchecked.
        if (wins(id, aligned ? other.records_[i].second : *other.find(id))) {
            arriving.push_back(i);
        }
    }
    // Deletions are in no list, so they need a pass of their own.
    for (const auto& [id, record] : other.records_) {
        if (!record.live) {
            wins(id, record);
        }
    }
    // `changed` can still be above zero here: a deletion of an id that is unknown or already
    // deleted touches only records.
    if (leaving.empty() && arriving.empty()) {
        return changed;
    }
    // Gathered in the order of their list and records, but needed in the order of ours.
    std::sort(leaving.begin(), leaving.end(), keyBefore);
    // Read through const access: the mutable one copies a chunk that the document shares.
    const EntryList& old = list_;
    EntryList out;
    std::size_t gone = 0;
    std::size_t next = 0;
    auto arrivingKey = [&] {
        return keyOf(theirs[arriving[next]]);
    };
    auto take = [&] {
        const std::size_t at = arriving[next++];
        if constexpr (kMove) {
            out.push_back(std::move(other.list_[at]));
        } else {
            out.push_back(theirs[at]);
        }
    };
    // Walks the old list once, with `gone` and `next` only moving forward. Chunks that nothing
    // enters or leaves are appended whole; the others are rebuilt entry by entry.
    for (std::size_t k = 0; k < old.chunkCount(); ++k) {
        const std::size_t start = old.chunkStart(k);
        const std::size_t end = start + old.chunkSize(k);
        const Key first = keyOf(old[start]);
        const Key last = keyOf(old[end - 1]);
        while (next < arriving.size() && keyBefore(arrivingKey(), first)) {
            take();
        }
        // For a chunk with times 90 to 70, a leaving 80 or an arriving 75 touches it. A leaving 60
        // or an arriving 65 sorts after its last entry and waits for a later chunk or the end.
        const bool touched = (gone < leaving.size() && !keyBefore(last, leaving[gone])) ||
                             (next < arriving.size() && keyBefore(arrivingKey(), last));
        if (!touched) {
            out.appendChunkOf(old, k);
            continue;
        }
        for (std::size_t i = start; i < end; ++i) {
            const TimeEntry& entry = old[i];
            const Key key = keyOf(entry);
            while (next < arriving.size() && keyBefore(arrivingKey(), key)) {
                take();
            }
            // Both sides are in the same order, so only the next leaving key can match. A
            // replacement with an unchanged createdAt has an equal key and is taken just after
            // this skip, in the same place.
            if (gone < leaving.size() && leaving[gone].id == key.id) {
                ++gone;
                continue;
            }
            out.push_back(entry);
        }
    }
    // What sorts after the last old entry, or everything when the old list was empty.
    while (next < arriving.size()) {
        take();
    }
    // Last, because `old` refers to this list.
    list_ = std::move(out);
    return changed;
}

} // namespace tallyloom::sync
