/*
 * Takes the choices for a report, makes the report from them when it is asked for, and exports it
 * as CSV. The last report is kept together with everything it was made from, and is made again
 * when one of those inputs differs. The check of the range and the report itself both go through
 * reportPeriod, so they agree on which custom dates are usable.
 */
#include "state/tallyloom_app_state.h"

namespace tallyloom {

void TallyloomAppState::setReportRange(ReportRange range) {
    assign(reportRange_, range);
}
void TallyloomAppState::setReportFrom(std::string day) {
    assign(reportFrom_, std::move(day));
}
void TallyloomAppState::setReportTo(std::string day) {
    assign(reportTo_, std::move(day));
}
void TallyloomAppState::setReportGrouping(ReportGrouping grouping) {
    assign(reportGrouping_, grouping);
}
void TallyloomAppState::setReportClient(std::string client) {
    assign(reportClient_, std::move(client));
}
void TallyloomAppState::setReportBillableOnly(bool value) {
    assign(reportBillableOnly_, value);
}
void TallyloomAppState::setReportFirstDayOfWeek(std::chrono::weekday day) {
    assign(reportFirstDayOfWeek_, day);
}

// Reads the clock on each call, so a relative range moves on with the local day. The two date
// texts count just for the custom range.
std::optional<ReportPeriod> TallyloomAppState::currentReportPeriod() const {
    return reportPeriod(reportRange_, localDay(platform_.now()), reportFirstDayOfWeek_, reportFrom_,
                        reportTo_);
}

std::optional<std::string> TallyloomAppState::reportRangeProblem() const {
    // The other ranges are worked out from today and have no text that could be wrong.
    if (reportRange_ != ReportRange::custom || currentReportPeriod()) {
        return std::nullopt;
    }
    if (!calendarDay(reportFrom_) || !calendarDay(reportTo_)) {
        return "Enter both dates as YYYY-MM-DD.";
    }
    // Both dates could be read, so a reversed range is what is left, such as 2026-03-05 to
    // 2026-03-01.
    return "The start date is after the end date.";
}

const Report& TallyloomAppState::currentReport() const {
    // The cache changes inside a const method. The reference returned points into it, so a later
    // call that makes a new report replaces what the caller sees.
    ReportCache& cache = reportCache_;
    // Part of what is compared, because This Week or Last Month can change at midnight with no
    // edit at all.
    const std::chrono::sys_days today = localDay(platform_.now());
    const bool custom = reportRange_ == ReportRange::custom;
    if (cache.built && cache.generation == entriesGeneration_ && cache.range == reportRange_ &&
        (!custom || (cache.from == reportFrom_ && cache.to == reportTo_)) &&
        cache.grouping == reportGrouping_ && cache.client == reportClient_ &&
        cache.billableOnly == reportBillableOnly_ && cache.firstDayOfWeek == reportFirstDayOfWeek_ &&
        cache.today == today) {
        return cache.report;
    }
    std::optional<ReportPeriod> period =
        reportPeriod(reportRange_, today, reportFirstDayOfWeek_, reportFrom_, reportTo_);
    // An unusable custom range gives an empty report and not the previous one.
    cache.report = period ? report(db_.entries, *period, reportGrouping_, reportClient_, reportBillableOnly_,
                                   reportFirstDayOfWeek_)
                          : Report{};
    // Noted for an empty report as well, so an unusable range is not worked out again on each
    // call.
    cache.built = true;
    cache.generation = entriesGeneration_;
    cache.range = reportRange_;
    cache.from = reportFrom_;
    cache.to = reportTo_;
    cache.grouping = reportGrouping_;
    cache.client = reportClient_;
    cache.billableOnly = reportBillableOnly_;
    cache.firstDayOfWeek = reportFirstDayOfWeek_;
    cache.today = today;
    return cache.report;
}

void TallyloomAppState::exportReportCSV() {
    const Report& current = currentReport();
    const std::optional<ReportPeriod> period = currentReportPeriod();
    if (!period) {
        showBanner("Report export failed: " + reportRangeProblem().value_or("the range has no days."), true);
        return;
    }
    // All Time over no dated entries has no span: name the file after today.
    const bool noSpan = current.period.allTime && current.buckets.empty();
    const std::string from = dayText(noSpan ? localDay(platform_.now()) : current.period.from);
    const std::string to = dayText(noSpan ? localDay(platform_.now()) : current.period.to);
    // Made before the panel opens, so the file holds the report as it was when the export began.
    const std::string csv = reportCSV(current, reportGrouping_);
    // January 2026 is offered as "tallyloom-report-2026-01-01-2026-01-31.csv".
    std::optional<std::filesystem::path> location = platform_.chooseFileToSave(
        FilePanelRequest{"Export Report as CSV", {"csv"}, "tallyloom-report-" + from + "-" + to + ".csv"});
    if (!location) {
        return;
    }
    if (std::optional<std::string> error = platform_.writeFileAtomically(*location, csv)) {
        showBanner("Report export failed: " + *error, true);
        return;
    }
    showBanner("Exported the report to " + location->filename().string() + ".", false);
}

} // namespace tallyloom
