/*
 * Runs the terminal commands: it parses the words after the program name, has the running app
 * carry them out over D-Bus, and turns the outcome into output and an exit code. runCommandLine
 * picks the handler. status and sync can fall back to the data folder's files when the app is not
 * reached, while start, stop, toggle and show need the app. Before a command is sent, the owner of
 * the bus name is matched by pid against the folder's instance record. Errors go to stderr and
 * results to stdout, and handlers return their exit code instead of ending the process.
 */
#include "cli/command_line.h"

#include "cli/control_names.h"
#include "cli/status_read.h"
#include "database/database_codec.h"
#include "database/local_database_store.h"
#include "state/headless_platform.h"
#include "state/instance_record.h"
#include "state/sync_status.h"
#include "state/tallyloom_app_state.h"
#include "state/timer_status.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusReply>
#include <QVariantMap>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace tallyloom {

namespace {

// Printed whole by the help command and cut down by synopsis() for an unknown one. That cut relies
// on the SYNOPSIS heading ending its line and on a blank line closing the section, so an edit has
// to keep both. The exit codes listed at the end must stay in step with the values returned below.
constexpr char kHelp[] = R"(NAME
    tallyloom - time tracker and invoicing for freelancers

SYNOPSIS
    tallyloom
    tallyloom status [--json | --waybar]
    tallyloom start CLIENT PROJECT [--task TASK] [--notes NOTES]
    tallyloom stop
    tallyloom toggle
    tallyloom show [--panel]
    tallyloom sync enable PATH [--name NAME]
    tallyloom sync disable
    tallyloom sync status [--json]
    tallyloom --help

DESCRIPTION
    Without a command, starts the desktop app, or brings the running one forward. Its data lives
    in $XDG_DATA_HOME/Tallyloom (else ~/.local/share/Tallyloom).

COMMANDS
    status      Prints one line about the timer and exits: "CLIENT / PROJECT — 1:02:03" while
                one runs, "Idle · today 6.75 hrs" while none does. Asks the running app of
                this data folder; when none runs, reads the database the way the app loads it
                (the file, else its backup), only the timer and today's entries, and never
                writes. Works without a display (over SSH, from a panel's script).
                --json    {"running":…,"client":…,"project":…,"task":…,"startedAt":…,
                          "elapsedSeconds":…,"todayHours":…}
                --waybar  a waybar custom module's JSON: text, tooltip, class "running"/"idle"
    start       Starts a timer in the running app for CLIENT and PROJECT, with the remembered
                rate of that pair, else the default rate. Fails while a timer runs.
    stop        Saves the running timer as a time entry and prints the entry's id.
    toggle      Stops the running timer, or starts one for the last entry's client, project
                and task.
    show        Opens the workspace window; with --panel, the timer panel.
    sync        Syncs this time log with other computers through a folder that a sync engine
                (Syncthing, Nextcloud, Dropbox, a network share) replicates; never the data
                folder itself. Each computer writes only its own files in PATH/Tallyloom/.
                enable PATH [--name NAME]
                          turns syncing on through PATH (a copy of the data goes into
                          backups/ first, then what other computers wrote is merged), with
                          NAME as this computer's name (the host name until changed)
                disable   stops writing into the folder; everything stays on this computer
                status    the folder, this computer's name and id, and every other computer
                          seen with its last change and entry count, and what was skipped
                          --json  {"folder":…,"computer":{"id":…,"name":…},"others":[{"id":…,
                                  "name":…,"lastChange":…,"entries":…}],"skipped":[…],
                                  "problem":…}
                Goes through the running app; when none runs, acts on the data folder's
                files with the same checks.

    start, stop, toggle and show talk to the running app over D-Bus (org.tallyloom.Tallyloom,
    object /org/tallyloom/Tallyloom, interface org.tallyloom.Tallyloom1).

    They only talk to the app that runs on this data folder: a program that owns the bus name
    but is not the process holding the folder's lock is refused.

EXIT STATUS
    0   done
    1   the app is not running, or it refused the request (the message says why)
    2   the database cannot be read (status), or the command line is wrong
    3   the app did not answer in time (the command may still take effect), or it ended
        before it answered; either way check with 'tallyloom status' before repeating it
)";

// The exit code for a call whose outcome is unknown. It differs from 1 so that a script can tell a
// command that may have run from one that was refused.
constexpr int kNoAnswer = 3;
// How long callApp waits for a reply. statusFromApp has its own limit of one second, since it has
// the files to fall back on.
constexpr int kCallTimeoutMs = 10000;

void printLine(const std::string& line) {
    std::fwrite(line.data(), 1, line.size(), stdout);
    std::fputc('\n', stdout);
}

// Returns the exit code for a wrong command line, so a parser can write "return usage(...)" and
// stop before anything is sent or changed.
int usage(const std::string& problem) {
    std::fprintf(stderr, "tallyloom: %s\nTry 'tallyloom --help'.\n", problem.c_str());
    return 2;
}

// The SYNOPSIS section of the help.
std::string_view synopsis() {
    const std::string_view help = kHelp;
    // The section runs from its heading to the next blank line. The + 1 keeps the first of the two
    // newlines, so the text ends with a line break but without the blank line.
    const std::size_t start = help.find("SYNOPSIS\n");
    return help.substr(start, help.find("\n\n", start) - start + 1);
}

// Rebuilds the status from the map in the app's Status reply. A missing key gives the default of
// its type: false, an empty text or 0. Only startedAt is tested for presence, so that it stays
// unset rather than being parsed from an empty text.
TimerStatus statusFromReply(const QVariantMap& map) {
    TimerStatus status;
    status.running = map.value(QStringLiteral("running")).toBool();
    status.client = map.value(QStringLiteral("client")).toString().toStdString();
    status.project = map.value(QStringLiteral("project")).toString().toStdString();
    status.task = map.value(QStringLiteral("task")).toString().toStdString();
    status.elapsedSeconds = map.value(QStringLiteral("elapsedSeconds")).toLongLong();
    status.todayHours = map.value(QStringLiteral("todayHours")).toDouble();
    if (map.contains(QStringLiteral("startedAt"))) {
        status.startedAt =
            DatabaseCodec::parseDateTime(map.value(QStringLiteral("startedAt")).toString().toStdString());
    }
    return status;
}

// Whether the program that owns the bus name is the one holding this data folder's lock: its
// pid against the one in the folder's instance record. Another program that took the name
// first, or the app of another data folder, must not receive this folder's commands. `why`
// receives the reason when it is not.
bool ownerRunsThisDataFolder(QDBusConnection& bus, std::string* why = nullptr) {
    const QDBusReply<uint> owner = bus.interface()->servicePid(QString::fromLatin1(control::kService));
    const std::filesystem::path folder = LocalDatabaseStore::defaultDirectoryURL();
    const std::optional<InstanceRecord> record = readInstanceRecord(folder);
    // With no owner of the name the pid reply is invalid, and without a record there is nothing to
    // compare, so both cases count as a mismatch. An owner with pid 4120 against a recorded 3977
    // is refused too.
    if (owner.isValid() && record && record->pid > 0 && static_cast<pid_t>(owner.value()) == record->pid) {
        return true;
    }
    if (why) {
        const std::string ownerPid = owner.isValid() ? std::to_string(owner.value()) : std::string("unknown");
        const std::string holder =
            record && record->pid > 0 ? "pid " + std::to_string(record->pid) : std::string("no running copy");
        *why = "the program that answers on the session bus (pid " + ownerPid +
               ") is not the Tallyloom that runs on the data folder " + folder.string() + " (" + holder +
               "); the command is not sent.";
    }
    return false;
}

// Whether a session bus can be reached without starting one: libdbus would otherwise try to
// launch a bus for an X display, which a panel's script over SSH must never wait for.
bool sessionBusAddressKnown() {
    // A non-empty variable is enough here. Whether that bus really answers shows later, in
    // isConnected().
    if (const char* address = std::getenv("DBUS_SESSION_BUS_ADDRESS");
        address != nullptr && address[0] != '\0') {
        return true;
    }
    // Without the variable, a socket named "bus" in the runtime directory counts. The directory
    // must be an absolute path, and a plain file of that name does not pass.
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    struct stat status {};
    return runtime != nullptr && runtime[0] == '/' &&
           ::stat((std::string(runtime) + "/bus").c_str(), &status) == 0 && S_ISSOCK(status.st_mode);
}

// The status from the running app of this data folder, from its memory: nothing when it does not
// run (or does not answer at once), so the caller reads the files instead.
std::optional<TimerStatus> statusFromApp(int argc, char* argv[]) {
    // This has to come before the connection is asked for, because connecting is the step that
    // could launch a bus.
    if (!sessionBusAddressKnown()) {
        return std::nullopt;
    }
    // Lives only as long as this function. Qt allows one application object at a time, which is
    // why runCommandLine hands over to status() before it creates its own.
    QCoreApplication app(argc, argv);
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected() || !ownerRunsThisDataFolder(bus)) {
        return std::nullopt;
    }
    QDBusMessage call = QDBusMessage::createMethodCall(
        QString::fromLatin1(control::kService), QString::fromLatin1(control::kPath),
        QString::fromLatin1(control::kInterface), QStringLiteral("Status"));
    call.setAutoStartService(false);
    // A stopped or busy app must not hold up a panel that asks every second.
    const QDBusMessage reply = bus.call(call, QDBus::Block, 1000);
    // An error, a timeout and a reply without a value are treated alike: no message is printed,
    // and status() goes on to the files.
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty()) {
        return std::nullopt;
    }
    return statusFromReply(qdbus_cast<QVariantMap>(reply.arguments().constFirst()));
}

