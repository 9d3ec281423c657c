/*
 * Checks the two file forms in which a computer's changes are stored: a log with one checksummed
 * line for each change, and a snapshot of all records. Both are written from the same list of
 * sample changes and read back with the id of the computer they should belong to. The remaining
 * tests damage the text in one way at a time and expect a named issue. A log loses just the
 * damaged line, while a damaged snapshot is given up as a whole.
 */
#include "computers.h"

#include "sync/change_log.h"
#include "sync/snapshot.h"

#include <gtest/gtest.h>

using namespace tallyloom;
using namespace tallyloom::sync;
using namespace tallyloom::testing;

namespace {

// The log's reader reports lines stamped by any other computer, so the sample changes all carry
// this id.
const Uuid kComputer = *Uuid::parse("6F9619FF-8B86-D011-B42D-00CF4FC964FF");

// Seven changes that cover all record kinds used here. The two flagged true carry no record, and
// the profile change also names the fields it touched. The order matters, because tests pick
// changes by index: 0 is an entry and 4 the rate.
std::vector<Change> oneOfEachKind() {
    InvoiceProfile profile = InvoiceProfile::standard();
    // Quotes and a line break must be escaped; written raw, the break would split the change over
    // two lines of the log.
    profile.email = "a \"quoted\" line\nand a second";
    TimeEntry entry = makeEntry("Café Olé", 5400, kNoon);
    entry.invoiceNumber = "INV-7";
    return {
        {RecordKind::entry, entry.id.toString(), {kNoon, 0, kComputer}, false, entry, {}},
        {RecordKind::entry, Uuid::random().toString(), {kNoon, 1, kComputer}, true, {}, {}},
        {RecordKind::invoice,
         entry.id.toString(),
         {kNoon, 2, kComputer},
         false,
         ExportedInvoiceRecord(entry.id, "INV-7", "2026-12-20", "Acme", 1.5, 150.25, "EUR", 2,
                               wholeSeconds(at(kNoon))),
         {}},
        {RecordKind::profile, "", {kNoon + 5, 0, kComputer}, false, profile, {"email", "nextInvoiceNumber"}},
        {RecordKind::rate, "acme||website", {kNoon + 6, 0, kComputer}, false, 95.5, {}},
        {RecordKind::timer,
         "2026-12-20T09:00:00Z",
         {kNoon + 7, 0, kComputer},
         false,
         ActiveTimer(wholeSeconds(at(kNoon)), "Acme", "Web", "", "notes", 90, "USD", true),
         {}},
        {RecordKind::timer, "2026-12-19T09:00:00Z", {kNoon + 8, 0, kComputer}, true, {}, {}},
    };
}

std::string logOf(const std::vector<Change>& changes) {
    std::string text = ChangeLog::encodeHeaderLine(kComputer, "Laptop", 3);
    for (const auto& c : changes) {
        text += ChangeLog::encodeLine(c).value();
    }
    return text;
}

TEST(ChangeLog, EveryKindOfChangeReadsBackAsWritten) {
    const auto changes = oneOfEachKind();
    const std::string text = logOf(changes);
    const auto contents = ChangeLog::read(text, kComputer);
    EXPECT_TRUE(contents.issues.empty());
    EXPECT_EQ(contents.generation, 3);
    EXPECT_EQ(contents.name, "Laptop");
    EXPECT_EQ(contents.changes, changes);
    // One change, one line.
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), static_cast<long>(changes.size() + 1));
}

