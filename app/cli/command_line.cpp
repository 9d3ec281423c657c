#include "cli/command_line.h"

#include "cli/control_names.h"
#include "cli/timer_status.h"
#include "database/local_database_store.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QVariantMap>

#include <chrono>
#include <cstdio>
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
                one runs, "Idle · today 6.75 hrs" while none does. Reads the database the way
                the app loads it (the file, else its backup) and never writes; works whether or
                not the app runs, without a display (over SSH, from a panel's script).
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

EXIT STATUS
    0   done
    1   the app is not running, or it refused the request (the message says why)
    2   the database cannot be read (status), or the command line is wrong
)";

void printLine(const std::string& line) {
    std::fwrite(line.data(), 1, line.size(), stdout);
    std::fputc('\n', stdout);
}

int usage(const std::string& problem) {
    std::fprintf(stderr, "tallyloom: %s\nTry 'tallyloom --help'.\n", problem.c_str());
    return 2;
}

int status(const std::vector<std::string_view>& options) {
    enum class Form { line, json, waybar } form = Form::line;
    for (std::string_view option : options) {
        if (option == "--json")
            form = Form::json;
        else if (option == "--waybar")
            form = Form::waybar;
        else
            return usage("status takes --json or --waybar, not '" + std::string(option) + "'");
    }
    ReadOnlyLoad loaded = loadReadOnly(LocalDatabaseStore::defaultDirectoryURL());
    if (!loaded.error.empty()) {
        std::fprintf(stderr, "tallyloom: %s\n", loaded.error.c_str());
        return 2;
    }
    const AppDatabase db = loaded.db ? std::move(*loaded.db) : AppDatabase::fresh();
    const TimerStatus now = timerStatus(db, std::chrono::system_clock::now());
    printLine(form == Form::json     ? statusJson(now)
              : form == Form::waybar ? waybarJson(now)
                                     : statusLine(now));
    return 0;
}

TimerStatus statusFromReply(const QVariantMap& map) {
    TimerStatus status;
    status.running = map.value(QStringLiteral("running")).toBool();
    status.client = map.value(QStringLiteral("client")).toString().toStdString();
    status.project = map.value(QStringLiteral("project")).toString().toStdString();
    status.task = map.value(QStringLiteral("task")).toString().toStdString();
    status.elapsedSeconds = map.value(QStringLiteral("elapsedSeconds")).toLongLong();
    status.todayHours = map.value(QStringLiteral("todayHours")).toDouble();
    return status;
}

// One call to the running app; never starts it through D-Bus activation, so "not running" is
// told rather than a second way of launching hidden in a script.
std::optional<QDBusMessage> callApp(const QString& method, const QVariantList& arguments = {}) {
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected()) {
        std::fprintf(stderr, "tallyloom: no D-Bus session bus, so Tallyloom cannot be reached (%s).\n",
                     qPrintable(bus.lastError().message()));
        return std::nullopt;
    }
    if (!bus.interface()->isServiceRegistered(QString::fromLatin1(control::kService)).value()) {
        std::fprintf(stderr, "tallyloom: Tallyloom is not running. Start it with 'tallyloom'.\n");
        return std::nullopt;
    }
    QDBusMessage call = QDBusMessage::createMethodCall(QString::fromLatin1(control::kService),
                                                       QString::fromLatin1(control::kPath),
                                                       QString::fromLatin1(control::kInterface), method);
    call.setArguments(arguments);
    call.setAutoStartService(false);
    QDBusMessage reply = bus.call(call, QDBus::Block, 10000);
    if (reply.type() != QDBusMessage::ReplyMessage) {
        std::fprintf(stderr, "tallyloom: %s\n", qPrintable(reply.errorMessage()));
        return std::nullopt;
    }
    return reply;
}

int printAppStatus() {
    std::optional<QDBusMessage> reply = callApp(QStringLiteral("Status"));
    if (!reply || reply->arguments().isEmpty())
        return 1;
    printLine(statusLine(statusFromReply(qdbus_cast<QVariantMap>(reply->arguments().constFirst()))));
    return 0;
}

int start(const std::vector<std::string_view>& arguments) {
    std::vector<QString> positional;
    QString task;
    QString notes;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string_view argument = arguments[i];
        if (argument == "--task" || argument == "--notes") {
            if (i + 1 == arguments.size())
                return usage(std::string(argument) + " needs a value");
            const std::string_view value = arguments[++i];
            (argument == "--task" ? task : notes) =
                QString::fromUtf8(value.data(), static_cast<qsizetype>(value.size()));
        } else {
            positional.push_back(QString::fromUtf8(argument.data(), static_cast<qsizetype>(argument.size())));
        }
    }
    if (positional.size() != 2)
        return usage("start needs a client and a project: tallyloom start \"Client\" \"Project\"");
    if (!callApp(QStringLiteral("StartTimer"), {positional[0], positional[1], task, notes}))
        return 1;
    return printAppStatus();
}

int callVerb(std::string_view verb, const std::vector<std::string_view>& options) {
    if (verb == "show") {
        if (options.size() > 1 || (options.size() == 1 && options[0] != "--panel"))
            return usage("show takes only --panel");
        const bool panel = options.size() == 1;
        return callApp(panel ? QStringLiteral("ShowTimerPanel") : QStringLiteral("ShowWorkspace")) ? 0 : 1;
    }
    if (!options.empty())
        return usage(std::string(verb) + " takes no arguments");
    if (verb == "stop") {
        std::optional<QDBusMessage> reply = callApp(QStringLiteral("StopTimer"));
        if (!reply || reply->arguments().isEmpty())
            return 1;
        printLine(reply->arguments().constFirst().toString().toStdString());
        return 0;
    }
    if (!callApp(QStringLiteral("ToggleTimer")))
        return 1;
    return printAppStatus();
}

} // namespace

bool isCommandLineVerb(const char* argument) {
    if (argument == nullptr)
        return false;
    for (const char* verb : {"status", "start", "stop", "toggle", "show", "help", "--help", "-h"})
        if (std::strcmp(argument, verb) == 0)
            return true;
    return false;
}

int runCommandLine(int argc, char* argv[]) {
    const std::string_view verb = argv[1];
    const std::vector<std::string_view> rest(argv + 2, argv + argc);
    if (verb == "help" || verb == "--help" || verb == "-h") {
        std::fputs(kHelp, stdout);
        return 0;
    }
    if (verb == "status")
        return status(rest);
    // D-Bus needs an application object for its connection, but no display.
    QCoreApplication app(argc, argv);
    if (verb == "start")
        return start(rest);
    return callVerb(verb, rest);
}

} // namespace tallyloom
