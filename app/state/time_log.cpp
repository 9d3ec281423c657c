/*
 * Answers the time log's queries and makes two edits, the invoiced toggle and the delete. Queries
 * read db_.entries through lazily built caches of search texts, sort keys and client names, each
 * rebuilt when the generation it was built at differs from the current one. Filtering tests the
 * entries in stored order, sorts light keys and yields positions, from which filteredEntries
 * copies the full rows. The edits copy the affected entries for undo before they change the
 * database, and save before they record the step.
 */
#include "state/tallyloom_app_state.h"

#include "records/formatting.h"
#include "records/text.h"

#include <algorithm>
#include <cstdint>
#include <unordered_set>

namespace tallyloom {
namespace {

// The cast matters where char is signed: bytes from 0x80 up would be negative there and pass a
// plain comparison.
bool isAscii(std::string_view s) {
    return std::all_of(s.begin(), s.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

// An entry's searchable text: its text fields joined by single spaces, lower-cased. ASCII needs
// no Unicode case mapping.
void appendSearchText(const TimeEntry& entry, std::string& out) {
    // Texts of earlier entries may already fill out, so only the part from start on may be
    // changed.
    std::size_t start = out.size();
    const std::string* fields[] = {&entry.date,        &entry.client, &entry.project,
                                   &entry.projectCode, &entry.task,   &entry.notes};
    for (std::size_t i = 0; i < std::size(fields); ++i) {
        if (i > 0) {
            out.push_back(' ');
        }
        out += *fields[i];
    }
    // The view is taken after the last append, since growing out can move its buffer.
    std::string_view joined = std::string_view(out).substr(start);
    if (isAscii(joined)) {
        for (std::size_t i = start; i < out.size(); ++i) {
            if (out[i] >= 'A' && out[i] <= 'Z') {
                out[i] = static_cast<char>(out[i] - 'A' + 'a');
            }
        }
    } else {
        // Lower-casing can change the byte length of UTF-8 text, so the part is cut off and
        // replaced, not overwritten in place. The lowered copy has to exist before the cut,
        // because joined looks into out.
        std::string lowered = text::lowercased(joined);
        out.resize(start);
        out += lowered;
    }
}

// Date descending by code point, then creation descending, then stored order. Packed date
// bytes settle most comparisons without touching the text; longer dates compare as texts.
template <typename Key> bool comesFirst(const Key& a, const Key& b) {
    // The first byte sits in the highest place, so comparing the numbers compares the texts.
    // 2024-03-05 and 2024-03-07 tie on the high half, "2024-03-", and differ in the low one, where
    // 07 is greater and comes first.
    if (a.dateHigh != b.dateHigh) {
        return a.dateHigh > b.dateHigh;
    }
    if (a.dateLow != b.dateLow) {
        return a.dateLow > b.dateLow;
    }
    if (a.dateLength > 16 || b.dateLength > 16) {
        int order = a.date->compare(*b.date);
        if (order != 0) {
            return order > 0;
        }
    } else if (a.dateLength != b.dateLength) {
        // Equal halves with unequal lengths mean the longer date ends in zero bytes, which look
        // like padding; as a text the longer one is greater.
        return a.dateLength > b.dateLength;
    }
    if (a.createdAt != b.createdAt) {
        return a.createdAt > b.createdAt;
    }
    // Positions are unique, so no two keys tie and std::sort gives a fixed order although it is
    // not stable.
    return a.index < b.index;
}

std::vector<TimeEntry> copied(const std::vector<const TimeEntry*>& entries) {
    std::vector<TimeEntry> out;
    out.reserve(entries.size());
    for (const TimeEntry* entry : entries) {
        out.push_back(*entry);
    }
    return out;
}

} // namespace

// Joins the texts into one string, a newline after each, with starts[i] as the offset of entry i.
// Texts of 2 and 3 bytes give starts 0, 3 and 7. The result refers to the cache itself, so a later
// rebuild changes what the caller sees.
const TallyloomAppState::SearchTexts& TallyloomAppState::searchTexts() const {
    SearchTexts& cache = searchTexts_;
    if (!cache.built || cache.generation != entryTextsGeneration_) {
        cache.joined.clear();
        cache.starts.clear();
        cache.starts.reserve(db_.entries.size() + 1);
        for (const TimeEntry& entry : db_.entries) {
            cache.starts.push_back(cache.joined.size());
            appendSearchText(entry, cache.joined);
            cache.joined.push_back('\n');
        }
        // The extra offset closes the last entry, so starts[i + 1] exists for each entry.
        cache.starts.push_back(cache.joined.size());
        cache.generation = entryTextsGeneration_;
        cache.built = true;
    }
    return cache;
}

// Keeps keys[i] in step with db_.entries[i]. Each key points at its entry's date string, so
// entriesGeneration_ has to change whenever entries move or are edited, or sorting would follow
// old pointers.
const TallyloomAppState::EntryKeys& TallyloomAppState::entryKeys() const {
    EntryKeys& cache = entryKeys_;
    if (!cache.built || cache.generation != entriesGeneration_) {
        cache.keys.clear();
        cache.keys.reserve(db_.entries.size());
        for (std::size_t i = 0; i < db_.entries.size(); ++i) {
            const TimeEntry& entry = db_.entries[i];
            EntryKey key;
            for (std::size_t b = 0; b < 16; ++b) {
                // Byte 0 is shifted by 56 bits, byte 7 by 0, and byte 8 by 56 again in the low
                // half. Bytes past the end count as zero. The |= needs both halves of a new key to
                // start at zero.
                std::uint64_t byte = b < entry.date.size() ? static_cast<unsigned char>(entry.date[b]) : 0;
                (b < 8 ? key.dateHigh : key.dateLow) |= byte << (8 * (7 - b % 8));
            }
            key.dateLength = entry.date.size();
            key.date = &entry.date;
            key.createdAt = entry.createdAt;
            key.index = i;
            key.invoiced = entry.invoiced;
            cache.keys.push_back(key);
        }
        cache.generation = entriesGeneration_;
        cache.built = true;
    }
    return cache;
}

// Names are compared exactly, so two that differ in case or outer spaces are both listed; blank
// ones are left out.
std::vector<std::string> TallyloomAppState::knownClients() const {
    ClientList& cache = clientList_;
    if (!cache.built || cache.generation != entryTextsGeneration_) {
        // The views point into db_.entries, which does not change during the loop.
        std::unordered_set<std::string_view> seen;
        cache.clients.clear();
        for (const TimeEntry& entry : db_.entries) {
            if (seen.insert(entry.client).second && !text::trimSpaces(entry.client).empty()) {
                cache.clients.push_back(entry.client);
            }
        }
        // std::string compares bytes as unsigned, which for UTF-8 is code point order.
        std::sort(cache.clients.begin(), cache.clients.end());
        cache.generation = entryTextsGeneration_;
        cache.built = true;
    }
    return cache.clients;
}

std::vector<std::size_t> TallyloomAppState::filteredEntryIndices() const {
    // The needle is lower-cased like the search texts, so case does not matter. A search of white
    // space alone becomes empty and filters nothing.
    const std::string needle = text::lowercased(text::trimWhiteSpace(filterSearch_));
    const std::vector<EntryKey>& keys = entryKeys().keys;
    const std::size_t count = db_.entries.size();

    // One pass over all search texts at once. Hits come in increasing position, so the entry
    // they fall in is found by walking forward; a hit that runs past the end of its entry's
    // text is no hit (a needle can hold the separator too).
    std::vector<bool> found;
    if (!needle.empty()) {
        const SearchTexts& cache = searchTexts();
        const std::string_view joined = cache.joined;
        found.assign(count, false);
        std::size_t index = 0;
        std::size_t at = joined.find(needle);
        while (at != std::string_view::npos) {
            // The closing offset lies beyond any hit, so this stops at the entry with
            // starts[index] <= at < starts[index + 1].
            while (cache.starts[index + 1] <= at) {
                ++index;
            }
            std::size_t next = cache.starts[index + 1];
            // The separator sits at next - 1, and a hit has to end before it. With next at 4, a
            // two-byte needle at 1 ends at 3 and counts; at 2 it would take in the separator.
            if (at + needle.size() < next) {
                found[index] = true;
                // One hit settles an entry, so the search jumps to the next text. After a rejected
                // hit it moves on by one byte, as a real hit may start right behind.
                at = joined.find(needle, next);
            } else {
                at = joined.find(needle, at + 1);
            }
        }
    }

    const bool anyClient = filterClient_ == kAllClients;
    std::vector<EntryKey> shown;
    for (std::size_t i = 0; i < count; ++i) {
        const EntryKey& key = keys[i];
        // found stays empty without a needle, so the needle test has to come before the lookup.
        if ((!needle.empty() && !found[i]) || (filterUninvoicedOnly_ && key.invoiced) ||
            (!anyClient && db_.entries[i].client != filterClient_)) {
            continue;
        }
        shown.push_back(key);
    }
    std::sort(shown.begin(), shown.end(), comesFirst<EntryKey>);
    std::vector<std::size_t> order;
    order.reserve(shown.size());
    for (const EntryKey& key : shown) {
        order.push_back(key.index);
    }
    return order;
}

std::vector<TimeEntry> TallyloomAppState::filteredEntries() const {
    std::vector<TimeEntry> rows;
    std::vector<std::size_t> order = filteredEntryIndices();
    rows.reserve(order.size());
    for (std::size_t index : order) {
        rows.push_back(db_.entries[index]);
    }
    return rows;
}

std::vector<TimeEntry> TallyloomAppState::todayEntries() const {
    const std::string today = Formatting::isoDate(platform_.now());
    std::vector<const TimeEntry*> hits;
    for (const TimeEntry& entry : db_.entries) {
        if (entry.date == today) {
            hits.push_back(&entry);
        }
    }
    // Entries created at the same time keep their stored order.
    std::stable_sort(hits.begin(), hits.end(),
                     [](const TimeEntry* a, const TimeEntry* b) { return a->createdAt > b->createdAt; });
    return copied(hits);
}

void TallyloomAppState::toggleInvoiced(const Uuid& id) {
    auto found =
        std::find_if(db_.entries.begin(), db_.entries.end(), [&](const TimeEntry& e) { return e.id == id; });
    if (found == db_.entries.end()) {
        return;
    }
    std::size_t index = static_cast<std::size_t>(found - db_.entries.begin());
    UndoStep step(UndoAction::toggleInvoiced, found->invoiced ? "Mark as Open" : "Mark as Invoiced");
    // The second copy only holds the place of the after state, which is filled in once the change
    // has run. The first keeps an invoice number that the toggle may drop.
    step.replaced.push_back({index, *found, *found});
    mutateDatabase(
        [index](AppDatabase& db) {
            TimeEntry& entry = db.entries[index];
            entry.invoiced = !entry.invoiced;
            // Only an export assigns an invoice number; undoing the mark drops it.
            if (!entry.invoiced) {
                entry.invoiceNumber.reset();
            }
        },
        EntriesChange::invoiceStateOnly);
    step.replaced.front().after = db_.entries[index];
    saveDatabase();
    recordUndo(std::move(step));
}

void TallyloomAppState::deleteEntry(const Uuid& id) {
    UndoStep step(UndoAction::deleteEntry, "Delete Entry");
    for (std::size_t i = 0; i < db_.entries.size(); ++i) {
        if (db_.entries[i].id == id) {
            // Positions are those before the erase. If an id repeats, each match is recorded,
            // since the erase drops them all.
            step.removed.push_back({i, db_.entries[i]});
        }
    }
    mutateDatabase(
        [&](AppDatabase& db) { std::erase_if(db.entries, [&](const TimeEntry& e) { return e.id == id; }); });
    announce();
    invSelectedEntryIDs_.erase(id);
    saveDatabase();
    if (step.removed.empty()) {
        return;
    }
    const TimeEntry& gone = step.removed.front().entry;
    // gone refers into step, so the message is built before step is moved away.
    std::string message = "Deleted entry for " + gone.client + " / " + gone.project + ".";
    recordUndo(std::move(step));
    showBanner(std::move(message), false, BannerAction::undo);
}

} // namespace tallyloom
