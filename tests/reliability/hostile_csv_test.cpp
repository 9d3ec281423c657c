// CSV text no exporter would write: each case gives its ordinary outcome, and no case may crash,
// hang or grow without bound.
#include "harvest/harvest_csv.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

using namespace tallyloom;
using namespace std::string_literals;

namespace {

// A std::string rather than a literal, so that the cases can append to it with +. It is one line,
// which makes the first data row "Row 2" in warnings.
const std::string kHeader = "Date,Client,Project,Hours,Notes\n";

// The text is a function so that a 50 MB input exists only while its own case runs, not for the
// whole life of the table.
struct Case {
    const char* name;
    std::function<std::string()> text;
    std::function<void(const CSVImportResult&)> check;
};

void expectOneEntry(const CSVImportResult& result, std::int64_t seconds, const std::string& notes) {
    // Stops this helper before imported[0] is read from an empty list.
    ASSERT_EQ(result.imported.size(), 1u);
    // The message after << is evaluated only when the expectation fails, so warnings[0] is read
    // only when there is a warning.
    EXPECT_TRUE(result.warnings.empty()) << result.warnings[0];
    EXPECT_EQ(result.imported[0].durationSeconds, seconds);
    EXPECT_EQ(result.imported[0].notes, notes);
}

void expectInvalidHours(const CSVImportResult& result, const std::string& cell) {
    EXPECT_TRUE(result.imported.empty());
    // Comparing the whole list also demands that the bad cell gives exactly one warning, quoting
    // the cell as it was written.
    EXPECT_EQ(result.warnings, std::vector<std::string>{"Row 2: skipped invalid hours '" + cell + "'."});
}

} // namespace