// Checks all options before it asks the app or opens a file. When both --json and --waybar are
// given, the last one wins.
int status(int argc, char* argv[], const std::vector<std::string_view>& options) {
    enum class Form { line, json, waybar } form = Form::line;
    for (std::string_view option : options) {
        if (option == "--json") {
            form = Form::json;
        } else if (option == "--waybar") {
            form = Form::waybar;
        } else {
            return usage("status takes --json or --waybar, not '" + std::string(option) + "'");
        }
    }
    std::optional<TimerStatus> now = statusFromApp(argc, argv);
    if (!now) {
        StatusRead read =
            readStatusFromFiles(LocalDatabaseStore::defaultDirectoryURL(), std::chrono::system_clock::now());
        // The read gives either a status or an error text, so the message is there whenever the
        // status is empty.
        if (!read.status) {
            std::fprintf(stderr, "tallyloom: %s\n", read.error.c_str());
            return 2;
        }
        now = std::move(read.status);
    }
    printLine(form == Form::json     ? statusJson(*now)
              : form == Form::waybar ? waybarJson(*now)
                                     : statusLine(*now));
    return 0;
}

// Callers test message first and pass exitCode on when it is empty. A plain "return {}" therefore
// means a failure with code 1, and a reply is stored together with code 0, which lets show return
// exitCode without looking at the message.
struct AppReply {
    std::optional<QDBusMessage> message; // the reply; nothing when the call failed
    int exitCode = 1;                    // the exit code when it failed
};

