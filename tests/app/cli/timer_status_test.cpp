/*
 * Checks how a database becomes the short status shown in a terminal or panel. timerStatus() turns
 * a database and a given instant into a TimerStatus, which statusLine(), statusJson() and
 * waybarJson() each put into text. readStatusFromFiles() starts from a data folder instead and
 * gives a status, or an error that says why there is none. The instant is always passed in, so
 * elapsed times are exact numbers and do not depend on the clock.
 */
#include "app/state/state_fixture.h"
#include "cli/status_read.h"
#include "state/timer_status.h"

#include "database/database_codec.h"

#include <gtest/gtest.h>

#include "database/local_database_store.h"

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>

using namespace tallyloom;
using namespace tallyloom::testing;

namespace {

// Only the start time varies; the expected texts below spell out this client and project, so a
// change here must be made there too.
AppDatabase withTimer(Instant startedAt) {
    AppDatabase db = AppDatabase::fresh();
    db.activeTimer = ActiveTimer(startedAt, "Acme Corp", "Website", "Design", "", 100, "USD", true);
    return db;
}

// Replaces what the file held. The stream is a temporary that closes at the end of the statement,
// so the bytes are in the file before the next read.
void write(const std::filesystem::path& path, const std::string& bytes) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
}

} // namespace

TEST(TimerStatus, CompactClockHasNoLeadingZeroHour) {
    struct Case {
        std::int64_t seconds;
        const char* text;
    };
    // Negative time is shown as zero. 3723 is 3600 + 2 * 60 + 3, so 1:02:03, and hours run on past
    // a day: 360000 seconds are 100 hours.
    for (const Case& c : {Case{-5, "0:00:00"}, Case{59, "0:00:59"}, Case{3723, "1:02:03"},
                          Case{36000, "10:00:00"}, Case{360000, "100:00:00"}}) {
        EXPECT_EQ(compactClockString(c.seconds), c.text) << c.seconds;
    }
}

TEST(TimerStatus, RunningTimerInEveryForm) {
    // Which entries count as today's depends on the local day of the given instant, so the zone is
    // pinned.
    ScopedTimeZone zone("UTC");
    AppDatabase db = withTimer(utc(2025, 3, 14, 8));
    EntryFields today;
    // 24300 seconds, which are the 6.75 hours expected below. The entry of the day before must not
    // add to them.
    today.seconds = 6 * 3600 + 45 * 60;
    db.entries.push_back(makeEntry(today));
    EntryFields yesterday;
    yesterday.date = "2025-03-13";
    db.entries.push_back(makeEntry(yesterday));

    const TimerStatus status = timerStatus(db, utc(2025, 3, 14, 9, 2, 3));
    EXPECT_TRUE(status.running);
    // From 08:00:00 to 09:02:03. The running timer's time stays out of todayHours, which would
    // otherwise be about 7.78.
    EXPECT_EQ(status.elapsedSeconds, 3723);
    EXPECT_DOUBLE_EQ(status.todayHours, 6.75);
    EXPECT_EQ(statusLine(status), "Acme Corp / Website — 1:02:03");
    // The whole text is compared, so the order of the keys and the lack of spaces are fixed here
    // as well.
    EXPECT_EQ(statusJson(status),
              R"({"running":true,"client":"Acme Corp","project":"Website","task":"Design",)"
              R"("startedAt":"2025-03-14T08:00:00Z","elapsedSeconds":3723,"todayHours":6.75})");
    EXPECT_EQ(waybarJson(status),
              R"({"text":"1:02:03","tooltip":"Acme Corp / Website — 1:02:03","class":"running"})");
}

