/*
 * Runs the active timer from its start through edits to a saved entry or a discard. The draft
 * fields hold what the form shows; start and applyDrafts check them and write them to the
 * document's activeTimer, which alone decides whether a timer is running. Both ways of stopping
 * here meet in stopAndSaveUntil, which turns the timer into an entry with an undo step. Meanwhile
 * a tick each second refreshes the elapsed time and checks for time away. Methods change the
 * document first, then save it.
 */
#include "state/timer_control.h"

#include "records/formatting.h"
#include "records/text.h"
#include "state/field_text.h"
#include "state/form_text.h"
#include "state/state_parts.h"
#include "state/text_limits.h"

#include <algorithm>

namespace tallyloom {
namespace {

using form::orDefault;
using form::trimmed;

// A stopped timer always books at least a minute.
constexpr std::int64_t kMinimumEntrySeconds = 60;

} // namespace

// self_ is set before the body runs, because documentLoaded may start the tick, which takes a weak
// reference to it. While the document is still loading, filling the form is left to a later
// documentLoaded call.
TimerControl::TimerControl(StateParts& parts)
    : parts_(parts)
    , self_(std::make_shared<TimerControl*>(this)) {
    if (!parts_.document.loading()) {
        documentLoaded();
    }
    watchPresence();
}

void TimerControl::documentLoaded() {
    const AppDatabase& db = parts_.document.db();
    // The profile's rate goes in first; a saved timer then overwrites it with its own.
    draftRateText_ = form::rateFieldText(db.profile.defaultHourlyRate);
    parts_.changes.changed(Change::timerForm);
    if (db.activeTimer) {
        fillFormFromTimer(*db.activeTimer);
        startTicking();
    }
}

TimerControl::~TimerControl() {
    // With self_ dropped first, a tick that still fires during teardown can no longer lock its
    // weak reference.
    self_.reset();
    tickCancellable_.reset();
    presenceCancellable_.reset();
}

bool TimerControl::isRunning() const {
    return parts_.document.db().activeTimer.has_value();
}

// The draft setters change only the form. A running timer keeps its values until applyDrafts
// writes them over.
void TimerControl::setDraftClient(std::string value) {
    draftClient_ = std::move(value);
    parts_.changes.changed(Change::timerForm);
}
void TimerControl::setDraftProject(std::string value) {
    draftProject_ = std::move(value);
    parts_.changes.changed(Change::timerForm);
}
void TimerControl::setDraftTask(std::string value) {
    draftTask_ = std::move(value);
    parts_.changes.changed(Change::timerForm);
}
void TimerControl::setDraftNotes(std::string value) {
    draftNotes_ = std::move(value);
    parts_.changes.changed(Change::timerForm);
}
void TimerControl::setDraftRateText(std::string value) {
    draftRateText_ = std::move(value);
    parts_.changes.changed(Change::timerForm);
}
void TimerControl::setDraftBillable(bool value) {
    draftBillable_ = value;
    parts_.changes.changed(Change::timerForm);
}
void TimerControl::setElapsedSeconds(std::int64_t seconds) {
    // Reported as clock and not as timerForm, so a tick does not announce a form change.
    elapsedSeconds_ = seconds;
    parts_.changes.changed(Change::clock);
}

// Assigns the fields directly, since each setter would announce its own change; one call at the
// end reports form and clock together.
void TimerControl::fillFormFromTimer(const ActiveTimer& timer) {
    draftClient_ = timer.client;
    draftProject_ = timer.project;
    draftTask_ = timer.task;
    draftNotes_ = timer.notes;
    draftRateText_ = form::rateFieldText(timer.hourlyRate);
    draftBillable_ = timer.billable;
    elapsedSeconds_ = timer.elapsedSeconds(parts_.platform.now());
    parts_.changes.changed({Change::timerForm, Change::clock});
}

// Leaves the tick alone, which followDocument starts or stops. With fillForm false the drafts stay
// as typed and only the clock moves.
void TimerControl::timerReplaced(bool fillForm, bool clearNotes) {
    const std::optional<ActiveTimer>& timer = parts_.document.db().activeTimer;
    if (timer) {
        if (fillForm) {
            fillFormFromTimer(*timer);
        }
        setElapsedSeconds(timer->elapsedSeconds(parts_.platform.now()));
    } else {
        setElapsedSeconds(0);
        if (clearNotes) {
            setDraftNotes("");
        }
    }
}

void TimerControl::followDocument() {
    // A tick already in place is kept: startTicking would reset lastTickAt_, and with it the gap
    // by which sleep is noticed.
    if (isRunning() && !tickCancellable_) {
        startTicking();
    } else if (!isRunning()) {
        stopTicking();
        forgetAwayTracking();
    }
}

void TimerControl::documentChanged() {
    if (!isRunning()) {
        forgetAwayTracking();
    } else if (awayQuestion_ && questionTimerStart_ &&
               parts_.document.db().activeTimer->startedAt != *questionTimerStart_) {
        // The start editor, an undo or a merge moved the start under an open question.
        timerStartChanged();
    }
}

void TimerControl::start() {
    // Before the document is read there is nothing to start it in.
    if (isRunning() || parts_.document.loading()) {
        return;
    }
    // The drafts are checked before anything changes, so a text that fails the limits leaves no
    // timer behind.
    if (std::optional<std::string> problem =
            textLimits::problem({draftClient_, draftProject_, {}, draftTask_, draftNotes_})) {
        parts_.banner.show(*problem, true);
        return;
    }
    ChangeHub::Batch batch(parts_.changes);
    const InvoiceProfile& profile = parts_.document.db().profile;
    std::string client = trimmed(draftClient_);
    std::string project = trimmed(draftProject_);
    // Text that cannot be read as a rate falls back to the profile's default.
    double rate = form::readRateText(draftRateText_).value_or(profile.defaultHourlyRate);
    Instant start = parts_.platform.now();
    ActiveTimer timer(start, orDefault(std::move(client), kUnassignedClient),
                      orDefault(std::move(project), kGeneralProject), trimmed(draftTask_),
                      trimmed(draftNotes_), rate, profile.defaultCurrency, draftBillable_);
    parts_.document.change([&](AppDatabase& db) { db.activeTimer = std::move(timer); }, Change::timer);
    setElapsedSeconds(0);
    parts_.document.save();
    startTicking();
}

void TimerControl::applyDrafts() {
    if (!isRunning()) {
        return;
    }
    if (std::optional<std::string> problem =
            textLimits::problem({draftClient_, draftProject_, {}, draftTask_, draftNotes_})) {
        parts_.banner.show(*problem, true);
        return;
    }
    ChangeHub::Batch batch(parts_.changes);
    // Edits a copy and puts it back whole, so the start time and the currency carry over.
    ActiveTimer timer = *parts_.document.db().activeTimer;
    timer.client = orDefault(trimmed(draftClient_), kUnassignedClient);
    timer.project = orDefault(trimmed(draftProject_), kGeneralProject);
    timer.task = trimmed(draftTask_);
    timer.notes = trimmed(draftNotes_);
    // An unreadable or negative rate leaves the timer's rate as it was, while the other fields
    // still go through.
    if (std::optional<double> rate = form::readRateText(draftRateText_); rate && *rate >= 0) {
        timer.hourlyRate = *rate;
    }
    timer.billable = draftBillable_;
    parts_.document.change([&](AppDatabase& db) { db.activeTimer = std::move(timer); }, Change::timer);
    parts_.document.save();
}

// Looks up the client and project now in the form, and leaves the rate field alone when none is
// remembered. A running timer gets the new rate only through applyDrafts.
void TimerControl::applyRememberedRate() {
    const AppDatabase& db = parts_.document.db();
    auto found = db.rememberedRates.find(AppDatabase::rateKey(draftClient_, draftProject_));
    if (found != db.rememberedRates.end()) {
        setDraftRateText(form::rateFieldText(found->second));
    }
}

void TimerControl::stopAndSave() {
    if (!isRunning()) {
        return;
    }
    stopAndSaveUntil(parts_.platform.now());
}

// Returns why a start is refused, or nothing when it is allowed. A start exactly 7 days back or
// exactly now still passes.
std::optional<std::string> TimerControl::startProblem(Instant start) const {
    if (!isRunning()) {
        return "No timer is running.";
    }
    const Instant now = parts_.platform.now();
    if (start > now) {
        return "The start cannot be in the future.";
    }
    if (now - start > kLongestTimerCorrection) {
        return "The start cannot be more than 7 days ago.";
    }
    return std::nullopt;
}

// Both limits are included: an end equal to the start passes and then books the minimum minute.
std::optional<std::string> TimerControl::endProblem(Instant end) const {
    if (!isRunning()) {
        return "No timer is running.";
    }
    if (end < parts_.document.db().activeTimer->startedAt) {
        return "The end cannot be before the start.";
    }
    if (end > parts_.platform.now()) {
        return "The end cannot be in the future.";
    }
    return std::nullopt;
}

// The start is rounded after the check, and downwards: 12:00:07.9 becomes 12:00:07, so rounding
// cannot push it into the future.
std::optional<std::string> TimerControl::setStart(Instant start) {
    if (std::optional<std::string> problem = startProblem(start)) {
        return problem;
    }
    ChangeHub::Batch batch(parts_.changes);
    // The document stores whole seconds.
    const Instant startedAt = std::chrono::floor<std::chrono::seconds>(start);
    parts_.document.change([&](AppDatabase& db) { db.activeTimer->startedAt = startedAt; }, Change::timer);
    // Read back from the changed timer, so the clock follows the new start without waiting for a
    // tick.
    setElapsedSeconds(parts_.document.db().activeTimer->elapsedSeconds(parts_.platform.now()));
    parts_.document.save();
    return std::nullopt;
}

std::optional<std::string> TimerControl::stopAndSaveAt(Instant end) {
    if (std::optional<std::string> problem = endProblem(end)) {
        return problem;
    }
    stopAndSaveUntil(end);
    return std::nullopt;
}

// Needs a running timer, because activeTimer is read without a test; stopAndSave and endProblem
// check for one beforehand.
void TimerControl::stopAndSaveUntil(Instant end) {
    ChangeHub::Batch batch(parts_.changes);
    // Takes in form edits not yet applied. If the drafts fail the limits, applyDrafts shows the
    // problem and changes nothing, and the entry is saved with the timer's earlier values.
    applyDrafts();
    Document& document = parts_.document;
    const ActiveTimer timer = *document.db().activeTimer;
    Instant now = parts_.platform.now();
    // 20 seconds on the timer book 60, while 90 stay 90.
    std::int64_t duration = std::max(timer.elapsedSeconds(end), kMinimumEntrySeconds);
    // The entry belongs to the day the timer was started, even past midnight.
    TimeEntry entry(Uuid::random(), Formatting::isoDate(timer.startedAt), timer.client, timer.project, "",
                    timer.task, timer.notes, duration, timer.hourlyRate, timer.currency, timer.billable,
                    false, std::nullopt, "timer", wholeSeconds(now));

    const std::string key = AppDatabase::rateKey(entry.client, entry.project);
    UndoStep step(UndoAction::stopAndSaveTimer, "Stop & Save");
    step.inserted.push_back({0, entry});
    // The old remembered rate is read before the change below overwrites it, so the step holds
    // both.
    step.rates.push_back({key, document.rememberedRate(key), entry.hourlyRate});
    step.timer = UndoStep::TimerChange{timer, std::nullopt};

    // The entry goes to the front of the list. The undo step, the insert and the delta all name
    // position 0 and have to agree.
    document.change(
        [&](AppDatabase& db) {
            db.entries.insert(db.entries.begin(), entry);
            db.rememberedRates[key] = entry.hourlyRate;
            db.activeTimer.reset();
        },
        {Change::rates, Change::timer}, Document::EntriesChange::possible,
        EntryDeltas{EntryDelta::inserted(0)});
    setElapsedSeconds(0);
    // Only the notes are emptied; client, project, task and rate stay in the form for the next
    // timer.
    setDraftNotes("");
    stopTicking();
    document.save();
    parts_.history.record(std::move(step));
    parts_.banner.showAfterSave(document,
                                "Saved " + Formatting::hoursString(entry.hours()) + " hrs to " +
                                    entry.client + " / " + entry.project + ".",
                                false);
}

void TimerControl::discard() {
    ChangeHub::Batch batch(parts_.changes);
    Document& document = parts_.document;
    // Copied out before the reset, since the undo step needs the timer as it was.
    std::optional<ActiveTimer> discarded = document.db().activeTimer;
    document.change([](AppDatabase& db) { db.activeTimer.reset(); }, Change::timer);
    setElapsedSeconds(0);
    stopTicking();
    document.save();
    // Without a timer there is nothing to bring back, so the banner offers no undo.
    if (!discarded) {
        parts_.banner.showAfterSave(document, "Discarded running timer.", false);
        return;
    }
    UndoStep step(UndoAction::discardTimer, "Discard Timer");
    step.timer = UndoStep::TimerChange{std::move(discarded), std::nullopt};
    parts_.history.record(std::move(step));
    parts_.banner.showAfterSave(document, "Discarded running timer.", false, BannerAction::undo);
}

void TimerControl::startTicking() {
    tickCancellable_.reset();
    // Measuring from now keeps the time before this start from looking like sleep at the first
    // tick.
    lastTickAt_ = parts_.platform.now();
    std::weak_ptr<TimerControl*> weakSelf = self_;
    tickCancellable_ = parts_.platform.everySecond([weakSelf](Instant firedAt) {
        if (auto self = weakSelf.lock()) {
            (*self)->tick(firedAt);
        }
    });
}

void TimerControl::stopTicking() {
    tickCancellable_.reset();
}

void TimerControl::tick(Instant firedAt) {
    const std::optional<ActiveTimer>& timer = parts_.document.db().activeTimer;
    if (timer) {
        ChangeHub::Batch batch(parts_.changes);
        // Worked out from the firing time and not counted up, so late or missed ticks do not make
        // the clock drift.
        setElapsedSeconds(timer->elapsedSeconds(firedAt));
        checkPresenceOnTick(firedAt);
    }
}

} // namespace tallyloom