TEST(ChangeLog, WhatCannotBeReadIsSkippedAndTold) {
    // The samples contain random ids, so the text and the expected changes must come from the same
    // call.
    const auto changes = oneOfEachKind();
    const std::string good = logOf(changes);
    const std::string line = ChangeLog::encodeLine(changes[0]).value();
    // The checksum covers the line up to its sum member, so the text is cut there, summed again
    // and closed by hand.
    auto withFormat = [&](int format) {
        std::string l = line;
        l.replace(l.find("\"v\":1"), 5, "\"v\":" + std::to_string(format));
        // Sealed again, so that only the format is wrong.
        const std::string body = l.substr(0, l.find(",\"sum\":\""));
        // Sixteen hexadecimal digits and the closing zero.
        char sum[17];
        std::snprintf(sum, sizeof sum, "%016llx", static_cast<unsigned long long>(ChangeLog::checksum(body)));
        return body + ",\"sum\":\"" + sum + "\"}\n";
    };
    std::string flipped = line;
    // The line is still well-formed after this swap of one letter, so nothing but the checksum can
    // give it away.
    flipped[flipped.find("Caf")] = 'K';
    const Uuid other = Uuid::random();
    // Encoding seals this line correctly; the computer in its stamp is all that is wrong.
    Change foreign = changes[4];
    foreign.stamp.computer = other;

    struct Case {
        const char* name;
        std::string text;
        ChangeLog::IssueKind kind;
        std::size_t line;
    };
    const std::vector<Case> cases = {
        {"a last line cut short", good + line.substr(0, line.size() / 2), ChangeLog::IssueKind::tornLine, 9},
        {"a changed byte", good + flipped, ChangeLog::IssueKind::badChecksum, 9},
        {"a line from a newer version", good + withFormat(2), ChangeLog::IssueKind::newerFormat, 9},
        {"a line of another computer", good + ChangeLog::encodeLine(foreign).value(),
         ChangeLog::IssueKind::wrongComputer, 9},
        {"a spoilt line between good ones", line.substr(0, 30) + "\n" + good,
         ChangeLog::IssueKind::badChecksum, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto contents = ChangeLog::read(c.text, kComputer);
        ASSERT_EQ(contents.issues.size(), 1u);
        EXPECT_EQ(contents.issues[0].kind, c.kind);
        EXPECT_EQ(contents.issues[0].line, c.line);
        // All good changes survive, whether the bad line comes before or after them.
        EXPECT_EQ(contents.changes, changes);
    }
}

TEST(ChangeLog, ACheckedLineWhoseRecordCannotBeReadIsSkipped) {
    // The sum is right but the entry lacks a required member: the codec's rules hold in the log.
    std::string line = ChangeLog::encodeLine(oneOfEachKind()[0]).value();
    const auto at = line.find("\"projectCode\":\"\",");
    // The comma goes with the member, so the line stays well-formed JSON and the record itself is
    // what fails.
    line.erase(at, std::string_view("\"projectCode\":\"\",").size());
    const std::string body = line.substr(0, line.find(",\"sum\":\""));
    char sum[17];
    std::snprintf(sum, sizeof sum, "%016llx", static_cast<unsigned long long>(ChangeLog::checksum(body)));
    // There is no header line here, and that raises no issue of its own. The good rate line shows
    // that reading goes on after the refused record.
    const std::string text =
        body + ",\"sum\":\"" + sum + "\"}\n" + ChangeLog::encodeLine(oneOfEachKind()[4]).value();
    const auto contents = ChangeLog::read(text, kComputer);
    ASSERT_EQ(contents.issues.size(), 1u);
    EXPECT_EQ(contents.issues[0].kind, ChangeLog::IssueKind::unreadableLine);
    EXPECT_EQ(contents.issues[0].line, 1u);
    ASSERT_EQ(contents.changes.size(), 1u);
    EXPECT_EQ(contents.changes[0].kind, RecordKind::rate);
}

TEST(Snapshot, HoldsEveryRecordWithItsStampAndReadsAsADocument) {
    Replica records = Replica::fromDocument(AppDatabase::fresh(), kComputer);
    for (const auto& change : oneOfEachKind()) {
        records.apply(change);
    }
    const Uuid other = Uuid::random();
    TimeEntry theirs = makeEntry("Theirs", 60, kNoon);
    // Unlike a log, a snapshot may hold records stamped by other computers: the file belongs to
    // one computer, but each record keeps the stamp of whoever changed it.
    records.apply({RecordKind::entry, theirs.id.toString(), {0, 0, other}, false, theirs, {}});
    const std::string text = Snapshot::encode(records, {kComputer, "Laptop"}, 4).value();

    const auto read = Snapshot::read(text, kComputer);
    ASSERT_TRUE(read.contents);
    EXPECT_EQ(read.contents->generation, 4);
    EXPECT_EQ(read.contents->name, "Laptop");
    // Comparing the whole replicas covers the stamps too, not just the records.
    EXPECT_EQ(read.contents->records, records);
    // Any reader of database.json can open it.
    const auto asDocument = DatabaseCodec::decode(text);
    ASSERT_TRUE(asDocument);
    // The sample entry and the foreign one; the entry change flagged true adds nothing.
    EXPECT_EQ(asDocument->entries.size(), 2u);

    EXPECT_EQ(Snapshot::read(text, other).issue, ChangeLog::IssueKind::wrongComputer);
    std::string newer = text;
    // The text is not sealed again after this edit, unlike the log lines, and the version is still
    // what gets reported.
    newer.replace(newer.rfind("\"v\":1"), 5, "\"v\":2");
    EXPECT_EQ(Snapshot::read(newer, kComputer).issue, ChangeLog::IssueKind::newerFormat);
    EXPECT_EQ(Snapshot::read(text.substr(0, text.size() / 2), kComputer).issue,
              ChangeLog::IssueKind::unreadableFile);
}

} // namespace
