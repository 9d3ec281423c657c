/*
 * Checks that the quick summary of a document, its running timer and the seconds booked on one
 * day, equals what a full decode gives. Each text is written to a file and read both through short
 * reads and through the ordinary file calls, with window sizes that cut it in different places.
 * The expected result comes from the full decoder, so a text it refuses must be reported as
 * undecodable by the summary reader too. The last test separates missing, undecodable and failed
 * outcomes.
 */
#include "database/database_codec.h"
#include "database/local_database_store.h"
#include "database/summary_reader.h"
#include "support/test_support.h"

#include <gtest/gtest.h>

#include <random>

using namespace tallyloom;
namespace tt = tallyloom::testing;
namespace fs = std::filesystem;

namespace {

// Counts from midnight UTC, so the results do not depend on the machine's time zone.
Instant at(int y, unsigned m, unsigned d, int h = 9) {
    return std::chrono::sys_days{std::chrono::year{y} / m / d} + std::chrono::hours(h);
}

// The final instant is the same for every entry whatever its date text says, so only that text can
// decide which day an entry counts for.
TimeEntry entryOn(std::string date, std::int64_t seconds, std::string client = "Acme") {
    return TimeEntry(Uuid::random(), std::move(date), std::move(client), "Website", "", "Design", "notes",
                     seconds, 95.5, "USD", true, false, std::nullopt, "manual", at(2025, 3, 14));
}

// Reads return at most `most` bytes, so every token can be cut between two pieces.
class ChoppyReads : public PosixFileOperations {
public:
    explicit ChoppyReads(std::size_t most)
        : most_(most) {}
    // A limit of 0 would return 0 bytes, which a reader takes for the end of the file, so reads
    // through this class need a limit of at least 1.
    ssize_t read(int fd, void* buffer, std::size_t size) override {
        return PosixFileOperations::read(fd, buffer, std::min(size, most_));
    }

private:
    std::size_t most_;
};

// What a full load gives, in the summary's terms.
std::optional<DocumentSummary> expectedFrom(std::string_view text, std::string_view day) {
    std::optional<AppDatabase> db = DatabaseCodec::decode(text);
    // No summary is expected for a text that the full decoder refuses. The callers take the empty
    // optional as a demand for the undecodable outcome.
    if (!db) {
        return std::nullopt;
    }
    DocumentSummary summary;
    summary.outcome = DocumentSummary::Outcome::read;
    if (db->activeTimer) {
        summary.timer = TimerSummary{db->activeTimer->client, db->activeTimer->project, db->activeTimer->task,
                                     db->activeTimer->startedAt};
    }
    for (const TimeEntry& entry : db->entries) {
        // The date is compared as plain text, so 2025-03-14x does not count for 2025-03-14.
        if (entry.date == day) {
            summary.daySeconds += entry.durationSeconds;
        }
    }
    return summary;
}

// Changes the first occurrence only. If the text is not found the test fails, so a change in the
// encoder's layout cannot quietly turn a case into a check of the unmodified document.
std::string replaced(std::string text, std::string_view from, std::string_view to) {
    const std::size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    return at == std::string::npos ? text : text.replace(at, from.size(), to);
}

} // namespace

