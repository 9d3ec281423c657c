// CSV text no exporter would write: each case gives its ordinary outcome, and no case may crash,
// hang or grow without bound.
#include "harvest/harvest_csv.h"

#include <gtest/gtest.h>

#include <functional>

using namespace tallyloom;
using namespace std::string_literals;

namespace {

const std::string kHeader = "Date,Client,Project,Hours,Notes\n";

struct Case {
    const char* name;
    std::function<std::string()> text;
    std::function<void(const CSVImportResult&)> check;
};

void expectOneEntry(const CSVImportResult& result, std::int64_t seconds, const std::string& notes) {
    ASSERT_EQ(result.imported.size(), 1u);
    EXPECT_TRUE(result.warnings.empty()) << result.warnings[0];
    EXPECT_EQ(result.imported[0].durationSeconds, seconds);
    EXPECT_EQ(result.imported[0].notes, notes);
}

void expectInvalidHours(const CSVImportResult& result, const std::string& cell) {
    EXPECT_TRUE(result.imported.empty());
    EXPECT_EQ(result.warnings, std::vector<std::string>{"Row 2: skipped invalid hours '" + cell + "'."});
}

} // namespace

TEST(HostileCsv, EachCaseGivesItsOutcome) {
    const std::vector<Case> cases = {
        {"invalid UTF-8 reads as U+FFFD", [] { return kHeader + "2024-03-05,Acme,Web,1.5,caf\xE9 \xFF\n"; },
         [](const CSVImportResult& r) {
             expectOneEntry(r, 5400, "caf\xEF\xBF\xBD \xEF\xBF\xBD");
         }},
        {"NUL bytes are ordinary text", [] { return kHeader + "2024-03-05,Ac\0me,Web,2,a\0b\n"s; },
         [](const CSVImportResult& r) {
             expectOneEntry(r, 7200, "a\0b"s);
             EXPECT_EQ(r.imported[0].client, "Ac\0me"s);
         }},
        {"a 50 MB line is one cell",
         [] { return kHeader + "2024-03-05,Acme,Web,1," + std::string(50 << 20, 'x'); },
         [](const CSVImportResult& r) {
             expectOneEntry(r, 3600, std::string(50 << 20, 'x'));
         }},
        {"an unterminated quote takes the rest of the text",
         [] { return kHeader + "2024-03-05,Acme,Web,2,\"open, still open\n2024-03-06,Acme,Web,3,x\n"; },
         [](const CSVImportResult& r) {
             expectOneEntry(r, 7200, "open, still open\n2024-03-06,Acme,Web,3,x");
         }},
        {"CR LF, lone CR and LF each end a row",
         [] { return "Date,Client,Hours\r\n2024-03-05,A,1\r2024-03-06,B,2\n2024-03-07,C,3\r\n"s; },
         [](const CSVImportResult& r) {
             ASSERT_EQ(r.imported.size(), 3u);
             EXPECT_EQ(r.imported[0].date + r.imported[1].date + r.imported[2].date,
                       "2024-03-052024-03-062024-03-07");
             EXPECT_EQ(r.imported[2].client, "C");
             EXPECT_TRUE(r.warnings.empty());
         }},
        {"hours 1e400 overflow", [] { return kHeader + "2024-03-05,Acme,Web,1e400,x\n"; },
         [](const CSVImportResult& r) {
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
             EXPECT_EQ(r.imported[0].hourlyRate, 100);
             EXPECT_EQ(r.imported[1].hourlyRate, 1e12);
             EXPECT_TRUE(r.warnings.empty());
         }},
        {"hours beyond the 64-bit range of seconds", [] { return kHeader + "2024-03-05,Acme,Web,3e15,x\n"; },
         [](const CSVImportResult& r) {
             expectInvalidHours(r, "3e15");
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.check(HarvestCSV::importString(c.text(), 100, "USD", {}));
    }
}
