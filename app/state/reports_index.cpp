/*
 * Builds reports from flat columns that mirror the entry log, with an entry's values at the same
 * position in each column. rebuild() fills the columns from scratch, while follow() replays deltas
 * on them and rereads the touched entries; both turn an entry into column values through rowOf(),
 * which also hands out the ids for its names. report() reads the columns without changing them: it
 * picks the counted entries, lays out the bars, sums whole seconds and amounts by group and
 * currency, and turns ids back into names at the end. The columns must keep equal lengths, and an
 * id means something only to the table that issued it.
 */
#include "state/reports_index.h"

#include "records/number_text.h"
#include "state/field_text.h"

#include <algorithm>
#include <functional>
#include <limits>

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

// Months counted from January of year 0, so subtracting two numbers gives the calendar months
// between them, across years too. March 2024 is 2024 * 12 + 3 - 1 = 24290.
int monthNumber(sys_days day) {
    year_month_day ymd{day};
    return static_cast<int>(ymd.year()) * 12 + static_cast<int>(static_cast<unsigned>(ymd.month())) - 1;
}

// The inverse of monthNumber(): 24290 / 12 is 2024 and the remainder 2 is March. December 2024
// plus one is 24300, which comes out as January 2025 with no special case. The number must not be
// negative, since / and % round towards zero.
sys_days firstOfMonthNumber(int number) {
    return sys_days{std::chrono::year{number / 12} /
                    std::chrono::month{static_cast<unsigned>(number % 12 + 1)} / 1};
}

// Whole seconds stay exact; a sum past what 64 bits hold (entries of ~10^15 hours, which the
// add-entry sheet accepts) stops at the limit instead of wrapping round to negative hours.
void addSeconds(std::int64_t& sum, std::int64_t seconds) {
    // The builtin leaves the wrapped result in sum when it overflows, so sum has to be
    // overwritten. An addition can overflow only in the direction of the added number, so the sign
    // of seconds picks the limit.
    if (__builtin_add_overflow(sum, seconds, &sum)) {
        sum =
            seconds > 0 ? std::numeric_limits<std::int64_t>::max() : std::numeric_limits<std::int64_t>::min();
    }
}

// Called on finished sums, so that fractions of hours are never added up one by one: 5400 seconds
// become 1.5.
double hoursOf(std::int64_t seconds) {
    return static_cast<double>(seconds) / 3600.0;
}

// One currency's sums within a group or the totals, while counting. Amounts add the entries'
// rounded lines in the log's order, so the figures are those of adding the entries one by one.
struct Sums {
    std::uint32_t currency = 0;
    std::int32_t next = -1; // the group's next currency, a chain through the sums
    std::int64_t seconds = 0;
    std::int64_t billableSeconds = 0;
    double billable = 0;
    double open = 0;
    double invoiced = 0;
};

struct Group {
    // A client, pair or task id, depending on the grouping of the report.
    std::uint32_t id = 0;
    std::int32_t sums = -1; // the first of its chain
};

} // namespace

// Together with is_transparent and std::equal_to<> this lets the map be searched with a
// string_view, without building a std::string for each lookup.
std::size_t ReportIndex::Names::Hash::operator()(std::string_view text) const noexcept {
    return std::hash<std::string_view>{}(text);
}

// Ids are dense: an id is the name's index in names_, which is why report() can use plain arrays
// indexed by id. A repeat of the previous name is answered by one string comparison, without
// hashing.
std::uint32_t ReportIndex::Names::intern(std::string_view name) {
    if (last_ != kNone && names_[last_] == name) {
        return last_;
    }
    auto found = ids_.find(name);
    if (found == ids_.end()) {
        // The new id is the size of names_ before the name is appended, so the map entry and the
        // append must stay together and in this order.
        found = ids_.emplace(std::string(name), static_cast<std::uint32_t>(names_.size())).first;
        names_.emplace_back(name);
    }
    last_ = found->second;
    return last_;
}

// Unlike intern() this adds nothing, so a report can look up its client filter on a const index.
std::uint32_t ReportIndex::Names::find(std::string_view name) const {
    auto found = ids_.find(name);
    return found == ids_.end() ? kNone : found->second;
}