// The summary agrees with a full load on every document, however its text is cut into pieces.
TEST(DocumentSummary, AgreesWithAFullLoad) {
    AppDatabase db = AppDatabase::fresh();
    // Three of the four entries fall on the day asked for, which gives 5400 + 61 + 3600 = 9061
    // seconds; the 999 belong to the day before.
    db.entries = {entryOn("2025-03-14", 5400), entryOn("2025-03-13", 999), entryOn("2025-03-14", 61, "Zeta"),
                  entryOn("2025-03-14", 3600, "Quote \" and \\ and \u00e9")};
    db.activeTimer = ActiveTimer(at(2025, 3, 14, 8), "Acme \"Corp\"", "Web\nsite", "Design \u2014 UI", "",
                                 100, "USD", true);
    const std::string ours = *DatabaseCodec::encode(db);
    // The encoder's text for a document without a timer is the base for cases that insert a timer
    // member of their own.
    AppDatabase idle = db;
    idle.activeTimer.reset();
    const std::string idleText = *DatabaseCodec::encode(idle);
    std::string minified;
    for (const char c : ours) {
        if (c != '\n' && c != ' ') {
            minified.push_back(c);
        }
    }
    // Minifying removed the spaces inside texts too, which is fine: it is still a document.
    struct Case {
        const char* name;
        std::string text;
    };
    // No case states its verdict; the full decoder supplies it. In the one with unknown members
    // the nested date and the 7 seconds sit deeper than an entry's own members, so they must not
    // be taken for the entry's values or added to the sum.
    const Case cases[] = {
        {"our own file", ours},
        {"no timer", idleText},
        {"timer null", replaced(idleText, "{\n  \"entries\"", "{\"activeTimer\": null, \"entries\"")},
        {"byte-order mark", "\xEF\xBB\xBF" + ours},
        {"minified", minified},
        {
            "unknown members that look like ours",
            replaced(
                replaced(
                    ours, "\"date\": \"2025-03-13\"",
                    "\"date\": \"2025-03-13\", \"extra\": {\"date\": \"2025-03-14\", \"durationSeconds\": 7, "
                    "\"x\": [[{}], \"]\\\"\", -1.5e3, true]}"),
                "\"entries\": [", "\"other\": {\"entries\": [{\"date\": \"2025-03-14\"}]}, \"entries\": ["),
        },
        {"escaped member name", replaced(ours, "\"date\": \"2025-03-13\"", "\"d\\u0061te\": \"2025-03-13\"")},
        {"truncated", ours.substr(0, ours.size() / 2)},
        {"trailing text", ours + "x"},
        {"two documents", ours + ours},
        {"missing schemaVersion", replaced(ours, "\"schemaVersion\": 1", "\"schemaVersionX\": 1")},
        {"fraction in today's duration",
         replaced(ours, "\"durationSeconds\": 5400", "\"durationSeconds\": 5400.0")},
        {"entry without a date", replaced(ours, "\"date\": \"2025-03-13\",", "")},
        {"timer that is a number",
         replaced(idleText, "{\n  \"entries\"", "{\"activeTimer\": 5, \"entries\"")},
        {"timer without a start", replaced(ours, "\"startedAt\"", "\"startedAtX\"")},
        {"bad start", replaced(ours, "2025-03-14T08:00:00Z", "2025-03-14T08:00:00.5Z")},
        {"control character in a skipped text",
         replaced(ours, "\"notes\": \"notes\"", "\"notes\": \"no\ttes\"")},
        {"invalid UTF-8 in a kept text", replaced(ours, "\"client\": \"Zeta\"", "\"client\": \"Z\xC0\xAF\"")},
        {"entries that are an object", replaced(ours, "\"entries\": [", "\"entries\": {\"a\": [")},
        {"trailing comma",
         replaced(ours, "\n  ],\n  \"exportedInvoices\"", ",\n  ],\n  \"exportedInvoices\"")},
        {"not an object", "[" + ours + "]"},
        {"empty", ""},
    };
    tt::TempDir dir;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        tt::writeFile(dir / "database.json", c.text);
        const std::optional<DocumentSummary> expected = expectedFrom(c.text, "2025-03-14");
        // Pieces of 1, 7 and 1 MiB bytes read; 0: the file mapped.
        for (const std::size_t piece :
             {std::size_t(1), std::size_t(7), std::size_t(1) << 20, std::size_t(0)}) {
            SCOPED_TRACE(piece);
            // With a piece of 0 this object is built but not used, as the choice below then takes
            // the other one.
            ChoppyReads choppy(piece);
            PosixFileOperations mapped;
            // One side is cast to the base class because the two types are unrelated to each other
            // and the conditional needs a common one.
            FileOperations& files = piece == 0 ? static_cast<FileOperations&>(mapped) : choppy;
            const DocumentSummary got = readDocumentSummary(files, dir / "database.json", "2025-03-14",
                                                            LocalDatabaseStore::kMaxFileSize);
            if (!expected) {
                // The refusal has to come at every piece size, and there is no expected summary to
                // compare with afterwards.
                EXPECT_EQ(got.outcome, DocumentSummary::Outcome::undecodable);
                continue;
            }
            ASSERT_EQ(got.outcome, DocumentSummary::Outcome::read);
            EXPECT_EQ(got.timer, expected->timer);
            EXPECT_EQ(got.daySeconds, expected->daySeconds);
        }
    }
}