// One call to the running app; never starts it through D-Bus activation, so "not running" is
// told rather than a second way of launching hidden in a script.
AppReply callApp(const QString& method, const QVariantList& arguments = {}) {
    // The bus, the registered name and the owner's pid are checked in that order, so each failure
    // gets its own message. Up to that point no command has been sent, and the result is code 1.
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected()) {
        std::fprintf(stderr, "tallyloom: no D-Bus session bus, so Tallyloom cannot be reached (%s).\n",
                     qPrintable(bus.lastError().message()));
        return {};
    }
    if (!bus.interface()->isServiceRegistered(QString::fromLatin1(control::kService)).value()) {
        std::fprintf(stderr, "tallyloom: Tallyloom is not running. Start it with 'tallyloom'.\n");
        return {};
    }
    if (std::string why; !ownerRunsThisDataFolder(bus, &why)) {
        std::fprintf(stderr, "tallyloom: %s\n", why.c_str());
        return {};
    }
    QDBusMessage call = QDBusMessage::createMethodCall(QString::fromLatin1(control::kService),
                                                       QString::fromLatin1(control::kPath),
                                                       QString::fromLatin1(control::kInterface), method);
    call.setArguments(arguments);
    call.setAutoStartService(false);
    QDBusMessage reply = bus.call(call, QDBus::Block, kCallTimeoutMs);
    if (reply.type() == QDBusMessage::ReplyMessage) {
        return {reply, 0};
    }
    // No answer is no verdict: the call may be queued in a stopped or busy app and run later.
    const QDBusError error(reply);
    if (error.type() == QDBusError::NoReply || error.type() == QDBusError::Timeout ||
        error.type() == QDBusError::TimedOut) {
        // The bus says "no reply" too when the app ended during the call: nothing is queued then,
        // but whether it saved first is as unknown.
        if (!bus.interface()->isServiceRegistered(QString::fromLatin1(control::kService)).value()) {
            std::fprintf(stderr, "tallyloom: Tallyloom ended before it answered; check with 'tallyloom "
                                 "status' whether the command took effect.\n");
        } else {
            std::fprintf(stderr,
                         "tallyloom: Tallyloom did not answer in time; the command may still take effect.\n");
        }
        return {std::nullopt, kNoAnswer};
    }
    // What is left is a definite error from the app or the bus. Its own text is shown, and the
    // code is 1 because the outcome is known.
    std::fprintf(stderr, "tallyloom: %s\n", qPrintable(reply.errorMessage()));
    return {};
}