// last_ must be reset along with the tables, or the next intern() would read names_ at an index
// that no longer exists.
void ReportIndex::Names::clear() {
    ids_.clear();
    names_.clear();
    last_ = kNone;
}

// Gives each combination of client and project its own id, so projects of the same name under two
// clients stay separate groups. The client takes the upper 32 bits of the key: client 2 with
// project 5 is 2 * 2^32 + 5 = 8589934597. Widening comes before the shift because a 32-bit value
// cannot be shifted by 32.
std::uint32_t ReportIndex::projectPair(std::uint32_t client, std::uint32_t project) {
    const std::uint64_t key = (std::uint64_t{client} << 32) | project;
    auto [found, isNew] = pairIds_.try_emplace(key, static_cast<std::uint32_t>(pairs_.size()));
    if (isNew) {
        pairs_.emplace_back(client, project);
    }
    return found->second;
}

// Reads one entry into column form, adding names and pairs not met before. An entry whose date is
// not a calendar day keeps kNoDay. A non-billable entry gets amount 0, so a difference in its
// amount alone does not make its row differ.
ReportIndex::Row ReportIndex::rowOf(const TimeEntry& entry) {
    Row row;
    if (std::optional<sys_days> day = calendarDay(entry.date)) {
        row.day = static_cast<std::int32_t>(day->time_since_epoch().count());
    }
    row.seconds = entry.durationSeconds;
    row.amount = entry.billable ? entry.amount() : 0.0;
    row.client = clients_.intern(entry.client);
    // The pair needs the client's id, so the client is interned first.
    row.project = projectPair(row.client, projects_.intern(entry.project));
    row.task = tasks_.intern(entry.task);
    row.currency = currencies_.intern(entry.currency);
    row.flags = static_cast<std::uint8_t>((entry.billable ? billable : 0) | (entry.invoiced ? invoiced : 0));
    return row;
}

// The values are listed in the order Row declares its fields; reordering either one means
// reordering the other.
ReportIndex::Row ReportIndex::rowAt(std::size_t i) const {
    return Row{day_[i], seconds_[i], amount_[i], client_[i], project_[i], task_[i], currency_[i], flags_[i]};
}

void ReportIndex::store(std::size_t i, const Row& row) {
    day_[i] = row.day;
    seconds_[i] = row.seconds;
    amount_[i] = row.amount;
    client_[i] = row.client;
    project_[i] = row.project;
    task_[i] = row.task;
    currency_[i] = row.currency;
    flags_[i] = row.flags;
}

// Clearing the name tables invalidates all earlier ids, so the columns are refilled in the same
// call. Names left behind by renamed or removed entries disappear here.
void ReportIndex::rebuild(const EntryList& entries) {
    clients_.clear();
    projects_.clear();
    tasks_.clear();
    currencies_.clear();
    pairs_.clear();
    pairIds_.clear();
    for (auto* column : {&client_, &project_, &task_, &currency_}) {
        column->clear();
        column->reserve(entries.size());
    }
    day_.clear();
    day_.reserve(entries.size());
    seconds_.clear();
    seconds_.reserve(entries.size());
    amount_.clear();
    amount_.reserve(entries.size());
    flags_.clear();
    flags_.reserve(entries.size());
    for (const TimeEntry& entry : entries) {
        const Row row = rowOf(entry);
        day_.push_back(row.day);
        seconds_.push_back(row.seconds);
        amount_.push_back(row.amount);
        client_.push_back(row.client);
        project_.push_back(row.project);
        task_.push_back(row.task);
        currency_.push_back(row.currency);
        flags_.push_back(row.flags);
    }
}