// Random documents large enough to cross the reader's buffers at random places, with texts full
// of what a scanner can trip on (quotes, backslashes, brackets, member names, non-ASCII), laid out
// as written, minified, and with long runs of white space: the summary equals the full load's,
// and every cut-off copy is refused.
TEST(DocumentSummary, AgreesWithAFullLoadOnRandomDocuments) {
    // A fixed seed repeats the same sequence of draws in each run, so a failing round can be
    // reached again.
    std::mt19937 random(20261220);
    const std::vector<std::string> pieces = {"a",
                                             "date",
                                             "d",
                                             "\"",
                                             "\\",
                                             "{",
                                             "}",
                                             "[",
                                             "]",
                                             ":",
                                             ",",
                                             "\"date\": ",
                                             "\n",
                                             "\t",
                                             " ",
                                             "\u00e9",
                                             "\u2014",
                                             "\U0001F600",
                                             "durationSeconds",
                                             "\\u0064",
                                             "\x01",
                                             "2025-03-14",
                                             "x"};
    // Joins 0 to most pieces, so empty texts occur too. The pieces are raw characters that the
    // encoder must escape, which fills the file with escaped quotes and backslashes.
    const auto text = [&](std::size_t most) {
        std::string out;
        for (std::size_t n = random() % (most + 1); n > 0; --n) {
            out += pieces[random() % pieces.size()];
        }
        return out;
    };
    // The last date has the wanted day as its beginning and must still not count, so a comparison
    // that stops after ten characters would be caught.
    const std::string dates[] = {"2025-03-14", "2025-03-13", "2025-03-15", "2025-03-14x"};
    tt::TempDir dir;
    for (int round = 0; round < 6; ++round) {
        SCOPED_TRACE(round);
        AppDatabase db = AppDatabase::fresh();
        for (int i = 0; i < 2500; ++i) {
            TimeEntry entry =
                entryOn(dates[random() % 4], static_cast<std::int64_t>(random() % 40000), text(6));
            entry.notes = text(12);
            entry.task = text(3);
            db.entries.push_back(std::move(entry));
        }
        // Rounds 0, 2 and 4 have a timer and the others none, so both shapes are covered.
        if (round % 2 == 0) {
            db.activeTimer =
                ActiveTimer(at(2025, 3, 14, 8), text(5), text(5), text(5), text(5), 100, "USD", true);
        }
        const std::string ours = *DatabaseCodec::encode(db);
        // Re-laid: the white space between tokens (never inside texts) dropped or widened.
        std::string minified;
        std::string widened;
        // Turns at each quote that opens or closes a text, which is what tells white space between
        // tokens from white space inside a text.
        bool inText = false;
        for (std::size_t i = 0; i < ours.size(); ++i) {
            const char c = ours[i];
            if (inText || (c != ' ' && c != '\n')) {
                minified.push_back(c);
                widened.push_back(c);
            } else if (random() % 500 == 0) {
                // About one gap character in 500 becomes a run of 700 or 3 characters. The long
                // runs push the following tokens to new offsets and can span many of the reader's
                // blocks.
                widened.append(random() % 2 == 0 ? 700 : 3, random() % 2 == 0 ? ' ' : '\n');
            } else {
                widened.push_back(c);
            }
            // The character after a backslash is copied along with it and skipped by the loop, so
            // the quote in \\\" does not end the text. The first line advances the index and the
            // second reuses it, so their order matters.
            if (inText && c == '\\') {
                minified.push_back(ours[++i]);
                widened.push_back(ours[i]);
            } else if (c == '"') {
                inText = !inText;
            }
        }
        // One expected summary serves all three layouts, since white space between tokens carries
        // no meaning in JSON.
        const std::optional<DocumentSummary> expected = expectedFrom(ours, "2025-03-14");
        ASSERT_TRUE(expected);
        // The casts give the three pointers one type, without which the list's element type could
        // not be deduced.
        for (const std::string* layout :
             {&ours, static_cast<const std::string*>(&minified), static_cast<const std::string*>(&widened)}) {
            tt::writeFile(dir / "database.json", *layout);
            // Read in pieces, and mapped in windows of a few pages, so that both cut the text often.
            ChoppyReads choppy(1000 + random() % 100000);
            PosixFileOperations posix;
            for (FileOperations* files :
                 {static_cast<FileOperations*>(&choppy), static_cast<FileOperations*>(&posix)}) {
                // The window is 4096 times 2 to 9, so 8192 to 36864 bytes, which is small beside a
                // document of 2500 entries.
                const DocumentSummary got =
                    readDocumentSummary(*files, dir / "database.json", "2025-03-14",
                                        LocalDatabaseStore::kMaxFileSize, 4096 * (2 + random() % 8));
                ASSERT_EQ(got.outcome, DocumentSummary::Outcome::read);
                EXPECT_EQ(got.timer, expected->timer);
                EXPECT_EQ(got.daySeconds, expected->daySeconds);
            }
        }
        for (int cut = 0; cut < 4; ++cut) {
            // The remainder is below the text's size, so a cut copy lacks at least its last byte,
            // and a length of 0 gives an empty file.
            const std::size_t length = random() % ours.size();
            SCOPED_TRACE(length);
            tt::writeFile(dir / "database.json", ours.substr(0, length));
            PosixFileOperations files;
            EXPECT_EQ(readDocumentSummary(files, dir / "database.json", "2025-03-14",
                                          LocalDatabaseStore::kMaxFileSize, 8192)
                          .outcome,
                      DocumentSummary::Outcome::undecodable);
        }
    }
}

