/*
 * Checks the queries over the logged entries, such as known clients, sorted and filtered rows,
 * today's entries and positions by id, and the edits that change their answers. A test usually
 * seeds a document, starts a state on it, sets filters and reads the rows; seeding has to come
 * before start(), which loads the document. Filters stay set between queries, so later steps build
 * on earlier ones. Since results are carried over from query to query, two tests also open a saved
 * copy of the same document in a second state and demand equal answers from both.
 */
#include "state_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace tallyloom::testing {
namespace {

// Keeps order and repeats, so comparing the result also checks how the rows are sorted and how
// many there are.
std::vector<std::string> clientsOf(const std::vector<TimeEntry>& entries) {
    std::vector<std::string> clients;
    for (const TimeEntry& entry : entries) {
        clients.push_back(entry.client);
    }
    return clients;
}

TEST_F(StateTest, KnownClientsAreDistinctExactNamesInCodePointOrder) {
    std::vector<TimeEntry> entries;
    // Of these nine names the two blank ones and the empty one are left out, U+3000 being a blank
    // too, and the repeated "Acme" counts once, which leaves five. "Acme " is a name of its own
    // because names are not trimmed.
    for (const char* client : {"Zeta", "acme", "Acme", "  ", "Acme", "Acme ", "", "\u00c9clair", "\u3000"}) {
        entries.push_back(makeEntry({.client = client}));
    }
    seedEntries(entries);
    TallyloomAppState& s = start();
    // In code point order capitals come before small letters, so "Zeta" stands before "acme", and
    // "Éclair" comes last because É lies beyond ASCII.
    EXPECT_EQ(s.knownClients(), (std::vector<std::string>{"Acme", "Acme ", "Zeta", "acme", "\u00c9clair"}));

    s.setFilterClient("Acme ");
    // The filter compares exactly as well: the two "Acme" entries without the space are not shown.
    EXPECT_EQ(clientsOf(s.filteredEntries()), (std::vector<std::string>{"Acme "}));
}

TEST_F(StateTest, FilteredEntriesSortByDayThenNewestCreatedStably) {
    // Created last but dated first, so it would lead the list if the creation time were compared
    // before the day.
    TimeEntry older = makeEntry({.date = "2025-02-28", .task = "older", .createdAt = utc(2025, 3, 20)});
    TimeEntry early = makeEntry({.date = "2025-03-02", .task = "early", .createdAt = utc(2025, 3, 2, 8)});
    TimeEntry late = makeEntry({.date = "2025-03-02", .task = "late", .createdAt = utc(2025, 3, 2, 17)});
    // These two are equal in day and creation time. They are stored with another entry between
    // them and must come out in stored order.
    TimeEntry tieA = makeEntry({.date = "2025-03-01", .task = "tieA", .createdAt = utc(2025, 3, 1)});
    TimeEntry tieB = makeEntry({.date = "2025-03-01", .task = "tieB", .createdAt = utc(2025, 3, 1)});
    seedEntries({older, early, tieA, late, tieB});
    TallyloomAppState& s = start();

    std::vector<std::string> tasks;
    for (const TimeEntry& entry : s.filteredEntries()) {
        tasks.push_back(entry.task);
    }
    EXPECT_EQ(tasks, (std::vector<std::string>{"late", "early", "tieA", "tieB", "older"}));
}

// Views skip work by comparing these counters, so each must move exactly when its part moves.
TEST_F(StateTest, GenerationsMoveWithTheirPartOfTheDocument) {
    TimeEntry entry = makeEntry({.client = "Acme"});
    seedEntries({entry});
    TallyloomAppState& s = start();
    // The places are fixed for the checks below: 0 is the whole document, 1 the entries, 2 their
    // texts and positions.
    auto generations = [&] {
        return std::vector<std::uint64_t>{s.databaseGeneration(), s.entriesGeneration(),
                                          s.entryTextsGeneration()};
    };
    std::vector<std::uint64_t> before = generations();

    s.setFilterSearch("acme");
    EXPECT_EQ(generations(), before) << "a filter is not the document";

    s.toggleInvoiced(entry.id);
    std::vector<std::uint64_t> toggled = generations();
    EXPECT_GT(toggled[0], before[0]);
    EXPECT_GT(toggled[1], before[1]);
    EXPECT_EQ(toggled[2], before[2]) << "an invoice state keeps every text and position";

    // changeDatabase() runs a function that may touch anything, so just the document's counter is
    // checked after it. The reading taken here is the base for the delete that follows.
    s.changeDatabase([](AppDatabase& db) { db.profile.businessName = "Studio"; });
    std::vector<std::uint64_t> profiled = generations();
    EXPECT_GT(profiled[0], toggled[0]);

    // A delete shifts the positions of later entries, so the third counter has to move here
    // although it stood still for the invoice state.
    s.deleteEntry(entry.id);
    std::vector<std::uint64_t> deleted = generations();
    EXPECT_GT(deleted[1], profiled[1]);
    EXPECT_GT(deleted[2], profiled[2]);
}

// The sort compares packed date bytes first; odd dates (hand-edited, long, empty, non-ASCII)
// must still come out in code point order, newest created first, then stored order.
TEST_F(StateTest, SortingMatchesPlainTextOrderForAnyDateText) {
    // Several texts agree for a long way or end where another goes on; the tails A and B differ in
    // their 28th character. Comparing leading bytes cannot settle those. The explicit length 5
    // keeps the zero byte in the string, which would otherwise be cut to "2025" and repeat the
    // next text.
    const std::vector<std::string> dates{"2025-03-02",
                                         "2025-03-02x",
                                         "2025-03-0",
                                         "2025-03-02 and a long tail A",
                                         "2025-03-02 and a long tail B",
                                         "2025-03-02 and a long tail",
                                         "",
                                         "\u00e9t\u00e9",
                                         std::string("2025\0", 5),
                                         "2025",
                                         "2025-03-02"};
    std::vector<TimeEntry> entries;
    // 7 and 11 have no common factor, so each run of 11 steps visits each position in dates once,
    // in mixed order: 0, 7, 3, 10 and so on. Because "2025-03-02" is listed twice, ties occur: i =
    // 3 and i = 11 both give that date at hour 3, and stored order has to decide.
    for (std::size_t i = 0; i < dates.size() * 3; ++i) {
        entries.push_back(
            makeEntry({.date = dates[(i * 7) % dates.size()], .createdAt = utc(2025, 1, 1, int(i % 4))}));
    }
    std::vector<TimeEntry> expected = entries;
    // The plain rule to match: later text first, then newest created, with the stable sort keeping
    // stored order for ties. Strings compare as unsigned bytes, and for UTF-8 that is the same as
    // code point order.
    std::stable_sort(expected.begin(), expected.end(), [](const TimeEntry& a, const TimeEntry& b) {
        return a.date != b.date ? a.date > b.date : a.createdAt > b.createdAt;
    });
    AppDatabase db = AppDatabase::fresh();
    db.entries = entries;
    TallyloomAppState& s = start();
    // Put in after the start and not seeded, so the odd date texts reach the sort without passing
    // through a file.
    s.changeDatabase([&](AppDatabase& d) { d = db; });
    EXPECT_EQ(s.filteredEntries(), expected);
    std::vector<TimeEntry> byIndex;
    // The indices are positions in db().entries, listed in row order. Following them must give the
    // same rows as filteredEntries().
    for (std::size_t index : s.filteredEntryIndices()) {
        byIndex.push_back(s.db().entries[index]);
    }
    EXPECT_EQ(byIndex, expected);
}

TEST_F(StateTest, QueriesFollowEveryChangeOfTheDocument) {
    TimeEntry entry = makeEntry({.client = "Acme", .notes = "first draft"});
    seedEntries({entry});
    TallyloomAppState& s = start();
    // This filter stays set while the document changes below, so the rows found for it must be
    // worked out again without the filter being touched.
    s.setFilterSearch("draft");
    EXPECT_EQ(s.filteredEntries().size(), 1u);
    EXPECT_EQ(s.knownClients(), (std::vector<std::string>{"Acme"}));

    s.changeDatabase([](AppDatabase& db) {
        db.entries[0].notes = "final";
        db.entries[0].client = "Zeta";
    });
    // The search text is still "draft", which no longer occurs in the notes after the change.
    EXPECT_TRUE(s.filteredEntries().empty());
    s.setFilterSearch("FINAL");
    EXPECT_EQ(s.filteredEntries().size(), 1u);
    EXPECT_EQ(s.knownClients(), (std::vector<std::string>{"Zeta"}));

    s.setFilterUninvoicedOnly(true);
    // With the uninvoiced filter on, marking the entry hides it, and the second toggle brings it
    // back.
    s.toggleInvoiced(entry.id);
    EXPECT_TRUE(s.filteredEntries().empty());
    s.toggleInvoiced(entry.id);
    EXPECT_EQ(s.filteredEntries().size(), 1u);

    s.setDraftClient("Timer Co");
    // The search is still "FINAL" and just uninvoiced entries are shown, so the notes contain
    // "final" to let the timed entry pass both filters.
    s.setDraftNotes("final touches");
    s.startTimer();
    // A running timer is not an entry yet; the count goes to 2 when it is stopped and saved.
    EXPECT_EQ(s.filteredEntries().size(), 1u);
    s.stopAndSaveTimer();
    EXPECT_EQ(s.filteredEntries().size(), 2u);
    EXPECT_EQ(s.knownClients(), (std::vector<std::string>{"Timer Co", "Zeta"}));

    // This was the last entry of "Zeta", so the name has to leave the known clients along with it.
    s.deleteEntry(entry.id);
    EXPECT_EQ(s.filteredEntries().size(), 1u);
    EXPECT_EQ(s.knownClients(), (std::vector<std::string>{"Timer Co"}));
}

TEST_F(StateTest, FiltersCombineClientInvoiceStateAndSearch) {
    seedEntries({makeEntry({.client = "Acme", .invoiced = true}), makeEntry({.client = "Acme"}),
                 makeEntry({.client = "Zeta"})});
    TallyloomAppState& s = start();
    EXPECT_EQ(s.filteredEntries().size(), 3u);
    s.setFilterUninvoicedOnly(true);
    // The invoiced "Acme" entry is gone and the open one stays, so the name appears once.
    EXPECT_EQ(clientsOf(s.filteredEntries()), (std::vector<std::string>{"Acme", "Zeta"}));
    s.setFilterClient("Acme");
    ASSERT_EQ(s.filteredEntries().size(), 1u);
    EXPECT_FALSE(s.filteredEntries().front().invoiced);
    // The client filter is case-sensitive, unlike the search, so "acme" matches no entry.
    s.setFilterClient("acme");
    EXPECT_TRUE(s.filteredEntries().empty());
}

std::vector<std::string> datesOf(const std::vector<TimeEntry>& entries) {
    std::vector<std::string> dates;
    for (const TimeEntry& entry : entries) {
        dates.push_back(entry.date);
    }
    return dates;
}

// Today is Friday 2025-03-14; weeks start on Monday.
TEST_F(StateTest, TheDateRangeKeepsTheEntriesOfItsDays) {
    std::vector<TimeEntry> entries;
    // Listed from the latest day down, so the expected lists below can be written in the order the
    // query returns. The last one is not in the YYYY-MM-DD form and belongs to no range of days.
    for (const char* date :
         {"2025-03-20", "2025-03-14", "2025-03-10", "2025-03-09", "2025-03-03", "2025-03-01", "2025-02-28",
          "2025-01-01", "2024-12-31", "2024-03-14", "31/12/2024"}) {
        entries.push_back(makeEntry({.date = date}));
    }
    seedEntries(entries);
    TallyloomAppState& s = start();
    // Before anything is chosen the range is all time, but the custom dates are already filled
    // with the first of the month and today.
    EXPECT_EQ(s.filterRange(), ReportRange::allTime);
    EXPECT_EQ(s.filterFrom(), "2025-03-01");
    EXPECT_EQ(s.filterTo(), "2025-03-14");

    struct Case {
        ReportRange range;
        std::string from, to;
        std::vector<std::string> dates;
        // Left out in cases whose range is valid, which means that no problem may be reported for
        // them.
        std::optional<std::string> problem = std::nullopt;
    };
    // January to March. The year so far gives the same list, because the quarter began on the
    // first day of the year.
    const std::vector<std::string> quarter{"2025-03-20", "2025-03-14", "2025-03-10", "2025-03-09",
                                           "2025-03-03", "2025-03-01", "2025-02-28", "2025-01-01"};
    // This week begins on Monday the 10th, so Sunday 2025-03-09 belongs to last week. Month,
    // quarter and year run to the end of their period and take in 2025-03-20, though it lies after
    // today. The last 12 months end today, and they leave out 2024-03-14, the same day one year
    // back.
    const std::vector<Case> cases{
        {ReportRange::thisWeek, "", "", {"2025-03-14", "2025-03-10"}},
        {ReportRange::lastWeek, "", "", {"2025-03-09", "2025-03-03"}},
        {ReportRange::thisMonth,
         "",
         "",
         {"2025-03-20", "2025-03-14", "2025-03-10", "2025-03-09", "2025-03-03", "2025-03-01"}},
        {ReportRange::lastMonth, "", "", {"2025-02-28"}},
        {ReportRange::thisQuarter, "", "", quarter},
        {ReportRange::thisYear, "", "", quarter},
        {ReportRange::last12Months,
         "",
         "",
         {"2025-03-14", "2025-03-10", "2025-03-09", "2025-03-03", "2025-03-01", "2025-02-28", "2025-01-01",
          "2024-12-31"}},
        // Every entry, also one whose date is not a calendar day.
        {ReportRange::allTime, "", "", datesOf(entries)},
        {ReportRange::custom, "2024-12-31", "2025-01-01", {"2025-01-01", "2024-12-31"}},
        {ReportRange::custom, "2025-03-14", "2025-03-14", {"2025-03-14"}},
        {ReportRange::custom, "2025-03-14", "2025-03-13", {}, "The start date is after the end date."},
        {ReportRange::custom, "2025-02-30", "2025-03-13", {}, "Enter both dates as YYYY-MM-DD."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(reportRangeName(c.range) + " " + c.from + " " + c.to);
        s.setFilterRange(c.range);
        // The two dates matter to the custom range alone; other cases leave them empty, so they
        // must not be set from there.
        if (c.range == ReportRange::custom) {
            s.setFilterFrom(c.from);
            s.setFilterTo(c.to);
        }
        std::vector<std::string> dates = datesOf(s.filteredEntries());
        // In descending text order "31/12/2024" comes first, while the list above has it last.
        // Both sides are therefore sorted here; the other ranges are compared as returned, which
        // checks their order too.
        if (c.range == ReportRange::allTime) {
            std::sort(dates.begin(), dates.end());
            std::vector<std::string> all = c.dates;
            std::sort(all.begin(), all.end());
            EXPECT_EQ(dates, all);
        } else {
            EXPECT_EQ(dates, c.dates);
        }
        // An invalid custom range shows no rows and gives the reason, rather than falling back to
        // all entries.
        EXPECT_EQ(s.filterRangeProblem(), c.problem);
    }

    // The range holds with the other filters, and moves with the entries' dates.
    s.setFilterRange(ReportRange::thisWeek);
    // Matches the project name these entries have by default, so the search alone would not narrow
    // the week any further.
    s.setFilterSearch("website");
    EXPECT_EQ(datesOf(s.filteredEntries()), (std::vector<std::string>{"2025-03-14", "2025-03-10"}));
    s.setFilterClient("Zeta");
    EXPECT_TRUE(s.filteredEntries().empty());
    s.changeDatabase([](AppDatabase& db) {
        // Entry 0 was dated 2025-03-20, outside this week. Moving it to the 11th and to "Zeta"
        // brings it into both the range and the client filter, neither of which is set again.
        db.entries[0].date = "2025-03-11";
        db.entries[0].client = "Zeta";
    });
    EXPECT_EQ(datesOf(s.filteredEntries()), (std::vector<std::string>{"2025-03-11"}));
}

// Fills just the fields that name a group. A caller leaves the fields its grouping does not use
// empty.
ReportRow rowOf(std::string client, std::string project, std::string task) {
    ReportRow row;
    row.client = std::move(client);
    row.project = std::move(project);
    row.task = std::move(task);
    return row;
}

// A click on a Reports row shows that row's entries of the report's range in the Time Log.
TEST_F(StateTest, AReportRowSetsTheTimeLogFilterToItsRangeAndGroup) {
    // The entries differ so that each click has near misses: the same client with another project,
    // the same project with another client, and the same pair in another month.
    seedEntries({makeEntry({.date = "2025-02-10", .client = "Acme", .project = "Web", .invoiced = true}),
                 makeEntry({.date = "2025-02-11", .client = "Acme", .project = "App", .task = "Call"}),
                 makeEntry({.date = "2025-03-10", .client = "Acme", .project = "Web"}),
                 makeEntry({.date = "2025-02-12", .client = "Zeta", .project = "Web", .task = "Call"})});
    TallyloomAppState& s = start();
    // Left over from earlier use, and the click has to clear them. The February entry of Acme's
    // "Web" is invoiced, so the uninvoiced filter would hide it, and so would the old search.
    s.setFilterUninvoicedOnly(true);
    s.setFilterSearch("old search");
    s.setSelectedTab(WorkspaceTab::reports);
    s.setReportRange(ReportRange::lastMonth);

    // Last month is February, seen from March. Of its three entries one has both this client and
    // this project, so the row's two names must be applied together.
    s.showReportRowInTimeLog(rowOf("Acme", "Web", ""), ReportGrouping::project);
    EXPECT_EQ(s.selectedTab(), WorkspaceTab::log);
    EXPECT_EQ(s.filterRange(), ReportRange::lastMonth);
    EXPECT_FALSE(s.filterUninvoicedOnly());
    EXPECT_EQ(datesOf(s.filteredEntries()), (std::vector<std::string>{"2025-02-10"}));

    s.setReportRange(ReportRange::custom);
    s.setReportFrom("2025-02-11");
    s.setReportTo("2025-02-12");
    // A task row names no client, so the client filter goes back to all clients and entries of
    // both Acme and Zeta appear. The two custom dates are copied from the report, which keeps the
    // entry of 2025-02-10 out.
    s.showReportRowInTimeLog(rowOf("", "", "Call"), ReportGrouping::task);
    EXPECT_EQ(s.filterRange(), ReportRange::custom);
    EXPECT_EQ(s.filterFrom(), "2025-02-11");
    EXPECT_EQ(s.filterTo(), "2025-02-12");
    EXPECT_EQ(s.filterClient(), "All Clients");
    EXPECT_EQ(datesOf(s.filteredEntries()), (std::vector<std::string>{"2025-02-12", "2025-02-11"}));

    s.setReportClient("Acme");
    s.setReportRange(ReportRange::thisMonth);
    s.showReportRowInTimeLog(rowOf("Acme", "", ""), ReportGrouping::client);
    // The client filter is enough for a client row, so no search may be left over from the clicks
    // before.
    EXPECT_EQ(s.filterSearch(), "");
    EXPECT_EQ(datesOf(s.filteredEntries()), (std::vector<std::string>{"2025-03-10"}));
}

// The fields are joined with single spaces, starting with date and client and going on to project,
// project code and task. A search can therefore run across two fields, but it has to match the
// spaces between them.
TEST_F(StateTest, SearchLooksAtTheJoinedLowerCasedTextFields) {
    TimeEntry design = makeEntry({.project = "Website", .task = "Design", .notes = "Homepage"});
    TimeEntry coded = makeEntry({.client = "Zeta", .project = "App", .projectCode = "ZX-9", .task = "Build"});
    // The accented capitals test lower-casing beyond ASCII, and the rate of 250 is there so that
    // the search for "250" has something it could wrongly find.
    TimeEntry accented = makeEntry({.client = "Caf\u00e9 \u00c9T\u00c9", .project = "Menu", .rate = 250});
    seedEntries({design, coded, accented});
    TallyloomAppState& s = start();

    struct Case {
        const char* search;
        std::vector<std::string> clients;
    };
    // Blanks around the search text are dropped, so a search made of blanks alone, the line
    // separator U+2028 included, is like no search and shows all three entries. Blanks inside the
    // text count, which is why one space and two spaces between "website" and "design" give
    // different results.
    const std::vector<Case> cases{
        {"DESIGN", {"Acme"}},
        {"zx-9", {"Zeta"}},
        {"acme website", {"Acme"}},
        // The empty project code leaves two spaces between project and task.
        {"website design", {}},
        {"website  design", {"Acme"}},
        {" \n\u2028 ", {"Acme", "Zeta", "Caf\u00e9 \u00c9T\u00c9"}},
        {"  homepage\t", {"Acme"}},
        {"caf\u00c9 \u00e9t\u00e9", {"Caf\u00e9 \u00c9T\u00c9"}},
        {"2025-03-14 zeta", {"Zeta"}},
        // Rates, currency and source are not searched.
        {"250", {}},
        {"usd", {}},
        {"manual", {}},
    };
    for (const Case& c : cases) {
        s.setFilterSearch(c.search);
        std::vector<std::string> clients = clientsOf(s.filteredEntries());
        std::vector<std::string> expected = c.clients;
        // Both lists are sorted because this test is about which rows match, not about their
        // order.
        std::sort(clients.begin(), clients.end());
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(clients, expected) << c.search;
    }
}

TEST_F(StateTest, TodayEntriesMatchTheCalendarDayNewestCreatedFirst) {
    // The entry called "yesterday" was also created on the 14th. It must stay out, because the
    // entry's own date decides and not its creation time.
    seedEntries({makeEntry({.date = "2025-03-14", .task = "morning", .createdAt = utc(2025, 3, 14, 8)}),
                 makeEntry({.date = "2025-03-13", .task = "yesterday", .createdAt = utc(2025, 3, 14, 8, 30)}),
                 makeEntry({.date = "2025-03-14", .task = "noon", .createdAt = utc(2025, 3, 14, 12)})});
    TallyloomAppState& s = start();
    std::vector<std::string> tasks;
    for (const TimeEntry& entry : s.todayEntries()) {
        tasks.push_back(entry.task);
    }
    EXPECT_EQ(tasks, (std::vector<std::string>{"noon", "morning"}));

    // Just the clock moves, by two days, and the document stays as it is. The day therefore has to
    // be read from the clock at each query and not kept with the rows.
    platform.clock = utc(2025, 3, 16, 9);
    EXPECT_TRUE(s.todayEntries().empty());
}

TEST_F(StateTest, ToggleInvoicedFlipsTheFlagAndDropsTheNumberWhenUnmarking) {
    TimeEntry billed = makeEntry({.invoiced = true, .invoiceNumber = "INV-1004"});
    seedEntries({billed});
    TallyloomAppState& s = start();

    // One toggle is one save, and the saved document is compared below with the one in memory.
    EXPECT_EQ(savesDuring([&] { s.toggleInvoiced(billed.id); }), 1);
    EXPECT_FALSE(s.db().entries[0].invoiced);
    EXPECT_EQ(s.db().entries[0].invoiceNumber, std::nullopt);
    EXPECT_EQ(saved(), s.db());

    s.toggleInvoiced(billed.id);
    // Marking the entry again does not bring the old number back; the flag is set and the number
    // stays empty.
    EXPECT_TRUE(s.db().entries[0].invoiced);
    EXPECT_EQ(s.db().entries[0].invoiceNumber, std::nullopt);

    int announcements = 0;
    // An id that is not in the log changes nothing, so there is no save, no announcement and no
    // banner. The inner call counts the announcements while the outer one counts the saves of the
    // same toggle.
    EXPECT_EQ(
        savesDuring([&] { announcements = announcementsDuring([&] { s.toggleInvoiced(Uuid::random()); }); }),
        0);
    EXPECT_EQ(announcements, 0);
    EXPECT_EQ(s.statusBanner(), std::nullopt);
}

TEST_F(StateTest, DeleteEntryRemovesItFromLogAndInvoiceSelection) {
    TimeEntry a = makeEntry({.task = "a"});
    TimeEntry b = makeEntry({.task = "b"});
    TimeEntry c = makeEntry({.task = "c"});
    seedEntries({a, b, c});
    TallyloomAppState& s = start();
    // One selected entry is deleted and the other stays, so the check can tell removing one id
    // from clearing the whole selection.
    s.setInvSelectedEntryIDs({a.id, b.id});

    EXPECT_EQ(savesDuring([&] { s.deleteEntry(b.id); }), 1);
    EXPECT_EQ(s.db().entries, (std::vector<TimeEntry>{a, c}));
    EXPECT_EQ(s.invSelectedEntryIDs(), (std::unordered_set<Uuid>{a.id}));
    EXPECT_EQ(saved().entries, (std::vector<TimeEntry>{a, c}));

    // An unknown id leaves the entries alone but still makes one save, unlike toggleInvoiced()
    // with an unknown id, which makes none.
    EXPECT_EQ(savesDuring([&] { s.deleteEntry(Uuid::random()); }), 1);
    EXPECT_EQ(s.db().entries.size(), 2u);
}

// Typing takes rows out of the rows already in order, and erasing brings them back; each step
// must show what a fresh query with the same filters shows.
TEST_F(StateTest, TypingAndErasingShowWhatAFreshQueryShows) {
    std::vector<TimeEntry> entries;
    const char* notes[] = {"design review", "desk research", "D\u00e9j\u00e0 vu", "release", "redesign"};
    // The remainders mix days, clients, invoice states and creation hours. Days repeat after 5
    // entries and hours after 7, so entries i and i + 35 agree in both, and for those pairs the
    // order rests on how they are stored.
    for (int i = 0; i < 40; ++i) {
        entries.push_back(makeEntry({.date = "2025-03-" + std::to_string(10 + i % 5),
                                     .client = i % 3 ? "Acme" : "Beta",
                                     .notes = notes[i % 5],
                                     .invoiced = i % 4 == 0,
                                     .createdAt = utc(2025, 3, 1, i % 7)}));
    }
    seedEntries(entries);
    TallyloomAppState& s = start();
    // Ids are compared because many rows share the same texts; the lists are equal just when the
    // same rows stand in the same order.
    const auto idsOf = [](const std::vector<TimeEntry>& rows) {
        std::vector<Uuid> out;
        for (const TimeEntry& e : rows) {
            out.push_back(e.id);
        }
        return out;
    };
    // A step without a client leaves the client filter as it was, so "Beta" stays in force until
    // the step that sets "All Clients".
    struct Step {
        const char* search;
        const char* client = nullptr; // changes the client filter first
        bool edit = false;            // edits entries first
    };
    // From "d" to "des" each text extends the one before, so rows can be narrowed, and the way
    // back to "" has to restore them. Going from "re" to "de" does neither and cannot reuse the
    // narrowed rows. Other steps change the client along with the text, or edit entries while a
    // search is being typed.
    const std::vector<Step> steps{{""},
                                  {"d"},
                                  {"de"},
                                  {"des"},
                                  {"de"},
                                  {"d"},
                                  {""},
                                  {"re"},
                                  {"de"},
                                  {"D\u00c9"},
                                  {"d\u00e9", "Beta"},
                                  {"d"},
                                  {"", "Beta"},
                                  {"r"},
                                  {"re", nullptr, true},
                                  {"res"},
                                  {"re"},
                                  {"", "All Clients"},
                                  {"e"}};
    int step = 0;
    for (const Step& next : steps) {
        SCOPED_TRACE("step " + std::to_string(step++) + " \"" + next.search + "\"");
        if (next.client != nullptr) {
            s.setFilterClient(next.client);
        }
        // The edits come before the new search text, while the rows of the previous one are still
        // in use. Entries 2 and 7 belong to "Acme" and the filter is on "Beta" at that step, so
        // the changed note can first be seen after "All Clients" is set.
        if (next.edit) {
            s.toggleInvoiced(s.db().entries[7].id);
            EntryForm changed = EntryForm::fromEntry(s.db().entries[2]);
            changed.notes = "research again";
            ASSERT_TRUE(s.updateEntry(s.db().entries[2].id, changed));
        }
        s.setFilterSearch(next.search);
        // Each step gets a folder of its own, so a fresh state reads exactly the document of that
        // step. step was already raised in the trace above, so the folders count from 1 while the
        // trace counts from 0.
        const std::filesystem::path file = dir / ("fresh" + std::to_string(step)) / "database.json";
        ASSERT_TRUE(LocalDatabaseStore(file).save(s.db()));
        // This state has no earlier query to build on. It gets the same client and search text, so
        // any difference comes from rows that the long-lived state carried over.
        TallyloomAppState fresh{LocalDatabaseStore(file), platform};
        fresh.setFilterClient(s.filterClient());
        fresh.setFilterSearch(next.search);
        EXPECT_EQ(idsOf(s.filteredEntries()), idsOf(fresh.filteredEntries()));
    }
}

// The queries follow edits in place rather than reading the log again: after every kind of edit
// (and runs of them between two queries) each filter must show exactly what a state that reads the
// same document afresh shows.
TEST_F(StateTest, QueriesFollowEditsLikeAFreshRead) {
    // Three clients, two tasks and seven days. Every fourth entry has capital accented notes for
    // the folded search, and every fifth is invoiced.
    std::vector<TimeEntry> entries;
    const char* clients[] = {"Acme", "Beta", "Caf\u00e9 Nord"};
    for (int i = 0; i < 24; ++i) {
        entries.push_back(makeEntry({.date = "2025-03-" + std::to_string(10 + i % 7),
                                     .client = clients[i % 3],
                                     .task = i % 2 ? "Design" : "Review",
                                     .notes = i % 4 ? "plain" : "\u00c9T\u00c9 notes",
                                     .invoiced = i % 5 == 0,
                                     .createdAt = utc(2025, 3, 1, i % 6)}));
    }
    seedEntries(entries);

    struct Filters {
        const char* name;
        std::string client;
        bool uninvoicedOnly;
        std::string search;
    };
    // Each filter is tried alone and then all three together, since rows may be right for one and
    // wrong for the combination.
    const std::vector<Filters> filters{{"everything", std::string(kAllClients), false, ""},
                                       {"open only", std::string(kAllClients), true, ""},
                                       {"one client", "Beta", false, ""},
                                       {"folded search", std::string(kAllClients), false, "\u00e9t\u00e9"},
                                       {"all three", "Acme", true, "design"}};
    const auto ids = [](const std::vector<TimeEntry>& rows) {
        std::vector<Uuid> out;
        for (const TimeEntry& e : rows) {
            out.push_back(e.id);
        }
        return out;
    };
    int fresh = 0;
    // Saves the current document to a new folder, opens it in a second state and compares the
    // clients, the positions by id and the rows under each set of filters. It leaves the last set,
    // "all three", in force, so the next edit is made under an active filter. A failed save ends
    // just this check and not the whole test.
    const auto expectLikeFresh = [&](TallyloomAppState& s, const char* after) {
        const std::filesystem::path file = dir / ("fresh" + std::to_string(fresh++)) / "database.json";
        ASSERT_TRUE(LocalDatabaseStore(file).save(s.db()));
        TallyloomAppState other{LocalDatabaseStore(file), platform};
        EXPECT_EQ(s.knownClients(), other.knownClients()) << after;
        // Every entry is found where it stands, by the index of ids the edits keep.
        for (std::size_t i = 0; i < s.db().entries.size(); ++i) {
            // Expects exactly one position for an id, so this check holds only while the ids in
            // the document are unique.
            EXPECT_EQ(s.timeLog().positionsOf(s.db().entries[i].id), std::vector<std::size_t>{i}) << after;
        }
        EXPECT_TRUE(s.timeLog().positionsOf(Uuid::random()).empty()) << after;
        EXPECT_EQ(s.timeLog().entriesOfClient("Beta", true, true),
                  other.timeLog().entriesOfClient("Beta", true, true))
            << after;
        for (const Filters& f : filters) {
            SCOPED_TRACE(std::string(f.name) + " after " + after);
            // All three filters are set each time, so nothing from the previous set is left in
            // either state.
            for (TallyloomAppState* state : {&s, &other}) {
                state->setFilterClient(f.client);
                state->setFilterUninvoicedOnly(f.uninvoicedOnly);
                state->setFilterSearch(f.search);
            }
            EXPECT_EQ(ids(s.filteredEntries()), ids(other.filteredEntries()));
        }
    };

    TallyloomAppState& s = start();
    expectLikeFresh(s, "start");
    // Looked up anew at each call, because the edits in between change the number and places of
    // the entries. The entry is returned as a copy, so its id does not point into the document
    // that the edit is changing.
    const auto middle = [&] {
        return s.db().entries[s.db().entries.size() / 2];
    };

    s.toggleInvoiced(middle().id);
    expectLikeFresh(s, "mark invoiced");
    EntryForm moved = EntryForm::fromEntry(middle());
    // Later than the dates seeded above, so the row has to leave its old place and move to the top
    // of the list.
    moved.date = "2025-04-01";
    moved.client = "Nouveau";
    moved.notes = "\u00c9t\u00e9 again";
    ASSERT_TRUE(s.updateEntry(middle().id, moved));
    expectLikeFresh(s, "edit that moves the row and brings a client");
    s.deleteEntry(s.db().entries.back().id);
    expectLikeFresh(s, "delete");
    EntryForm added = EntryForm::fromEntry(s.db().entries.front());
    // Chosen so that the search for "design" finds the new entry, whatever task the first entry
    // has.
    added.task = "Design";
    ASSERT_TRUE(s.addEntry(added));
    ASSERT_TRUE(s.duplicateEntry(s.db().entries[3].id));
    expectLikeFresh(s, "add and duplicate");
    // More new entries than the index of ids had room for.
    for (int i = 0; i < 40; ++i) {
        ASSERT_TRUE(s.addEntry(added));
    }
    // After many additions, a delete in the middle of the log shifts every entry behind it, and
    // the index of ids has to follow.
    s.deleteEntry(s.db().entries[20].id);
    expectLikeFresh(s, "many additions");
    // Several edits between two queries, each moving the positions the one before named.
    s.deleteEntry(s.db().entries[1].id);
    ASSERT_TRUE(s.addEntry(added));
    s.toggleInvoiced(s.db().entries[0].id);
    // The two undos take back the newest steps, the toggle and then the added entry, while the
    // delete before them stays. The redo further down puts the added entry back.
    s.undo();
    s.undo();
    expectLikeFresh(s, "a run of edits and undos");
    s.redo();
    s.startTimer();
    s.stopAndSaveTimer();
    expectLikeFresh(s, "redo and stop & save");
    s.changeDatabase([](AppDatabase& db) { db.entries.erase(db.entries.begin()); });
    expectLikeFresh(s, "a change the state cannot see into");
}

TEST_F(StateTest, ARepeatedIdIsFoundAtEveryPositionItHolds) {
    // A hand-edited file may give two entries one id; edits by id then reach both, as a search of
    // the log would.
    TimeEntry first = makeEntry({.date = "2025-03-10", .client = "Acme"});
    TimeEntry second = makeEntry({.date = "2025-03-11", .client = "Beta"});
    // Makes the id repeat. The entry with another id is stored in front, so the expected positions
    // are 1 and 2 and do not start at 0.
    second.id = first.id;
    const TimeEntry other = makeEntry({.date = "2025-03-12", .client = "Cafe"});
    seedEntries({other, first, second});
    TallyloomAppState& s = start();
    EXPECT_EQ(s.timeLog().positionsOf(first.id), (std::vector<std::size_t>{1, 2}));
    EXPECT_EQ(s.timeLog().positionsOf(other.id), std::vector<std::size_t>{0});
    // The toggle changes just the first entry that holds the id: position 1 becomes invoiced and
    // position 2 does not.
    s.toggleInvoiced(first.id);
    EXPECT_TRUE(s.db().entries[1].invoiced);
    EXPECT_FALSE(s.db().entries[2].invoiced);
    // Deleting, unlike the toggle, removes every entry with the id, so 3 entries become 1. The id
    // must then be found nowhere, and the remaining entry is still at position 0.
    s.deleteEntry(first.id);
    ASSERT_EQ(s.db().entries.size(), std::size_t(1));
    EXPECT_TRUE(s.timeLog().positionsOf(first.id).empty());
    EXPECT_EQ(s.timeLog().positionsOf(other.id), std::vector<std::size_t>{0});
}

} // namespace
} // namespace tallyloom::testing
