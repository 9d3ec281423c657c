/*
 * Compares BlockedVector with a std::vector that receives the same edits, first after filling it,
 * then through 400 pseudo-random insertions and removals, and last when emptied and reused. A full
 * comparison runs every 40 steps.
 */
#include "state/blocked_vector.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

namespace tallyloom {
namespace {

void expectSame(const BlockedVector<int>& blocked, const std::vector<int>& plain) {
    ASSERT_EQ(blocked.size(), plain.size());
    // In order (the remembered block), from the back, and by value.
    for (std::size_t i = 0; i < plain.size(); ++i) {
        ASSERT_EQ(blocked[i], plain[i]) << "at " << i;
    }
    for (std::size_t i = plain.size(); i-- > 0;) {
        ASSERT_EQ(blocked[i], plain[i]) << "at " << i;
    }
    if (!plain.empty()) {
        const int last = plain.back();
        // Inserted runs repeat one value, so the last value may first occur well before the end;
        // searching from the last index must still find that index.
        const auto first = std::find(plain.begin(), plain.end(), last);
        EXPECT_EQ(blocked.find(last), static_cast<std::size_t>(first - plain.begin()));
        EXPECT_EQ(blocked.find(last, plain.size() - 1), plain.size() - 1);
    }
    // No test value reaches 1 << 30, and a miss is reported as size().
    EXPECT_EQ(blocked.find(1 << 30), blocked.size());
}

TEST(BlockedVectorTest, ReadsAsAVectorThroughInsertionsAndRemovalsAcrossBlocks) {
    BlockedVector<int> blocked;
    std::vector<int> plain;
    for (int i = 0; i < 5000; ++i) {
        blocked.push_back(i);
        plain.push_back(i);
    }
    expectSame(blocked, plain);

    // The fixed seed makes a failing step repeatable.
    std::mt19937 random(7);
    int next = -1;
    for (int step = 0; step < 400; ++step) {
        SCOPED_TRACE(step);
        // May equal the size, which inserts at the end.
        const std::size_t at = random() % (plain.size() + 1);
        // Runs longer than a block, and ones that reach over several.
        const std::size_t count = step % 50 == 0 ? 3000 : random() % 7;
        if (step % 3 == 0 || plain.size() < 100) {
            blocked.insert(at, count, next);
            plain.insert(plain.begin() + static_cast<std::ptrdiff_t>(at), count, next);
            --next;
        } else {
            // Clamps to what is left: with 10 elements, at 8 and count 5, two are taken; at 10,
            // none.
            const std::size_t taken = std::min(count, plain.size() - std::min(at, plain.size()));
            blocked.erase(at, taken);
            plain.erase(plain.begin() + static_cast<std::ptrdiff_t>(at),
                        plain.begin() + static_cast<std::ptrdiff_t>(at + taken));
        }
        if (step % 40 == 0) {
            expectSame(blocked, plain);
        }
    }
    expectSame(blocked, plain);

    blocked.erase(0, blocked.size());
    plain.clear();
    expectSame(blocked, plain);
    blocked.insert(0, 3, 9);
    plain.assign(3, 9);
    expectSame(blocked, plain);
}

} // namespace
} // namespace tallyloom
