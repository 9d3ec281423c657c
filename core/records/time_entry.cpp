/*
 * Builds normalised work entries, derives their hours and amount, and gives them two identities.
 * The hash follows the field-by-field equality, while the signature compares content only, with
 * spelling differences in case, outer spaces, line ends and date form removed. The constructor is
 * where rates, durations and currency are normalised; entries whose fields are filled directly
 * skip that.
 */
#include "records/time_entry.h"

#include "records/date_reader.h"
#include "records/number_text.h"
#include "records/text.h"

#include <cmath>
#include <string_view>

namespace tallyloom {
namespace {

double nonNegativeRate(double rate) {
    // NaN needs its own test because NaN < 0 is false. A stored NaN would also make an entry
    // unequal to itself under the defaulted comparison.
    return (std::isnan(rate) || rate < 0) ? 0.0 : rate;
}

// Line ends as LF: CRs before a LF go, every other CR becomes one. A text and what the CSV
// import makes of it (which keeps a CR that stands alone, so "\r\r\n" reads as "\r\n") give
// the same result.
std::string withLineFeeds(std::string_view s) {
    std::string out;
    out.reserve(s.size());
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (s[i] != '\r') {
            out.push_back(s[i]);
            continue;
        }
        // Finds the end of the CR run. In "a\r\r\nb" the run ends at LF, so nothing is added here
        // and the LF is copied next, giving "a\nb"; in "a\r\rb" two LFs are added.
        std::size_t next = s.find_first_not_of('\r', i);
        if (next == std::string_view::npos || s[next] != '\n') {
            out.append(next == std::string_view::npos ? s.size() - i : next - i, '\n');
        }
        // Stops one short because the loop's ++i then lands on the first character after the run.
        i = (next == std::string_view::npos ? s.size() : next) - 1;
    }
    return out;
}

void combine(std::size_t& seed, std::size_t value) {
    // The shifts of the running seed make the result depend on order, so swapping client and
    // project normally changes the hash.
    seed ^= value + 0x9E3779B97F4A7C15ULL + (seed << 6) + (seed >> 2);
}

} // namespace

std::string normalizedCurrency(std::string_view code) {
    return code.empty() ? std::string("USD") : text::uppercased(code);
}

TimeEntry::TimeEntry(Uuid id, std::string date, std::string client, std::string project,
                     std::string projectCode, std::string task, std::string notes,
                     std::int64_t durationSeconds, double hourlyRate, std::string currency, bool billable,
                     bool invoiced, std::optional<std::string> invoiceNumber, std::string source,
                     Instant createdAt)
    : id(id)
    , date(std::move(date))
    , client(std::move(client))
    , project(std::move(project))
    , projectCode(std::move(projectCode))
    , task(std::move(task))
    , notes(std::move(notes))
    , durationSeconds(durationSeconds < 0 ? 0 : durationSeconds)
    , hourlyRate(nonNegativeRate(hourlyRate))
    , currency(normalizedCurrency(currency))
    , billable(billable)
    , invoiced(invoiced)
    , invoiceNumber(std::move(invoiceNumber))
    , source(std::move(source))
    , createdAt(createdAt) {}

double TimeEntry::hours() const {
    // The cast comes before the division, so 5400 seconds give 1.5 and not 1.
    return static_cast<double>(durationSeconds) / 3600.0;
}

double TimeEntry::amount() const {
    if (!billable) {
        return 0;
    }
    // Rounds once, on the product: 1000 seconds at 50 an hour is 13.888..., stored as 13.89.
    // Rounding the hours first would give 14.
    return numbers::round2(hours() * hourlyRate);
}

// Leaves out the id, project code, rate, currency, source and the billing fields, so an entry
// still matches its re-import after it was invoiced or repriced. The separator keeps "ab" + "c"
// apart from "a" + "bc".
std::string TimeEntry::dedupeSignature() const {
    constexpr char kSeparator = '\x1F';
    // The same day and texts in another spelling (an older date form, the CR LF a spreadsheet
    // wrote, which the CSV reader turns into LF) are the same work.
    auto text = [](const std::string& s, std::string_view (*trim)(std::string_view)) {
        if (s.find('\r') == std::string::npos) {
            return text::lowercased(trim(s));
        }
        // The trimmed view points into the temporary string, which lives until this full
        // expression ends; lowercased has made its own copy by then.
        return text::lowercased(trim(withLineFeeds(s)));
    };
    std::string signature = calendarDayKey(date);
    signature += kSeparator;
    signature += text(client, text::trimSpaces);
    signature += kSeparator;
    signature += text(project, text::trimSpaces);
    signature += kSeparator;
    signature += text(task, text::trimSpaces);
    signature += kSeparator;
    signature += text(notes, text::trimWhiteSpace);
    signature += kSeparator;
    signature += std::to_string(durationSeconds);
    return signature;
}

} // namespace tallyloom

std::size_t std::hash<tallyloom::TimeEntry>::operator()(const tallyloom::TimeEntry& e) const noexcept {
    using std::hash;
    // -0.0 == 0.0, so both must hash alike.
    auto hashDouble = [](double d) {
        return hash<double>{}(d == 0 ? 0.0 : d);
    };
    // Covers the same fields as operator==. Equal entries must hash alike, so a field may be left
    // out here, but nothing that equality ignores may be added.
    std::size_t seed = 0;
    tallyloom::combine(seed, hash<tallyloom::Uuid>{}(e.id));
    tallyloom::combine(seed, hash<std::string>{}(e.date));
    tallyloom::combine(seed, hash<std::string>{}(e.client));
    tallyloom::combine(seed, hash<std::string>{}(e.project));
    tallyloom::combine(seed, hash<std::string>{}(e.projectCode));
    tallyloom::combine(seed, hash<std::string>{}(e.task));
    tallyloom::combine(seed, hash<std::string>{}(e.notes));
    tallyloom::combine(seed, hash<std::int64_t>{}(e.durationSeconds));
    tallyloom::combine(seed, hashDouble(e.hourlyRate));
    tallyloom::combine(seed, hash<std::string>{}(e.currency));
    tallyloom::combine(seed, hash<bool>{}(e.billable));
    tallyloom::combine(seed, hash<bool>{}(e.invoiced));
    tallyloom::combine(seed, hash<std::optional<std::string>>{}(e.invoiceNumber));
    tallyloom::combine(seed, hash<std::string>{}(e.source));
    tallyloom::combine(seed, hash<std::int64_t>{}(e.createdAt.time_since_epoch().count()));
    return seed;
}
