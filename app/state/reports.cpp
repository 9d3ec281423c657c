#include "state/reports.h"

#include "harvest/harvest_fields.h"
#include "records/formatting.h"
#include "records/number_text.h"
#include "state/field_text.h"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <limits>
#include <unordered_map>

namespace tallyloom {
namespace {

using std::chrono::days;
using std::chrono::sys_days;
using std::chrono::weekday;
using std::chrono::year_month_day;

// Longest period drawn per day, and per week.
constexpr int kLongestDailyPeriod = 62;
constexpr int kLongestWeeklyPeriod = 731;
constexpr std::string_view kNoTask = "No Task";
constexpr std::string_view kGroupSeparator = " \u00b7 ";

sys_days weekStart(sys_days day, weekday first) {
    return day - (weekday{day} - first);
}

int monthNumber(sys_days day) {
    year_month_day ymd{day};
    return static_cast<int>(ymd.year()) * 12 + static_cast<int>(static_cast<unsigned>(ymd.month())) - 1;
}

sys_days firstOfMonthNumber(int number) {
    return sys_days{std::chrono::year{number / 12} /
                    std::chrono::month{static_cast<unsigned>(number % 12 + 1)} / 1};
}

int dayDigit(char c) {
    return c >= '0' && c <= '9' ? c - '0' : -1;
}

// Whole seconds stay exact; a sum past what 64 bits hold (entries of ~10^15 hours, which the
// add-entry sheet accepts) stops at the limit instead of wrapping round to negative hours.
void addSeconds(std::int64_t& sum, std::int64_t seconds) {
    if (__builtin_add_overflow(sum, seconds, &sum)) {
        sum =
            seconds > 0 ? std::numeric_limits<std::int64_t>::max() : std::numeric_limits<std::int64_t>::min();
    }
}

// One currency's sums while counting; amounts add rounded lines.
struct Sums {
    std::string currency;
    std::int64_t seconds = 0;
    std::int64_t billableSeconds = 0;
    double billable = 0;
    double open = 0;
    double invoiced = 0;

