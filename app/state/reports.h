#pragma once

#include "database/entry_list.h"
#include "records/instant.h"
#include "records/time_entry.h"

#include <chrono>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tallyloom {

// The range picker of the Reports tab, in the order it offers them.
enum class ReportRange {
    thisWeek,
    lastWeek,
    thisMonth,
    lastMonth,
    thisQuarter,
    thisYear,
    last12Months, // the day a year ago after today, through today
    allTime,      // the first through the last calendar day any entry has
    custom,       // from/to as typed
};
// "This Week", "Last Week", "This Month", "Last Month", "This Quarter", "This Year",
// "Last 12 Months", "All Time", "Custom".
std::string reportRangeName(ReportRange range);
const std::vector<ReportRange>& allReportRanges();

// How the breakdown table groups the entries.
enum class ReportGrouping {
    client,  // the entry's client as stored
    project, // "{client} · {project}"
    task,    // the entry's task; entries without one under "No Task"
};
// "Client", "Project", "Task": the picker's labels and the first column of the report CSV.
std::string reportGroupingName(ReportGrouping grouping);
const std::vector<ReportGrouping>& allReportGroupings();

// The calendar days a report covers, both ends included, in the local zone. All Time has no
// fixed days: it takes the span of the entries, and also lists entries whose date is not a
// calendar day.
struct ReportPeriod {
    bool allTime = false;
    std::chrono::sys_days from{}; // a calendar day, not an instant
    std::chrono::sys_days to{};
    bool operator==(const ReportPeriod&) const = default;
};

// The days of a range as of `today` (a local calendar day), weeks starting on firstDayOfWeek
// (the UI passes QLocale::firstDayOfWeek). Custom takes customFrom/customTo ("YYYY-MM-DD");
// nothing when either is not a calendar day or from is after to.
std::optional<ReportPeriod> reportPeriod(ReportRange range, std::chrono::sys_days today,
                                         std::chrono::weekday firstDayOfWeek,
                                         std::string_view customFrom = {}, std::string_view customTo = {});
// The calendar day an entry's date text names: exactly "YYYY-MM-DD" and a real day, else nothing.
std::optional<std::chrono::sys_days> calendarDay(std::string_view date);
// The local calendar day of an instant.
std::chrono::sys_days localDay(Instant instant);
// The first day of the week that holds `day`.
std::chrono::sys_days weekStart(std::chrono::sys_days day, std::chrono::weekday firstDayOfWeek);
// "YYYY-MM-DD".
std::string dayText(std::chrono::sys_days day);

// Money of one currency within a row or the totals. Amounts are sums of TimeEntry::amount()
// (rounded to cents per entry, as on invoices), the sum rounded to cents again.
struct ReportMoney {
    std::string currency;
    double hours = 0;
    double billableHours = 0;
    double billableAmount = 0;
    double openAmount = 0;     // billable and not invoiced
    double invoicedAmount = 0; // billable and invoiced
    bool operator==(const ReportMoney&) const = default;
};

// The order in which billed amounts in several currencies are listed, in the Time Log's footer as
// in the reports: the profile's currency first, the others by code.
bool billedCurrencyComesFirst(std::string_view a, std::string_view b, std::string_view profileCurrency);

// One line of the breakdown table.
struct ReportRow {
    std::string group;
    double hours = 0;
    double billableHours = 0;
    std::vector<ReportMoney> currencies; // one per currency of its entries, by code
    // The entry texts the group stands for, so a view can filter the log to it without taking
    // the name apart: the client (client and project groupings), the project (project
    // grouping) and the task (task grouping; empty for "No Task").
    std::string client;
    std::string project;
    std::string task;
    bool operator==(const ReportRow&) const = default;
};

// One bar of the chart: the hours of its days, split by billable.
struct ReportBucket {
    std::chrono::sys_days first{}; // first and last day of the bar, within the period
    std::chrono::sys_days last{};
    double billableHours = 0;
    double nonBillableHours = 0;
    bool operator==(const ReportBucket&) const = default;
};

enum class ReportBucketSize {
    day,   // periods of up to 62 days
    week,  // up to two years (731 days); weeks start on the first day of the week
    month, // longer: calendar months
};

struct Report {
    ReportPeriod period; // for All Time: the span of the entries it counts
    ReportBucketSize bucketSize = ReportBucketSize::day;
    std::vector<ReportBucket> buckets; // every bar of the period in order, empty ones too
    std::vector<ReportRow> rows;       // by hours, most first; equal hours by group name
    double totalHours = 0;
    double billableHours = 0;
    std::vector<ReportMoney> totals; // one per currency, by code
    std::size_t entryCount = 0;      // entries counted
    bool isEmpty() const { return entryCount == 0; }
    bool operator==(const Report&) const = default;
};

// The report over the entries in the period, of one client (exact name; "All Clients" for all)
// and, with billableOnly, of billable entries only. A pure function of its arguments.
Report report(const EntryList& entries, const ReportPeriod& period, ReportGrouping grouping,
              std::string_view clientFilter, bool billableOnly, std::chrono::weekday firstDayOfWeek);

// The breakdown as CSV: group name (headed by the grouping's name), "Hours", "Billable Hours",
// "Billable Amount", "Open Amount", "Currency"; one row per group and currency in the table's
// order; hours with four decimals and amounts with two, as the backup CSV writes them.
std::string reportCSV(const Report& report, ReportGrouping grouping);

} // namespace tallyloom
