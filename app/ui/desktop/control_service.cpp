/*
 * Carries out D-Bus calls on the app state and replies with a value or a named error. A call that
 * comes while the document loads is kept by waitForDocument and run again later through answer,
 * which sends the reply itself, so the same methods work inside and outside a live D-Bus call and
 * fail picks the way an error travels. Starting, stopping or discarding a timer reports success
 * only after failIfNotSaved has seen the write finish. Separately, noticeChanges compares the
 * state with the remembered timer flag and first entry to announce starts and stops, whoever
 * caused them.
 */
#include "ui/desktop/control_service.h"

#include "cli/control_names.h"
#include "database/database_codec.h"
#include "records/formatting.h"
#include "state/sync_status.h"
#include "state/text_limits.h"
#include "state/timer_status.h"
#include "tallyloom1_adaptor.h"
#include "ui/widgets/state_signals.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusReply>

#include <algorithm>

namespace tallyloom {

namespace {

// Callers see the full name: "NotSaved" goes out as org.tallyloom.Tallyloom1.Error.NotSaved.
// Changing a short name therefore changes what a script can match on.
QString errorName(const char* name) {
    return QStringLiteral("org.tallyloom.Tallyloom1.Error.") + QLatin1String(name);
}

// Empty when there are no entries, so a first entry ever saved also compares as different from
// what was there before.
std::optional<Uuid> firstEntryId(const AppDatabase& db) {
    if (db.entries.empty()) {
        return std::nullopt;
    }
    return db.entries.front().id;
}

// Only an error banner explains a failure; a banner with ordinary news would be a misleading
// reason, so the fallback is used then.
QString bannerOr(const TallyloomAppState& state, const QString& fallback) {
    if (state.isBannerError() && state.statusBanner()) {
        return QString::fromStdString(*state.statusBanner());
    }
    return fallback;
}

} // namespace

// The timer flag and first entry are read at construction, so a timer already running is not
// announced as started at the first change.
ControlService::ControlService(TallyloomAppState& state, Platform& platform, QObject* parent)
    : QObject(parent)
    , state_(state)
    , platform_(platform)
    , signals_(new StateSignals(state, {Change::timer, Change::entries}, this))
    , wasRunning_(state.isTimerRunning())
    , firstEntry_(firstEntryId(state.db())) {
    // The generated adaptor exports the slots, signals and the Running property.
    new TallyloomControlAdaptor(this);
    connect(signals_, &StateSignals::changed, this, &ControlService::noticeChanges);
}

ControlService::~ControlService() {
    // Without a successful publish there is nothing to give back: a failed one has already removed
    // its own object.
    if (published_) {
        QDBusConnection bus = QDBusConnection::sessionBus();
        bus.unregisterService(QString::fromLatin1(control::kService));
        bus.unregisterObject(QString::fromLatin1(control::kPath));
    }
}

bool ControlService::publish(QString* error) {
    QDBusConnection bus = QDBusConnection::sessionBus();
    const auto failed = [&](const QString& why) {
        if (error) {
            *error = why;
        }
        return false;
    };
    if (!bus.isConnected()) {
        return failed(QStringLiteral("no session bus"));
    }
    // The object goes up before the name is taken, so a caller who sees the name appear finds the
    // object behind it.
    if (!bus.registerObject(QString::fromLatin1(control::kPath), this)) {
        return failed(QStringLiteral("the object path is taken"));
    }
    const QString service = QString::fromLatin1(control::kService);
    if (!bus.registerService(service)) {
        // Qt leaves the error empty when the name is simply taken; say by whom.
        QString why = bus.lastError().message();
        // The reason is picked in order: the owner's pid if some process holds the name, else the
        // bus's own error text, else a general sentence.
        if (const QDBusReply<uint> owner = bus.interface()->servicePid(service); owner.isValid()) {
            why = QStringLiteral("another process (pid %1) owns the name %2 on the session bus")
                      .arg(owner.value())
                      .arg(service);
        } else if (why.isEmpty()) {
            why = QStringLiteral("the name %1 could not be taken on the session bus").arg(service);
        }
        // Undone so that a later publish does not fail on our own object path.
        bus.unregisterObject(QString::fromLatin1(control::kPath));
        return failed(why);
    }
    published_ = true;
    return true;
}

// Sends an error by one of two routes. For a kept call it replies to the stored message and sets
// answered_, which stops answer from sending a second reply; for a live call it uses Qt's call
// context, and Qt then ignores the slot's return value. A call made directly from C++ gets no
// reply at all. It does not end the caller, which has to return by itself.
void ControlService::fail(const char* name, const QString& message) {
    if (answering_ != nullptr) {
        QDBusConnection::sessionBus().send(answering_->createErrorReply(errorName(name), message));
        answered_ = true;
        return;
    }
    // Qt gives the call's context to the adaptor's parent, which is this object.
    if (calledFromDBus()) {
        sendErrorReply(errorName(name), message);
    }
}

// When this gives true the method must return at once; whatever it returns is dropped, because the
// delayed reply tells Qt that we answer later. A kept call run again is no longer inside a D-Bus
// call, so it passes through here instead of being queued a second time.
bool ControlService::waitForDocument() {
    if (!state_.isLoading() || !calledFromDBus()) {
        return false;
    }
    setDelayedReply(true);
    waiting_.push_back(message());
    return true;
}

void ControlService::documentLoaded() {
    // Remembered before the kept calls run: a timer that was already running in the document is
    // then no start, and its first entry no new one.
    wasRunning_ = state_.isTimerRunning();
    firstEntry_ = firstEntryId(state_.db());
    std::vector<QDBusMessage> waiting;
    // Swapped out first, so a call added to waiting_ meanwhile cannot disturb the loop.
    waiting.swap(waiting_);
    for (const QDBusMessage& call : waiting) {
        answer(call);
    }
}

void ControlService::documentUnreadable(const QString& message) {
    std::vector<QDBusMessage> waiting;
    waiting.swap(waiting_);
    for (const QDBusMessage& call : waiting) {
        QDBusConnection::sessionBus().send(call.createErrorReply(errorName("Failed"), message));
    }
}

// Qt has finished dispatching a kept call, so the method is found here by name. A new method that
// uses waitForDocument needs a branch here too; without one its kept call would get an empty reply
// and never run. ShowWorkspace and ShowTimerPanel do not wait and so have none.
void ControlService::answer(const QDBusMessage& call) {
    answering_ = &call;
    answered_ = false;
    const QList<QVariant> args = call.arguments();
    const auto text = [&args](qsizetype i) {
        return i < args.size() ? args[i].toString() : QString();
    };
    const QString member = call.member();
    QVariant result;
    if (member == QLatin1String("StartTimer")) {
        StartTimer(text(0), text(1), text(2), text(3));
    } else if (member == QLatin1String("StopTimer")) {
        result = StopTimer();
    } else if (member == QLatin1String("DiscardTimer")) {
        DiscardTimer();
    } else if (member == QLatin1String("ToggleTimer")) {
        result = ToggleTimer();
    } else if (member == QLatin1String("Status")) {
        result = Status();
    } else if (member == QLatin1String("EnableSync")) {
        EnableSync(text(0), text(1));
    } else if (member == QLatin1String("DisableSync")) {
        DisableSync();
    } else if (member == QLatin1String("SyncStatus")) {
        result = SyncStatus(text(0));
    }
    // An invalid result marks a method without a return value: DiscardTimer gets a bare reply,
    // while StopTimer's string is a valid result even when empty. If fail has already replied,
    // nothing more is sent.
    if (!answered_) {
        QDBusConnection::sessionBus().send(result.isValid() ? call.createReply(result) : call.createReply());
    }
    // The pointer refers to a message in the caller's local list; left set, it would dangle and
    // draw later errors to an old call.
    answering_ = nullptr;
}

bool ControlService::failIfNotSaved() {
    // The change happened in the app and is kept there, but a script must not take "done" for
    // "on disk": the reply waits for the write, and after a failure the next change retries it.
    state_.finishSaving();
    if (!state_.lastSaveFailed()) {
        return false;
    }
    fail("NotSaved", bannerOr(state_, QStringLiteral("The change could not be saved.")));
    return true;
}

void ControlService::StartTimer(const QString& client, const QString& project, const QString& task,
                                const QString& notes) {
    if (waitForDocument()) {
        return;
    }
    if (state_.isTimerRunning()) {
        fail("AlreadyRunning", QStringLiteral("A timer is already running."));
        return;
    }
    // Refused before anything is copied: a caller's text of megabytes never reaches the form.
    const std::string clientText = client.toStdString();
    const std::string projectText = project.toStdString();
    const std::string taskText = task.toStdString();
    const std::string notesText = notes.toStdString();
    if (std::optional<std::string> problem =
            textLimits::problem({clientText, projectText, {}, taskText, notesText})) {
        fail("Failed", QString::fromStdString(*problem));
        return;
    }
    // As the panel's form does: the default rate, replaced by the one remembered for the pair.
    state_.setDraftClient(clientText);
    // Client and project come before applyRememberedRate, which looks up their pair, and so does
    // the default rate, which would otherwise overwrite the remembered one.
    state_.setDraftProject(projectText);
    state_.setDraftRateText(TallyloomAppState::rateFieldText(state_.db().profile.defaultHourlyRate));
    state_.applyRememberedRate();
    state_.setDraftTask(taskText);
    state_.setDraftNotes(notesText);
    state_.startTimer();
    // Success is judged by the state itself: if no timer runs now, the start was refused.
    if (!state_.isTimerRunning()) {
        fail("Failed", bannerOr(state_, QStringLiteral("The timer could not be started.")));
    } else {
        failIfNotSaved();
    }
}

QString ControlService::StopTimer() {
    if (waitForDocument()) {
        return {};
    }
    if (!state_.isTimerRunning()) {
        fail("NotRunning", QStringLiteral("No timer is running."));
        return {};
    }
    state_.stopAndSaveTimer();
    // A timer still running means the stop was refused. The check for no entries also protects the
    // front() that supplies the returned id.
    if (state_.isTimerRunning() || state_.db().entries.empty()) {
        fail("Failed", bannerOr(state_, QStringLiteral("The timer could not be saved.")));
        return {};
    }
    if (failIfNotSaved()) {
        return {};
    }
    return QString::fromStdString(state_.db().entries.front().id.toString());
}

void ControlService::DiscardTimer() {
    if (waitForDocument()) {
        return;
    }
    if (!state_.isTimerRunning()) {
        fail("NotRunning", QStringLiteral("No timer is running."));
        return;
    }
    state_.discardTimer();
    failIfNotSaved();
}

// Returns whether a timer runs afterwards. The work and any error replies are left to StopTimer
// and StartTimer; after an error the returned value no longer reaches the caller.
bool ControlService::ToggleTimer() {
    if (waitForDocument()) {
        return false;
    }
    if (state_.isTimerRunning()) {
        StopTimer();
        return state_.isTimerRunning();
    }
    // The entry made last, wherever an import or a sort put it.
    const auto& entries = state_.db().entries;
    // With entries created at 9:00, 11:00 and 10:00, in that order, the second is taken; on equal
    // times the one nearer the front wins. Its notes are not carried over, and with no entries the
    // timer starts blank.
    const auto last =
        std::max_element(entries.begin(), entries.end(),
                         [](const TimeEntry& a, const TimeEntry& b) { return a.createdAt < b.createdAt; });
    if (last == entries.end()) {
        StartTimer({}, {}, {}, {});
    } else if (std::optional<std::string> problem =
                   textLimits::problem({last->client, last->project, {}, last->task, {}})) {
        // Told before any copy: an entry's text of megabytes (a hand edit, an import) would
        // otherwise be copied twice over on every toggle only to be refused.
        fail("Failed", QString::fromStdString(*problem));
    } else {
        StartTimer(QString::fromStdString(last->client), QString::fromStdString(last->project),
                   QString::fromStdString(last->task), {});
    }
    return state_.isTimerRunning();
}

QVariantMap ControlService::Status() {
    if (waitForDocument()) {
        return {};
    }
    // Answered from memory, never after a save still being written: a panel polls every second
    // and must not stall behind a large document's write. The platform's clock: what the state
    // counts elapsed time by. Today's hours are summed again only when the entries or the day
    // changed, so a panel polling every second costs nothing at any size.
    const Instant now = platform_.now();
    TimerStatus status = runningTimerStatus(state_.db().activeTimer, now);
    const std::string today = Formatting::isoDate(now);
    if (!todayHours_ || todayHours_->generation != state_.entriesGeneration() || todayHours_->day != today) {
        todayHours_ = TodayHours{state_.entriesGeneration(), today, hoursDatedOn(state_.db().entries, today)};
    }
    status.todayHours = todayHours_->hours;
    QVariantMap map{
        {QStringLiteral("running"), status.running},
        {QStringLiteral("client"), QString::fromStdString(status.client)},
        {QStringLiteral("project"), QString::fromStdString(status.project)},
        {QStringLiteral("task"), QString::fromStdString(status.task)},
        {QStringLiteral("elapsedSeconds"), static_cast<qlonglong>(status.elapsedSeconds)},
        {QStringLiteral("todayHours"), status.todayHours},
    };
    // The key is left out when there is no start time, so a reader has to test for it.
    if (status.startedAt) {
        map.insert(QStringLiteral("startedAt"),
                   QString::fromStdString(DatabaseCodec::formatDateTime(*status.startedAt)));
    }
    return map;
}

void ControlService::EnableSync(const QString& folder, const QString& computerName) {
    if (waitForDocument()) {
        return;
    }
    const std::filesystem::path path(folder.toStdString());
    // Relative to what? The caller's working folder is not ours.
    if (!path.is_absolute()) {
        fail("Failed", QStringLiteral("the sync folder must be an absolute path"));
        return;
    }
    // A D-Bus string cannot be null, so an empty one stands for "no name given" and is passed on
    // as an absent value.
    std::optional<std::string> name;
    if (!computerName.isEmpty()) {
        name = computerName.toStdString();
    }
    if (std::optional<std::string> problem = state_.sync().enable(path, std::move(name))) {
        fail("Failed", QString::fromStdString(*problem));
        return;
    }
    failIfNotSaved();
}

void ControlService::DisableSync() {
    if (waitForDocument()) {
        return;
    }
    if (std::optional<std::string> problem = state_.sync().disable()) {
        fail("Failed", QString::fromStdString(*problem));
    }
}

QString ControlService::SyncStatus(const QString& form) {
    if (waitForDocument()) {
        return {};
    }
    if (form != QLatin1String("text") && form != QLatin1String("json")) {
        fail("Failed", QStringLiteral("the status comes as \"text\" or \"json\", not \"%1\"").arg(form));
        return {};
    }
    // The namespace is needed: inside this class the plain name means the method.
    const tallyloom::SyncStatus status = state_.sync().status();
    return QString::fromStdString(form == QLatin1String("json") ? syncStatusJson(status)
                                                                : syncStatusText(status));
}

// Does not wait for the document, since it only passes the request on as a signal.
void ControlService::ShowWorkspace() {
    emit showWorkspaceRequested();
}

void ControlService::ShowTimerPanel() {
    emit showTimerPanelRequested();
}

// Runs after timer or entry changes from the window as well as from D-Bus. If the first entry was
// A and a stop puts B in front with source "timer", TimerStopped carries B's id; after a discard A
// is still first and the id is empty.
void ControlService::noticeChanges() {
    const bool running = state_.isTimerRunning();
    const std::optional<Uuid> first = firstEntryId(state_.db());
    if (running != wasRunning_) {
        if (running) {
            emit TimerStarted();
        } else {
            // A stop that saved put its entry at the front; a discard left the front as it was.
            const bool saved = first && first != firstEntry_ && state_.db().entries.front().source == "timer";
            emit TimerStopped(saved ? QString::fromStdString(first->toString()) : QString());
        }
        if (published_) {
            // Qt does not announce property changes on D-Bus by itself, so the standard signal is
            // built by hand: the interface, the changed values, and an empty list of properties
            // without a value.
            QDBusMessage changed = QDBusMessage::createSignal(
                QString::fromLatin1(control::kPath), QStringLiteral("org.freedesktop.DBus.Properties"),
                QStringLiteral("PropertiesChanged"));
            changed << QString::fromLatin1(control::kInterface)
                    << QVariantMap{{QStringLiteral("Running"), running}} << QStringList();
            QDBusConnection::sessionBus().send(changed);
        }
    }
    // Updated even when the timer flag did not change. Otherwise an entry that came to the front
    // while a timer ran would still look new when that timer is discarded.
    wasRunning_ = running;
    firstEntry_ = first;
}

} // namespace tallyloom
