#include "state/workspace_tab.h"
#include "ui/tallyloom_app.h"
#include "ui/tray/menu_bar_popover_view.h"
#include "ui/workspace/workspace_view.h"
#include "ui/workspace/workspace_window.h"
#include "ui_fixture.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTest>

using namespace tallyloom;
using namespace tallyloom::testing;

namespace {

// The banner's background hue, read from its picture at the left edge (behind no text).
QColor bannerBackground(QWidget& banner) {
    return banner.grab().toImage().pixelColor(3, banner.height() / 2);
}

bool isOrangeTint(const QColor& c) {
    return c.red() > c.blue() + 10 && c.red() > c.green();
}
bool isTealTint(const QColor& c) {
    return c.blue() > c.red() + 10 && c.green() > c.red() + 10;
}

} // namespace

class WorkspaceTest : public QObject {
    Q_OBJECT

private slots:
    void windowHasTitleSizesAndFileMenu() {
        UiFixture f;
        WorkspaceWindow window(*f.state, f.platform);
        QCOMPARE(window.windowTitle(), QString("Tallyloom"));
        QCOMPARE(window.minimumSize(), QSize(880, 580));
        QCOMPARE(window.size(), QSize(980, 640));
        QCOMPARE(window.importAction()->text(), QString("Import Harvest CSV…"));
        QCOMPARE(window.exportAction()->text(), QString("Export CSV Backup…"));
        QCOMPARE(window.importAction()->shortcut(), QKeySequence("Ctrl+Shift+I"));
        QCOMPARE(window.exportAction()->shortcut(), QKeySequence("Ctrl+Shift+E"));
        QCOMPARE(window.quitAction()->shortcut(), QKeySequence("Ctrl+Q"));
    }

    void fileMenuShortcutsRunTheCommandsOnAnyTab() {
        UiFixture f;
        WorkspaceWindow window(*f.state, f.platform);
        f.state->setSelectedTab(WorkspaceTab::profile);
        window.show();
        QApplication::setActiveWindow(&window);
        QVERIFY(QTest::qWaitForWindowActive(&window));

        QTest::keySequence(&window, QKeySequence("Ctrl+Shift+I"));
        QCOMPARE(f.platform.fake.openRequests.size(), std::size_t(1));
        QCOMPARE(f.platform.fake.openRequests[0].title,
                 std::string("Import Harvest Detailed Time Report CSV"));

        QTest::keySequence(&window, QKeySequence("Ctrl+Shift+E"));
        QCOMPARE(f.platform.fake.saveRequests.size(), std::size_t(1));
        QCOMPARE(f.platform.fake.saveRequests[0].proposedName,
                 std::string("tallyloom-backup-2025-03-14.csv"));

        QSignalSpy quit(&window, &WorkspaceWindow::quitRequested);
        QTest::keySequence(&window, QKeySequence("Ctrl+Q"));
        QCOMPARE(quit.count(), 1);
    }

    void tabSwitchShowsAndSetsTheSelectedTab() {
        UiFixture f;
        WorkspaceView view(*f.state, f.platform);
        view.show();
        auto* stack = view.findChild<QStackedWidget*>();
        const auto segment = [&](WorkspaceTab tab) {
            return view.findChild<QAbstractButton*>(
                QString("tab-%1").arg(QString::fromStdString(rawValue(tab))));
        };
        for (WorkspaceTab tab : allWorkspaceTabs()) {
            QVERIFY(segment(tab)->isCheckable());
            QVERIFY(!segment(tab)->icon().isNull());
            QCOMPARE(segment(tab)->text(), QString::fromStdString(rawValue(tab)));
        }
        QVERIFY(segment(WorkspaceTab::log)->isChecked());
        QCOMPARE(stack->currentWidget(), view.page(WorkspaceTab::log));

        QTest::mouseClick(segment(WorkspaceTab::invoice), Qt::LeftButton);
        UiFixture::settle();
        QCOMPARE(f.state->selectedTab(), WorkspaceTab::invoice);
        QCOMPARE(stack->currentWidget(), view.page(WorkspaceTab::invoice));
        QVERIFY(!segment(WorkspaceTab::log)->isChecked());

        // A switch made elsewhere (Create Invoice from View) moves the segments too.
        f.state->setSelectedTab(WorkspaceTab::profile);
        UiFixture::settle();
        QVERIFY(segment(WorkspaceTab::profile)->isChecked());
        QCOMPARE(stack->currentWidget(), view.page(WorkspaceTab::profile));
    }