// Used after start and toggle: a second call fetches the status, so the printed line is the app's
// own state after the change and not a guess from the arguments.
int printAppStatus() {
    const AppReply reply = callApp(QStringLiteral("Status"));
    if (!reply.message) {
        return reply.exitCode;
    }
    if (reply.message->arguments().isEmpty()) {
        return 1;
    }
    printLine(statusLine(statusFromReply(qdbus_cast<QVariantMap>(reply.message->arguments().constFirst()))));
    return 0;
}

// Sorts the words into two positional names and two optional texts. The flags may stand before,
// between or after the names, and a flag given twice keeps its last value. A task or notes text
// that is not given is sent as an empty string.
int start(const std::vector<std::string_view>& arguments) {
    std::vector<QString> positional;
    QString task;
    QString notes;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string_view argument = arguments[i];
        if (argument == "--task" || argument == "--notes") {
            if (i + 1 == arguments.size()) {
                return usage(std::string(argument) + " needs a value");
            }
            // The word after a flag is taken as its value whatever it looks like, and the
            // increment keeps the loop from reading it again as a name.
            const std::string_view value = arguments[++i];
            (argument == "--task" ? task : notes) =
                QString::fromUtf8(value.data(), static_cast<qsizetype>(value.size()));
        } else {
            positional.push_back(QString::fromUtf8(argument.data(), static_cast<qsizetype>(argument.size())));
        }
    }
    // A name with spaces has to be quoted in the shell: start Acme Corp Website arrives as three
    // names and is refused, while start "Acme Corp" Website gives two.
    if (positional.size() != 2) {
        return usage("start needs a client and a project: tallyloom start \"Client\" \"Project\"");
    }
    if (const AppReply reply =
            callApp(QStringLiteral("StartTimer"), {positional[0], positional[1], task, notes});
        !reply.message) {
        return reply.exitCode;
    }
    return printAppStatus();
}

// Handles show, stop and toggle. Toggle has no test of its own: a verb that gets past the show and
// stop branches is sent as ToggleTimer, so a new verb needs a branch here or in runCommandLine.
int callVerb(std::string_view verb, const std::vector<std::string_view>& options) {
    if (verb == "show") {
        if (options.size() > 1 || (options.size() == 1 && options[0] != "--panel")) {
            return usage("show takes only --panel");
        }
        const bool panel = options.size() == 1;
        return callApp(panel ? QStringLiteral("ShowTimerPanel") : QStringLiteral("ShowWorkspace")).exitCode;
    }
    if (!options.empty()) {
        return usage(std::string(verb) + " takes no arguments");
    }
    if (verb == "stop") {
        const AppReply reply = callApp(QStringLiteral("StopTimer"));
        if (!reply.message) {
            return reply.exitCode;
        }
        if (reply.message->arguments().isEmpty()) {
            return 1;
        }
        // The reply's first value is the id of the saved entry. It is printed alone on its line so
        // that a script can capture it.
        printLine(reply.message->arguments().constFirst().toString().toStdString());
        return 0;
    }
    if (const AppReply reply = callApp(QStringLiteral("ToggleTimer")); !reply.message) {
        return reply.exitCode;
    }
    return printAppStatus();
}

