#include "state/tallyloom_app_state.h"

#include "records/formatting.h"
#include "records/text.h"
#include "state/form_text.h"
#include "state/text_limits.h"

#include <algorithm>

namespace tallyloom {
namespace {

using form::orDefault;
using form::trimmed;

// A stopped timer always books at least a minute.
constexpr std::int64_t kMinimumEntrySeconds = 60;

} // namespace

void TallyloomAppState::startTimer() {
    if (isTimerRunning()) {
        return;
    }
    if (std::optional<std::string> problem =
            textLimits::problem({draftClient_, draftProject_, {}, draftTask_, draftNotes_})) {
        showBanner(*problem, true);
        return;
    }
    std::string client = trimmed(draftClient_);
    std::string project = trimmed(draftProject_);
    double rate = readRateText(draftRateText_).value_or(db_.profile.defaultHourlyRate);
    Instant start = platform_.now();
    ActiveTimer timer(start, orDefault(std::move(client), kUnassignedClient),
                      orDefault(std::move(project), kGeneralProject), trimmed(draftTask_),
                      trimmed(draftNotes_), rate, db_.profile.defaultCurrency, draftBillable_);
    mutateDatabase([&](AppDatabase& db) { db.activeTimer = std::move(timer); }, EntriesChange::none);
    setElapsedSeconds(0);
    saveDatabase();
    startTicking();
}

void TallyloomAppState::applyDraftsToRunningTimer() {
    if (!isTimerRunning()) {
        return;
    }
    if (std::optional<std::string> problem =
            textLimits::problem({draftClient_, draftProject_, {}, draftTask_, draftNotes_})) {
        showBanner(*problem, true);
        return;
    }
    ActiveTimer timer = *db_.activeTimer;
    timer.client = orDefault(trimmed(draftClient_), kUnassignedClient);
    timer.project = orDefault(trimmed(draftProject_), kGeneralProject);
    timer.task = trimmed(draftTask_);
    timer.notes = trimmed(draftNotes_);
    if (std::optional<double> rate = readRateText(draftRateText_); rate && *rate >= 0) {
        timer.hourlyRate = *rate;
    }
    timer.billable = draftBillable_;
    mutateDatabase([&](AppDatabase& db) { db.activeTimer = std::move(timer); }, EntriesChange::none);
    saveDatabase();
}

void TallyloomAppState::applyRememberedRate() {
    auto found = db_.rememberedRates.find(AppDatabase::rateKey(draftClient_, draftProject_));
    if (found != db_.rememberedRates.end()) {
        setDraftRateText(rateFieldText(found->second));
    }
}

void TallyloomAppState::stopAndSaveTimer() {
    if (!isTimerRunning()) {
        return;
    }
    stopAndSave(platform_.now());
}

std::optional<std::string> TallyloomAppState::timerStartProblem(Instant start) const {
    if (!isTimerRunning()) {
        return "No timer is running.";
    }
    const Instant now = platform_.now();
    if (start > now) {
        return "The start cannot be in the future.";
    }
    if (now - start > kLongestTimerCorrection) {
        return "The start cannot be more than 7 days ago.";
    }
    return std::nullopt;
}

std::optional<std::string> TallyloomAppState::timerEndProblem(Instant end) const {
    if (!isTimerRunning()) {
        return "No timer is running.";
    }
    if (end < db_.activeTimer->startedAt) {
        return "The end cannot be before the start.";
    }
    if (end > platform_.now()) {
        return "The end cannot be in the future.";
    }
    return std::nullopt;
}

std::optional<std::string> TallyloomAppState::setRunningTimerStart(Instant start) {
    if (std::optional<std::string> problem = timerStartProblem(start)) {
        return problem;
    }
    // The document stores whole seconds.
    const Instant startedAt = std::chrono::floor<std::chrono::seconds>(start);
    mutateDatabase([&](AppDatabase& db) { db.activeTimer->startedAt = startedAt; }, EntriesChange::none);
    setElapsedSeconds(db_.activeTimer->elapsedSeconds(platform_.now()));
    saveDatabase();
    return std::nullopt;
}

std::optional<std::string> TallyloomAppState::stopAndSaveTimerAt(Instant end) {
    if (std::optional<std::string> problem = timerEndProblem(end)) {
        return problem;
    }
    stopAndSave(end);
    return std::nullopt;
}

void TallyloomAppState::stopAndSave(Instant end) {
    applyDraftsToRunningTimer();
    const ActiveTimer timer = *db_.activeTimer;
    Instant now = platform_.now();
    std::int64_t duration = std::max(timer.elapsedSeconds(end), kMinimumEntrySeconds);
    // The entry belongs to the day the timer was started, even past midnight.
    TimeEntry entry(Uuid::random(), Formatting::isoDate(timer.startedAt), timer.client, timer.project, "",
                    timer.task, timer.notes, duration, timer.hourlyRate, timer.currency, timer.billable,
                    false, std::nullopt, "timer", wholeSeconds(now));

    const std::string key = AppDatabase::rateKey(entry.client, entry.project);
    UndoStep step(UndoAction::stopAndSaveTimer, "Stop & Save");
    step.inserted.push_back({0, entry});
    step.rates.push_back({key, rememberedRate(key), entry.hourlyRate});
    step.timer = UndoStep::TimerChange{timer, std::nullopt};

    mutateDatabase([&](AppDatabase& db) { db.entries.insert(db.entries.begin(), entry); });
    mutateDatabase([&](AppDatabase& db) { db.rememberedRates[key] = entry.hourlyRate; }, EntriesChange::none);
    mutateDatabase([](AppDatabase& db) { db.activeTimer.reset(); }, EntriesChange::none);
    setElapsedSeconds(0);
    setDraftNotes("");
    stopTicking();
    saveDatabase();
    recordUndo(std::move(step));
    showBanner("Saved " + Formatting::hoursString(entry.hours()) + " hrs to " + entry.client + " / " +
                   entry.project + ".",
               false);
}

void TallyloomAppState::discardTimer() {
    std::optional<ActiveTimer> discarded = db_.activeTimer;
    mutateDatabase([](AppDatabase& db) { db.activeTimer.reset(); }, EntriesChange::none);
    setElapsedSeconds(0);
    stopTicking();
    saveDatabase();
    if (!discarded) {
        showBanner("Discarded running timer.", false);
        return;
    }
    UndoStep step(UndoAction::discardTimer, "Discard Timer");
    step.timer = UndoStep::TimerChange{std::move(discarded), std::nullopt};
    recordUndo(std::move(step));
    showBanner("Discarded running timer.", false, BannerAction::undo);
}

} // namespace tallyloom
