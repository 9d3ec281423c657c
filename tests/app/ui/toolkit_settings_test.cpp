/*
 * Opens and dismisses Qt's file dialogs in a process whose home and config folders point into a
 * temporary folder, then checks that the toolkit's settings file landed in the app's data folder
 * and in neither of its usual places.
 */
#include "ui/desktop/qt_platform.h"
#include "ui/tallyloom_app.h"

#include <QApplication>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

using namespace tallyloom;

namespace {

// Where Qt would put its own settings for this process; set before the application exists.
QTemporaryDir* home = nullptr;

} // namespace

class ToolkitSettingsTest : public QObject {
    Q_OBJECT

private slots:
    void aFileDialogLeavesNothingOutsideTheDataFolder() {
        const QString data = home->filePath("data/Tallyloom");
        QtPlatform platform;
        TallyloomApp app(LocalDatabaseStore((data + "/database.json").toStdString()), platform,
                         TallyloomApp::Presence::windowOnly);

        // The two calls below block in a modal dialog, so this repeating timer, firing in the
        // dialog's own event loop, has to close each in turn.
        QTimer closer;
        connect(&closer, &QTimer::timeout, [] {
            if (QWidget* dialog = QApplication::activeModalWidget()) {
                dialog->close();
            }
        });
        closer.start(20);
        QVERIFY(!platform.chooseFileToOpen({"Import", {"csv"}, {}}).has_value());
        QVERIFY(!platform.chooseFileToSave({"Export", {"csv"}, "backup.csv"}).has_value());
        closer.stop();

        QVERIFY(!QFileInfo::exists(home->filePath("config/QtProject.conf")));
        QVERIFY(!QFileInfo::exists(home->filePath("home/.config/QtProject.conf")));
        // This file must exist, which shows that the checks above did not pass merely because
        // nothing was saved.
        QVERIFY(QFileInfo::exists(data + "/toolkit/QtProject.conf"));
    }
};

int main(int argc, char* argv[]) {
    // Declared before the application, so the folder is removed only after the application is
    // gone.
    QTemporaryDir dir;
    home = &dir;
    qputenv("HOME", QFile::encodeName(dir.filePath("home")));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(dir.filePath("config")));
    QApplication app(argc, argv);
    ToolkitSettingsTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "toolkit_settings_test.moc"
