// exportString then importString: every entry that can round-trip comes back with the fields a
// backup promises to keep, in export order, and importing the backup again finds only duplicates.
#include "fuzz_support.h"
#include "harvest/harvest_csv.h"
#include "records/date_reader.h"
#include "records/number_text.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <unordered_set>

using namespace tallyloom;

namespace {

// Pieces of text the entries are built from: quoting triggers, line ends, tabs, formula signs,
// apostrophes, multi-byte and combining characters. Nothing that could join the separators
// around a field into one character (no combining mark at a start, no prepended mark at an end:
// pieces with a mark put a base letter first).
constexpr std::array<std::string_view, 26> kPieces = {"a",
                                                      "=",
                                                      "+",
                                                      "-",
                                                      "@",
                                                      "\r",
                                                      "'=",
                                                      "Z",
                                                      "7",
                                                      " ",
                                                      ",",
                                                      "\"",
                                                      "\n",
                                                      "\t",
                                                      "é",
                                                      "e\xCC\x81",
                                                      "\xE2\x82\xAC",
                                                      "\xF0\x9F\x98\x80",
                                                      "日",
                                                      "ß",
                                                      "'",
                                                      ";",
                                                      "#",
                                                      "\xC2\xA0",
                                                      "Acme",
                                                      "x\xE2\x80\x8D"};

// Compares whole pieces, not bytes, since the no-break space takes two. A white-space piece added
// to kPieces must be added here too, or texts could end in something the import trims.
bool isTrimmedAway(std::string_view piece) {
    return piece == " " || piece == "\n" || piece == "\t" || piece == "\r" || piece == "\xC2\xA0";
}

// Joins up to maxPieces pieces picked by input bytes. Trimming happens on the list of pieces
// before joining, so a multi-byte character is never cut in half.
std::string makeText(fuzz::ByteReader& in, std::size_t maxPieces, bool nonEmpty) {
    std::vector<std::string_view> pieces;
    std::size_t count = in.upTo(maxPieces);
    for (std::size_t i = 0; i < count; ++i) {
        pieces.push_back(kPieces[in.byte() % kPieces.size()]);
    }
    // The import trims white space, so round-tripping texts have none at their ends.
    while (!pieces.empty() && isTrimmedAway(pieces.front())) {
        pieces.erase(pieces.begin());
    }
    while (!pieces.empty() && isTrimmedAway(pieces.back())) {
        pieces.pop_back();
    }
    std::string text;
    for (auto piece : pieces) {
        text += piece;
    }
    // Trimming can leave nothing, as when the only pieces were a space and a line feed. Fields
    // that must not be empty then get a fixed word.
    return text.empty() && nonEmpty ? std::string("Client") : text;
}

// Builds a day that exists in every year, then spells it in one of four forms. February stops at
// 28, so no leap-year test is needed: for month 2 the draw goes up to 27, and adding 1 gives at
// most 28.
std::string makeDate(fuzz::ByteReader& in) {
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    int year = 1990 + static_cast<int>(in.upTo(60));
    int month = 1 + static_cast<int>(in.upTo(11));
    int day = 1 + static_cast<int>(in.upTo(static_cast<std::uint64_t>(kDays[month - 1] - 1)));
    const std::string y = std::to_string(year);
    const std::string m = std::to_string(month);
    const std::string d = std::to_string(day);
    auto two = [](const std::string& n) {
        return n.size() == 1 ? "0" + n : n;
    };
    // Older documents hold other forms; the backup writes the day each names.
    switch (in.byte() % 6) {
    // For 7 March 2005 the forms are 2005-3-7, 07.03.2005, 3/7/05 and 2005-03-07. The last is the
    // default and takes the remainders 3, 4 and 5, so half of the byte's remainders give the
    // padded ISO form.
    case 0:
        return y + "-" + m + "-" + d;
    case 1:
        return two(d) + "." + two(m) + "." + y;
    case 2:
        // Two digits do not say which century is meant, so only years from 2000 on are shortened:
        // 2005 becomes 05, while 1999 stays whole.
        return m + "/" + d + "/" + (year >= 2000 ? y.substr(2) : y);
    default:
        return y + "-" + two(m) + "-" + two(d);
    }
}

std::vector<TimeEntry> makeEntries(fuzz::ByteReader& in) {
    static constexpr std::string_view kCurrencies[] = {"USD", "EUR", "GBP", "JPY", "CHF", "XYZABC"};
    std::vector<TimeEntry> entries;
    std::size_t count = in.upTo(12);
    for (std::size_t i = 0; i < count; ++i) {
        // Each field is drawn in a statement of its own. Inside one argument list the order of the
        // draws would be unspecified, and the same input could give different entries under
        // another compiler.
        std::string date = makeDate(in);
        std::string client = makeText(in, 6, true);
        std::string project = makeText(in, 6, true);
        std::string code = makeText(in, 3, false);
        std::string task = makeText(in, 4, false);
        std::string notes = makeText(in, 24, false);
        // The added 1 rules out a zero duration; imported entries are expected to last at least
        // one second.
        auto seconds = static_cast<std::int64_t>(1 + in.upTo(400'000'000));
        // Rates come in thousandths, so 12345 gives 12.345. That is finer than the two decimals
        // compared later, which brings rounding into the test.
        double rate = static_cast<double>(in.upTo(50'000'000)) / 1000.0;
        std::string currency(kCurrencies[in.byte() % std::size(kCurrencies)]);
        bool billable = in.flag();
        bool invoiced = in.flag();
        std::optional<std::string> number;
        // A number is either absent or not empty, because an empty one could not be told from none
        // in a CSV field.
        if (in.flag()) {
            number = makeText(in, 4, true);
        }
        entries.emplace_back(Uuid::random(), date, client, project, code, task, notes, seconds, rate,
                             currency, billable, invoiced, number, "manual",
                             std::chrono::system_clock::now());
    }
    return entries;
}

// The reader turns CR LF into LF; a CR alone inside quotes stays.
std::string lineFeeds(std::string text) {
    // The search resumes where the CR was removed, so each pair loses exactly one CR: CR CR LF
    // becomes CR LF and is not shortened again.
    for (std::size_t at = text.find("\r\n"); at != std::string::npos; at = text.find("\r\n", at)) {
        text.erase(at, 1);
    }
    return text;
}

// An absent number stays absent, so the comparison still tells it from an empty text.
std::optional<std::string> lineFeeds(const std::optional<std::string>& text) {
    return text ? std::optional<std::string>(lineFeeds(*text)) : std::nullopt;
}

// Puts the compared fields on one line for the failure message, with the rate at the same two
// decimals the comparison uses.
std::string describe(const TimeEntry& entry) {
    return entry.date + " | " + entry.client + " | " + entry.project + " | " + entry.projectCode + " | " +
           entry.task + " | " + entry.notes + " | " + std::to_string(entry.durationSeconds) + " | " +
           numbers::fixed2(entry.hourlyRate) + " | " + entry.currency + " | " + (entry.billable ? "B" : "-") +
           (entry.invoiced ? "I" : "-") + " | " + entry.invoiceNumber.value_or("(none)");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::ByteReader in(data, size);
    std::vector<TimeEntry> entries = makeEntries(in);
    std::string csv = HarvestCSV::exportString(entries);

    // What the import should give back: export order (stable by date), duplicates dropped.
    std::vector<TimeEntry> expected = entries;
    // (The export sorts by the stored text, not by the day it names.)
    std::stable_sort(expected.begin(), expected.end(),
                     [](const TimeEntry& a, const TimeEntry& b) { return a.date < b.date; });
    // insert reports false for a signature met before, so the first entry of each signature stays.
    // This runs after the sort because the import meets the rows in export order.
    std::unordered_set<std::string> seen;
    std::erase_if(expected,
                  [&](const TimeEntry& entry) { return !seen.insert(entry.dedupeSignature()).second; });

    // No stored signatures are passed, so only repeats within the CSV itself can be skipped here.
    CSVImportResult result = HarvestCSV::importString(csv, 1.0, "USD", {});
    TALLYLOOM_FUZZ_CHECK(result.warnings.empty(),
                         result.warnings.empty() ? "" : result.warnings[0] + "\n" + csv);
    // The loop below indexes both lists together, so their sizes must agree first.
    TALLYLOOM_FUZZ_CHECK(result.imported.size() == expected.size(), csv);
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const TimeEntry& want = expected[i];
        const TimeEntry& got = result.imported[i];
        // Only the expected side is normalised: its date becomes the day it names, and its CR LF
        // pairs become LF. Id, source and creation time are left out, since the import does not
        // take them from the entry.
        bool same = got.date == calendarDayKey(want.date) && got.client == lineFeeds(want.client) &&
                    got.project == lineFeeds(want.project) &&
                    got.projectCode == lineFeeds(want.projectCode) && got.task == lineFeeds(want.task) &&
                    got.notes == lineFeeds(want.notes) && got.durationSeconds == want.durationSeconds &&
                    numbers::fixed2(got.hourlyRate) == numbers::fixed2(want.hourlyRate) &&
                    got.currency == want.currency && got.billable == want.billable &&
                    got.invoiced == want.invoiced && got.invoiceNumber == lineFeeds(want.invoiceNumber);
        TALLYLOOM_FUZZ_CHECK(same, "want " + describe(want) + "\n  got  " + describe(got) + "\n" + csv);
    }

    // Signatures come from the original entries, not from the imported ones, as they would in the
    // log the backup was made from.
    std::unordered_set<std::string> stored;
    for (const auto& entry : entries) {
        stored.insert(entry.dedupeSignature());
    }
    // Each row counts as skipped, repeats included. With three entries of which two share a
    // signature, the first import returns two, and this one must skip three.
    CSVImportResult again = HarvestCSV::importString(csv, 1.0, "USD", stored);
    TALLYLOOM_FUZZ_CHECK(again.imported.empty() &&
                             again.skippedDuplicates == static_cast<std::int64_t>(entries.size()),
                         "a backup imported into its own log was not all duplicates");
    return 0;
}
