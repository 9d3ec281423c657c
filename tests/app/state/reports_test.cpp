/*
 * Checks how logged time turns into a report: which calendar days a named range covers, how the
 * entries in it add up into rows, money totals and chart bars, and how the app state keeps such a
 * report current. The early tests call `reportPeriod` and `report` directly on entry lists built
 * in memory; the later ones seed a store, set the fake clock, call `start()` and then read through
 * the state, in that order, because the state loads what was seeded. Incremental updates are
 * tested by comparison: an index that followed edits must give the same report as one built afresh
 * from the same entries. Many expected figures come from the shared `log()`, so a change there
 * moves counts, sums and list positions in several tests.
 */
#include "state_fixture.h"

#include "state/reports.h"
#include "state/reports_index.h"

#include <gtest/gtest.h>

namespace tallyloom::testing {
namespace {

using namespace std::chrono;

// A text that does not parse is reported as a non-fatal failure, and the epoch day is returned so
// that the caller can go on. A mistyped date in a case table therefore shows up under its own
// text, not as a read of an empty optional.
sys_days day(std::string_view text) {
    std::optional<sys_days> parsed = calendarDay(text);
    EXPECT_TRUE(parsed) << text;
    return parsed.value_or(sys_days{});
}

// Turns a period into one comparable text: "none" where no period could be made, "all" for All
// Time, whose bounds are not looked at, and otherwise both end days, for example "2026-12-14
// 2026-12-20". The last day belongs to the period.
std::string span(const std::optional<ReportPeriod>& period) {
    if (!period) {
        return "none";
    }
    return period->allTime ? "all" : dayText(period->from) + " " + dayText(period->to);
}

TEST(ReportPeriods, CoverCalendarDaysAcrossWeekStartsMonthAndYearEnds) {
    struct Case {
        const char* today;
        weekday first;
        ReportRange range;
        const char* expected;
    };
    // 20 December 2026 is a Sunday, so it closes a week that starts on Monday (14 to 20), opens
    // one that starts on Sunday (20 to 26) and is the second day of one that starts on Saturday
    // (19 to 25). The month cases use days the month before lacks, such as 31 March. Twelve months
    // back from 29 February 2024 begin on 1 March 2023, the day after the last one in that
    // February.
    const std::vector<Case> cases{
        {"2026-12-20", Monday, ReportRange::thisWeek, "2026-12-14 2026-12-20"},
        {"2026-12-20", Sunday, ReportRange::thisWeek, "2026-12-20 2026-12-26"},
        {"2026-12-20", Saturday, ReportRange::thisWeek, "2026-12-19 2026-12-25"},
        {"2026-12-20", Sunday, ReportRange::lastWeek, "2026-12-13 2026-12-19"},
        {"2027-01-01", Monday, ReportRange::thisWeek, "2026-12-28 2027-01-03"},
        {"2027-01-01", Monday, ReportRange::lastWeek, "2026-12-21 2026-12-27"},
        {"2024-02-29", Monday, ReportRange::thisMonth, "2024-02-01 2024-02-29"},
        {"2024-02-29", Monday, ReportRange::lastMonth, "2024-01-01 2024-01-31"},
        {"2025-03-31", Monday, ReportRange::lastMonth, "2025-02-01 2025-02-28"},
        {"2026-01-15", Monday, ReportRange::lastMonth, "2025-12-01 2025-12-31"},
        {"2026-11-30", Monday, ReportRange::thisQuarter, "2026-10-01 2026-12-31"},
        {"2026-03-31", Monday, ReportRange::thisQuarter, "2026-01-01 2026-03-31"},
        {"2026-06-15", Monday, ReportRange::thisYear, "2026-01-01 2026-12-31"},
        {"2026-12-20", Monday, ReportRange::last12Months, "2025-12-21 2026-12-20"},
        {"2024-02-29", Monday, ReportRange::last12Months, "2023-03-01 2024-02-29"},
        {"2026-12-20", Monday, ReportRange::allTime, "all"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(span(reportPeriod(c.range, day(c.today), c.first)), c.expected)
            << c.today << " " << reportRangeName(c.range);
    }
    const sys_days today = day("2026-12-20");
    // Equal dates make a period of one day, since both ends are included.
    EXPECT_EQ(span(reportPeriod(ReportRange::custom, today, Monday, "2026-02-01", "2026-02-01")),
              "2026-02-01 2026-02-01");
    // A custom range gives no period when the dates are in reverse order, when one is not on the
    // calendar (30 February), when one is empty, or when a month or day lacks its leading zero.
    // None of these is silently corrected.
    for (auto [from, to] : std::vector<std::pair<const char*, const char*>>{{"2026-02-02", "2026-02-01"},
                                                                            {"2026-02-30", "2026-03-01"},
                                                                            {"", "2026-03-01"},
                                                                            {"2026-3-1", "2026-03-01"}}) {
        EXPECT_EQ(span(reportPeriod(ReportRange::custom, today, Monday, from, to)), "none")
            << from << " " << to;
    }
}

// "Today" is the local calendar day: around a DST change and a month end, two zones disagree
// with UTC and with each other.
TEST_F(StateTest, ReportRangesFollowTheLocalDayInEveryZone) {
    struct Case {
        const char* zone;
        Instant now;
        ReportRange range;
        const char* expected;
    };
    // The first two cases are one minute apart: 03:59 UTC is still Sunday 23:59 in New York, and
    // 04:00 UTC is Monday 00:00 there, so the week moves on by seven days. The UTC cases repeat an
    // instant from the neighbouring case and expect another period, which shows that the zone
    // alone decides. The weeks run from Monday although no first weekday is set here, so the table
    // also relies on that default.
    const std::vector<Case> cases{
        // 23:59 EDT on Sunday 8 March, the day clocks went forward; UTC is already Monday.
        {"America/New_York", utc(2026, 3, 9, 3, 59), ReportRange::thisWeek, "2026-03-02 2026-03-08"},
        {"America/New_York", utc(2026, 3, 9, 4, 0), ReportRange::thisWeek, "2026-03-09 2026-03-15"},
        {"UTC", utc(2026, 3, 9, 3, 59), ReportRange::thisWeek, "2026-03-09 2026-03-15"},
        // 00:30 CET on 1 November, a week after the clocks went back; UTC is still in October.
        {"Europe/Berlin", utc(2026, 10, 31, 23, 30), ReportRange::thisMonth, "2026-11-01 2026-11-30"},
        {"UTC", utc(2026, 10, 31, 23, 30), ReportRange::thisMonth, "2026-10-01 2026-10-31"},
        // 00:30 CEST on Sunday 25 October, the night of the change.
        {"Europe/Berlin", utc(2026, 10, 24, 22, 30), ReportRange::thisWeek, "2026-10-19 2026-10-25"},
        {"Europe/Berlin", utc(2026, 10, 25, 23, 30), ReportRange::thisWeek, "2026-10-26 2026-11-01"},
        {"UTC", utc(2026, 10, 25, 23, 30), ReportRange::thisWeek, "2026-10-19 2026-10-25"},
        // New Year's Eve in New York is New Year's Day in UTC.
        {"America/New_York", utc(2027, 1, 1, 2), ReportRange::thisYear, "2026-01-01 2026-12-31"},
    };
    // One state serves all the cases, so nothing about the zone or the day it saw at its start may
    // stick.
    TallyloomAppState& s = start();
    for (const Case& c : cases) {
        // Stands in for the fixture's UTC zone during this case. It has to be in place before the
        // range is set and the period read, because both may look at the local day.
        ScopedTimeZone zone(c.zone);
        platform.clock = c.now;
        s.setReportRange(c.range);
        EXPECT_EQ(span(s.currentReportPeriod()), c.expected) << c.zone;
        // The finished report carries its own period, and it must agree with the one the state
        // gives separately; otherwise a heading and its figures could cover different days.
        EXPECT_EQ(span(s.currentReport().period), c.expected) << c.zone;
    }
}

class ReportTest : public StateTest {
protected:
    // Fills in what these tests do not vary: project code and notes stay empty, there is no
    // invoice number, and the creation time is fixed. The date is passed on as plain text, so an
    // entry can hold one that is not a calendar day. Ids are random, so two calls of `log()` never
    // share them and tests on a state take ids from `s.db()`.
    static TimeEntry entry(std::string date, std::string client, std::string project, std::string task,
                           std::int64_t seconds, double rate, std::string currency, bool billable = true,
                           bool invoiced = false) {
        return TimeEntry(Uuid::random(), std::move(date), std::move(client), std::move(project), "",
                         std::move(task), "", seconds, rate, std::move(currency), billable, invoiced,
                         std::nullopt, "manual", utc(2026, 12, 1));
    }
    // The first six entries fall in the week of 14 to 20 December 2026 and sum to 6 hours, 3.5 of
    // them billable. The next two lie outside it, the second by a single day, and the last two
    // have dates that are no calendar days. Tests address entries by position, so new ones should
    // not be put in the middle.
    std::vector<TimeEntry> log() const {
        return {
            entry("2026-12-14", "Acme", "Web", "Design", 1200, 100, "USD"),
            entry("2026-12-14", "Acme", "Web", "Design", 1200, 100, "USD"),
            entry("2026-12-15", "Acme", "Web", "", 1200, 100, "USD", true, true),
            entry("2026-12-16", "Acme", "App", "Build", 7200, 80, "EUR"),
            entry("2026-12-16", "Zeta", "Web", "Design", 9000, 50, "USD", false),
            entry("2026-12-20", "Zeta", "Web", "Meeting", 1800, 90, "USD", true, true),
            entry("2026-11-30", "Acme", "Web", "Design", 3600, 100, "USD"),
            entry("2026-12-21", "Acme", "Web", "Design", 3600, 100, "USD"),
            entry("2026-02-30", "Acme", "Odd", "Design", 3600, 10, "USD"),
            entry("16/12/2026", "Acme", "Odd", "Design", 3600, 10, "USD"),
        };
    }
    // 14 to 20 December 2026. The log has entries on both of these days, so a bound that wrongly
    // left out its own day would change the counts.
    ReportPeriod week() const { return *reportPeriod(ReportRange::thisWeek, day("2026-12-20"), Monday); }
};

TEST_F(ReportTest, GroupsSumHoursAndMoneyPerCurrencyWithRoundedLines) {
    const Report r = report(log(), week(), ReportGrouping::client, "All Clients", false, Monday);
    EXPECT_EQ(r.entryCount, 6u);
    EXPECT_DOUBLE_EQ(r.totalHours, 6.0);
    EXPECT_DOUBLE_EQ(r.billableHours, 3.5);
    // Three lines of 33.33 each, as on an invoice; one of them invoiced.
    const std::vector<ReportMoney> totals{{"EUR", 2, 2, 160, 160, 0}, {"USD", 4, 1.5, 144.99, 66.66, 78.33}};
    // Each line is rounded before it is added: 1200 seconds at 100 an hour give 33.33, and three
    // of them 99.99, not 100. With the half hour at 90 the USD amount is 144.99, split into 66.66
    // open and 78.33 invoiced (33.33 + 45). The 2.5 hours that are not billable count in the 4 USD
    // hours but bring no money.
    EXPECT_EQ(r.totals, totals);
    // Equal hours: by name.
    ASSERT_EQ(r.rows.size(), 2u);
    EXPECT_EQ(r.rows[1].group, "Zeta");
    EXPECT_DOUBLE_EQ(r.rows[1].hours, 3.0);
    EXPECT_DOUBLE_EQ(r.rows[1].billableHours, 0.5);
    EXPECT_EQ(r.rows[0].group, "Acme");
    // The amounts of a client who is billed in two currencies stay apart; they are never added
    // together or converted.
    EXPECT_EQ(r.rows[0].currencies,
              (std::vector<ReportMoney>{{"EUR", 2, 2, 160, 160, 0}, {"USD", 1, 1, 99.99, 66.66, 33.33}}));

    // Keeps the rows in the order the report gives them, so the comparisons below check the
    // sorting as well as the sums.
    auto groups = [&](ReportGrouping grouping) {
        std::vector<std::pair<std::string, double>> out;
        for (const ReportRow& row : report(log(), week(), grouping, "All Clients", false, Monday).rows) {
            out.emplace_back(row.group, row.hours);
        }
        return out;
    };
    // Both clients have a project called Web. The client is part of the group, so their hours do
    // not run together.
    EXPECT_EQ(groups(ReportGrouping::project),
              (std::vector<std::pair<std::string, double>>{
                  {"Zeta \u00b7 Web", 3}, {"Acme \u00b7 App", 2}, {"Acme \u00b7 Web", 1}}));
    // Tasks are grouped across clients: Design takes 1200 + 1200 seconds from Acme and 9000 from
    // Zeta, 11400 in all. The doubles are compared exactly, so the expected value divides the
    // summed seconds once instead of adding up fractions of hours.
    EXPECT_EQ(groups(ReportGrouping::task),
              (std::vector<std::pair<std::string, double>>{
                  {"Design", 11400 / 3600.0}, {"Build", 2}, {"Meeting", 0.5}, {"No Task", 1200 / 3600.0}}));
}

// A row names the texts it groups, so a view can filter the log to it; a client or project
// holding the separator cannot be told apart from the name alone.
TEST_F(ReportTest, RowsNameTheTextsTheyGroup) {
    std::vector<TimeEntry> entries = log();
    // These two entries differ in client and project, yet both give the group text "A · B · C".
    // Their lengths, 1 hour and half an hour, fix the order of the two rows.
    entries.push_back(entry("2026-12-17", "A \u00b7 B", "C", "", 3600, 10, "USD"));
    entries.push_back(entry("2026-12-17", "A", "B \u00b7 C", "", 1800, 10, "USD"));
    // Joins the group name with the three texts behind it. A text that the grouping does not use
    // must come out empty, which is why most of the expected strings have bars with nothing
    // between them.
    auto parts = [&](ReportGrouping grouping) {
        std::vector<std::string> out;
        for (const ReportRow& row : report(entries, week(), grouping, "All Clients", false, Monday).rows) {
            out.push_back(row.group + "|" + row.client + "|" + row.project + "|" + row.task);
        }
        return out;
    };
    EXPECT_EQ(parts(ReportGrouping::client),
              (std::vector<std::string>{"Acme|Acme||", "Zeta|Zeta||", "A \u00b7 B|A \u00b7 B||", "A|A||"}));
    // Two rows with the same name have to stay separate, so rows cannot be keyed by their
    // displayed text. The first of them ties with "Acme · Web" at 1 hour and precedes it by name.
    EXPECT_EQ(parts(ReportGrouping::project),
              (std::vector<std::string>{"Zeta \u00b7 Web|Zeta|Web|", "Acme \u00b7 App|Acme|App|",
                                        "A \u00b7 B \u00b7 C|A \u00b7 B|C|", "Acme \u00b7 Web|Acme|Web|",
                                        "A \u00b7 B \u00b7 C|A|B \u00b7 C|"}));
    // The row for entries without a task is labelled "No Task" but keeps an empty task text, so a
    // filter made from it looks for the empty text and not for the label. The two added entries
    // lift it to 6600 seconds, ahead of Meeting.
    EXPECT_EQ(parts(ReportGrouping::task), (std::vector<std::string>{"Design|||Design", "Build|||Build",
                                                                     "No Task|||", "Meeting|||Meeting"}));
}

// The label for a missing task can also be typed as a real task name. Both rows then read "No
// Task", and only their `task` text tells them apart, so a merge by label would give one row of
// 1.5 hours.
TEST_F(ReportTest, NoTaskIsAGroupApartFromATaskNamedNoTask) {
    const TimeEntry none = entry("2026-12-15", "Acme", "Web", "", 3600, 10, "USD");
    const TimeEntry named = entry("2026-12-16", "Acme", "Web", "No Task", 1800, 10, "USD");
    // Whichever comes first in the log, each row keeps its own task and hours.
    for (const std::vector<TimeEntry>& entries : {std::vector<TimeEntry>{none, named}, {named, none}}) {
        std::vector<std::string> rows;
        std::vector<double> hours;
        for (const ReportRow& row :
             report(entries, week(), ReportGrouping::task, "All Clients", false, Monday).rows) {
            rows.push_back(row.group + "|" + row.task);
            hours.push_back(row.hours);
        }
        EXPECT_EQ(rows, (std::vector<std::string>{"No Task|", "No Task|No Task"}));
        EXPECT_EQ(hours, (std::vector<double>{1, 0.5}));
    }
}

TEST_F(ReportTest, FiltersByClientAndBillable) {
    Report r = report(log(), week(), ReportGrouping::client, "Zeta", false, Monday);
    EXPECT_EQ(r.entryCount, 2u);
    // Both filters apply together: Zeta has 2.5 hours that are not billable and half an hour that
    // is, so a single entry is left.
    r = report(log(), week(), ReportGrouping::client, "Zeta", true, Monday);
    EXPECT_EQ(r.entryCount, 1u);
    EXPECT_DOUBLE_EQ(r.totalHours, 0.5);
    // The last bar is 20 December, the day of that remaining entry, so the chart is filtered along
    // with the totals.
    EXPECT_DOUBLE_EQ(r.buckets.back().billableHours, 0.5);
    r = report(log(), week(), ReportGrouping::client, "All Clients", true, Monday);
    EXPECT_DOUBLE_EQ(r.totalHours, r.billableHours);
    EXPECT_EQ(report(log(), week(), ReportGrouping::client, "zeta", false, Monday).entryCount, 0u)
        << "client names match exactly";
}

// The add-entry sheet takes any duration a 64-bit count of seconds holds; two such entries must
// not wrap the sums round to negative hours (nor be undefined behaviour).
TEST_F(ReportTest, SumsOfHugeDurationsStayLargeInsteadOfWrapping) {
    const std::int64_t huge = 7'200'000'000'000'000'000; // 2e15 hours, below 2^63 seconds
    // Each pair shares a day and a billable flag, so the sums for the total, the row, the currency
    // and the bar each take in at least two huge values. Two of them come to 1.44e19 seconds,
    // above the 64-bit limit of about 9.22e18.
    const std::vector<TimeEntry> entries{entry("2026-12-16", "Acme", "Web", "Design", huge, 1, "USD"),
                                         entry("2026-12-16", "Acme", "Web", "Design", huge, 1, "USD"),
                                         entry("2026-12-17", "Acme", "Web", "Design", huge, 1, "USD", false),
                                         entry("2026-12-17", "Acme", "Web", "Design", huge, 1, "USD", false)};
    const double oneEntry = huge / 3600.0;
    const Report r = report(entries, week(), ReportGrouping::client, "All Clients", false, Monday);
    // The checks ask only for more than the 2e15 hours of one entry. The true sum passes and so
    // does one capped at the 64-bit limit (about 2.56e15 hours), while a wrapped sum would be
    // negative and fail.
    EXPECT_GT(r.totalHours, oneEntry);
    EXPECT_GT(r.billableHours, oneEntry);
    ASSERT_EQ(r.rows.size(), 1u);
    EXPECT_GT(r.rows[0].hours, oneEntry);
    EXPECT_GT(r.rows[0].billableHours, oneEntry);
    ASSERT_EQ(r.totals.size(), 1u);
    EXPECT_GT(r.totals[0].hours, oneEntry);
    EXPECT_GT(r.totals[0].billableHours, oneEntry);
    ASSERT_EQ(r.buckets.size(), 7u);
    // Bars 2 and 3 are 16 and 17 December, counted from Monday the 14th; the first day has the
    // billable pair and the second the other one.
    EXPECT_GT(r.buckets[2].billableHours, oneEntry);
    EXPECT_GT(r.buckets[3].nonBillableHours, oneEntry);
}

TEST_F(ReportTest, ChartHasABarPerDayWeekOrMonthOfThePeriod) {
    Report r = report(log(), week(), ReportGrouping::client, "All Clients", false, Monday);
    EXPECT_EQ(r.bucketSize, ReportBucketSize::day);
    ASSERT_EQ(r.buckets.size(), 7u);
    // The two figures are billable and non-billable hours: on 16 December, 7200 seconds of Build
    // and 9000 of Zeta's Design.
    EXPECT_EQ(r.buckets[2], (ReportBucket{day("2026-12-16"), day("2026-12-16"), 2.0, 2.5}));
    EXPECT_EQ(r.buckets[3], (ReportBucket{day("2026-12-17"), day("2026-12-17"), 0, 0})) << "empty days show";

    struct Case {
        const char* from;
        const char* to;
        ReportBucketSize size;
        std::size_t count;
        const char* firstBar;
        const char* lastBar;
    };
    // The size of a bar follows the length of the period: 62 days still get a bar each, 90 days
    // and two full years get weeks, and a little over two years gets months. Bars cut at the edges
    // count too: 1 to 4 January, then the thirteen weeks that start from 5 January to 30 March,
    // make 14.
    const std::vector<Case> cases{
        {"2026-01-01", "2026-03-03", ReportBucketSize::day, 62, "2026-01-01 2026-01-01",
         "2026-03-03 2026-03-03"},
        // Thursday to Tuesday: the first and last weeks are cut to the period.
        {"2026-01-01", "2026-03-31", ReportBucketSize::week, 14, "2026-01-01 2026-01-04",
         "2026-03-30 2026-03-31"},
        {"2024-01-01", "2025-12-31", ReportBucketSize::week, 105, "2024-01-01 2024-01-07",
         "2025-12-29 2025-12-31"},
        {"2024-01-15", "2026-03-10", ReportBucketSize::month, 27, "2024-01-15 2024-01-31",
         "2026-03-01 2026-03-10"},
    };
    for (const Case& c : cases) {
        // The result is dereferenced unchecked, so each pair added to the table must be two real
        // dates in order.
        ReportPeriod period = *reportPeriod(ReportRange::custom, day("2026-12-20"), Monday, c.from, c.to);
        r = report(log(), period, ReportGrouping::client, "All Clients", false, Monday);
        EXPECT_EQ(r.bucketSize, c.size) << c.from;
        // Stops the test on a wrong count, so that `front()` and `back()` are not called on an
        // empty list.
        ASSERT_EQ(r.buckets.size(), c.count) << c.from;
        EXPECT_EQ(dayText(r.buckets.front().first) + " " + dayText(r.buckets.front().last), c.firstBar);
        EXPECT_EQ(dayText(r.buckets.back().first) + " " + dayText(r.buckets.back().last), c.lastBar);
    }

    // Weeks of a long period start on the locale's first day.
    ReportPeriod year = *reportPeriod(ReportRange::thisYear, day("2026-12-20"), Sunday);
    r = report(log(), year, ReportGrouping::client, "All Clients", false, Sunday);
    // The second bar is checked because the first is cut to begin on 1 January, a Thursday in
    // 2026, and so says nothing about where weeks start.
    EXPECT_EQ(weekday{r.buckets[1].first}, Sunday);
    double hours = 0;
    for (const ReportBucket& bar : r.buckets) {
        hours += bar.billableHours + bar.nonBillableHours;
    }
    EXPECT_DOUBLE_EQ(hours, r.totalHours) << "every counted hour is in a bar";
}

TEST_F(ReportTest, EmptyRangesAndDatesThatAreNoCalendarDays) {
    ReportPeriod empty = *reportPeriod(ReportRange::thisWeek, day("2027-06-01"), Monday);
    Report r = report(log(), empty, ReportGrouping::client, "All Clients", false, Monday);
    EXPECT_TRUE(r.isEmpty());
    EXPECT_TRUE(r.rows.empty());
    EXPECT_TRUE(r.totals.empty());
    // A period without entries still has its seven bars, all at zero, so the chart keeps its axis.
    EXPECT_EQ(r.buckets.size(), 7u);

    // All Time lists every entry, also those with odd dates, and spans the dated ones.
    r = report(log(), ReportPeriod{.allTime = true}, ReportGrouping::project, "All Clients", false, Monday);
    EXPECT_EQ(r.entryCount, 10u);
    EXPECT_EQ(dayText(r.period.from) + " " + dayText(r.period.to), "2026-11-30 2026-12-21");
    // Both entries with odd dates belong to this project, an hour each, so 2 hours means that
    // neither was dropped.
    EXPECT_TRUE(std::any_of(r.rows.begin(), r.rows.end(), [](const ReportRow& row) {
        return row.group == "Acme \u00b7 Odd" && row.hours == 2;
    }));
    double charted = 0;
    for (const ReportBucket& bar : r.buckets) {
        charted += bar.billableHours + bar.nonBillableHours;
    }
    EXPECT_DOUBLE_EQ(charted, r.totalHours - 2) << "undated entries have no bar";
    // No other range counts them.
    r = report(log(), *reportPeriod(ReportRange::thisYear, day("2026-12-20"), Monday), ReportGrouping::client,
               "All Clients", false, Monday);
    EXPECT_EQ(r.entryCount, 8u);

    // With no dated entry at all there are no days to span: the entry is counted, but the chart
    // has no bars.
    r = report({entry("someday", "A", "B", "", 60, 1, "USD")}, ReportPeriod{.allTime = true},
               ReportGrouping::client, "All Clients", false, Monday);
    EXPECT_EQ(r.entryCount, 1u);
    EXPECT_TRUE(r.buckets.empty());
}

TEST_F(ReportTest, StateKeepsTheChoicesAndFollowsTheEntries) {
    seedEntries(log());
    platform.clock = utc(2026, 12, 20, 12);
    TallyloomAppState& s = start();
    EXPECT_EQ(s.reportRange(), ReportRange::thisMonth);
    // These texts are what a custom range uses, and they start out as the first of the month and
    // today. The chosen range is This Month, which runs to the 31st; that is why 7 entries are
    // counted below, with the one of 21 December among them.
    EXPECT_EQ(s.reportFrom(), "2026-12-01");
    EXPECT_EQ(s.reportTo(), "2026-12-20");
    EXPECT_EQ(s.reportClient(), "All Clients");
    EXPECT_EQ(s.currentReport().entryCount, 7u);

    EXPECT_EQ(announcementsDuring([&] { s.setReportRange(ReportRange::thisWeek); }), 1);
    // The choices are not part of the stored document, so changing them must not write it.
    // `savesDuring` deletes the database files first; the state carries on with the entries it has
    // loaded.
    EXPECT_EQ(savesDuring([&] {
                  s.setReportGrouping(ReportGrouping::task);
                  s.setReportClient("Acme");
                  s.setReportBillableOnly(true);
                  s.setReportFirstDayOfWeek(Sunday);
              }),
              0);
    // The reference is read only until the next setter is called; the later checks ask the state
    // again. With weeks starting on Sunday, the period holds just Acme's entry of 21 December,
    // since the one of the 20th is Zeta's.
    const Report& r = s.currentReport();
    EXPECT_EQ(span(r.period), "2026-12-20 2026-12-26");
    EXPECT_EQ(r.entryCount, 1u);
    s.setReportFirstDayOfWeek(Monday);
    EXPECT_EQ(s.currentReport().entryCount, 4u);
    EXPECT_EQ(s.currentReport().rows.front().group, "Build");

    // Position 3 is Acme's 2-hour Build entry, the top row so far. Its removal also explains why
    // the custom range further down finds a single entry.
    s.deleteEntry(s.db().entries[3].id);
    EXPECT_EQ(s.currentReport().entryCount, 3u) << "a change of the entries shows at once";

    s.setReportRange(ReportRange::custom);
    // The end date is still 20 December from the start, so this puts the start after it. The
    // report then comes back empty, and the reason is told separately.
    s.setReportFrom("2026-12-31");
    EXPECT_EQ(s.reportRangeProblem(), "The start date is after the end date.");
    EXPECT_TRUE(s.currentReport().isEmpty());
    s.setReportFrom("yesterday");
    EXPECT_EQ(s.reportRangeProblem(), "Enter both dates as YYYY-MM-DD.");
    s.setReportFrom("2026-12-15");
    EXPECT_EQ(s.reportRangeProblem(), std::nullopt);
    EXPECT_EQ(s.currentReport().entryCount, 1u);

    // The next day moves "This Week" on, without any change of the choices.
    s.setReportRange(ReportRange::thisWeek);
    // Only the clock moves, from Sunday to Monday, so a report kept from the last read has to
    // notice that its day is over.
    platform.clock += hours(24);
    EXPECT_EQ(span(s.currentReport().period), "2026-12-21 2026-12-27");
}

// The tab's index follows each edit through its deltas; every report it gives then must be the
// one a fresh reading of the entries gives, for every grouping, client and range.
TEST_F(ReportTest, FollowedEditsGiveTheReportOfAFreshReading) {
    seedEntries(log());
    platform.clock = utc(2026, 12, 20, 12);
    TallyloomAppState& s = start();
    // Builds the report from the whole entry list using the choices the state has at that moment,
    // so it must be called after the setters. The period is dereferenced unchecked, which holds
    // because this test never picks a custom range.
    auto fresh = [&] {
        return report(s.db().entries, *s.currentReportPeriod(), s.reportGrouping(), s.reportClient(),
                      s.reportBillableOnly(), s.reportFirstDayOfWeek());
    };
    // Compares the two ways over combinations of range, grouping and client. All Time also takes
    // in the odd dates and the entries outside the week, and Nova is a client that the seeded log
    // does not have. Range and grouping are left changed on return, which is harmless because the
    // next call sets them again.
    auto expectFresh = [&](const char* after) {
        SCOPED_TRACE(after);
        for (ReportRange range : {ReportRange::allTime, ReportRange::thisWeek}) {
            s.setReportRange(range);
            for (ReportGrouping grouping : allReportGroupings()) {
                s.setReportGrouping(grouping);
                for (const char* client : {"All Clients", "Acme", "Nova"}) {
                    s.setReportClient(client);
                    EXPECT_EQ(s.currentReport(), fresh())
                        << reportRangeName(range) << " " << reportGroupingName(grouping) << " " << client;
                }
            }
        }
        s.setReportClient("All Clients");
    };
    expectFresh("start");

    EntryForm form;
    form.date = "2026-12-17";
    form.client = "Nova";
    form.project = "Shop";
    form.task = "Design";
    form.hoursText = "2.5";
    form.rateText = "120";
    form.currency = "CHF";
    const std::optional<Uuid> added = s.addEntry(form);
    ASSERT_TRUE(added);
    expectFresh("an entry of a new client and currency");

    // The position is looked up after the addition, and the id is kept because the update is made
    // by id. The new date, 2 November, is earlier than any real date in the log, so the All Time
    // chart has to grow at its front as well.
    const Uuid third = s.db().entries[3].id;
    form = EntryForm::fromEntry(s.db().entries[3]);
    form.client = "Nova";
    form.date = "2026-11-02";
    ASSERT_TRUE(s.updateEntry(third, form));
    expectFresh("a client and date changed");

    s.toggleInvoiced(s.db().entries[1].id);
    expectFresh("an invoice mark flipped");

    s.deleteEntry(s.db().entries[5].id);
    s.deleteEntry(*added);
    expectFresh("two entries deleted");

    s.undo();
    expectFresh("a delete undone");

    ASSERT_TRUE(s.duplicateEntry(s.db().entries.back().id));
    expectFresh("an entry that is no calendar day duplicated");
}

// Runs of deltas with several entries each, as undoing a bulk change or an import makes them.
TEST_F(ReportTest, IndexFollowsRunsOfInsertionsRemovalsAndUpdates) {
    EntryList entries(log());
    // Built before the edits, so it knows only the ten entries of the log and must learn the rest
    // from the deltas.
    ReportIndex index(entries);
    // Both insertions go to the front, so the list becomes Acme of the 19th, Nova of the 18th,
    // then the log. Erasing positions 4 to 6 therefore removes the log's third, fourth and fifth
    // entries, and position 2 is the log's first.
    entries.insert(entries.begin(), entry("2026-12-18", "Nova", "Shop", "", 600, 10, "CHF"));
    entries.insert(entries.begin(), entry("2026-12-19", "Acme", "Web", "Design", 600, 10, "USD"));
    entries.erase(entries.begin() + 4, entries.begin() + 7);
    entries[0].invoiced = true;
    entries[2].client = "Zeta";
    // The deltas repeat the edits in the same order, and each position refers to the list as it
    // stood after the deltas before it. `follow` is given only the final list, so a wrong order
    // would tie figures to the wrong entries.
    const EntryDeltas deltas{EntryDelta::inserted(0), EntryDelta::inserted(0), EntryDelta::removed(4, 3),
                             EntryDelta::updated(0, false), EntryDelta::updated(2, true)};
    EXPECT_TRUE(index.follow(entries, deltas));
    const ReportIndex fresh(entries);
    for (ReportGrouping grouping : allReportGroupings()) {
        for (const char* client : {"All Clients", "Zeta", "Nova"}) {
            SCOPED_TRACE(reportGroupingName(grouping) + " " + client);
            EXPECT_EQ(index.report(ReportPeriod{.allTime = true}, grouping, client, false, Monday),
                      fresh.report(ReportPeriod{.allTime = true}, grouping, client, false, Monday));
        }
    }
    // Deltas that do not fit the entries read them all again.
    entries.erase(entries.begin());
    // Nine entries were left before this erase, so removing 100 from position 3 cannot be right.
    // The index has to end up with the list as it is, and not with a partly applied delta.
    EXPECT_TRUE(index.follow(entries, {EntryDelta::removed(3, 100)}));
    EXPECT_EQ(index.size(), entries.size());
    EXPECT_EQ(index.report(week(), ReportGrouping::task, "All Clients", true, Monday),
              ReportIndex(entries).report(week(), ReportGrouping::task, "All Clients", true, Monday));
}

// The version moves with the figures and only with them: a note the report never reads keeps
// it, so the tab does not redraw.
TEST_F(ReportTest, VersionMovesOnlyWhenTheReportDoes) {
    seedEntries(log());
    platform.clock = utc(2026, 12, 20, 12);
    TallyloomAppState& s = start();
    s.setReportRange(ReportRange::thisWeek);
    const ReportView& view = s.reports();
    // Later checks are relative to a version that was read just before, so the test does not
    // depend on where counting starts or on how many steps the setup took.
    std::uint64_t version = view.reportVersion();

    EntryForm form = EntryForm::fromEntry(s.db().entries[0]);
    form.notes = "Went through the wireframes";
    ASSERT_TRUE(s.updateEntry(s.db().entries[0].id, form));
    EXPECT_EQ(view.reportVersion(), version) << "a note";
    s.setReportClient("Acme");
    EXPECT_EQ(view.reportVersion(), version + 1) << "a choice";
    // The figures are again those of the start, but the version goes up once more and does not
    // return to its old value. A view that compares versions would otherwise miss a change it had
    // drawn in between.
    s.setReportClient("All Clients");
    EXPECT_EQ(view.reportVersion(), version + 2) << "and back";
    version = view.reportVersion();

    s.toggleInvoiced(s.db().entries[0].id);
    EXPECT_EQ(view.reportVersion(), version + 1) << "open and invoiced amounts moved";
    version = view.reportVersion();
    s.toggleInvoiced(s.db().entries[6].id); // 30 November: outside this week
    EXPECT_EQ(view.reportVersion(), version);
}

TEST_F(ReportTest, ExportWritesOneRowPerGroupAndCurrency) {
    std::vector<TimeEntry> entries = log();
    // A comma and quotes in the name force the CSV field to be quoted, with each inner quote
    // doubled. 900 seconds at 100 an hour give the 0.2500 hours and 25.00 of the last row.
    entries.push_back(entry("2026-12-18", "Quote, \"Ltd\"", "Web", "", 900, 100, "USD"));
    seedEntries(entries);
    platform.clock = utc(2026, 12, 20, 12);
    TallyloomAppState& s = start();
    s.setReportRange(ReportRange::thisWeek);
    const std::filesystem::path target = dir / "report.csv";
    // Queues the path that the fake save dialog answers with; each export that should write needs
    // an answer queued before it.
    platform.saveAnswers.push_back(target);
    s.exportReportCSV();
    ASSERT_EQ(platform.saveRequests.size(), 1u);
    EXPECT_EQ(platform.saveRequests[0].proposedName, "tallyloom-report-2026-12-14-2026-12-20.csv");
    EXPECT_EQ(platform.saveRequests[0].allowedExtensions, (std::vector<std::string>{"csv"}));
    // Acme takes two lines, one for each currency, and both repeat the client name. Zeta's 45.00
    // is fully invoiced, so its open amount is 0.00 and not blank. The groups come in the order of
    // the report's rows, by hours and then by name.
    EXPECT_EQ(readFile(target), "Client,Hours,Billable Hours,Billable Amount,Open Amount,Currency\n"
                                "Acme,2.0000,2.0000,160.00,160.00,EUR\n"
                                "Acme,1.0000,1.0000,99.99,66.66,USD\n"
                                "Zeta,3.0000,0.5000,45.00,0.00,USD\n"
                                "\"Quote, \"\"Ltd\"\"\",0.2500,0.2500,25.00,25.00,USD\n");
    EXPECT_EQ(s.statusBanner(), "Exported the report to report.csv.");
    EXPECT_FALSE(s.isBannerError());

    platform.saveAnswers.push_back(target);
    platform.writeFailure = "disk full";
    s.exportReportCSV();
    EXPECT_EQ(s.statusBanner(), "Report export failed: disk full");
    EXPECT_TRUE(s.isBannerError());

    // Clears the failure and sets a known banner first, so the last check shows that a cancelled
    // export leaves the message alone, reporting neither success nor an error.
    platform.writeFailure.reset();
    s.showBanner("before", false);
    s.exportReportCSV(); // cancelled: no answer left
    EXPECT_EQ(s.statusBanner(), "before");
}

} // namespace
} // namespace tallyloom::testing
