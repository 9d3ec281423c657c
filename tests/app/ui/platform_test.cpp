/*
 * Tests the platform layer against real files, a real mount and the real one-second timer, and the
 * tray item against a fake clock. File tests work inside a QTemporaryDir; writing reports failure
 * through an optional error text, so an empty optional means success. Tray tests start and stop
 * the timer through the state or the menu, move time with fireTick(), and call settle() before
 * they read texts and visibility.
 */
#include "ui/desktop/qt_platform.h"
#include "ui/tray/tray_item.h"
#include "ui_fixture.h"

#include <QAction>
#include <QFile>
#include <QMenu>
#include <QPainter>
#include <QSignalSpy>
#include <QTest>
#include <QToolTip>

#include <sys/mount.h>

#include <cerrno>
#include <cstring>

using namespace tallyloom;
using namespace tallyloom::testing;

namespace {

// Joining an empty name gives the folder's own path with a trailing slash, which the reading test
// uses as a path that is no file. The folder is deleted with the QTemporaryDir, so that must
// outlive the path's use.
std::filesystem::path in(const QTemporaryDir& dir, const char* name) {
    return std::filesystem::path(dir.path().toStdString()) / name;
}

QByteArray contents(const std::filesystem::path& path) {
    QFile file(QString::fromStdString(path.string()));
    file.open(QIODevice::ReadOnly);
    return file.readAll();
}

// The file is flushed and closed when it goes out of scope, so the bytes are on disk once put()
// returns. A failed open is recorded as a test failure but returns only from this helper.
void put(const std::filesystem::path& path, const QByteArray& bytes) {
    QFile file(QString::fromStdString(path.string()));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

} // namespace

class PlatformTest : public QObject {
    Q_OBJECT

private slots:
    void atomicWriteReplacesWholeFileOrReportsWhy() {
        QTemporaryDir dir;
        QtPlatform platform;
        const auto target = in(dir, "backup.csv");
        // Far longer than the 12 bytes written next, so a write that failed to replace the whole
        // file would leave a tail of x behind.
        put(target, QByteArray(10000, 'x'));
        QVERIFY(!platform.writeFileAtomically(target, "Date,Client\n"));
        QCOMPARE(contents(target), QByteArray("Date,Client\n"));

        // A folder that is really a file: nothing is written and the reason is told.
        const auto blocked = in(dir, "backup.csv") / "inner.csv";
        const std::optional<std::string> error = platform.writeFileAtomically(blocked, "x");
        QVERIFY(error.has_value());
        QVERIFY(QString::fromStdString(*error).contains("inner.csv"));
        QCOMPARE(contents(target), QByteArray("Date,Client\n"));
    }

    void fullDiskNamesTheSystemsReason() {
        QTemporaryDir dir;
        const auto mountPoint = in(dir, "small");
        std::filesystem::create_directory(mountPoint);
        // A file system of 64 KiB can be filled quickly without touching the real disk. Mounting
        // needs privileges, so without them the test is skipped, not failed.
        if (::mount("tallyloom-test", mountPoint.c_str(), "tmpfs", 0, "size=64k,mode=0700") != 0) {
            QSKIP("cannot mount a tmpfs here; the full-disk case needs root or CAP_SYS_ADMIN");
        }
        // Created only after the mount worked, and destroyed before the temporary folder, which
        // could not be removed with something mounted inside. MNT_DETACH lets the unmount go
        // through even while the mount is still in use.
        struct Unmount {
            std::filesystem::path path;
            ~Unmount() { ::umount2(path.c_str(), MNT_DETACH); }
        } unmount{mountPoint};
        QtPlatform platform;
        // 1 << 20 bytes is 1 MiB, sixteen times what the mount holds, so the write must run out of
        // space partway.
        const std::optional<std::string> error =
            platform.writeFileAtomically(mountPoint / "backup.csv", std::string(1 << 20, 'x'));
        QVERIFY(error.has_value());
        // Qt names the common errors itself, in English whatever the locale.
        QVERIFY2(error->find(qt_error_string(ENOSPC).toStdString()) != std::string::npos, error->c_str());
        // A failed write must leave neither a partial target nor a temporary file behind.
        QVERIFY(std::filesystem::is_empty(mountPoint));
    }