// Opens a gap in all columns so that later rows sit at their new positions. The zeros are not real
// ids yet: follow() must write the entries' own values over them before a report is made.
void ReportIndex::insertPlaceholders(std::size_t position, std::size_t count) {
    const auto at = [&](auto& column) {
        return column.begin() + static_cast<std::ptrdiff_t>(position);
    };
    day_.insert(at(day_), count, kNoDay);
    seconds_.insert(at(seconds_), count, 0);
    amount_.insert(at(amount_), count, 0.0);
    client_.insert(at(client_), count, 0);
    project_.insert(at(project_), count, 0);
    task_.insert(at(task_), count, 0);
    currency_.insert(at(currency_), count, 0);
    flags_.insert(at(flags_), count, 0);
}

// Closes the gap in all columns at once. The names and pairs of the removed rows stay in their
// tables, where they cost a slot but produce no group, since groups arise from counted entries.
void ReportIndex::erase(std::size_t position, std::size_t count) {
    const auto cut = [&](auto& column) {
        const auto from = column.begin() + static_cast<std::ptrdiff_t>(position);
        column.erase(from, from + static_cast<std::ptrdiff_t>(count));
    };
    cut(day_);
    cut(seconds_);
    cut(amount_);
    cut(client_);
    cut(project_);
    cut(task_);
    cut(currency_);
    cut(flags_);
}

// Works in two passes, because a delta's position refers to the log as it was at that moment,
// while entries is the log after the last delta. The first pass only inserts and removes rows, in
// delta order; the second reads contents, once the positions agree with entries.
bool ReportIndex::follow(const EntryList& entries, const EntryDeltas& deltas) {
    bool changed = false;
    for (const EntryDelta& delta : deltas) {
        if (delta.kind == EntryDelta::Kind::inserted) {
            // A position equal to size() is valid and appends at the end.
            if (delta.position > size()) {
                break;
            }
            insertPlaceholders(delta.position, delta.count);
            changed = true;
        } else if (delta.kind == EntryDelta::Kind::removed) {
            if (delta.position + delta.count > size()) {
                break;
            }
            erase(delta.position, delta.count);
            changed = true;
        }
    }
    // Deltas that do not add up to the entries as they are: read them all again.
    if (size() != entries.size()) {
        rebuild(entries);
        return true;
    }
    // These positions are already carried through the later deltas, so they can index entries and
    // the columns directly. Inserted rows are among them, which is how the placeholders get their
    // values.
    for (std::size_t position : touchedPositions(deltas)) {
        const Row row = rowOf(entries[position]);
        // An edit to something rowOf() does not read leaves the row equal and is not reported as a
        // change.
        if (!(row == rowAt(position))) {
            store(position, row);
            changed = true;
        }
    }
    return changed;
}

