/*
 * Puts three simulated computers through seeded random work and random file deliveries, then
 * checks that they agree. A step either picks some work for one computer or may carry one file to
 * it and has it scan. After 80 steps the files of each computer go to the others, and one scan
 * each must bring the same merged text and the same visible entries. The seed fixes the random
 * draws made here, but Uuid::random() is not given that generator, so the ids are outside its
 * control.
 */
#include "computers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <set>

using namespace tallyloom;
using namespace tallyloom::testing;

namespace {

// Random work on three computers whose files travel in random order and random subsets, with
// clocks a day apart and logs compacted often: all must end with the same document.
void randomWork(Computer& c, std::mt19937& random) {
    // Gives an index from 0 to n - 1; n must not be 0, which is why the edit and delete cases
    // check for an empty list first.
    auto pick = [&](std::size_t n) {
        return static_cast<std::size_t>(random() % n);
    };
    switch (pick(8)) {
    case 0:
    case 1:
        c.change([&](AppDatabase& db) {
            db.entries.insert(db.entries.begin(),
                              makeEntry("Client " + std::to_string(pick(4)),
                                        static_cast<std::int64_t>(60 + pick(7200)), c.now));
        });
        break;
    case 2:
        if (!c.doc.entries.empty()) {
            const std::size_t at = pick(c.doc.entries.size());
            c.change([&](AppDatabase& db) { db.entries[at].notes = "edited " + std::to_string(random()); });
        }
        break;
    case 3:
        if (!c.doc.entries.empty()) {
            const std::size_t at = pick(c.doc.entries.size());
            c.change([&](AppDatabase& db) { db.entries.erase(db.entries.begin() + static_cast<long>(at)); });
        }
        break;
    case 4:
        c.change([&](AppDatabase& db) {
            (pick(2) == 0 ? db.profile.email : db.profile.businessName) =
                "v" + std::to_string(random() % 100);
        });
        break;
    case 5:
        c.change([&](AppDatabase& db) {
            // Only three keys exist, so computers often set the same rate while apart and the
            // merge has to choose.
            db.rememberedRates["client||" + std::to_string(pick(3))] = double(pick(200));
        });
        break;
    case 6:
        c.change([&](AppDatabase& db) {
            if (db.activeTimer) {
                db.entries.insert(db.entries.begin(), makeEntry(db.activeTimer->client, 600, c.now));
                db.activeTimer.reset();
            } else {
                db.activeTimer = ActiveTimer(wholeSeconds(at(c.now)), "Timer " + std::to_string(pick(3)), "P",
                                             "", "", 50, "USD", true);
            }
        });
        break;
    case 7:
        c.change([&](AppDatabase& db) {
            // The number is read before the counter goes up, both within one change; computers
            // that have not heard from each other can issue the same number.
            db.exportedInvoices.insert(
                db.exportedInvoices.begin(),
                ExportedInvoiceRecord(Uuid::random(), db.profile.formattedNextInvoiceNumber(), "2026-12-20",
                                      "Acme", 1, 100, "USD", 1, wholeSeconds(at(c.now))));
            db.profile.nextInvoiceNumber += 1;
        });
        break;
    }
}

// Compares entries without regard to their order, while a multiset still shows an entry that is
// held twice.
std::multiset<std::string> entryTexts(const AppDatabase& db) {
    std::multiset<std::string> out;
    for (const auto& e : db.entries) {
        out.insert(e.id.toString() + e.notes + e.client);
    }
    return out;
}

TEST(SyncConvergence, RandomWorkOnThreeComputersEndsInOneDocument) {
    for (unsigned seed = 1; seed <= 12; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        std::mt19937 random(seed);
        TempDir dir;
        std::vector<std::unique_ptr<Computer>> computers;
        const std::int64_t skews[] = {0, 0, -86'400'000};
        for (int i = 0; i < 3; ++i) {
            computers.push_back(std::make_unique<Computer>(dir.path(), "Computer " + std::to_string(i)));
            computers.back()->now += skews[i];
            computers.back()->engine().folder().setMinimumLogBeforeCompaction(1500);
            ASSERT_FALSE(computers.back()->join().error);
        }
        // One clock for the world, read by each computer with its skew; it often stands still,
        // so that computers stamp changes with the same reading and only their ids order them.
        std::int64_t world = kNoon;
        for (int step = 0; step < 80; ++step) {
            const std::size_t who = random() % 3;
            Computer& c = *computers[who];
            world += 1000 * static_cast<std::int64_t>(random() % 2);
            // Replaces the second that change() added, so a clock can repeat a reading: after a
            // change at 12:00:00 it stands at 12:00:01, and if the world did not move it goes back
            // to 12:00:00.
            c.now = world + skews[who];
            if (random() % 3 != 0) {
                randomWork(c, random);
            } else {
                // One file of one computer reaches another, or not yet.
                Computer& from = *computers[random() % 3];
                if (&from != &c) {
                    // A log can arrive without the matching snapshot, or the other way round, and
                    // the scan has to cope with that.
                    from.sendTo(c, random() % 2 == 0 ? sync::SyncFolder::kSnapshotFile
                                                     : sync::SyncFolder::kChangesFile);
                }
                c.receive();
            }
        }
        // Everything is sent before anyone scans, so one round of files must be enough.
        for (auto& from : computers) {
            for (auto& to : computers) {
                if (from != to) {
                    from->sendAllTo(*to);
                }
            }
        }
        for (auto& c : computers) {
            c->receive();
        }
        for (auto& c : computers) {
            EXPECT_EQ(c->mergedText(), computers[0]->mergedText());
            // What the computer shows is what it merged.
            EXPECT_EQ(entryTexts(c->doc), entryTexts(computers[0]->doc));
        }
    }
}

} // namespace