// Bytes placed across the places where the reader cuts the text (a 64-byte block, a 64 KiB chunk,
// a read piece), in another day's entry that the reader only checks: escapes and multi-byte
// letters that straddle a cut read as a full load reads them, and the broken ones are refused
// wherever they lie.
TEST(DocumentSummary, TextsCutByTheReadersPiecesReadAsAWhole) {
    AppDatabase db = AppDatabase::fresh();
    // The day's sum is 5400 + 61 = 5461. The marker goes into the middle entry, whose seconds do
    // not count, so a misread there shows as a wrong sum or a wrong verdict.
    db.entries = {entryOn("2025-03-14", 5400), entryOn("2025-03-13", 999), entryOn("2025-03-14", 61)};
    db.entries[1].notes = "@MARK@";
    const std::string ours = *DatabaseCodec::encode(db);
    const std::size_t mark = ours.find("@MARK@");
    ASSERT_NE(mark, std::string::npos);
    struct Case {
        const char* name;
        std::string bytes;
    };
    const Case cases[] = {
        {"two-byte letter", "\xC3\xA9"},
        {"four-byte letter", "\xF0\x9F\x98\x80"},
        {"escaped quote", "\\\""},
        {"escaped backslash before a quote-like text", "\\\\d\\\\"},
        {"unicode escape", "\\u00e9"},
        {"lookalikes of brackets", "{y}[_]Y\x7F"},
        {"cut sequence", "\xC3"
                         "a"},
        {"lone continuation byte", "a\x80"
                                   "b"},
        {"overlong sequence", "\xC0\xAF"},
        {"truncated three-byte letter", "\xE2\x82 "},
        {"bad escape", "\\x"},
        {"control byte", "a\x01b"},
    };
    tt::TempDir dir;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The first cut is a multiple of 64 that lies 65 to 128 bytes past the marker: at offset
        // 1000 it is (15 + 2) * 64 = 1088. The distance leaves room for the filler. The others are
        // 65536 and 262144, and the marker must lie well before them or the filler's length would
        // wrap around.
        for (const std::size_t cut : {(mark / 64 + 2) * 64, std::size_t(64) << 10, std::size_t(256) << 10}) {
            // Starts the bytes 1, 2 or 3 places ahead of the cut, so a four-byte letter is split
            // as 1 + 3, 2 + 2 and 3 + 1.
            for (std::size_t before = 1; before <= 3; ++before) {
                SCOPED_TRACE(cut - before);
                std::string text = ours;
                // Replaces the six characters of the marker. The filler is just long enough to put
                // the first tested byte at offset cut - before: with a marker at 1000, a cut at
                // 1088 and before = 1 it has 87 letters.
                text.replace(mark, 6, std::string(cut - before - mark, 'n') + c.bytes);
                tt::writeFile(dir / "database.json", text);
                const std::optional<DocumentSummary> expected = expectedFrom(text, "2025-03-14");
                ChoppyReads choppy(1000);
                PosixFileOperations mapped;
                // The 8 MiB window holds the whole text at once, the one of 12288 bytes must move
                // along it, and the third run gets at most 1000 bytes per read.
                for (const auto& [files, window] :
                     {std::pair<FileOperations*, std::size_t>{&mapped, 8u << 20},
                      {&mapped, 3 * 4096},
                      {&choppy, 8u << 20}}) {
                    const DocumentSummary got =
                        readDocumentSummary(*files, dir / "database.json", "2025-03-14",
                                            LocalDatabaseStore::kMaxFileSize, window);
                    if (!expected) {
                        EXPECT_EQ(got.outcome, DocumentSummary::Outcome::undecodable);
                        continue;
                    }
                    ASSERT_EQ(got.outcome, DocumentSummary::Outcome::read);
                    EXPECT_EQ(got.daySeconds, expected->daySeconds);
                }
            }
        }
    }
}