    void bannerShowsMessageInItsToneAndDismisses() {
        UiFixture f;
        WorkspaceView view(*f.state, f.platform);
        view.resize(980, 600);
        view.show();
        auto* banner = view.findChild<QWidget*>("statusBanner");
        auto* text = view.findChild<QLabel*>("bannerText");
        QVERIFY(!banner->isVisible());

        f.state->showBanner("Exported 3 entries to backup.csv.", false);
        UiFixture::settle();
        QVERIFY(banner->isVisible());
        QCOMPARE(text->text(), QString("Exported 3 entries to backup.csv."));
        QVERIFY(isTealTint(bannerBackground(*banner)));

        f.state->showBanner("CSV export failed: disk full", true);
        UiFixture::settle();
        QCOMPARE(text->text(), QString("CSV export failed: disk full"));
        QVERIFY(isOrangeTint(bannerBackground(*banner)));

        QTest::mouseClick(view.findChild<QPushButton*>("dismissBanner"), Qt::LeftButton);
        UiFixture::settle();
        QVERIFY(!banner->isVisible());
        QVERIFY(!f.state->statusBanner().has_value());
        QVERIFY(f.state->isBannerError());

        f.state->discardTimer();
        UiFixture::settle();
        QVERIFY(banner->isVisible());
        QCOMPARE(text->text(), QString("Discarded running timer."));
        QVERIFY(isTealTint(bannerBackground(*banner)));
    }

    void topBarTimerControlStartsShowsAndStops() {
        UiFixture f;
        WorkspaceView view(*f.state, f.platform);
        view.show();
        auto* start = view.findChild<QPushButton*>("topStartTimer");
        auto* capsule = view.findChild<QWidget*>("timerCapsule");
        QVERIFY(start->isVisible() && !capsule->isVisible());

        QTest::mouseClick(start, Qt::LeftButton);
        for (int i = 0; i < 3725; ++i)
            f.platform.fake.fireTick();
        UiFixture::settle();
        QVERIFY(!start->isVisible() && capsule->isVisible());
        QCOMPARE(view.findChild<QLabel*>("capsuleClock")->text(), QString("01:02:05"));

        QTest::mouseClick(view.findChild<QPushButton*>("topStop"), Qt::LeftButton);
        UiFixture::settle();
        QVERIFY(start->isVisible() && !capsule->isVisible());
        QCOMPARE(f.state->db().entries.at(0).durationSeconds, std::int64_t(3725));
    }

    void withoutTrayTheWorkspaceIsTheProgram() {
        UiFixture f;
        TallyloomApp app(LocalDatabaseStore(f.databasePath()), f.platform,
                         TallyloomApp::Presence::windowOnly);
        QSignalSpy quit(&app, &TallyloomApp::quitRequested);
        app.start();
        QVERIFY(app.workspace().isVisible());

        QAction* panel = app.workspace().timerPanelAction();
        QVERIFY(panel);
        QCOMPARE(panel->text(), QString("Timer Panel"));
        QCOMPARE(panel->shortcut(), QKeySequence("Ctrl+T"));
        panel->trigger();
        QVERIFY(app.popover().isVisible());
        app.toggleTimerPanel({});
        QVERIFY(!app.popover().isVisible());

        // Asking twice never makes a second window.
        app.showWorkspace();
        app.showWorkspace();
        int workspaces = 0;
        for (QWidget* top : QApplication::topLevelWidgets())
            workspaces += top->objectName() == "workspace" && top->isVisible();
        QCOMPARE(workspaces, 1);

        app.workspace().close();
        QCOMPARE(quit.count(), 1);
    }

    void withTrayClosingTheWorkspaceKeepsRunning() {
        UiFixture f;
        TallyloomApp app(LocalDatabaseStore(f.databasePath()), f.platform, TallyloomApp::Presence::tray);
        QSignalSpy quit(&app, &TallyloomApp::quitRequested);
        QVERIFY(app.tray());
        QVERIFY(!app.workspace().timerPanelAction());
        app.showWorkspace();
        QVERIFY(app.workspace().isVisible());
        app.workspace().close();
        QVERIFY(!app.workspace().isVisible());
        QCOMPARE(quit.count(), 0);

        // A click on the tray icon toggles the panel; the press that closed it by clicking
        // outside the panel does not reopen it at once.
        app.toggleTimerPanel({});
        QVERIFY(app.popover().isVisible());
        app.popover().close();
        app.toggleTimerPanel({});
        QVERIFY(!app.popover().isVisible());
        QTest::qWait(400);
        app.toggleTimerPanel({});
        QVERIFY(app.popover().isVisible());
        app.toggleTimerPanel({});
        QVERIFY(!app.popover().isVisible());

        // The File menu's commands also answer in the timer panel.
        QVERIFY(app.popover().actions().contains(app.workspace().importAction()));
        QVERIFY(app.popover().actions().contains(app.workspace().exportAction()));
    }
};

QTEST_MAIN(WorkspaceTest)
#include "workspace_test.moc"
