/*
 * Checks merging of per-entry records against a slow model, and that large lists share the chunks
 * a merge leaves alone. Records come from a whole list under one stamp (`of`) or from single
 * incoming changes (`latestOf`), and are then merged so that the later stamp of an id wins; a null
 * value means a deletion. The last test goes the other way and derives changes from two versions
 * of a document.
 */
#include "computers.h"
#include "sync/entry_records.h"
#include "sync/replica.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <random>
#include <set>

namespace tallyloom::testing {
namespace {

using sync::EntryRecords;
using sync::Stamp;

const Uuid kMine = Uuid::random();
const Uuid kTheirs = Uuid::random();

// Enough entries for several chunks of the list, with creation times that collide so that the
// id decides the order as often as the time does.
EntryList manyEntries(std::size_t count, std::mt19937_64& random) {
    EntryList out;
    for (std::size_t i = 0; i < count; ++i) {
        // With 1500 entries the times fall within 600,000 ms, and makeEntry cuts them to whole
        // seconds: about 600 different times for 1500 entries, so ties are certain.
        out.push_back(makeEntry("Client " + std::to_string(i % 7), 60,
                                kNoon + static_cast<std::int64_t>(random() % (count * 400))));
    }
    return out;
}

// What a merge must give, worked out the slow way: by id, the later stamp wins.
struct Expected {
    std::map<Uuid, std::pair<Stamp, std::optional<TimeEntry>>> byId;
    void put(const Uuid& id, const std::optional<TimeEntry>& value, const Stamp& stamp) {
        auto it = byId.find(id);
        // A deletion is stored too, as an empty value with its stamp, so that an older edit put
        // later cannot bring the entry back. An equal stamp keeps the value that came first.
        if (it == byId.end() || stamp > it->second.first) {
            byId.insert_or_assign(id, std::pair{stamp, value});
        }
    }
    std::vector<TimeEntry> live() const {
        std::vector<TimeEntry> out;
        for (const auto& [id, slot] : byId) {
            if (slot.second) {
                out.push_back(*slot.second);
            }
        }
        // The map runs in id order, so the entries must be sorted into document order before they
        // can be compared with the merged list.
        std::sort(out.begin(), out.end(), EntryRecords::before);
        return out;
    }
};

TEST(EntryRecords, MergeKeepsTheLaterRecordOfEachIdInTheDocumentsOrder) {
    for (const std::uint64_t seed : {1u, 2u, 3u}) {
        SCOPED_TRACE(seed);
        std::mt19937_64 random(seed);
        const EntryList start = manyEntries(1500, random);
        EntryRecords mine = EntryRecords::of(start, Stamp{10, 0, kMine});
        Expected expected;
        for (const TimeEntry& e : start) {
            expected.put(e.id, e, {10, 0, kMine});
        }
        // Their records: edits later and earlier than ours, deletions, entries of their own, and
        // an edit that moves an entry to another place in the order.
        std::vector<EntryRecords::Incoming> changes;
        // `changes` points into these entries; a separate allocation for each keeps the pointers
        // valid while the vector grows.
        std::vector<std::unique_ptr<TimeEntry>> values;
        for (std::size_t i = 0; i < start.size(); ++i) {
            const std::int64_t wall = random() % 3 == 0 ? 5 : 20;
            // Our own records have wall time 10. A base of 5 gives an earlier stamp for i below 5
            // and a later one above it; at i = 5 both are 10 and the computer id decides. A base
            // of 20 is later throughout.
            const Stamp stamp{wall + static_cast<std::int64_t>(i), 0, kTheirs};
            switch (random() % 5) {
            case 0: {
                auto edited = std::make_unique<TimeEntry>(start[i]);
                edited->notes = "theirs";
                if (random() % 2 == 0) {
                    // An hour exceeds the ten minutes over which creation times are spread, so the
                    // entry leaves its old place in the order.
                    edited->createdAt += std::chrono::hours(1);
                }
                values.push_back(std::move(edited));
                changes.push_back({start[i].id, values.back().get(), stamp});
                break;
            }
            case 1:
                changes.push_back({start[i].id, nullptr, stamp});
                break;
            case 2:
                values.push_back(std::make_unique<TimeEntry>(
                    makeEntry("New", 30, kNoon + static_cast<std::int64_t>(random() % 600'000))));
                changes.push_back({values.back()->id, values.back().get(), stamp});
                break;
            default:
                break;
            }
        }
        for (const auto& c : changes) {
            expected.put(c.id, c.value ? std::optional(*c.value) : std::nullopt, c.stamp);
        }
        const EntryRecords theirs = EntryRecords::latestOf(changes);
        // The same records are merged once by reference and once from a temporary, and both ways
        // must agree.
        EntryRecords copied = mine;
        copied.merge(theirs);
        mine.merge(EntryRecords(theirs));

        EXPECT_EQ(mine, copied);
        EXPECT_EQ(mine.live(), expected.live());
        // Deleted ids count here as well: find() still gives their record, marked as not live,
        // while value() gives null.
        EXPECT_EQ(mine.size(), expected.byId.size());
        for (const auto& [id, slot] : expected.byId) {
            ASSERT_NE(mine.find(id), nullptr);
            EXPECT_EQ(mine.find(id)->stamp, slot.first);
            EXPECT_EQ(mine.find(id)->live, slot.second.has_value());
            EXPECT_EQ(mine.value(id) != nullptr, slot.second.has_value());
        }
        // Merging the same records again changes nothing.
        EXPECT_EQ(mine.merge(theirs), 0u);
    }
}

TEST(EntryRecords, AMergeSharesEveryChunkItDoesNotTouch) {
    std::mt19937_64 random(7);
    EntryRecords mine = EntryRecords::of(manyEntries(3000, random), Stamp{10, 0, kMine});
    const EntryList document = mine.live(); // the document holds the records' list
    const std::size_t chunks = document.chunkCount();
    ASSERT_GT(chunks, 4u);

    TimeEntry edited = document[1500];
    edited.notes = "edited elsewhere";
    EXPECT_EQ(mine.merge(EntryRecords::latestOf({{edited.id, &edited, {20, 0, kTheirs}}})), 1u);
    ASSERT_EQ(mine.live().size(), document.size());
    EXPECT_EQ(*mine.value(edited.id), edited);
    // Only the chunk that holds the edit is new; the document's entries are not copied.
    std::size_t sharedNow = 0;
    for (std::size_t k = 0; k < mine.live().chunkCount(); ++k) {
        for (std::size_t j = 0; j < chunks; ++j) {
            // Identity tells a shared chunk from a copy with equal contents. The search runs over
            // both lists, so positions need not match.
            sharedNow += mine.live().chunkIdentity(k) == document.chunkIdentity(j) ? 1 : 0;
        }
    }
    EXPECT_GE(sharedNow, chunks - 1);

    // A deletion alone takes the entry out of its chunk.
    const Uuid deleted = document[2500].id;
    EXPECT_EQ(mine.merge(EntryRecords::latestOf({{deleted, nullptr, {20, 0, kTheirs}}})), 1u);
    EXPECT_EQ(mine.live().size(), document.size() - 1);
    EXPECT_EQ(mine.value(deleted), nullptr);
    EXPECT_TRUE(std::none_of(mine.live().begin(), mine.live().end(),
                             [&deleted](const TimeEntry& e) { return e.id == deleted; }));

    // An entry whose stamp is older than ours changes nothing, and shares everything.
    const EntryList before = mine.live();
    // This entry still has the stamp of 10 from the start, so 5 loses to it.
    TimeEntry stale = before[10];
    stale.notes = "stale";
    EXPECT_EQ(mine.merge(EntryRecords::latestOf({{stale.id, &stale, {5, 0, kTheirs}}})), 0u);
    EXPECT_EQ(mine.live().sharedChunkCount(), mine.live().chunkCount());
    EXPECT_EQ(mine.live(), before);
}

TEST(EntryRecords, ChangesOfALargeListAreFoundInTheChunksThatDiffer) {
    std::mt19937_64 random(11);
    AppDatabase before = AppDatabase::fresh();
    before.entries = manyEntries(2000, random);
    AppDatabase after = before;
    const TimeEntry added = makeEntry("Added", 60, kNoon);
    after.entries.insert(after.entries.begin(), added);
    // The insertion moved the rest by one, so this is entry 899 of `before`. The erase comes last
    // and lies behind it, and the id of the removed entry is read while it is still there.
    after.entries[900].notes = "edited";
    const Uuid edited = after.entries[900].id;
    const Uuid removed = after.entries[1700].id;
    after.entries.erase(after.entries.begin() + 1700);

    sync::HybridClock clock(kMine);
    const auto changes = sync::changesBetween(before, after, clock, kNoon);
    std::set<std::pair<std::string, bool>> found;
    for (const auto& c : changes) {
        found.emplace(c.key, c.removed);
    }
    const std::set<std::pair<std::string, bool>> expected{
        {added.id.toString(), false}, {edited.toString(), false}, {removed.toString(), true}};
    EXPECT_EQ(found, expected);
    // The set would hide a change reported twice, so the count is checked too.
    EXPECT_EQ(changes.size(), 3u);
}

} // namespace
} // namespace tallyloom::testing