TEST(DocumentSummary, MissingFoldersAndFailingReadsAreToldApart) {
    tt::TempDir dir;
    PosixFileOperations files;
    EXPECT_EQ(readDocumentSummary(files, dir / "none.json", "2025-03-14", 1000).outcome,
              DocumentSummary::Outcome::missing);
    fs::create_directory(dir / "folder.json");
    // A folder is there but is no document, so it is told apart from a missing file and from a
    // failed read.
    EXPECT_EQ(readDocumentSummary(files, dir / "folder.json", "2025-03-14", 1000).outcome,
              DocumentSummary::Outcome::undecodable);
    // 2000 bytes against a limit of 1000, the last argument of the call below.
    tt::writeFile(dir / "big.json", std::string(2000, ' '));
    EXPECT_EQ(readDocumentSummary(files, dir / "big.json", "2025-03-14", 1000).outcome,
              DocumentSummary::Outcome::undecodable);
    // The file opens normally and only its reads fail, so the error arises after the reader has
    // found the file.
    class FailingReads : public PosixFileOperations {
    public:
        ssize_t read(int, void*, std::size_t) override {
            errno = EIO;
            return -1;
        }
    } failing;
    tt::writeFile(dir / "database.json", *DatabaseCodec::encode(AppDatabase::fresh()));
    // The limit of 1 MiB is far above the size of a fresh document, so the outcome comes from the
    // read error and not from the size.
    const DocumentSummary failed =
        readDocumentSummary(failing, dir / "database.json", "2025-03-14", 1u << 20);
    EXPECT_EQ(failed.outcome, DocumentSummary::Outcome::failed);
    // The system's error number is passed on, so a caller can tell why a file that may be
    // perfectly good could not be read.
    EXPECT_EQ(failed.errorNumber, EIO);
}