    void readingRefusesWhatIsNotUtf8Text() {
        QTemporaryDir dir;
        QtPlatform platform;
        put(in(dir, "good.csv"), "Client\nCafé\n");
        // In UTF-8 the byte e9 opens a sequence of three bytes, but a line break follows, so the
        // text cannot be decoded. In Latin-1 the same byte is é.
        put(in(dir, "latin1.csv"), "Client\nCaf\xe9\n");
        const TextFileRead good = platform.readTextFile(in(dir, "good.csv"));
        QCOMPARE(good.text, std::optional<std::string>("Client\nCafé\n"));

        // Three kinds of failure: bytes that are not UTF-8, a file that does not exist, and the
        // folder itself. Each must give no text together with a reason.
        for (const char* name : {"latin1.csv", "missing.csv", ""}) {
            const TextFileRead bad = platform.readTextFile(in(dir, name));
            QVERIFY2(!bad.text.has_value(), name);
            QVERIFY2(!bad.error.empty(), name);
        }
        QVERIFY(platform.readTextFile(in(dir, "latin1.csv")).error.find("UTF-8") != std::string::npos);
    }

    void dialogFiltersNameTheFileTypes_data() {
        QTest::addColumn<QStringList>("extensions");
        QTest::addColumn<QString>("filter");
        QTest::newRow("csv import") << QStringList{"csv", "txt"} << "CSV or plain text files (*.csv *.txt)";
        QTest::newRow("backup") << QStringList{"csv"} << "CSV files (*.csv)";
        QTest::newRow("invoice") << QStringList{"pdf"} << "PDF files (*.pdf)";
    }
    void dialogFiltersNameTheFileTypes() {
        QFETCH(QStringList, extensions);
        QFETCH(QString, filter);
        // The rows hold Qt strings because they are easy to write in a test table; nameFilter()
        // takes standard ones.
        std::vector<std::string> list;
        for (const QString& extension : extensions) {
            list.push_back(extension.toStdString());
        }
        QCOMPARE(QtPlatform::nameFilter(list), filter);
    }

    void tickerFiresEverySecondUntilCancelled() {
        QtPlatform platform;
        int ticks = 0;
        // The subscription keeps the ticks coming, and resetting it ends them. The callback refers
        // to the counter, which is declared earlier and so outlives the subscription.
        auto subscription = platform.everySecond([&](Instant) { ++ticks; });
        QTRY_COMPARE_WITH_TIMEOUT(ticks, 1, 1500);
        subscription.reset();
        // Longer than one period, so a ticker that was still running would fire at least once and
        // raise the count to 2.
        QTest::qWait(1200);
        QCOMPARE(ticks, 1);
    }

    void aTooltipOnScreenFollowsTheClock() {
        UiFixture f;
        TrayItem tray(*f.state);
        tray.show();
        f.state->startTimer();
        for (int i = 0; i < 30; ++i) {
            f.platform.fake.fireTick();
        }
        UiFixture::settle();
        // The test shows the tooltip once, with the text for 30 seconds. Nothing here shows it
        // again, so the 31 expected below can only come from the tray item updating a tooltip
        // already on screen.
        QToolTip::showText(QPoint(10, 10), tray.toolTip());
        QTRY_VERIFY(QToolTip::isVisible());
        f.platform.fake.fireTick();
        UiFixture::settle();
        QCOMPARE(QToolTip::text(), QString("Tallyloom — 00:00:31"));
        QToolTip::hideText();
    }