// The data folder's lock, as the app takes it, while the command line changes its files; closed
// (and so released) when it goes.
class FolderLock {
public:
    explicit FolderLock(const std::filesystem::path& folder)
        : fd_(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)) {
        // LOCK_NB makes a taken lock fail at once instead of blocking the terminal. The lock
        // belongs to the open descriptor, so the descriptor is kept open for as long as the object
        // lives.
        if (fd_ >= 0 && ::flock(fd_, LOCK_EX | LOCK_NB) != 0) {
            // Saved before close(), which may change errno. heldByAnother() depends on this value.
            error_ = errno;
            ::close(fd_);
            fd_ = -1;
        } else if (fd_ < 0) {
            error_ = errno;
        }
    }
    ~FolderLock() {
        if (fd_ >= 0) {
            ::close(fd_);
        }
    }
    // A copy would close the same descriptor a second time, and the first close would already
    // release the lock.
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;
    bool held() const { return fd_ >= 0; }
    // flock reports EWOULDBLOCK when another descriptor holds the lock. Other values mean that the
    // folder could not be opened or locked at all.
    bool heldByAnother() const { return error_ == EWOULDBLOCK; }
    int error() const { return error_; }

private:
    int fd_ = -1;
    int error_ = 0;
};

// Tells only that some program owns the bus name. Whether it is the app of this data folder is
// left to callApp.
bool appReachable() {
    if (!sessionBusAddressKnown()) {
        return false;
    }
    QDBusConnection bus = QDBusConnection::sessionBus();
    return bus.isConnected() &&
           bus.interface()->isServiceRegistered(QString::fromLatin1(control::kService)).value();
}

// The app formats the text itself, as JSON or plain lines, and the reply is printed as it came.
int printSyncStatusFromApp(bool json) {
    const AppReply reply =
        callApp(QStringLiteral("SyncStatus"), {json ? QStringLiteral("json") : QStringLiteral("text")});
    if (!reply.message) {
        return reply.exitCode;
    }
    if (reply.message->arguments().isEmpty()) {
        return 1;
    }
    printLine(reply.message->arguments().constFirst().toString().toStdString());
    return 0;
}

// Acts on the data folder's files while no app runs on it, under its lock, so that an app
// started meanwhile waits its turn instead of saving over the change.
int syncWithoutApp(std::string_view action, const std::optional<std::filesystem::path>& folder,
                   const std::optional<std::string>& name, bool json) {
    const std::filesystem::path data = LocalDatabaseStore::defaultDirectoryURL();
    // Status returns before the folder is created or locked, so asking changes nothing and also
    // works while another process holds the lock.
    if (action == "status") {
        const SyncStatus status = readSyncStatus(data);
        printLine(json ? syncStatusJson(status) : syncStatusText(status));
        return 0;
    }
    std::error_code error;
    // The lock needs an existing directory. An error here is not tested, because a folder that is
    // still missing makes the lock fail just below, with the reason.
    std::filesystem::create_directories(data, error);
    FolderLock lock(data);
    if (!lock.held()) {
        if (lock.heldByAnother()) {
            std::fprintf(stderr,
                         "tallyloom: Tallyloom runs on the data folder %s but cannot be reached over D-Bus; "
                         "nothing was changed.\n",
                         data.c_str());
        } else {
            std::fprintf(stderr, "tallyloom: cannot lock the data folder %s: %s\n", data.c_str(),
                         std::strerror(lock.error()));
        }
        return 1;
    }
    // Declared after the lock, so the state and the platform are destroyed first and the lock is
    // released last.
    HeadlessPlatform platform;
    TallyloomAppState state(LocalDatabaseStore(data / "database.json"), platform);
    // The folder is dereferenced without a check: syncVerb refuses enable without a path before it
    // gets here.
    const std::optional<std::string> problem =
        action == "enable" ? state.sync().enable(*folder, name) : state.sync().disable();
    // The save is finished before its result is asked, and while the lock is still held.
    state.finishSaving();
    if (problem) {
        std::fprintf(stderr, "tallyloom: %s\n", problem->c_str());
        return 1;
    }
    if (state.lastSaveFailed()) {
        std::fprintf(stderr, "tallyloom: %s\n",
                     state.statusBanner().value_or("the change could not be saved").c_str());
        return 1;
    }
    printLine(syncStatusText(state.sync().status()));
    return 0;
}