    void add(const TimeEntry& entry) {
        addSeconds(seconds, entry.durationSeconds);
        if (entry.billable) {
            addSeconds(billableSeconds, entry.durationSeconds);
            const double amount = entry.amount();
            billable += amount;
            (entry.invoiced ? invoiced : open) += amount;
        }
    }
};

Sums& sumsFor(std::vector<Sums>& all, const std::string& currency) {
    for (Sums& sums : all) {
        if (sums.currency == currency) {
            return sums;
        }
    }
    all.push_back(Sums{currency});
    return all.back();
}

double hoursOf(std::int64_t seconds) {
    return static_cast<double>(seconds) / 3600.0;
}

std::vector<ReportMoney> money(std::vector<Sums> sums) {
    std::sort(sums.begin(), sums.end(), [](const Sums& a, const Sums& b) { return a.currency < b.currency; });
    std::vector<ReportMoney> out;
    out.reserve(sums.size());
    for (const Sums& s : sums) {
        out.push_back(ReportMoney{s.currency, hoursOf(s.seconds), hoursOf(s.billableSeconds),
                                  numbers::round2(s.billable), numbers::round2(s.open),
                                  numbers::round2(s.invoiced)});
    }
    return out;
}

// A group is named by one or two texts of the entry; hashing the views saves building the
// "Client · Project" text for every entry.
struct GroupKey {
    std::string_view first;
    std::string_view second;
    bool operator==(const GroupKey&) const = default;
};
// FNV-1a: group names are short, and this runs once per entry of the report.
struct GroupKeyHash {
    std::size_t operator()(const GroupKey& key) const noexcept {
        std::uint64_t hash = 0xcbf29ce484222325ull;
        for (char c : key.first) {
            hash = (hash ^ static_cast<unsigned char>(c)) * 0x100000001b3ull;
        }
        hash = (hash ^ 0xffu) * 0x100000001b3ull; // keeps ("ab", "c") apart from ("a", "bc")
        for (char c : key.second) {
            hash = (hash ^ static_cast<unsigned char>(c)) * 0x100000001b3ull;
        }
        return static_cast<std::size_t>(hash);
    }
};

GroupKey groupKey(const TimeEntry& entry, ReportGrouping grouping) {
    switch (grouping) {
    case ReportGrouping::client:
        return {entry.client, {}};
    case ReportGrouping::project:
        return {entry.client, entry.project};
    case ReportGrouping::task:
        // No task is a key of its own (empty), apart from a task literally named "No Task".
        return {std::string_view(entry.task), {}};
    }
    return {};
}

std::string groupName(const GroupKey& key, ReportGrouping grouping) {
    if (grouping == ReportGrouping::project) {
        return std::string(key.first) + std::string(kGroupSeparator) + std::string(key.second);
    }
    if (grouping == ReportGrouping::task && key.first.empty()) {
        return std::string(kNoTask);
    }
    return std::string(key.first);
}

} // namespace

std::string reportRangeName(ReportRange range) {
    switch (range) {
    case ReportRange::thisWeek:
        return "This Week";
    case ReportRange::lastWeek:
        return "Last Week";
    case ReportRange::thisMonth:
        return "This Month";
    case ReportRange::lastMonth:
        return "Last Month";
    case ReportRange::thisQuarter:
        return "This Quarter";
    case ReportRange::thisYear:
        return "This Year";
    case ReportRange::last12Months:
        return "Last 12 Months";
    case ReportRange::allTime:
        return "All Time";
    case ReportRange::custom:
        return "Custom";
    }
    return {};
}

const std::vector<ReportRange>& allReportRanges() {
    static const std::vector<ReportRange> ranges{
        ReportRange::thisWeek,     ReportRange::lastWeek,    ReportRange::thisMonth,
        ReportRange::lastMonth,    ReportRange::thisQuarter, ReportRange::thisYear,
        ReportRange::last12Months, ReportRange::allTime,     ReportRange::custom};
    return ranges;
}

std::string reportGroupingName(ReportGrouping grouping) {
    switch (grouping) {
    case ReportGrouping::client:
        return "Client";
    case ReportGrouping::project:
        return "Project";
    case ReportGrouping::task:
        return "Task";
    }
    return {};
}

const std::vector<ReportGrouping>& allReportGroupings() {
    static const std::vector<ReportGrouping> groupings{ReportGrouping::client, ReportGrouping::project,
                                                       ReportGrouping::task};
    return groupings;
}

std::optional<sys_days> calendarDay(std::string_view date) {
    if (date.size() != 10 || date[4] != '-' || date[7] != '-') {
        return std::nullopt;
    }
    int digits[8];
    const std::size_t at[8] = {0, 1, 2, 3, 5, 6, 8, 9};
    for (std::size_t i = 0; i < 8; ++i) {
        digits[i] = dayDigit(date[at[i]]);
        if (digits[i] < 0) {
            return std::nullopt;
        }
    }
    const int y = digits[0] * 1000 + digits[1] * 100 + digits[2] * 10 + digits[3];
    const unsigned m = static_cast<unsigned>(digits[4] * 10 + digits[5]);
    const unsigned d = static_cast<unsigned>(digits[6] * 10 + digits[7]);
    year_month_day ymd{std::chrono::year{y}, std::chrono::month{m}, std::chrono::day{d}};
    // Days up to the 28th exist in every month; only later ones need the calendar's check.
    if (m < 1 || m > 12 || d < 1 || (d > 28 && !ymd.ok())) {
        return std::nullopt;
    }
    return sys_days{ymd};
}

sys_days localDay(Instant instant) {
    // isoDate names the local calendar day; it is always a real one.
    return calendarDay(Formatting::isoDate(instant)).value_or(std::chrono::floor<days>(instant));
}

std::string dayText(sys_days day) {
    year_month_day ymd{day};
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%04d-%02u-%02u", static_cast<int>(ymd.year()),
                  static_cast<unsigned>(ymd.month()), static_cast<unsigned>(ymd.day()));
    return buffer;
}