    void trayTellsTheClockInTooltipAndMenu() {
        UiFixture f;
        TrayItem tray(*f.state);
        QCOMPARE(tray.toolTip(), QString("Tallyloom"));
        QVERIFY(!tray.clockAction()->isVisible());
        QVERIFY(!tray.showsRunningIcon());
        QStringList items;
        // "&&" is how Qt writes a plain ampersand in a menu text; a single one would mark a
        // shortcut key.
        for (QAction* action : tray.menu()->actions()) {
            if (!action->isSeparator()) {
                items << action->text().replace("&&", "&"); // as the menu shows it
            }
        }
        // The empty one is the overdue line, hidden while no invoice is overdue.
        QCOMPARE(items.mid(1),
                 (QStringList{"Stop & Save", "Discard", "", "Open Workspace & Invoices", "Quit"}));
        QVERIFY(!tray.overdueAction()->isVisible());
        // Stop & Save and Discard come with a running timer.
        QVERIFY(!tray.menu()->findChild<QAction*>("trayStopAndSave")->isVisible());
        QVERIFY(!tray.menu()->findChild<QAction*>("trayDiscard")->isVisible());

        f.state->startTimer();
        // 3723 seconds are 1 × 3600 + 2 × 60 + 3, so hours, minutes and seconds all differ and a
        // mix-up would show.
        for (int i = 0; i < 3723; ++i) {
            f.platform.fake.fireTick();
        }
        UiFixture::settle();
        QCOMPARE(tray.toolTip(), QString("Tallyloom — 01:02:03"));
        QVERIFY(tray.clockAction()->isVisible());
        // Drawn at full strength (a disabled line is faint); choosing it changes nothing.
        QVERIFY(tray.clockAction()->isEnabled());
        QCOMPARE(tray.clockAction()->text(), QString("01:02:03"));
        QCOMPARE(tray.menu()->actions().first(), tray.clockAction());
        tray.clockAction()->trigger();
        QVERIFY(f.state->isTimerRunning());
        QAction* stop = tray.menu()->findChild<QAction*>("trayStopAndSave");
        QVERIFY(stop->isVisible());
        QVERIFY(tray.menu()->findChild<QAction*>("trayDiscard")->isVisible());
        stop->trigger();
        UiFixture::settle();
        QVERIFY(!f.state->isTimerRunning());
        QCOMPARE(f.state->db().entries.size(), std::size_t(1));
        f.state->startTimer();
        UiFixture::settle();
        tray.menu()->findChild<QAction*>("trayDiscard")->trigger();
        UiFixture::settle();
        QVERIFY(!f.state->isTimerRunning());
        // Still the one entry saved by Stop & Save: discarding ends the timer without adding
        // another.
        QCOMPARE(f.state->db().entries.size(), std::size_t(1));
        f.state->startTimer();
        UiFixture::settle();
        QVERIFY(tray.showsRunningIcon());

        // Both tray drawings side by side on a light and a dark panel, for people to look at.
        QPixmap panels(4 * 40, 40);
        panels.fill(Qt::transparent);
        {
            // The painter lives in its own block so that it has finished with the pixmap before
            // the pixmap is saved.
            QPainter painter(&panels);
            painter.fillRect(0, 0, 80, 40, QColor(235, 235, 235));
            painter.fillRect(80, 0, 80, 40, QColor(40, 40, 40));
            for (int i = 0; i < 4; ++i) {
                painter.drawPixmap(i * 40 + 8, 8, trayIcon(i % 2 == 1).pixmap(24, 24));
            }
        }
        QDir().mkpath(QStringLiteral(TALLYLOOM_SCREENSHOT_DIR));
        panels.save(QStringLiteral(TALLYLOOM_SCREENSHOT_DIR "/tray-icons.png"));

        // Back to the idle look checked at the start, which shows that tooltip, clock line and
        // icon are reset and not just set once.
        f.state->discardTimer();
        UiFixture::settle();
        QCOMPARE(tray.toolTip(), QString("Tallyloom"));
        QVERIFY(!tray.clockAction()->isVisible());
        QVERIFY(!tray.showsRunningIcon());
    }
};

QTEST_MAIN(PlatformTest)
#include "platform_test.moc"