TEST(TimerStatus, IdleShowsTodaysHours) {
    ScopedTimeZone zone("UTC");
    AppDatabase db = AppDatabase::fresh();
    // These add up to 6.75, and each is a whole number of seconds (2.25 hours are 8100), so the
    // cast drops nothing.
    for (double hours : {1.5, 2.25, 1.0, 1.0, 1.0}) {
        EntryFields fields;
        fields.seconds = static_cast<std::int64_t>(hours * 3600);
        db.entries.push_back(makeEntry(fields));
    }
    const TimerStatus status = timerStatus(db, utc(2025, 3, 14, 18));
    EXPECT_EQ(statusLine(status), "Idle · today 6.75 hrs");
    // When idle the keys stay, with null for the timer's texts and start, so a reader finds the
    // same fields in both states.
    EXPECT_EQ(statusJson(status), R"({"running":false,"client":null,"project":null,"task":null,)"
                                  R"("startedAt":null,"elapsedSeconds":0,"todayHours":6.75})");
    EXPECT_EQ(waybarJson(status), R"({"text":"Idle","tooltip":"Idle · today 6.75 hrs","class":"idle"})");
}

TEST(TimerStatus, TextsAreEscapedInJson) {
    AppDatabase db = withTimer(utc(2025, 3, 14, 8));
    // The JSON form keeps the line break, as an escape; the plain line turns one into a space, as
    // the cases at the end show. No hours are checked, so no zone is pinned.
    db.activeTimer->client = "Quote \" and \\ and\nline";
    const std::string json = statusJson(timerStatus(db, utc(2025, 3, 14, 8)));
    EXPECT_NE(json.find(R"("client":"Quote \" and \\ and\nline")"), std::string::npos) << json;
}

TEST(TimerStatusLoad, ReadsLikeTheAppAndNeverWrites) {
    TempDir dir;
    const std::filesystem::path folder = dir / "Tallyloom";
    const Instant now = utc(2025, 3, 14, 9);

    // Nothing there: a fresh start, and no folder made.
    StatusRead none = readStatusFromFiles(folder, now);
    ASSERT_TRUE(none.status.has_value());
    EXPECT_FALSE(none.status->running);
    EXPECT_TRUE(none.error.empty());
    EXPECT_FALSE(std::filesystem::exists(folder));

    // A broken file falls back to the backup, untouched.
    const std::string backup = *DatabaseCodec::encode(withTimer(utc(2025, 3, 14, 8)));
    write(folder / "database.json", "{ not json");
    write(folder / "database.json.bak", backup);
    StatusRead fromBackup = readStatusFromFiles(folder, now);
    ASSERT_TRUE(fromBackup.status.has_value());
    EXPECT_TRUE(fromBackup.status->running);
    // 08:00 to 09:00, the start time stored in the backup, so the status can only come from there.
    EXPECT_EQ(fromBackup.status->elapsedSeconds, 3600);
    std::size_t files = 0;
    for ([[maybe_unused]] const auto& item : std::filesystem::directory_iterator(folder)) {
        ++files;
    }
    EXPECT_EQ(files, 2u); // nothing set aside, no temp file

    // Neither readable: an error naming the file.
    write(folder / "database.json.bak", "also broken");
    StatusRead broken = readStatusFromFiles(folder, now);
    EXPECT_FALSE(broken.status.has_value());
    EXPECT_NE(broken.error.find("database.json and its backup cannot be read"), std::string::npos)
        << broken.error;
    // The main file is still broken; with the backup gone, the error must no longer mention one.
    std::filesystem::remove(folder / "database.json.bak");
    EXPECT_NE(readStatusFromFiles(folder, now).error.find("database.json cannot be read"), std::string::npos);
}

// Too large to be a document is known from the file's size: nothing is read, so a sparse file
// of many gigabytes costs neither time nor memory.
TEST(TimerStatusLoad, AFileBeyondTheSizeCapIsRefusedWithoutReadingIt) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "AddressSanitizer reserves more address space than the limit this test sets";
#endif
    TempDir dir;
    const std::filesystem::path folder = dir / "Tallyloom";
    write(folder / "database.json", "");
    // Extends the empty file to one byte past the cap, the smallest size that must be refused.
    std::filesystem::resize_file(folder / "database.json", LocalDatabaseStore::kMaxFileSize + 1);
    // The address space limit is set in a child, so the tests that follow in this process keep
    // their own.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // Reading the current limits first keeps the hard limit; only the soft one is lowered.
        rlimit limit{};
        ::getrlimit(RLIMIT_AS, &limit);
        limit.rlim_cur = 1ull << 30; // far below the file's size
        ::setrlimit(RLIMIT_AS, &limit);
        const StatusRead read = readStatusFromFiles(folder, utc(2025, 3, 14, 9));
        // The verdict on the size, not "cannot be read now": a try at mapping or reading it
        // would have run out of address space first.
        const std::string refused =
            "The database " + (folder / "database.json").string() + " cannot be read.";
        ::_exit(!read.status && read.error == refused ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    // A child ended by a signal has no exit code to trust, so a normal exit is required first.
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
}

TEST(TimerStatusLoad, ALinkedOrUnreadableNowDatabaseIsAnErrorWithItsReason) {
    TempDir dir;
    const std::filesystem::path folder = dir / "Tallyloom";
    // The link's target is a good database with a running timer, so the refusal is due to the link
    // alone.
    write(dir / "elsewhere.json", *DatabaseCodec::encode(withTimer(utc(2025, 3, 14, 8))));
    std::filesystem::create_directories(folder);
    std::filesystem::create_symlink(dir / "elsewhere.json", folder / "database.json");
    const StatusRead linked = readStatusFromFiles(folder, utc(2025, 3, 14, 9));
    EXPECT_FALSE(linked.status.has_value());
    EXPECT_NE(linked.error.find("is a symbolic link"), std::string::npos) << linked.error;

    // A folder where the data folder should be: the path cannot be read at all now.
    TempDir other;
    // A regular file takes the folder's name, so looking up database.json beneath it fails with
    // the system's own reason, which the error must carry.
    write(other / "Tallyloom", "a file, not a folder");
    const StatusRead blocked = readStatusFromFiles(other / "Tallyloom", utc(2025, 3, 14, 9));
    EXPECT_FALSE(blocked.status.has_value());
    EXPECT_NE(blocked.error.find("Not a directory"), std::string::npos) << blocked.error;
}

// A name is shown, never obeyed: one line for any panel, no polybar action tag, no Pango markup.
TEST(TimerStatus, NamesCanNeverBecomePanelCommandsOrMarkup) {
    struct Case {
        const char* name;
        std::string client;
        std::string line;    // the plain line's client part
        std::string tooltip; // waybar's tooltip's client part
    };
    // U+FEFF in UTF-8, an invisible character. The plain line puts it between '%' and '{', so the
    // pair that opens a polybar action no longer occurs while the name looks the same.
    const std::string zwnbsp = "\xEF\xBB\xBF";
    // The C1 literals are split because B and C are hex digits and would be taken into the escape
    // before them. "100% {fun}" has a space after the percent sign, so it stays as it is.
    const Case cases[] = {
        {"newline and tab", "Acme\nCorp\tLtd", "Acme Corp Ltd", "Acme Corp Ltd"},
        {"C1 control and line separator",
         "A\xC2\x85"
         "B\xE2\x80\xA8"
         "C",
         "A B C", "A B C"},
        {"polybar action", "%{A1:touch x:}click%{A}", "%" + zwnbsp + "{A1:touch x:}click%" + zwnbsp + "{A}",
         "%{A1:touch x:}click%{A}"},
        {"percent alone", "100% {fun}", "100% {fun}", "100% {fun}"},
        {"markup", "<b>R&D</b>", "<b>R&D</b>", "&lt;b&gt;R&amp;D&lt;/b&gt;"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AppDatabase db = withTimer(utc(2025, 3, 14, 8));
        db.activeTimer->client = c.client;
        const TimerStatus status = timerStatus(db, utc(2025, 3, 14, 9));
        EXPECT_EQ(statusLine(status), c.line + " / Website — 1:00:00");
        const std::string waybar = waybarJson(status);
        // The tooltip escapes '&', '<' and '>' for Pango but leaves "%{" alone, the reverse of the
        // plain line. No case leaves a character that JSON must escape, so the text can be
        // searched for directly.
        EXPECT_NE(waybar.find("\"tooltip\":\"" + c.tooltip + " / Website — 1:00:00\""), std::string::npos)
            << waybar;
    }
}
