#include "cli/command_line.h"

#include "cli/control_names.h"
#include "cli/status_read.h"
#include "database/database_codec.h"
#include "database/local_database_store.h"
#include "state/instance_record.h"
#include "state/timer_status.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusReply>
#include <QVariantMap>

#include <sys/stat.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

namespace tallyloom {

namespace {

constexpr char kHelp[] = R"(NAME
    tallyloom - time tracker and invoicing for freelancers

SYNOPSIS
    tallyloom
    tallyloom status [--json | --waybar]
    tallyloom start CLIENT PROJECT [--task TASK] [--notes NOTES]
    tallyloom stop
    tallyloom toggle
    tallyloom show [--panel]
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

    start, stop, toggle and show talk to the running app over D-Bus (org.tallyloom.Tallyloom,
    object /org/tallyloom/Tallyloom, interface org.tallyloom.Tallyloom1).

    They only talk to the app that runs on this data folder: a program that owns the bus name
    but is not the process holding the folder's lock is refused.

EXIT STATUS
    0   done
    1   the app is not running, or it refused the request (the message says why)
    2   the database cannot be read (status), or the command line is wrong
    3   the app did not answer in time: the command may still take effect, so check with
        'tallyloom status' before repeating it
)";

constexpr int kNoAnswer = 3;
constexpr int kCallTimeoutMs = 10000;

void printLine(const std::string& line) {
    std::fwrite(line.data(), 1, line.size(), stdout);
    std::fputc('\n', stdout);
}

int usage(const std::string& problem) {
    std::fprintf(stderr, "tallyloom: %s\nTry 'tallyloom --help'.\n", problem.c_str());
    return 2;
}

// The SYNOPSIS section of the help.
std::string_view synopsis() {
    const std::string_view help = kHelp;
    const std::size_t start = help.find("SYNOPSIS\n");
    return help.substr(start, help.find("\n\n", start) - start + 1);
}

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
    if (const char* address = std::getenv("DBUS_SESSION_BUS_ADDRESS");
        address != nullptr && address[0] != '\0') {
        return true;
    }
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    struct stat status {};
    return runtime != nullptr && runtime[0] == '/' &&
           ::stat((std::string(runtime) + "/bus").c_str(), &status) == 0 && S_ISSOCK(status.st_mode);
}

// The status from the running app of this data folder, from its memory: nothing when it does not
// run (or does not answer at once), so the caller reads the files instead.
std::optional<TimerStatus> statusFromApp(int argc, char* argv[]) {
    if (!sessionBusAddressKnown()) {
        return std::nullopt;
    }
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
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty()) {
        return std::nullopt;
    }
    return statusFromReply(qdbus_cast<QVariantMap>(reply.arguments().constFirst()));
}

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

struct AppReply {
    std::optional<QDBusMessage> message; // the reply; nothing when the call failed
    int exitCode = 1;                    // the exit code when it failed
};

// One call to the running app; never starts it through D-Bus activation, so "not running" is
// told rather than a second way of launching hidden in a script.
AppReply callApp(const QString& method, const QVariantList& arguments = {}) {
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
        std::fprintf(stderr,
                     "tallyloom: Tallyloom did not answer in time; the command may still take effect.\n");
        return {std::nullopt, kNoAnswer};
    }
    std::fprintf(stderr, "tallyloom: %s\n", qPrintable(reply.errorMessage()));
    return {};
}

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
            const std::string_view value = arguments[++i];
            (argument == "--task" ? task : notes) =
                QString::fromUtf8(value.data(), static_cast<qsizetype>(value.size()));
        } else {
            positional.push_back(QString::fromUtf8(argument.data(), static_cast<qsizetype>(argument.size())));
        }
    }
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
        printLine(reply.message->arguments().constFirst().toString().toStdString());
        return 0;
    }
    if (const AppReply reply = callApp(QStringLiteral("ToggleTimer")); !reply.message) {
        return reply.exitCode;
    }
    return printAppStatus();
}

constexpr const char* kVerbs[] = {"status", "start", "stop", "toggle", "show", "help", "--help", "-h"};

bool isVerb(std::string_view argument) {
    for (const char* verb : kVerbs) {
        if (argument == verb) {
            return true;
        }
    }
    return false;
}

} // namespace

bool isCommandLineVerb(const char* argument) {
    // Options ("-platform", "--session") belong to the desktop app; any word is a command, and
    // one that is not known is told as such rather than reaching Qt, which may have no display.
    return argument != nullptr && (isVerb(argument) || (argument[0] != '-' && argument[0] != '\0'));
}

int runCommandLine(int argc, char* argv[]) {
    const std::string_view verb = argv[1];
    const std::vector<std::string_view> rest(argv + 2, argv + argc);
    if (verb == "help" || verb == "--help" || verb == "-h") {
        std::fputs(kHelp, stdout);
        return 0;
    }
    if (!isVerb(verb)) {
        std::fprintf(stderr, "tallyloom: unknown command '%.*s'\n%.*s", static_cast<int>(verb.size()),
                     verb.data(), static_cast<int>(synopsis().size()), synopsis().data());
        return 2;
    }
    if (verb == "status") {
        return status(argc, argv, rest);
    }
    // D-Bus needs an application object for its connection, but no display.
    QCoreApplication app(argc, argv);
    if (verb == "start") {
        return start(rest);
    }
    return callVerb(verb, rest);
}

} // namespace tallyloom
