#include "database/local_database_store.h"
#include "ui/desktop/single_instance.h"
#include "ui/tallyloom_app.h"
#include "ui/tray/tray_availability.h"

#include <QApplication>
#include <QMessageBox>
#include <QSystemTrayIcon>

#include <cstdio>

using namespace std::chrono_literals;

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Tallyloom"));
    QApplication::setDesktopFileName(QStringLiteral("org.tallyloom.Tallyloom"));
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
        // Said twice: a launch from a menu has no terminal, one from a terminal may have no eyes on
        // the screen.
        std::fprintf(stderr, "tallyloom: %s\n", qPrintable(instance.message()));
        QMessageBox::critical(nullptr, QStringLiteral("Tallyloom"), instance.message());
        return 1;
    }

    const bool tray = tallyloom::waitForStatusNotifierHost(3s) || QSystemTrayIcon::isSystemTrayAvailable();
    tallyloom::QtPlatform platform;
    tallyloom::TallyloomApp tallyloom(std::move(store), platform,
                                      tray ? tallyloom::TallyloomApp::Presence::tray
                                           : tallyloom::TallyloomApp::Presence::windowOnly);
    QObject::connect(&instance, &tallyloom::SingleInstance::raiseRequested, &tallyloom,
                     &tallyloom::TallyloomApp::showWorkspace);
    QObject::connect(&tallyloom, &tallyloom::TallyloomApp::quitRequested, &app, &QApplication::quit,
                     Qt::QueuedConnection);
    tallyloom.start();
    return QApplication::exec();
}
