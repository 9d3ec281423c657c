/*
 * Holds EntryList to the behaviour of a plain std::vector and pins down how its chunks are shared
 * between copies. One test sends the same random edits to a list and a vector and compares them as
 * it goes. The other two copy a list, change the original, and then read both sides together with
 * sharedChunkCount(), so they cover isolation as well as the cost of a change.
 */
#include "database/entry_list.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace tallyloom {
namespace {

// The id is random, so two calls with the same n give different records. A test that feeds two
// containers must build the entry once and pass that object to both.
TimeEntry entry(int n) {
    TimeEntry e;
    e.id = Uuid::random();
    e.notes = "entry " + std::to_string(n);
    e.durationSeconds = n;
    return e;
}

// Numbers run upward from `from`: entries(3, 10) yields 10, 11 and 12. A count of zero yields an
// empty vector, which the random test uses as an empty run.
std::vector<TimeEntry> entries(int count, int from = 0) {
    std::vector<TimeEntry> out;
    for (int i = 0; i < count; ++i) {
        out.push_back(entry(from + i));
    }
    return out;
}

// Every change a caller can make, applied to the list and to a vector side by side: the list
// must read as the vector does after each, across chunk splits, emptied chunks and long runs.
TEST(EntryList, ReadsLikeAVectorThroughEveryKindOfChange) {
    // The fixed seed repeats the same choices on each run, so the step number in a failure message
    // is enough to find the failing edit again.
    std::mt19937 random(7);
    EntryList list;
    std::vector<TimeEntry> model;
    int next = 0;
    for (int step = 0; step < 3000; ++step) {
        const int kind = static_cast<int>(random() % 7);
        // One past the last index is a valid result, so insertions also land at the end.
        const std::size_t at = model.empty() ? 0 : random() % (model.size() + 1);
        // An empty model forces an insertion whatever kind was drawn. The branches below rely on
        // this, since they take a remainder by model.size().
        if (kind == 0 || model.empty()) {
            TimeEntry e = entry(next++);
            list.insert(list.begin() + static_cast<std::ptrdiff_t>(at), e);
            model.insert(model.begin() + static_cast<std::ptrdiff_t>(at), e);
        } else if (kind == 1) {
            std::vector<TimeEntry> run = entries(static_cast<int>(random() % 700), next);
            next += static_cast<int>(run.size());
            list.insert(list.begin() + static_cast<std::ptrdiff_t>(at), run.begin(), run.end());
            model.insert(model.begin() + static_cast<std::ptrdiff_t>(at), run.begin(), run.end());
        } else if (kind == 2) {
            const std::size_t i = random() % model.size();
            list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
            model.erase(model.begin() + static_cast<std::ptrdiff_t>(i));
        } else if (kind == 3) {
            const std::size_t from = random() % model.size();
            // Clamping keeps the range inside the list: with 1000 entries, from 900 and a draw of
            // 300, it ends at 1000 and removes 100. A draw of 0 tests erasing an empty range.
            const std::size_t to = std::min(model.size(), from + random() % 600);
            list.erase(list.begin() + static_cast<std::ptrdiff_t>(from),
                       list.begin() + static_cast<std::ptrdiff_t>(to));
            model.erase(model.begin() + static_cast<std::ptrdiff_t>(from),
                        model.begin() + static_cast<std::ptrdiff_t>(to));
        } else if (kind == 4) {
            const std::size_t i = random() % model.size();
            list[i].notes = model[i].notes = "changed " + std::to_string(step);
        } else if (kind == 5) {
            const int modulus = 2 + static_cast<int>(random() % 9);
            const auto drop = [&](const TimeEntry& e) {
                return e.durationSeconds % modulus == 0;
            };
            EXPECT_EQ(erase_if(list, drop), static_cast<std::size_t>(std::erase_if(model, drop)));
        } else {
            TimeEntry e = entry(next++);
            list.push_back(e);
            model.push_back(e);
        }
        ASSERT_EQ(list.size(), model.size()) << "step " << step;
        // Sizes are compared after each step, contents only at every fiftieth, because a full
        // comparison is slow on long lists. Lists under five entries get it each time, as that is
        // where emptied chunks show.
        if (step % 50 == 0 || list.size() < 5) {
            ASSERT_TRUE(list == model) << "step " << step;
            for (std::size_t i = 0; i < model.size(); i += 97) {
                ASSERT_EQ(list[i], model[i]);
            }
        }
    }
    EXPECT_TRUE(list == model);
    EXPECT_EQ(list.toVector(), model);
}

// The saver's snapshot: a copy shares every chunk, a change copies only the chunk it touches, and
// neither side ever sees the other's changes.
TEST(EntryList, CopiesShareChunksUntilOneSideChanges) {
    EntryList list(entries(5000));
    const EntryList snapshot = list;
    // Taken before any edit and held outside the chunks, so it can't change along with them.
    const std::vector<TimeEntry> before = snapshot.toVector();
    EXPECT_EQ(list.sharedChunkCount(), snapshot.sharedChunkCount());
    const std::size_t chunks = list.sharedChunkCount();
    EXPECT_GT(chunks, 10u);

    list[2500].notes = "edited";
    // Moves the edited entry from 2500 to 2501. The erase at 4000 lies behind it, so it stays
    // there, and the size returns to 5000.
    list.insert(list.begin(), entry(-1));
    list.erase(list.begin() + 4000);

    EXPECT_TRUE(snapshot == before);
    EXPECT_EQ(list[2501].notes, "edited");
    EXPECT_EQ(list.size(), 5000u);
    // At most the three chunks touched left the sharing (a split may add one).
    EXPECT_GE(snapshot.sharedChunkCount() + 4, chunks);
}

TEST(EntryList, MutableWalksCopyWhatTheyReachAndLeaveCopiesAlone) {
    EntryList list(entries(600));
    const EntryList snapshot = list;
    // The loop variable is a non-const reference, so the walk has to give the list its own chunks
    // before entries are written.
    for (TimeEntry& e : list) {
        e.invoiced = true;
    }
    EXPECT_TRUE(std::all_of(list.begin(), list.end(), [](const TimeEntry& e) { return e.invoiced; }));
    EXPECT_TRUE(
        std::none_of(snapshot.begin(), snapshot.end(), [](const TimeEntry& e) { return e.invoiced; }));
    EXPECT_EQ(list.sharedChunkCount(), 0u);
}

} // namespace
} // namespace tallyloom
