/*
 * Checks that computers which change a document apart end with one document, whichever files
 * arrive first. A table of cases gives two computers an action each and an expectation; one test
 * runs them in both delivery orders. The other tests cover what does not fit that table, such as
 * reports, timers and equal clock readings. Actions go through Computer::change, which records the
 * edit at that computer's clock and then moves it on by a second. The other computer learns of it
 * only when the test sends the files and then calls receive() or join().
 */
#include "computers.h"

#include "sync/replica.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace tallyloom;
using namespace tallyloom::testing;

namespace {

constexpr std::int64_t kDay = 86'400'000;

// Two computers that share one entry, synced, then each does something while apart. Both
// delivery orders must give the same document on both computers.
struct Case {
    const char* name;
    std::function<void(Computer&, const Uuid& shared)> onLaptop;
    std::function<void(Computer&, const Uuid& shared)> onDesktop;
    std::function<void(const AppDatabase&, const Uuid& shared)> expect;
    std::int64_t desktopSkew = 0; // how far the desktop's clock is off
    bool desktopFirst = false;    // the desktop acts first, the laptop a second later
};

// Has a new random id at each call, so computers share the entry only by starting from the same
// document or by syncing.
TimeEntry sharedEntry() {
    TimeEntry e = makeEntry("Acme", 3600, kNoon - kDay);
    e.notes = "original";
    return e;
}

void setNotes(Computer& c, const Uuid& id, const std::string& notes) {
    c.change([&](AppDatabase& db) {
        // The id must be in this computer's document: the entry found is edited directly.
        std::find_if(db.entries.begin(), db.entries.end(), [&](const TimeEntry& e) {
            return e.id == id;
        })->notes = notes;
    });
}

void remove(Computer& c, const Uuid& id) {
    c.change([&](AppDatabase& db) { erase_if(db.entries, [&](const TimeEntry& e) { return e.id == id; }); });
}

void issueInvoice(Computer& c, const std::string& client) {
    c.change([&](AppDatabase& db) {
        // Takes the current number first and raises the counter in the same change: a fresh
        // document issues INV-1001 and is left at 1002.
        db.exportedInvoices.insert(
            db.exportedInvoices.begin(),
            ExportedInvoiceRecord(Uuid::random(), db.profile.formattedNextInvoiceNumber(), "2026-12-20",
                                  client, 1, 100, "USD", 1, wholeSeconds(at(c.now))));
        db.profile.nextInvoiceNumber += 1;
    });
}

std::vector<Case> cases() {
    return {
        {"concurrent adds keep both",
         [](Computer& c, const Uuid&) {
             c.change([](AppDatabase& db) { db.entries.push_back(makeEntry("Laptop work", 60, kNoon)); });
         },
         [](Computer& c, const Uuid&) {
             c.change([](AppDatabase& db) { db.entries.push_back(makeEntry("Desktop work", 60, kNoon)); });
         },
         [](const AppDatabase& db, const Uuid&) {
             ASSERT_EQ(db.entries.size(), 3u);
             EXPECT_EQ(std::count_if(db.entries.begin(), db.entries.end(),
                                     [](const TimeEntry& e) { return e.client.ends_with("work"); }),
                       2);
         }},
        {"concurrent edits: the later one wins",
         [](Computer& c, const Uuid& id) { setNotes(c, id, "laptop"); },
         [](Computer& c, const Uuid& id) { setNotes(c, id, "desktop"); },
         [](const AppDatabase& db, const Uuid& id) {
             // The desktop acts second, with its clock two seconds past the laptop's edit.
             EXPECT_EQ(findEntry(db, id)->notes, "desktop");
         }},
        {"an edit then a later delete: deleted", [](Computer& c, const Uuid& id) { remove(c, id); },
         [](Computer& c, const Uuid& id) { setNotes(c, id, "desktop"); },
         [](const AppDatabase& db, const Uuid& id) { EXPECT_EQ(findEntry(db, id), nullptr); }, 0, true},
        {"a delete then a later edit: the edit stands",
         [](Computer& c, const Uuid& id) { setNotes(c, id, "laptop"); },
         [](Computer& c, const Uuid& id) { remove(c, id); },
         [](const AppDatabase& db, const Uuid& id) {
             // The laptop has not seen the delete when it edits, so the merge must bring the entry
             // back from the later edit.
             ASSERT_NE(findEntry(db, id), nullptr);
             EXPECT_EQ(findEntry(db, id)->notes, "laptop");
         },
         0, true},
        {"the profile merges field by field",
         [](Computer& c, const Uuid&) {
             c.change([](AppDatabase& db) {
                 db.profile.email = "me@laptop.example";
                 db.profile.address = "Laptop Street 1";
             });
         },
         [](Computer& c, const Uuid&) {
             c.change([](AppDatabase& db) {
                 db.profile.businessName = "Desktop Studio";
                 db.profile.address = "Desktop Lane 2";
             });
         },
         [](const AppDatabase& db, const Uuid&) {
             EXPECT_EQ(db.profile.email, "me@laptop.example");
             EXPECT_EQ(db.profile.businessName, "Desktop Studio");
             EXPECT_EQ(db.profile.address, "Desktop Lane 2"); // the later edit of the same field
         }},
        {"client records merge by name, the later edit of one winning",
         [](Computer& c, const Uuid&) {
             c.change([](AppDatabase& db) {
                 db.clients.upsert({"Acme", "billing@acme.example", "", "", {}, {}, "", {}});
                 db.clients.upsert({"Globex", "old@globex.example", "", "", {}, {}, "", {}});
             });
         },
         [](Computer& c, const Uuid&) {
             c.change([](AppDatabase& db) {
                 // Other case and a trailing space, yet it has to land on the laptop's Globex
                 // record and not make a third one.
                 db.clients.upsert({"globex ", "new@globex.example", "", "", {}, {}, "", {}});
             });
         },
         [](const AppDatabase& db, const Uuid&) {
             ASSERT_EQ(db.clients.size(), 2u);
             EXPECT_EQ(db.clients.find("Acme")->email, "billing@acme.example");
             EXPECT_EQ(db.clients.find("Globex")->email, "new@globex.example");
         }},
        {"one invoice number issued on both: both kept, the next above both",
         [](Computer& c, const Uuid&) { issueInvoice(c, "Acme"); },
         [](Computer& c, const Uuid&) {
             issueInvoice(c, "Globex");
             issueInvoice(c, "Initech");
         },
         [](const AppDatabase& db, const Uuid&) {
             ASSERT_EQ(db.exportedInvoices.size(), 3u);
             EXPECT_EQ(std::count_if(db.exportedInvoices.begin(), db.exportedInvoices.end(),
                                     [](const auto& r) { return r.invoiceNumber == "INV-1001"; }),
                       2);
             // The laptop goes from 1001 to 1002 and the desktop to 1003. The merged counter is
             // the higher of the two; adding up the three issues would give 1004 and leave a gap.
             EXPECT_EQ(db.profile.nextInvoiceNumber, 1003);
         }},
        {"a clock a day ahead does not win over a later edit that saw it",
         [](Computer& c, const Uuid& id) { setNotes(c, id, "laptop, after seeing the desktop's"); },
         [](Computer& c, const Uuid& id) { setNotes(c, id, "desktop, clock a day ahead"); },
         [](const AppDatabase& db, const Uuid& id) {
             // The desktop's edit is stamped a day ahead, and the laptop's clock reads only two
             // seconds past noon when it edits. The laptop can win only if its stamp takes account
             // of the later one it has received.
             EXPECT_EQ(findEntry(db, id)->notes, "laptop, after seeing the desktop's");
         },
         kDay, true},
        {"a clock a day behind still wins with an edit made after seeing the other's",
         [](Computer& c, const Uuid& id) { setNotes(c, id, "laptop"); },
         [](Computer& c, const Uuid& id) { setNotes(c, id, "desktop, clock a day behind"); },
         [](const AppDatabase& db, const Uuid& id) {
             // Here the desktop's clock reads almost a day less than the stamp it has just
             // received, so its own reading alone would make its edit lose.
             EXPECT_EQ(findEntry(db, id)->notes, "desktop, clock a day behind");
         },
         -kDay},
    };
}

TEST(SyncMerge, TwoComputersReachTheSameDocumentWhateverTheOrder) {
    for (const auto& c : cases()) {
        for (const bool laptopDeliversFirst : {true, false}) {
            SCOPED_TRACE(std::string(c.name) +
                         (laptopDeliversFirst ? ", laptop's files first" : ", desktop's first"));
            TempDir dir;
            AppDatabase start = AppDatabase::fresh();
            start.entries.push_back(sharedEntry());
            const Uuid shared = start.entries.front().id;
            // Only the laptop starts with the entry; the desktop gets it at join() from the files
            // sent just before.
            Computer laptop(dir.path(), "Laptop", start);
            Computer desktop(dir.path(), "Desktop");
            desktop.now += c.desktopSkew;
            ASSERT_FALSE(laptop.join().error);
            laptop.sendAllTo(desktop);
            ASSERT_FALSE(desktop.join().error);
            desktop.sendAllTo(laptop);
            laptop.receive();
            // Both must agree before they part, or a later difference could come from the setup
            // and not from the case.
            ASSERT_EQ(laptop.mergedText(), desktop.mergedText());

            // The one that acts second has seen the first one's change only in the clock cases,
            // where the point is what its clock makes of it.
            Computer& first = c.desktopFirst ? desktop : laptop;
            Computer& second = c.desktopFirst ? laptop : desktop;
            (c.desktopFirst ? c.onDesktop : c.onLaptop)(first, shared);
            // Removes the skew between the two clocks, then adds a second, so the second action is
            // later in real time. With the desktop first and a day ahead, its clock stands at noon
            // + 1 day + 1 s; less the day and plus a second gives the laptop noon + 2 s. The max
            // keeps the clock from going back.
            second.now =
                std::max(second.now, first.now - (c.desktopFirst ? c.desktopSkew : -c.desktopSkew)) + 1000;
            if (c.desktopSkew != 0) {
                first.sendAllTo(second);
                second.receive();
            }
            (c.desktopFirst ? c.onLaptop : c.onDesktop)(second, shared);

            // A delivery goes one way, so it takes two, and the sender of the second has already
            // merged the first.
            if (laptopDeliversFirst) {
                laptop.sendAllTo(desktop);
                desktop.receive();
                desktop.sendAllTo(laptop);
                laptop.receive();
            } else {
                desktop.sendAllTo(laptop);
                laptop.receive();
                laptop.sendAllTo(desktop);
                desktop.receive();
            }
            EXPECT_EQ(laptop.mergedText(), desktop.mergedText());
            // Equal texts alone would also pass if both were wrong in the same way, and `doc` is
            // what the computer shows rather than what its records hold.
            c.expect(laptop.doc, shared);
            c.expect(desktop.doc, shared);
        }
    }
}

TEST(SyncMerge, TheSameInvoiceNumberFromTwoComputersIsReportedOnBoth) {
    TempDir dir;
    Computer laptop(dir.path(), "Laptop");
    Computer desktop(dir.path(), "Desktop");
    laptop.join();
    desktop.join();
    issueInvoice(laptop, "Acme");
    issueInvoice(desktop, "Globex");
    // Both send before either receives, so each has to find the clash by itself.
    laptop.sendAllTo(desktop);
    desktop.sendAllTo(laptop);
    for (Computer* c : {&laptop, &desktop}) {
        const auto outcome = c->receive();
        ASSERT_EQ(outcome.report.newlyShared.size(), 1u);
        EXPECT_EQ(outcome.report.newlyShared[0].invoiceNumber, "INV-1001");
        EXPECT_EQ(outcome.report.newlyShared[0].computers.size(), 2u);
        // Told once, not at every scan.
        c->change([](AppDatabase& db) { db.profile.email = "x@example.org"; });
    }
    laptop.sendAllTo(desktop);
    // The laptop's e-mail change gives this scan something new while INV-1001 is still held twice,
    // so an empty list shows that the clash is not told again.
    EXPECT_TRUE(desktop.receive().report.newlyShared.empty());
}

TEST(SyncMerge, AnEntryFromBeforeSyncingIsOlderThanAnyStampedChange) {
    // Both computers hold a copy of one document; the laptop edits after joining, and the
    // desktop joins later with its stale copy: the edit must not be undone.
    TempDir dir;
    AppDatabase start = AppDatabase::fresh();
    start.entries.push_back(sharedEntry());
    const Uuid id = start.entries.front().id;
    Computer laptop(dir.path(), "Laptop", start);
    Computer desktop(dir.path(), "Desktop", start);
    laptop.join();
    setNotes(laptop, id, "edited on the laptop");
    laptop.sendAllTo(desktop);
    // The desktop joins with its clock at noon, the same reading the laptop's edit was made at. If
    // joining stamped its old entries with that reading, the stale copy could tie and win by
    // computer id.
    desktop.join();
    EXPECT_EQ(findEntry(desktop.doc, id)->notes, "edited on the laptop");
    desktop.sendAllTo(laptop);
    laptop.receive();
    EXPECT_EQ(laptop.mergedText(), desktop.mergedText());
}

TEST(SyncMerge, TwoTimersStartedApartKeepTheLaterAndSaveTheEarlierAsAnEntry) {
    TempDir dir;
    Computer laptop(dir.path(), "Laptop");
    Computer desktop(dir.path(), "Desktop");
    laptop.join();
    desktop.join();
    const Instant nine = wholeSeconds(at(kNoon - 3 * 3600'000));
    const Instant ten = wholeSeconds(at(kNoon - 2 * 3600'000));
    laptop.change(
        [&](AppDatabase& db) { db.activeTimer = ActiveTimer(nine, "Acme", "Web", "", "", 90, "USD", true); });
    // Both changes are made at the same clock reading, so what sets the timers apart is when they
    // started, ten against nine.
    desktop.change([&](AppDatabase& db) {
        db.activeTimer = ActiveTimer(ten, "Globex", "App", "", "", 80, "USD", true);
    });
    laptop.sendAllTo(desktop);
    desktop.sendAllTo(laptop);
    for (Computer* c : {&laptop, &desktop}) {
        const auto outcome = c->receive();
        ASSERT_TRUE(c->doc.activeTimer);
        EXPECT_EQ(c->doc.activeTimer->client, "Globex");
        ASSERT_EQ(c->doc.entries.size(), 1u);
        EXPECT_EQ(c->doc.entries[0].client, "Acme");
        // The earlier timer ends where the later one began: 10:00 less 9:00 is 3600 seconds, not
        // the three hours up to noon.
        EXPECT_EQ(c->doc.entries[0].durationSeconds, 3600);
        EXPECT_EQ(c->doc.entries[0].source, "timer");
        EXPECT_EQ(outcome.report.newlyDisplaced.size(), 1u);
    }
    // Stop & Save on the laptop stops the desktop's timer too; the saved hour stays.
    laptop.change([&](AppDatabase& db) {
        db.entries.insert(db.entries.begin(),
                          TimeEntry(Uuid::random(), "2026-12-20", "Globex", "App", "", "", "", 1800, 80,
                                    "USD", true, false, std::nullopt, "timer", wholeSeconds(at(laptop.now))));
        db.activeTimer.reset();
    });
    laptop.sendAllTo(desktop);
    desktop.receive();
    EXPECT_FALSE(desktop.doc.activeTimer);
    // One displaced hour and one saved half hour. Both computers already showed the hour's entry
    // before this exchange, so it must not appear a second time.
    EXPECT_EQ(desktop.doc.entries.size(), 2u);
    EXPECT_EQ(laptop.mergedText(), desktop.mergedText());
}

TEST(SyncMerge, ThreeComputersConverge) {
    TempDir dir;
    std::vector<std::unique_ptr<Computer>> computers;
    for (const char* name : {"Laptop", "Desktop", "Studio"}) {
        computers.push_back(std::make_unique<Computer>(dir.path(), name));
        computers.back()->join();
    }
    TimeEntry mine = makeEntry("Shared", 600, kNoon);
    computers[0]->change([&](AppDatabase& db) { db.entries.push_back(mine); });
    // The entry reaches the studio through the desktop's files only after the desktop has seen
    // it: the studio hears of it from the laptop's log later.
    computers[0]->sendAllTo(*computers[1]);
    computers[1]->receive();
    // Clocks do not follow each other here: the add, this edit and the studio's delete are all
    // made at a reading of noon. Their order comes from each computer having received the earlier
    // change before making its own.
    setNotes(*computers[1], mine.id, "desktop");
    computers[1]->sendAllTo(*computers[2]);
    computers[2]->receive();
    remove(*computers[2], mine.id);
    computers[2]->change([](AppDatabase& db) { db.rememberedRates["studio||work"] = 120; });
    for (auto& from : computers) {
        for (auto& to : computers) {
            if (from != to) {
                // The laptop's files still hold the entry as it was first added, and that older
                // record must not undo the delete.
                from->sendAllTo(*to);
            }
        }
    }
    for (auto& c : computers) {
        c->receive();
        EXPECT_EQ(findEntry(c->doc, mine.id), nullptr);
        EXPECT_EQ(c->doc.rememberedRates.at("studio||work"), 120);
        EXPECT_EQ(c->mergedText(), computers[0]->mergedText());
    }
}

TEST(SyncMerge, TheReportCountsEntriesPerComputer) {
    TempDir dir;
    Computer laptop(dir.path(), "Laptop");
    Computer desktop(dir.path(), "Desktop");
    laptop.join();
    desktop.join();
    desktop.change([](AppDatabase& db) {
        for (int i = 0; i < 3; ++i) {
            // The creation times differ by milliseconds and makeEntry cuts them to the same
            // second, so only the ids tell the entries apart.
            db.entries.push_back(makeEntry("Acme", 60, kNoon + i));
        }
    });
    desktop.sendAllTo(laptop);
    const auto outcome = laptop.receive();
    ASSERT_EQ(outcome.report.changedBy.count(desktop.id()), 1u);
    // Counts the three entries, not the single change that added them.
    EXPECT_EQ(outcome.report.changedBy.at(desktop.id()).entries, 3u);
    EXPECT_EQ(laptop.doc.entries.size(), 3u);
}

} // namespace

namespace {

TEST(SyncMerge, EqualClockReadingsAreOrderedByComputerId) {
    // Same clock, same moment, one record: only the ids can order the two changes, and both
    // computers must pick the same one whichever arrives first.
    for (const bool laptopFirst : {true, false}) {
        SCOPED_TRACE(laptopFirst ? "laptop's files first" : "desktop's files first");
        TempDir dir;
        Computer laptop(dir.path(), "Laptop");
        Computer desktop(dir.path(), "Desktop");
        laptop.join();
        desktop.join();
        // Set after joining, so that both changes are made at exactly this reading.
        laptop.now = desktop.now = kNoon + 5000;
        laptop.change([](AppDatabase& db) { db.rememberedRates["acme||web"] = 90; });
        desktop.change([](AppDatabase& db) { db.rememberedRates["acme||web"] = 120; });
        Computer& a = laptopFirst ? laptop : desktop;
        Computer& b = laptopFirst ? desktop : laptop;
        a.sendAllTo(b);
        b.receive();
        b.sendAllTo(a);
        a.receive();
        // With equal times the higher id wins. Ids are random, so the winner is worked out for the
        // run: 90 if the laptop's id is the higher, otherwise 120.
        const double expected = laptop.id() > desktop.id() ? 90 : 120;
        EXPECT_EQ(laptop.doc.rememberedRates.at("acme||web"), expected);
        EXPECT_EQ(desktop.doc.rememberedRates.at("acme||web"), expected);
    }
}

} // namespace
