#include "database/local_database_store.h"
#include "ui/desktop/single_instance.h"
#include "ui/tallyloom_app.h"
#include "ui/tray/tray_availability.h"

#include <QApplication>
#include <QSystemTrayIcon>

#include <cstdio>

using namespace std::chrono_literals;

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Tallyloom"));
    QApplication::setDesktopFileName(QStringLiteral("org.tallyloom.Tallyloom"));
    // Closing the workspace leaves the tray item running; only Quit ends the program.
    QApplication::setQuitOnLastWindowClosed(false);

    tallyloom::SingleInstance instance;
    switch (instance.start()) {
    case tallyloom::SingleInstance::Outcome::first:
        break;
    case tallyloom::SingleInstance::Outcome::handedOver:
        return 0;
    case tallyloom::SingleInstance::Outcome::otherUnreachable:
        std::fprintf(stderr, "tallyloom: another instance holds the lock but does not answer\n");
        return 1;
    }

    const bool tray = tallyloom::waitForStatusNotifierHost(3s) || QSystemTrayIcon::isSystemTrayAvailable();
    tallyloom::QtPlatform platform;
    tallyloom::TallyloomApp tallyloom(tallyloom::LocalDatabaseStore(), platform,
                                      tray ? tallyloom::TallyloomApp::Presence::tray
                                           : tallyloom::TallyloomApp::Presence::windowOnly);
    QObject::connect(&instance, &tallyloom::SingleInstance::raiseRequested, &tallyloom,
                     &tallyloom::TallyloomApp::showWorkspace);
    QObject::connect(&tallyloom, &tallyloom::TallyloomApp::quitRequested, &app, &QApplication::quit,
                     Qt::QueuedConnection);
    tallyloom.start();
    return QApplication::exec();
}
