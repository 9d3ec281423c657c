#include "database/local_database_store.h"
#include "ui/desktop/single_instance.h"
#include "ui/desktop/ui_language.h"
#include "ui/tallyloom_app.h"
#include "ui/tray/tray_availability.h"
#include "ui/widgets/accessible_windows.h"

#ifdef TALLYLOOM_HAVE_CLI
#include "cli/command_line.h"
#endif

#include <QApplication>
#include <QLocale>
#include <QMessageBox>
#include <QSystemTrayIcon>

#include <csignal>
#include <cstdio>

namespace {

// Said twice: a launch from a menu has no terminal, one from a terminal may have no eyes on the
// screen.
int refuseToStart(const QString& message) {
    std::fprintf(stderr, "tallyloom: %s\n", qPrintable(message));
    QMessageBox::critical(nullptr, QStringLiteral("Tallyloom"), message);
    return 1;
}

} // namespace

int main(int argc, char* argv[]) {
    // Under a file-size limit a write past it must fail (EFBIG) and be told like any failed save,
    // not end the program with the change unsaved.
    std::signal(SIGXFSZ, SIG_IGN);
#ifdef TALLYLOOM_HAVE_CLI
    // Commands run before, and without, any QApplication: they need no display.
    if (argc > 1 && tallyloom::isCommandLineVerb(argv[1])) {
        return tallyloom::runCommandLine(argc, argv);
    }
#endif
    QApplication app(argc, argv);
    // Before anything asks for the application's accessibility node, which is made once.
    tallyloom::installAccessibleWindows();
    QApplication::setApplicationName(QStringLiteral("Tallyloom"));
    QApplication::setDesktopFileName(QStringLiteral("org.tallyloom.Tallyloom"));
    // The desktop's language (LANGUAGE, then the locale), for the app's texts and Qt's dialogs.
    tallyloom::installUiTranslations(app, QLocale::system().uiLanguages());
    // Closing the workspace leaves the tray item running; only Quit ends the program.
    QApplication::setQuitOnLastWindowClosed(false);

    tallyloom::LocalDatabaseStore store;
    tallyloom::SingleInstance instance(QString::fromStdString(store.directoryURL().string()));
    switch (instance.start()) {
    case tallyloom::SingleInstance::Outcome::first:
        break;
    case tallyloom::SingleInstance::Outcome::handedOver:
        return 0;
    case tallyloom::SingleInstance::Outcome::otherUnreachable:
    case tallyloom::SingleInstance::Outcome::unsafeFolder:
    case tallyloom::SingleInstance::Outcome::lockFailed:
        return refuseToStart(instance.message());
    }
    for (const QString& notice : instance.notices()) {
        std::fprintf(stderr, "tallyloom: %s\n", qPrintable(notice));
    }

    // Never waits for a panel: one that comes later gets the tray item when it registers.
    tallyloom::TrayHostWatch trayHosts;
    const bool tray = tallyloom::TrayHostWatch::hostRegistered() || QSystemTrayIcon::isSystemTrayAvailable();
    tallyloom::QtPlatform platform;
    // The window shows at once and says it is loading; a large log is decoded meanwhile.
    tallyloom::TallyloomApp tallyloom(std::move(store), platform,
                                      tray ? tallyloom::TallyloomApp::Presence::tray
                                           : tallyloom::TallyloomApp::Presence::windowOnly,
                                      nullptr, tallyloom::TallyloomApp::Load::inBackground);
    QObject::connect(&trayHosts, &tallyloom::TrayHostWatch::hostAppeared, &tallyloom, [&tallyloom] {
        if (tallyloom.tray()) {
            return;
        }
        tallyloom.addTray();
        // The start line said "no tray"; the terminal hears that this changed.
        std::printf("%s\n", qPrintable(tallyloom.whereaboutsLine()));
        std::fflush(stdout);
    });
    QObject::connect(&instance, &tallyloom::SingleInstance::raiseRequested, &tallyloom,
                     &tallyloom::TallyloomApp::showWorkspace);
    QObject::connect(&tallyloom, &tallyloom::TallyloomApp::quitRequested, &app, &QApplication::quit,
                     Qt::QueuedConnection);
    // A database that is there but cannot be read now is never replaced by another document: the
    // program ends as it would have before showing anything.
    QObject::connect(&tallyloom, &tallyloom::TallyloomApp::loadFailed, &app,
                     [](const QString& message) { QCoreApplication::exit(refuseToStart(message)); });
    tallyloom.quitOnTerminationSignals();
    tallyloom.start();
    tallyloom.loadInBackground();
    QString busProblem;
    if (!tallyloom.publishControlInterface(&busProblem)) {
        std::fprintf(stderr, "tallyloom: the D-Bus control interface is off: %s\n", qPrintable(busProblem));
    }
    // Once the document is in place: a script that waits for this line finds the app ready.
    QObject::connect(&tallyloom, &tallyloom::TallyloomApp::documentLoaded, &tallyloom, [&tallyloom] {
        std::printf("%s\n", qPrintable(tallyloom.whereaboutsLine()));
        std::fflush(stdout);
    });
    return QApplication::exec();
}