std::optional<ReportPeriod> reportPeriod(ReportRange range, sys_days today, weekday firstDayOfWeek,
                                         std::string_view customFrom, std::string_view customTo) {
    using namespace std::chrono;
    const year_month_day ymd{today};
    const year y = ymd.year();
    switch (range) {
    case ReportRange::thisWeek: {
        sys_days start = weekStart(today, firstDayOfWeek);
        return ReportPeriod{false, start, start + days{6}};
    }
    case ReportRange::lastWeek: {
        sys_days start = weekStart(today, firstDayOfWeek) - days{7};
        return ReportPeriod{false, start, start + days{6}};
    }
    case ReportRange::thisMonth:
        return ReportPeriod{false, sys_days{y / ymd.month() / 1}, sys_days{y / ymd.month() / last}};
    case ReportRange::lastMonth: {
        year_month previous = year_month{y, ymd.month()} - months{1};
        return ReportPeriod{false, sys_days{previous / 1}, sys_days{previous / last}};
    }
    case ReportRange::thisQuarter: {
        unsigned first = (static_cast<unsigned>(ymd.month()) - 1) / 3 * 3 + 1;
        return ReportPeriod{false, sys_days{y / month{first} / 1}, sys_days{y / month{first + 2} / last}};
    }
    case ReportRange::thisYear:
        return ReportPeriod{false, sys_days{y / January / 1}, sys_days{y / December / 31}};
    case ReportRange::last12Months: {
        year_month_day yearAgo = ymd - years{1};
        if (!yearAgo.ok()) {
            yearAgo = yearAgo.year() / yearAgo.month() / last; // 29 February a year on
        }
        return ReportPeriod{false, sys_days{yearAgo} + days{1}, today};
    }
    case ReportRange::allTime:
        return ReportPeriod{true, {}, {}};
    case ReportRange::custom: {
        std::optional<sys_days> from = calendarDay(customFrom);
        std::optional<sys_days> to = calendarDay(customTo);
        if (!from || !to || *from > *to) {
            return std::nullopt;
        }
        return ReportPeriod{false, *from, *to};
    }
    }
    return std::nullopt;
}

bool billedCurrencyComesFirst(std::string_view a, std::string_view b, std::string_view profileCurrency) {
    if ((a == profileCurrency) != (b == profileCurrency)) {
        return a == profileCurrency;
    }
    return a < b;
}

