/*
 * Keeps the report choices and makes the report from an index of the entries that stays up between
 * calls. Work is saved at two levels: the index follows the document's generation, and the report
 * is made again when the index version, a choice or the local day has changed. Each setter stores
 * its value first and then signals the change. The export writes the same report that
 * currentReport gives.
 */
#include "state/report_view.h"

#include "records/formatting.h"
#include "state/state_parts.h"

namespace tallyloom {
namespace {

// The limit is included: 256 deltas are still followed, 257 lead to a rebuild.
constexpr std::size_t kMostDeltasFollowed = 256;

} // namespace

ReportView::ReportView(StateParts& parts)
    : parts_(parts) {
    to_ = Formatting::isoDate(parts_.platform.now());
    // The first eight characters hold year, month and both dashes: "2026-03-17" gives "2026-03-"
    // and so "2026-03-01".
    from_ = to_.substr(0, 8) + "01";
}

// Called after the field is stored, so that whoever reacts reads the new value. It signals even
// when the value is the same as before.
void ReportView::chose() {
    parts_.changes.changed(Change::reportForm);
}
void ReportView::setRange(ReportRange range) {
    range_ = range;
    chose();
}
void ReportView::setFrom(std::string day) {
    from_ = std::move(day);
    chose();
}
void ReportView::setTo(std::string day) {
    to_ = std::move(day);
    chose();
}
void ReportView::setGrouping(ReportGrouping grouping) {
    grouping_ = grouping;
    chose();
}
void ReportView::setClient(std::string client) {
    client_ = std::move(client);
    chose();
}
void ReportView::setBillableOnly(bool value) {
    billableOnly_ = value;
    chose();
}
void ReportView::setFirstDayOfWeek(std::chrono::weekday day) {
    firstDayOfWeek_ = day;
    chose();
}

std::optional<ReportPeriod> ReportView::currentPeriod() const {
    return reportPeriod(range_, localDay(parts_.platform.now()), firstDayOfWeek_, from_, to_);
}

std::optional<std::string> ReportView::rangeProblem() const {
    // Just the custom range depends on typed text, so the others have no problem to tell.
    if (range_ != ReportRange::custom || currentPeriod()) {
        return std::nullopt;
    }
    if (!calendarDay(from_) || !calendarDay(to_)) {
        return "Enter both dates as YYYY-MM-DD.";
    }
    return "The start date is after the end date.";
}

void ReportView::followEntries() const {
    const Document& document = parts_.document;
    // With unchanged entries a call ends here, without touching the index.
    if (indexBuilt_ && indexGeneration_ == document.entriesGeneration()) {
        return;
    }
    // Stays empty when no index exists yet, and may come back empty from the document; both cases
    // lead to the full rebuild.
    std::optional<EntryDeltas> deltas;
    if (indexBuilt_) {
        deltas = document.entryDeltasSince(indexGeneration_);
    }
    // Many deltas cost more to apply one by one than one reading of every entry.
    if (deltas && deltas->size() <= kMostDeltasFollowed) {
        // The version moves only if following the deltas reports a change, so other edits leave
        // the cached report valid.
        if (index_.follow(document.db().entries, *deltas)) {
            ++indexVersion_;
        }
    } else {
        index_.rebuild(document.db().entries);
        indexBuilt_ = true;
        ++indexVersion_;
    }
    // Stored even when the version did not move, or the same deltas would be applied a second time
    // on the next call.
    indexGeneration_ = document.entriesGeneration();
}

const Report& ReportView::currentReport() const {
    // Must run before the cache is checked, since it can move indexVersion_, which that check
    // compares.
    followEntries();
    Cache& cache = cache_;
    const std::chrono::sys_days today = localDay(parts_.platform.now());
    const bool custom = range_ == ReportRange::custom;
    if (cache.built && cache.indexVersion == indexVersion_ && cache.range == range_ &&
        (!custom || (cache.from == from_ && cache.to == to_)) && cache.grouping == grouping_ &&
        cache.client == client_ && cache.billableOnly == billableOnly_ &&
        cache.firstDayOfWeek == firstDayOfWeek_ && cache.today == today) {
        return cache.report;
    }
    std::optional<ReportPeriod> period = reportPeriod(range_, today, firstDayOfWeek_, from_, to_);
    Report made =
        period ? index_.report(*period, grouping_, client_, billableOnly_, firstDayOfWeek_) : Report{};
    // A changed choice can still make an equal report, and then reportVersion_ stays put. The
    // first report counts as new even if it is empty, so the version goes from 0 to 1.
    if (!cache.built || made != cache.report) {
        cache.report = std::move(made);
        ++reportVersion_;
    }
    // The inputs are stored even when the report came out equal; otherwise each later call would
    // make it again.
    cache.built = true;
    cache.indexVersion = indexVersion_;
    cache.range = range_;
    cache.from = from_;
    cache.to = to_;
    cache.grouping = grouping_;
    cache.client = client_;
    cache.billableOnly = billableOnly_;
    cache.firstDayOfWeek = firstDayOfWeek_;
    cache.today = today;
    return cache.report;
}

// Brings the report up to date first, or the number would not yet reflect the latest choices and
// entries.
std::uint64_t ReportView::reportVersion() const {
    (void)currentReport();
    return reportVersion_;
}

void ReportView::exportCSV() {
    ChangeHub::Batch batch(parts_.changes);
    const Report& current = currentReport();
    const std::optional<ReportPeriod> period = currentPeriod();
    if (!period) {
        parts_.banner.show("Report export failed: " + rangeProblem().value_or("the range has no days."),
                           true);
        return;
    }
    // All Time over no dated entries has no span: name the file after today.
    const bool noSpan = current.period.allTime && current.buckets.empty();
    const std::string from = dayText(noSpan ? localDay(parts_.platform.now()) : current.period.from);
    const std::string to = dayText(noSpan ? localDay(parts_.platform.now()) : current.period.to);
    // Made before the panel opens, so later changes to the choices or the cached report do not
    // reach the file.
    const std::string csv = reportCSV(current, grouping_);
    std::optional<std::filesystem::path> location = parts_.platform.chooseFileToSave(
        FilePanelRequest{"Export Report as CSV", {"csv"}, "tallyloom-report-" + from + "-" + to + ".csv"});
    // Cancelling the panel ends the export without a banner.
    if (!location) {
        return;
    }
    if (std::optional<std::string> error = parts_.platform.writeFileAtomically(*location, csv)) {
        parts_.banner.show("Report export failed: " + *error, true);
        return;
    }
    parts_.banner.show("Exported the report to " + location->filename().string() + ".", false);
}

} // namespace tallyloom