// Each word is matched against the action it belongs to, so --json after enable, or a second path,
// is refused. Both ways of acting, through the app and on the files, come after all the checks, so
// a wrong command line changes nothing.
int syncVerb(const std::vector<std::string_view>& arguments) {
    if (arguments.empty()) {
        return usage("sync needs enable PATH, disable or status");
    }
    const std::string_view action = arguments[0];
    std::optional<std::filesystem::path> folder;
    std::optional<std::string> name;
    bool json = false;
    for (std::size_t i = 1; i < arguments.size(); ++i) {
        const std::string_view argument = arguments[i];
        if (action == "enable" && argument == "--name") {
            if (i + 1 == arguments.size()) {
                return usage("--name needs a value");
            }
            name = std::string(arguments[++i]);
            // An empty name is refused because the D-Bus call below sends an empty text to mean
            // that no name was given.
            if (name->empty()) {
                return usage("--name needs a name that is not empty");
            }
        } else if (action == "enable" && !folder && !argument.starts_with("--")) {
            // Only the first word without leading dashes becomes the folder. One whose name starts
            // with "--" can be given as ./--name.
            folder = std::filesystem::path(std::string(argument));
        } else if (action == "status" && argument == "--json") {
            json = true;
        } else {
            return usage("sync " + std::string(action) + " does not take '" + std::string(argument) + "'");
        }
    }
    if (action != "enable" && action != "disable" && action != "status") {
        return usage("sync takes enable PATH, disable or status, not '" + std::string(action) + "'");
    }
    if (action == "enable") {
        if (!folder) {
            return usage("sync enable needs the folder to sync through: tallyloom sync enable PATH");
        }
        // The app runs in another working folder: it gets the path as meant here.
        std::error_code error;
        folder = std::filesystem::absolute(*folder, error);
        if (error) {
            return usage("the folder's path cannot be made absolute: " + error.message());
        }
    }
    // Files are touched only when nobody owns the bus name or no bus is reachable. If another
    // program owns the name, callApp refuses with code 1 and there is no fallback to the files.
    if (!appReachable()) {
        return syncWithoutApp(action, folder, name, json);
    }
    if (action == "status") {
        return printSyncStatusFromApp(json);
    }
    const AppReply reply =
        action == "enable"
            ? callApp(QStringLiteral("EnableSync"),
                      {QString::fromStdString(folder->string()), QString::fromStdString(name.value_or(""))})
            : callApp(QStringLiteral("DisableSync"));
    if (!reply.message) {
        return reply.exitCode;
    }
    // Shows the result of the change as text, since --json is accepted only with status.
    return printSyncStatusFromApp(false);
}

// The words runCommandLine accepts. Adding one here is not enough: without a branch of its own it
// would reach the end of callVerb and toggle the timer.
constexpr const char* kVerbs[] = {"status", "start", "stop",   "toggle", "show",
                                  "sync",   "help",  "--help", "-h"};

bool isVerb(std::string_view argument) {
    for (const char* verb : kVerbs) {
        if (argument == verb) {
            return true;
        }
    }
    return false;
}

} // namespace

// For example, "-h" is in the list and "strat" is a plain word, so both count as commands, the
// second to be reported as unknown. "-platform", an empty word and a null pointer do not.
bool isCommandLineVerb(const char* argument) {
    // Options ("-platform", "--session") belong to the desktop app; any word is a command, and
    // one that is not known is told as such rather than reaching Qt, which may have no display.
    return argument != nullptr && (isVerb(argument) || (argument[0] != '-' && argument[0] != '\0'));
}

// Needs at least two arguments, since argv[1] is read unchecked and the rest starts at argv + 2.
// The views point into argv and copy nothing.
int runCommandLine(int argc, char* argv[]) {
    const std::string_view verb = argv[1];
    const std::vector<std::string_view> rest(argv + 2, argv + argc);
    if (verb == "help" || verb == "--help" || verb == "-h") {
        std::fputs(kHelp, stdout);
        return 0;
    }
    if (!isVerb(verb)) {
        // The precision bounds the output because a string_view need not end in a zero byte:
        // synopsis() is a piece from the middle of the help.
        std::fprintf(stderr, "tallyloom: unknown command '%.*s'\n%.*s", static_cast<int>(verb.size()),
                     verb.data(), static_cast<int>(synopsis().size()), synopsis().data());
        return 2;
    }
    // Has to stay above the application object below, since statusFromApp creates its own.
    if (verb == "status") {
        return status(argc, argv, rest);
    }
    // D-Bus needs an application object for its connection, but no display.
    QCoreApplication app(argc, argv);
    if (verb == "start") {
        return start(rest);
    }
    if (verb == "sync") {
        return syncVerb(rest);
    }
    return callVerb(verb, rest);
}

} // namespace tallyloom