Report ReportIndex::report(const ReportPeriod& period, ReportGrouping grouping, std::string_view clientFilter,
                           bool billableOnly, weekday firstDayOfWeek) const {
    const bool anyClient = clientFilter == kAllClients;
    // An unknown client also gives kNone, so kNone alone does not tell it from "All Clients";
    // anyClient does. For an unknown client the scan below is skipped and nothing is counted.
    const std::uint32_t client = anyClient ? Names::kNone : clients_.find(clientFilter);
    std::vector<std::uint32_t> counted;
    std::int32_t firstDay = std::numeric_limits<std::int32_t>::max();
    std::int32_t lastDay = std::numeric_limits<std::int32_t>::min();
    const auto from = static_cast<std::int32_t>(period.from.time_since_epoch().count());
    const auto to = static_cast<std::int32_t>(period.to.time_since_epoch().count());
    if (anyClient || client != Names::kNone) {
        const std::size_t n = size();
        for (std::size_t i = 0; i < n; ++i) {
            if ((billableOnly && !(flags_[i] & billable)) || (!anyClient && client_[i] != client)) {
                continue;
            }
            const std::int32_t day = day_[i];
            // All Time keeps entries without a calendar day, while a period with fixed days drops
            // them.
            if (!period.allTime && (day == kNoDay || day < from || day > to)) {
                continue;
            }
            // Entries without a day must not stretch the span. If no dated entry is met, firstDay
            // stays above lastDay, which the code below uses as the sign for that.
            if (day != kNoDay) {
                firstDay = std::min(firstDay, day);
                lastDay = std::max(lastDay, day);
            }
            counted.push_back(static_cast<std::uint32_t>(i));
        }
    }

    Report out;
    out.period = period;
    if (period.allTime && firstDay <= lastDay) {
        out.period.from = sys_days{days{firstDay}};
        out.period.to = sys_days{days{lastDay}};
    }
    // All Time without a dated entry has no span to draw. Without this check the loop below would
    // still make bars from whatever days the caller passed.
    const bool hasDays = !period.allTime || firstDay <= lastDay;

    // The bars: every one of the period, empty ones too, so the chart's axis is even.
    const int length = static_cast<int>((out.period.to - out.period.from).count()) + 1;
    // Both ends count, so 1 January through 3 March 2023 is 31 + 28 + 3 = 62 days and gets daily
    // bars; one day more gives weekly ones.
    out.bucketSize = length <= kLongestDailyPeriod    ? ReportBucketSize::day
                     : length <= kLongestWeeklyPeriod ? ReportBucketSize::week
                                                      : ReportBucketSize::month;
    // This can lie before the period. Weeks are counted from it, not from the period's first day,
    // so that bars change on the first day of the week.
    const sys_days firstWeek = weekStart(out.period.from, firstDayOfWeek);
    const int firstMonth = monthNumber(out.period.from);
    const int bucketFrom = static_cast<int>(out.period.from.time_since_epoch().count());
    // Must number the bars exactly as the loop below creates them. With weeks from Monday and a
    // period from Wednesday 3 January 2024, firstWeek is 1 January: Sunday the 7th gives 6 / 7 =
    // 0, Monday the 8th gives 7 / 7 = 1.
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
        // Each bar runs to the day before the next week or month begins, so a period that starts
        // midweek has a short first bar. The last one is cut at the end of the period.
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

    // groupOf and groupCount must come from the same table, since the ids in the column index an
    // array of that size.
    const std::vector<std::uint32_t>& groupOf = grouping == ReportGrouping::client    ? client_
                                                : grouping == ReportGrouping::project ? project_
                                                                                      : task_;
    const std::size_t groupCount = grouping == ReportGrouping::client    ? clients_.size()
                                   : grouping == ReportGrouping::project ? pairs_.size()
                                                                         : tasks_.size();
    // Maps a group id to its place in groups, -1 until its first entry. With nothing counted the
    // array is never read and stays empty.
    std::vector<std::int32_t> slotOf(counted.empty() ? 0 : groupCount, -1);
    std::vector<Group> groups;
    std::vector<Sums> sums;
    std::vector<std::int32_t> totalOf(currencies_.size(), -1);
    std::vector<Sums> totals;
    // Every billable amount goes to either invoiced or open, so these two split billable between
    // them. Other entries add only their seconds.
    const auto add = [&](Sums& s, std::size_t i) {
        addSeconds(s.seconds, seconds_[i]);
        if (flags_[i] & billable) {
            addSeconds(s.billableSeconds, seconds_[i]);
            s.billable += amount_[i];
            ((flags_[i] & invoiced) ? s.invoiced : s.open) += amount_[i];
        }
    };
    for (std::uint32_t i : counted) {
        // An entry without a day has no bar but still counts in the rows and totals, so under All
        // Time the bars can add up to fewer hours than totalHours.
        if (day_[i] != kNoDay) {
            const std::size_t bucket = bucketOf(day_[i]);
            addSeconds(((flags_[i] & billable) ? billableSeconds : otherSeconds)[bucket], seconds_[i]);
        }
        const std::uint32_t currency = currency_[i];
        std::int32_t& slot = slotOf[groupOf[i]];
        if (slot < 0) {
            slot = static_cast<std::int32_t>(groups.size());
            groups.push_back(Group{groupOf[i], -1});
        }
        Group& group = groups[static_cast<std::size_t>(slot)];
        std::int32_t at = group.sums;
        while (at >= 0 && sums[static_cast<std::size_t>(at)].currency != currency) {
            at = sums[static_cast<std::size_t>(at)].next;
        }
        // A new currency goes to the head of the chain: a group that meets EUR and then USD is
        // chained USD, EUR, -1. The links are indices because sums may move its elements as it
        // grows.
        if (at < 0) {
            at = static_cast<std::int32_t>(sums.size());
            sums.push_back(Sums{currency, group.sums});
            group.sums = at;
        }
        add(sums[static_cast<std::size_t>(at)], i);
        std::int32_t& total = totalOf[currency];
        if (total < 0) {
            total = static_cast<std::int32_t>(totals.size());
            totals.push_back(Sums{currency});
        }
        add(totals[static_cast<std::size_t>(total)], i);
    }
    for (std::size_t i = 0; i < out.buckets.size(); ++i) {
        out.buckets[i].billableHours = hoursOf(billableSeconds[i]);
        out.buckets[i].nonBillableHours = hoursOf(otherSeconds[i]);
    }

    // One line per currency, by code; the two sums of hours over them, saturating as they add.
    const auto money = [&](std::vector<const Sums*> of, ReportMoney& all) {
        std::sort(of.begin(), of.end(), [&](const Sums* a, const Sums* b) {
            return currencies_.name(a->currency) < currencies_.name(b->currency);
        });
        std::int64_t seconds = 0;
        std::int64_t billableSum = 0;
        std::vector<ReportMoney> lines;
        lines.reserve(of.size());
        for (const Sums* s : of) {
            addSeconds(seconds, s->seconds);
            addSeconds(billableSum, s->billableSeconds);
            // Rounding the sum removes binary residue: ten amounts of 0.10 add up to
            // 0.9999999999999999 and are shown as 1.00.
            lines.push_back(ReportMoney{currencies_.name(s->currency), hoursOf(s->seconds),
                                        hoursOf(s->billableSeconds), numbers::round2(s->billable),
                                        numbers::round2(s->open), numbers::round2(s->invoiced)});
        }
        all.hours = hoursOf(seconds);
        all.billableHours = hoursOf(billableSum);
        return lines;
    };

    out.rows.reserve(groups.size());
    for (const Group& group : groups) {
        // Pointers are fine from here on, as sums no longer grows.
        std::vector<const Sums*> of;
        for (std::int32_t at = group.sums; at >= 0; at = sums[static_cast<std::size_t>(at)].next) {
            of.push_back(&sums[static_cast<std::size_t>(at)]);
        }
        ReportRow row;
        ReportMoney all;
        // money() also fills in all, so it has to run before the two hour fields are read.
        row.currencies = money(std::move(of), all);
        row.hours = all.hours;
        row.billableHours = all.billableHours;
        switch (grouping) {
        case ReportGrouping::client:
            row.client = clients_.name(group.id);
            row.group = row.client;
            break;
        case ReportGrouping::project: {
            const auto [clientId, projectId] = pairs_[group.id];
            row.client = clients_.name(clientId);
            row.project = projects_.name(projectId);
            row.group = row.client + std::string(kGroupSeparator) + row.project;
            break;
        }
        case ReportGrouping::task:
            // No task is a group of its own, apart from a task literally named "No Task".
            row.task = tasks_.name(group.id);
            row.group = row.task.empty() ? std::string(kNoTask) : row.task;
            break;
        }
        out.rows.push_back(std::move(row));
    }
    // Groups were found in log order; comparing hours, then names, makes the order independent of
    // it for rows that differ in either.
    std::sort(out.rows.begin(), out.rows.end(), [](const ReportRow& a, const ReportRow& b) {
        if (a.hours != b.hours) {
            return a.hours > b.hours;
        }
        // Two rows can both read "No Task": the one without a task first.
        return a.group != b.group ? a.group < b.group : a.task < b.task;
    });
    // The overall hours come from the per-currency second counts, not from adding the rows' hours
    // as doubles.
    std::vector<const Sums*> all;
    all.reserve(totals.size());
    for (const Sums& s : totals) {
        all.push_back(&s);
    }
    ReportMoney sum;
    out.totals = money(std::move(all), sum);
    out.totalHours = sum.hours;
    out.billableHours = sum.billableHours;
    out.entryCount = counted.size();
    return out;
}

} // namespace tallyloom