TEST(HostileCsv, EachCaseGivesItsOutcome) {
    const std::vector<Case> cases = {
        {"invalid UTF-8 reads as U+FFFD", [] { return kHeader + "2024-03-05,Acme,Web,1.5,caf\xE9 \xFF\n"; },
         [](const CSVImportResult& r) {
             // 1.5 hours are 5400 seconds. E9 opens a sequence that the space does not continue
             // and FF occurs nowhere in UTF-8, so each becomes one U+FFFD (EF BF BD) and the space
             // between them stays.
             expectOneEntry(r, 5400, "caf\xEF\xBF\xBD \xEF\xBF\xBD");
         }},
        {"NUL bytes are ordinary text", [] { return kHeader + "2024-03-05,Ac\0me,Web,2,a\0b\n"s; },
         [](const CSVImportResult& r) {
             // The s suffix keeps the text's full length; as a plain literal it would end at the
             // NUL and the test would compare only "a".
             expectOneEntry(r, 7200, "a\0b"s);
             EXPECT_EQ(r.imported[0].client, "Ac\0me"s);
         }},
        {"a 50 MB line is one cell",
         [] { return kHeader + "2024-03-05,Acme,Web,1," + std::string(50 << 20, 'x'); },
         [](const CSVImportResult& r) {
             // The input has no final line feed, so this also shows that the end of the text ends
             // a row.
             expectOneEntry(r, 3600, std::string(50 << 20, 'x'));
         }},
        {"an unterminated quote takes the rest of the text",
         [] { return kHeader + "2024-03-05,Acme,Web,2,\"open, still open\n2024-03-06,Acme,Web,3,x\n"; },
         [](const CSVImportResult& r) {
             // With the quote never closed, the comma, the line feed and what looks like a second
             // row all belong to the notes. The text's last line feed is not part of them.
             expectOneEntry(r, 7200, "open, still open\n2024-03-06,Acme,Web,3,x");
         }},
        {"CR LF, lone CR and LF each end a row",
         [] { return "Date,Client,Hours\r\n2024-03-05,A,1\r2024-03-06,B,2\n2024-03-07,C,3\r\n"s; },
         [](const CSVImportResult& r) {
             ASSERT_EQ(r.imported.size(), 3u);
             // Joining the three dates checks each of them and their order in one comparison.
             EXPECT_EQ(r.imported[0].date + r.imported[1].date + r.imported[2].date,
                       "2024-03-052024-03-062024-03-07");
             EXPECT_EQ(r.imported[2].client, "C");
             EXPECT_TRUE(r.warnings.empty());
         }},
        {"hours 1e400 overflow", [] { return kHeader + "2024-03-05,Acme,Web,1e400,x\n"; },
         [](const CSVImportResult& r) {
             // The largest double is about 1.8e308, so this number has no finite value.
             expectInvalidHours(r, "1e400");
         }},
        {"hours nan", [] { return kHeader + "2024-03-05,Acme,Web,nan,x\n"; },
         [](const CSVImportResult& r) {
             expectInvalidHours(r, "nan");
         }},
        {"hours inf:0", [] { return kHeader + "2024-03-05,Acme,Web,inf:0,x\n"; },
         [](const CSVImportResult& r) {
             expectInvalidHours(r, "inf:0");
         }},
        {"a rate of 1e308 an hour takes the default rate",
         [] { return "Date,Client,Hours,Billable Rate\n2024-03-05,Acme,2,1e308\n2024-03-06,Acme,2,1e12\n"s; },
         [](const CSVImportResult& r) {
             ASSERT_EQ(r.imported.size(), 2u);
             // 100 is the default rate handed to importString below. The second row shows that a
             // large rate is not refused as such: 1e12 is kept.
             EXPECT_EQ(r.imported[0].hourlyRate, 100);
             EXPECT_EQ(r.imported[1].hourlyRate, 1e12);
             EXPECT_TRUE(r.warnings.empty());
         }},
        {"hours beyond the 64-bit range of seconds", [] { return kHeader + "2024-03-05,Acme,Web,3e15,x\n"; },
         [](const CSVImportResult& r) {
             // 3e15 hours are 1.08e19 seconds, above the 9.22e18 that a signed 64-bit count can
             // hold, although the hours themselves are an ordinary double.
             expectInvalidHours(r, "3e15");
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.check(HarvestCSV::importString(c.text(), 100, "USD", {}));
    }
}

namespace {

// A field of /proc/self/status in kB, or -1.
long statusKiB(const std::string& field) {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        // rfind with position 0 only tests the start of the line. The colon keeps a name from
        // matching a longer one that begins the same way.
        if (line.rfind(field + ":", 0) == 0) {
            // stol skips the blanks after the colon and stops at the unit, so "VmRSS:   1234 kB"
            // gives 1234.
            return std::stol(line.substr(field.size() + 1));
        }
    }
    return -1;
}

// The heap bytes the entries of an import hold (records and their texts), as glibc rounds
// blocks: what the import has to keep, beside which its own overhead is measured.
long entriesKiB(const std::vector<TimeEntry>& entries) {
    auto block = [](std::size_t bytes) {
        // Eight bytes of bookkeeping, then rounded up to a multiple of 16: a request of 31 bytes
        // takes 48.
        return (bytes + 8 + 15) & ~std::size_t{15};
    };
    auto text = [&](const std::string& s) {
        // Up to 15 characters fit inside a libstdc++ string object, which sizeof(TimeEntry)
        // already covers. Longer texts have a block of their own, with one byte more for the final
        // NUL.
        return s.capacity() > 15 ? block(s.capacity() + 1) : 0;
    };
    // Only the records made: room reserved and never written is never resident either.
    std::size_t bytes = entries.size() * sizeof(TimeEntry);
    for (const TimeEntry& e : entries) {
        bytes += text(e.date) + text(e.client) + text(e.project) + text(e.projectCode) + text(e.task) +
                 text(e.notes) + text(e.currency) + text(e.source) +
                 (e.invoiceNumber ? text(*e.invoiceNumber) : 0);
    }
    return static_cast<long>(bytes / 1024);
}

// Travels through a pipe as raw bytes, so it must stay trivially copyable: no strings or other
// owning members. The default growth of -1 stands for "not measured" until both readings succeed.
struct Peak {
    long growthKiB = -1;
    long allowedKiB = 0;
};

// How far the peak resident memory of a child process rises above its starting point while it
// runs `work`: the child starts with the parent's pages (the input text among them), and
// writing 5 to clear_refs sets its peak back to what it holds now. `work` returns the KiB
// that its result may hold on top. A growth of -1 when it cannot be told.
Peak peakGrowth(const std::function<long()>& work) {
    int fds[2];
    if (pipe(fds) != 0) {
        return {};
    }
    pid_t child = fork();
    if (child == 0) {
        close(fds[0]);
        Peak peak;
        std::ofstream clear("/proc/self/clear_refs");
        if (clear << "5" << std::flush) {
            clear.close();
            // Read after the peak was reset and before the work, so memory inherited from the
            // parent is in the baseline and not in the growth.
            long start = statusKiB("VmRSS");
            peak.allowedKiB = work();
            long high = statusKiB("VmHWM");
            if (start >= 0 && high >= 0) {
                peak.growthKiB = high - start;
            }
        }
        // Sent even when the measurement failed; the parent then receives the -1 the struct
        // started with.
        ssize_t written = write(fds[1], &peak, sizeof peak);
        // _exit ends the child here without running exit handlers or flushing stream buffers
        // copied from the parent, which would print test output twice.
        _exit(written == sizeof peak ? 0 : 1);
    }
    // The parent must give up its write end before it reads. Otherwise a child that died without
    // writing would leave the read waiting for ever, as the pipe would still have a writer.
    close(fds[1]);
    Peak peak;
    // A failed fork, or a child that crashed or ran out of memory before answering, ends as the
    // default Peak with a growth of -1.
    if (child < 0 || read(fds[0], &peak, sizeof peak) != sizeof peak) {
        peak = {};
    }
    close(fds[0]);
    int status = 0;
    if (child > 0) {
        // Reaps the child so that no zombie is left. Its exit status is not looked at, because a
        // lost result already shows in the read above.
        waitpid(child, &status, 0);
    }
    return peak;
}

} // namespace

// The import keeps only the cells of the columns it reads and the first warnings, so a file of
// millions of empty, unused or broken cells costs no more than a few times its own size, beside
// the entries it makes.
TEST(HostileCsv, ImportMemoryStaysWithinAFewTimesTheFileSize) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "AddressSanitizer's shadow memory and quarantine make resident size meaningless";
#else
    // A run with no work tells whether the reset and both readings function on this system before
    // any large text is built.
    if (statusKiB("VmHWM") < 0 || peakGrowth([] { return 0L; }).growthKiB < 0) {
        GTEST_SKIP() << "peak memory cannot be measured here (no VmHWM or clear_refs)";
    }
    auto repeat = [](std::size_t size, std::string_view piece, std::string_view head) {
        std::string text(head);
        text.reserve(size + piece.size());
        // Whole pieces are added until the size is reached, so the text may overshoot by less than
        // one piece, which the reserve allows for. For size 10, head "ab" and piece "xyz" the
        // length goes 2, 5, 8, 11.
        while (text.size() < size) {
            text.append(piece);
        }
        return text;
    };
    // 50 << 20 is 52,428,800 bytes, hence 52 million cells when each is a single comma.
    constexpr std::size_t kLarge = 50u << 20;
    constexpr std::size_t kSmall = 16u << 20;
    struct Case {
        const char* name;
        std::function<std::string()> text;
    };
    const Case cases[] = {
        {"a header of 52 million empty cells",
         [] {
             return std::string(kLarge, ',');
         }},
        {"a data row of 52 million empty cells",
         [&] {
             return repeat(kLarge, ",", "Date,Client,Hours\n2024-03-05,Acme,1");
         }},
        {"a data row of unused quoted cells",
         [&] {
             return repeat(kSmall, "\"a\"\"b\",", "Date,Client,Hours\n2024-03-05,Acme,1,");
         }},
        {"a data row of unused ill-formed bytes",
         [&] {
             return repeat(kSmall, "\xFF\xFE,", "Date,Client,Hours\n2024-03-05,Acme,1,");
         }},
        {"millions of empty rows",
         [&] {
             // Seven bytes a row, so 16 MiB hold about 2.4 million rows.
             return repeat(kSmall, ",,,,,,\n", "Date,Client,Hours\n");
         }},
        {"millions of duplicate rows",
         [&] {
             return repeat(kSmall, "2024-03-05,A,1,x\n", "Date,Client,Hours,Notes\n");
         }},
        {"10 MB of lines 'a', each a row without hours",
         [&] {
             return repeat(10u << 20, "a\n", "");
         }},
        {"a million junk lines under a real header",
         [&] {
             // The piece is four bytes long, so four million bytes give about a million lines.
             return repeat(1'000'000 * 4, "#;~\n", "Date,Client,Hours,Notes\n");
         }},
        {"one 50 MB notes cell",
         [] {
             return "Date,Client,Hours,Notes\n2024-03-05,Acme,1," + std::string(kLarge, 'x') + "\n";
         }},
        {"one 50 MB hours cell",
         [] {
             return "Date,Client,Hours\n2024-03-05,Acme," + std::string(kLarge, '9') + "x\n";
         }},
        {"a million valid rows",
         [] {
             std::string text = "Date,Client,Project,Task,Hours,Notes\n";
             text.reserve(90'000'000);
             for (int i = 0; i < 1'000'000; ++i) {
                 // Months run from 01 to 09 and days from 10 to 19, so each date exists. Row 12 is
                 // dated 2024-04-12, for Client 12 and Project 1.
                 text += "2024-0" + std::to_string(1 + i % 9) + "-1" + std::to_string(i % 10) + ",Client " +
                         std::to_string(i % 37) + ",Project " + std::to_string(i % 11) + ",Design,1.25,Row " +
                         std::to_string(i) + " of the generated report\n";
             }
             return text;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string text = c.text();
        const Peak peak = peakGrowth([&] {
            // The result exists only in the child, so its allowance is computed there, while the
            // entries are still alive.
            CSVImportResult result = HarvestCSV::importString(text, 100, "USD", {});
            return entriesKiB(result.imported);
        });
        // Needed before the upper limit: a growth of -1 would pass that comparison without
        // anything having been measured.
        ASSERT_GE(peak.growthKiB, 0) << "could not measure";
        const long fileKiB = static_cast<long>(text.size() / 1024);
        // For 50 MiB of text, 51,200 KiB, the limit is 204,800 KiB plus what the entries
        // themselves hold.
        EXPECT_LT(peak.growthKiB, 4 * fileKiB + peak.allowedKiB)
            << "peak growth " << peak.growthKiB << " KiB for " << fileKiB << " KiB of text and "
            << peak.allowedKiB << " KiB of entries";
    }
#endif
}