Report report(const EntryList& entries, const ReportPeriod& period, ReportGrouping grouping,
              std::string_view clientFilter, bool billableOnly, weekday firstDayOfWeek) {
    const bool anyClient = clientFilter == kAllClients;
    struct Counted {
        const TimeEntry* entry;
        int day; // days since the epoch, INT_MIN when the date is no calendar day
    };
    std::vector<Counted> counted;
    int firstDay = INT_MAX;
    int lastDay = INT_MIN;
    const int from = static_cast<int>(period.from.time_since_epoch().count());
    const int to = static_cast<int>(period.to.time_since_epoch().count());
    for (const TimeEntry& entry : entries) {
        if ((billableOnly && !entry.billable) || (!anyClient && entry.client != clientFilter)) {
            continue;
        }
        std::optional<sys_days> day = calendarDay(entry.date);
        int number = day ? static_cast<int>(day->time_since_epoch().count()) : INT_MIN;
        if (!period.allTime && (!day || number < from || number > to)) {
            continue;
        }
        if (day) {
            firstDay = std::min(firstDay, number);
            lastDay = std::max(lastDay, number);
        }
        counted.push_back({&entry, number});
    }

    Report out;
    out.period = period;
    if (period.allTime && firstDay <= lastDay) {
        out.period.from = sys_days{days{firstDay}};
        out.period.to = sys_days{days{lastDay}};
    }
    const bool hasDays = !period.allTime || firstDay <= lastDay;

    // The bars: every one of the period, empty ones too, so the chart's axis is even.
    const int length = static_cast<int>((out.period.to - out.period.from).count()) + 1;
    out.bucketSize = length <= kLongestDailyPeriod    ? ReportBucketSize::day
                     : length <= kLongestWeeklyPeriod ? ReportBucketSize::week
                                                      : ReportBucketSize::month;
    const sys_days firstWeek = weekStart(out.period.from, firstDayOfWeek);
    const int firstMonth = monthNumber(out.period.from);
    const int bucketFrom = static_cast<int>(out.period.from.time_since_epoch().count());
    auto bucketOf = [&](int day) -> std::size_t {
        const sys_days d{days{day}};
        switch (out.bucketSize) {
        case ReportBucketSize::day:
            return static_cast<std::size_t>(day - bucketFrom);
        case ReportBucketSize::week:
            return static_cast<std::size_t>((d - firstWeek).count() / 7);
        case ReportBucketSize::month:
            return static_cast<std::size_t>(monthNumber(d) - firstMonth);
        }
        return 0;
    };
    if (hasDays) {
        for (sys_days first = out.period.from; first <= out.period.to;) {
            sys_days next = out.bucketSize == ReportBucketSize::day ? first + days{1}
                            : out.bucketSize == ReportBucketSize::week
                                ? weekStart(first, firstDayOfWeek) + days{7}
                                : firstOfMonthNumber(monthNumber(first) + 1);
            out.buckets.push_back(ReportBucket{first, std::min(next - days{1}, out.period.to), 0, 0});
            first = next;
        }
    }
    std::vector<std::int64_t> billableSeconds(out.buckets.size(), 0);
    std::vector<std::int64_t> otherSeconds(out.buckets.size(), 0);

    std::unordered_map<GroupKey, std::size_t, GroupKeyHash> groupIndex(64);
    std::vector<GroupKey> groupKeys;
    std::vector<std::vector<Sums>> groupSums;
    std::vector<Sums> totals;
    for (const Counted& c : counted) {
        const TimeEntry& entry = *c.entry;
        if (c.day != INT_MIN) {
            const std::size_t bucket = bucketOf(c.day);
            addSeconds((entry.billable ? billableSeconds : otherSeconds)[bucket], entry.durationSeconds);
        }
        GroupKey key = groupKey(entry, grouping);
        auto [found, isNew] = groupIndex.try_emplace(key, groupKeys.size());
        if (isNew) {
            groupKeys.push_back(key);
            groupSums.emplace_back();
        }
        sumsFor(groupSums[found->second], entry.currency).add(entry);
        sumsFor(totals, entry.currency).add(entry);
    }
    for (std::size_t i = 0; i < out.buckets.size(); ++i) {
        out.buckets[i].billableHours = hoursOf(billableSeconds[i]);
        out.buckets[i].nonBillableHours = hoursOf(otherSeconds[i]);
    }

    out.rows.reserve(groupKeys.size());
    for (std::size_t i = 0; i < groupKeys.size(); ++i) {
        ReportRow row;
        row.group = groupName(groupKeys[i], grouping);
        std::int64_t seconds = 0;
        std::int64_t billable = 0;
        for (const Sums& s : groupSums[i]) {
            addSeconds(seconds, s.seconds);
            addSeconds(billable, s.billableSeconds);
        }
        row.hours = hoursOf(seconds);
        row.billableHours = hoursOf(billable);
        row.currencies = money(std::move(groupSums[i]));
        const GroupKey& key = groupKeys[i];
        switch (grouping) {
        case ReportGrouping::client:
            row.client = key.first;
            break;
        case ReportGrouping::project:
            row.client = key.first;
            row.project = key.second;
            break;
        case ReportGrouping::task:
            row.task = key.first; // empty for the entries without a task
            break;
        }
        out.rows.push_back(std::move(row));
    }
    std::sort(out.rows.begin(), out.rows.end(), [](const ReportRow& a, const ReportRow& b) {
        if (a.hours != b.hours) {
            return a.hours > b.hours;
        }
        // Two rows can both read "No Task": the one without a task first.
        return a.group != b.group ? a.group < b.group : a.task < b.task;
    });
    std::int64_t seconds = 0;
    std::int64_t billable = 0;
    for (const Sums& s : totals) {
        addSeconds(seconds, s.seconds);
        addSeconds(billable, s.billableSeconds);
    }
    out.totalHours = hoursOf(seconds);
    out.billableHours = hoursOf(billable);
    out.totals = money(std::move(totals));
    out.entryCount = counted.size();
    return out;
}

std::string reportCSV(const Report& report, ReportGrouping grouping) {
    std::string out;
    out += HarvestCSV::csvField(reportGroupingName(grouping));
    out += ",Hours,Billable Hours,Billable Amount,Open Amount,Currency\n";
    for (const ReportRow& row : report.rows) {
        for (const ReportMoney& m : row.currencies) {
            out += HarvestCSV::csvField(row.group);
            out += ',' + numbers::fixed4(m.hours) + ',' + numbers::fixed4(m.billableHours) + ',' +
                   numbers::fixed2(m.billableAmount) + ',' + numbers::fixed2(m.openAmount) + ',';
            out += HarvestCSV::csvField(m.currency);
            out += '\n';
        }
    }
    return out;
}

} // namespace tallyloom
