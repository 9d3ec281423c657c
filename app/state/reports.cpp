/*
 * Works out which days a report covers and writes a finished report as CSV. Everything counts in
 * whole calendar days: typed text and instants become days, and a range with today's date becomes
 * a period whose first and last day both belong to it. The sums come from ReportIndex. The
 * remaining functions give the display names, the lists of choices and the order of currencies.
 */
#include "state/reports.h"

#include "harvest/harvest_fields.h"
#include "records/formatting.h"
#include "records/number_text.h"
#include "state/field_text.h"
#include "state/reports_index.h"

#include <algorithm>
#include <cstdio>

namespace tallyloom {
namespace {

using std::chrono::days;
using std::chrono::sys_days;
using std::chrono::weekday;
using std::chrono::year_month_day;

// Gives -1 for everything but the ten digits, signs and spaces included, which lets calendarDay
// turn down text that a number parser might accept.
int dayDigit(char c) {
    return c >= '0' && c <= '9' ? c - '0' : -1;
}

} // namespace

// The difference of two weekdays is 0 to 6 days, so the result is the day itself or an earlier
// one. With Monday first, Wednesday 2026-03-18 goes back 2 days to the 16th, and Sunday 2026-03-15
// goes back 6 days to the 9th.
sys_days weekStart(sys_days day, weekday first) {
    return day - (weekday{day} - first);
}

std::string reportRangeName(ReportRange range) {
    // Has no default case; a value outside the enum falls through to the empty text.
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
    // Built once, on the first call, so the reference handed out stays valid.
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

// Takes exactly YYYY-MM-DD: "2026-3-05" fails on its length, "2026-02-30" on the calendar.
std::optional<sys_days> calendarDay(std::string_view date) {
    if (date.size() != 10 || date[4] != '-' || date[7] != '-') {
        return std::nullopt;
    }
    int digits[8];
    // Where the eight digits stand, skipping the dashes at 4 and 7.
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
    // Building the date does not check it: 30 February is simply held, so the test below has to
    // come before the conversion to sys_days.
    year_month_day ymd{std::chrono::year{y}, std::chrono::month{m}, std::chrono::day{d}};
    // Days up to the 28th exist in every month; only later ones need the calendar's check.
    if (m < 1 || m > 12 || d < 1 || (d > 28 && !ymd.ok())) {
        return std::nullopt;
    }
    return sys_days{ymd};
}

// Goes through the text so that the day is the local one; the fallback would be the UTC day.
sys_days localDay(Instant instant) {
    // isoDate names the local calendar day; it is always a real one.
    return calendarDay(Formatting::isoDate(instant)).value_or(std::chrono::floor<days>(instant));
}

// Pads with zeros, so calendarDay can read the result back for the years 0 to 9999.
std::string dayText(sys_days day) {
    year_month_day ymd{day};
    // The longest date chrono can hold, such as "-32767-12-31", takes 12 characters and the ending
    // zero.
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%04d-%02u-%02u", static_cast<int>(ymd.year()),
                  static_cast<unsigned>(ymd.month()), static_cast<unsigned>(ymd.day()));
    return buffer;
}

// Gives nothing when the custom dates are unreadable or reversed, so callers must check the result
// before using it.
std::optional<ReportPeriod> reportPeriod(ReportRange range, sys_days today, weekday firstDayOfWeek,
                                         std::string_view customFrom, std::string_view customTo) {
    using namespace std::chrono;
    const year_month_day ymd{today};
    const year y = ymd.year();
    switch (range) {
    case ReportRange::thisWeek: {
        sys_days start = weekStart(today, firstDayOfWeek);
        // Six days after the start, because the last day is included.
        return ReportPeriod{false, start, start + days{6}};
    }
    case ReportRange::lastWeek: {
        sys_days start = weekStart(today, firstDayOfWeek) - days{7};
        return ReportPeriod{false, start, start + days{6}};
    }
    case ReportRange::thisMonth:
        return ReportPeriod{false, sys_days{y / ymd.month() / 1}, sys_days{y / ymd.month() / last}};
    case ReportRange::lastMonth: {
        // Subtracting from year and month alone carries over the year and cannot hit a missing
        // day: January 2026 gives December 2025.
        year_month previous = year_month{y, ymd.month()} - months{1};
        return ReportPeriod{false, sys_days{previous / 1}, sys_days{previous / last}};
    }
    case ReportRange::thisQuarter: {
        // The whole-number division rounds down to the quarter's first month: August gives (8 - 1)
        // / 3 * 3 + 1 = 7, so July to September.
        unsigned first = (static_cast<unsigned>(ymd.month()) - 1) / 3 * 3 + 1;
        return ReportPeriod{false, sys_days{y / month{first} / 1}, sys_days{y / month{first + 2} / last}};
    }
    case ReportRange::thisYear:
        return ReportPeriod{false, sys_days{y / January / 1}, sys_days{y / December / 31}};
    case ReportRange::last12Months: {
        // For 2026-03-18 this is 2025-03-18, and the period starts a day later, so that date is
        // not covered twice.
        year_month_day yearAgo = ymd - years{1};
        // 2028-02-29 less a year does not exist and becomes 2027-02-28, so the period starts on
        // 2027-03-01.
        if (!yearAgo.ok()) {
            yearAgo = yearAgo.year() / yearAgo.month() / last; // 29 February a year on
        }
        return ReportPeriod{false, sys_days{yearAgo} + days{1}, today};
    }
    case ReportRange::allTime:
        // The flag stands for the whole span; the two dates hold no meaning here.
        return ReportPeriod{true, {}, {}};
    case ReportRange::custom: {
        std::optional<sys_days> from = calendarDay(customFrom);
        std::optional<sys_days> to = calendarDay(customTo);
        // Equal dates pass and make a period of one day.
        if (!from || !to || *from > *to) {
            return std::nullopt;
        }
        return ReportPeriod{false, *from, *to};
    }
    }
    return std::nullopt;
}

bool billedCurrencyComesFirst(std::string_view a, std::string_view b, std::string_view profileCurrency) {
    // Puts the profile's currency first and the rest in text order: with EUR in the profile, USD,
    // CHF and EUR become EUR, CHF, USD. Equal currencies give false, as a sort needs.
    if ((a == profileCurrency) != (b == profileCurrency)) {
        return a == profileCurrency;
    }
    return a < b;
}

Report report(const EntryList& entries, const ReportPeriod& period, ReportGrouping grouping,
              std::string_view clientFilter, bool billableOnly, weekday firstDayOfWeek) {
    // Builds an index for this one call, so the cost grows with all entries; ReportView keeps its
    // index between calls.
    return ReportIndex(entries).report(period, grouping, clientFilter, billableOnly, firstDayOfWeek);
}

std::string reportCSV(const Report& report, ReportGrouping grouping) {
    std::string out;
    out += HarvestCSV::csvField(reportGroupingName(grouping));
    out += ",Hours,Billable Hours,Billable Amount,Open Amount,Currency\n";
    for (const ReportRow& row : report.rows) {
        // One line for each group and currency, so a group billed in EUR and USD takes two lines
        // and the amounts are not added together. A report without rows gives the heading line
        // alone.
        for (const ReportMoney& m : row.currencies) {
            // The group name is free text and may hold commas or quotes, so it goes through
            // csvField; the numbers are written directly.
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
