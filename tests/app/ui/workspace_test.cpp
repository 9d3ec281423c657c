/*
 * Drives the workspace view, its window and the whole app with clicks, key presses and pictures of
 * the widgets, over the scripted platform of UiFixture. A test builds the fixture first, so that
 * it outlives the views that refer to its state, then changes the state or presses something and
 * looks at the widgets. State changes reach the views through the event loop, which is why settle
 * stands between a change and a check. Widgets are mostly found by object name, so renaming one
 * breaks its lookup. Fonts and palettes belong to the whole process and are restored at the end of
 * the scope.
 */
#include "state/workspace_tab.h"
#include "ui/tallyloom_app.h"
#include "ui/time_log/time_log_tab.h"
#include "ui/tray/menu_bar_popover_view.h"
#include "ui/widgets/style.h"
#include "ui/workspace/tab_pages.h"
#include "ui/workspace/workspace_view.h"
#include "ui/workspace/workspace_window.h"
#include "ui_fixture.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

using namespace tallyloom;
using namespace tallyloom::testing;

namespace {

// The banner's background hue, read from its picture at the left edge (behind no text).
QColor bannerBackground(QWidget& banner) {
    return banner.grab().toImage().pixelColor(3, banner.height() / 2);
}

// Takes hues from 170 to 205 degrees with a saturation above 90 of 255. Greys, whose hue is -1 in
// Qt, and pale tints do not count.
bool isTealHue(const QColor& rgb) {
    const QColor c = rgb.toHsv();
    return c.hsvSaturation() > 90 && c.hsvHue() >= 170 && c.hsvHue() <= 205;
}

// The widget shows a ring in the accent's hue once the keyboard moved the focus onto it: enough
// pixels change, to a teal, for at least one side of the control.
bool showsFocusRing(QWidget* widget) {
    // The picture to compare with. The widget must not have the focus yet, or both pictures would
    // show the ring and no pixel would differ.
    const QImage before = widget->grab().toImage();
    // What a Tab press marks on the window: styles draw the ring only for keyboard focus.
    widget->window()->setAttribute(Qt::WA_KeyboardFocusChange);
    widget->setFocus(Qt::TabFocusReason);
    UiFixture::settle();
    const QImage after = widget->grab().toImage();
    // Gives the focus up again, so that the next widget checked starts from a window without this
    // ring.
    widget->clearFocus();
    int ring = 0;
    for (int y = 0; y < after.height(); ++y) {
        for (int x = 0; x < after.width(); ++x) {
            // Adds 1 for a pixel that both changed and is teal now. Asking for the change keeps a
            // control that is teal anyway from passing without a ring.
            ring += after.pixel(x, y) != before.pixel(x, y) && isTealHue(after.pixelColor(x, y));
        }
    }
    // A line one pixel thick along the shorter side is enough: a control of 120 by 30 needs 30
    // such pixels.
    return ring >= std::min(widget->width(), widget->height());
}

// Compares channels instead of hue, so that it works on pale backgrounds: 255, 240, 220 passes,
// since red leads blue by 35 and is above green. A neutral grey fails.
bool isOrangeTint(const QColor& c) {
    return c.red() > c.blue() + 10 && c.red() > c.green();
}
// Needs green well above red, where the orange check needs red above green, so no colour can pass
// both. For example 225, 245, 245 leads red by 20 in both channels.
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
        // Starts away from the Time Log, so the shortcuts cannot rely on that page being shown.
        f.state->setSelectedTab(WorkspaceTab::profile);
        window.show();
        QApplication::setActiveWindow(&window);
        // Qt matches a window's shortcuts only while that window is active, so the keys have to
        // wait for this.
        QVERIFY(QTest::qWaitForWindowActive(&window));

        QTest::keySequence(&window, QKeySequence("Ctrl+Shift+I"));
        // The fake platform keeps each request for a file panel, so one entry means that the key
        // ran the command exactly once.
        QCOMPARE(f.platform.fake.openRequests.size(), std::size_t(1));
        QCOMPARE(f.platform.fake.openRequests[0].title,
                 std::string("Import Harvest Detailed Time Report CSV"));

        QTest::keySequence(&window, QKeySequence("Ctrl+Shift+E"));
        QCOMPARE(f.platform.fake.saveRequests.size(), std::size_t(1));
        // The date in the proposed name is the fake clock's day, which keeps the expected text
        // fixed.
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
        // The buttons are named after the tab's raw value, which can differ from its enum name:
        // the one for profile is tab-Business.
        const auto segment = [&](WorkspaceTab tab) {
            return view.findChild<QAbstractButton*>(
                QString("tab-%1").arg(QString::fromStdString(rawValue(tab))));
        };
        for (WorkspaceTab tab : allWorkspaceTabs()) {
            QVERIFY(segment(tab)->isCheckable());
            QVERIFY(!segment(tab)->icon().isNull());
            QCOMPARE(segment(tab)->text(), tabTitle(tab));
        }
        // A new state starts on the log, and both the segment and the page below must show it
        // without any click.
        QVERIFY(segment(WorkspaceTab::log)->isChecked());
        QCOMPARE(stack->currentWidget(), view.page(WorkspaceTab::log));

        QTest::mouseClick(segment(WorkspaceTab::invoice), Qt::LeftButton);
        UiFixture::settle();
        // The click has to reach the state as well as the page, since the state is what the other
        // views follow.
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
        // With no message the banner is hidden altogether, not just empty.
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
        // Dismissing clears the message but leaves the error flag as it was. The next message
        // therefore has to set its own tone, which the discarded timer below checks by expecting
        // teal after an orange banner.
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
        // 3725 ticks are 3600 + 120 + 5 seconds, so the clock must read 01:02:05. The ticks are
        // fired by hand, without waiting, and the views settle once after the last.
        for (int i = 0; i < 3725; ++i) {
            f.platform.fake.fireTick();
        }
        UiFixture::settle();
        QVERIFY(!start->isVisible() && capsule->isVisible());
        QCOMPARE(view.findChild<QLabel*>("capsuleClock")->text(), QString("01:02:05"));

        QTest::mouseClick(view.findChild<QPushButton*>("topStop"), Qt::LeftButton);
        UiFixture::settle();
        QVERIFY(start->isVisible() && !capsule->isVisible());
        // The stored entry has exactly the seconds that were ticked, so nothing is rounded on the
        // way from the clock to the log.
        QCOMPARE(f.state->db().entries.at(0).durationSeconds, std::int64_t(3725));
    }

    // Each second of a running timer redraws the capsule's clock and nothing else.
    void aTickRedrawsOnlyTheCapsuleClock() {
        UiFixture f;
        WorkspaceView view(*f.state, f.platform);
        view.show();
        f.state->startTimer();
        UiFixture::settle();
        auto* clock = view.findChild<QLabel*>("capsuleClock");
        // Read after settling, so that the redraws for starting the timer are not blamed on the
        // ticks.
        const int before = view.contentRedraws();
        for (int i = 0; i < 4; ++i) {
            f.platform.fake.fireTick();
            // Settles after each tick, so that redraws caused by several ticks cannot merge into
            // one.
            UiFixture::settle();
        }
        QCOMPARE(clock->text(), QString("00:00:04"));
        QCOMPARE(view.contentRedraws(), before);

        f.state->setSelectedTab(WorkspaceTab::profile);
        UiFixture::settle();
        // Shows that the counter does move on a real change; without this, the equality above
        // would also hold for a counter that never counts.
        QVERIFY(view.contentRedraws() > before);
        QVERIFY(view.findChild<QAbstractButton*>("tab-Business")->isChecked());
    }

    // The minimum belongs to the content: the menu bar comes on top of it.
    void minimumSizeIsTheContentsOwn() {
        UiFixture f;
        WorkspaceWindow window(*f.state, f.platform);
        QCOMPARE(window.centralWidget()->minimumSize(), QSize(880, 580));
        window.show();
        // Asks for far less than allowed. Qt holds the window at its minimum, so the content stays
        // at 880 by 580 and the menu bar's height is added to that.
        window.resize(100, 100);
        UiFixture::settle();
        QVERIFY(window.menuBar()->height() > 0);
        QCOMPARE(window.centralWidget()->size(), QSize(880, 580));
    }

    void tabSwitchKeepsItsWidthWhenTheTimerStartsAndStops() {
        UiFixture f;
        WorkspaceView view(*f.state, f.platform);
        view.resize(980, 600);
        view.show();
        UiFixture::settle();
        auto* segment = view.findChild<QWidget*>("tab-Invoice");
        const QRect idle = segment->geometry();
        // geometry() is relative to the parent, so the place in the view is kept too; otherwise a
        // shift of the whole tab switch would go unseen.
        const QPoint idleAt = segment->mapTo(&view, QPoint(0, 0));
        f.state->startTimer();
        UiFixture::settle();
        QCOMPARE(segment->geometry().size(), idle.size());
        QCOMPARE(segment->mapTo(&view, QPoint(0, 0)), idleAt);
        QVERIFY(view.findChild<QWidget*>("tabSwitch")->width() <= 540);
    }

    void longBannerShowsTwoLinesElidedWithTheWholeTextInATooltip() {
        UiFixture f;
        WorkspaceView view(*f.state, f.platform);
        view.resize(880, 600);
        view.show();
        QString message;
        // Forty rows make about a thousand characters, far more than two lines can hold at this
        // width.
        for (int i = 0; i < 40; ++i) {
            message += QString("Row %1 could not be read; ").arg(i);
        }
        message += "the end.";
        f.state->showBanner(message.toStdString(), true);
        UiFixture::settle();
        auto* text = view.findChild<QLabel*>("bannerText");
        const int line = text->fontMetrics().lineSpacing();
        // Together with the next check this means more than one line and at most two, with 2
        // pixels to spare: for a line spacing of 15, a height from 16 to 32.
        QVERIFY2(text->height() <= 2 * line + 2, qPrintable(QString::number(text->height())));
        QVERIFY(text->height() > line);
        QVERIFY(text->text().endsWith(QString::fromUtf8("…")));
        QVERIFY(text->text().startsWith("Row 0 could not be read;"));
        QCOMPARE(text->toolTip(), message);
        // The label's own text has been cut, so a screen reader must be given the full message
        // separately.
        QCOMPARE(QAccessible::queryAccessibleInterface(text)->text(QAccessible::Name), message);

        // A message that fits has to remove the tooltip left by the long one before it.
        f.state->showBanner("Short.", false);
        UiFixture::settle();
        QCOMPARE(text->text(), QString("Short."));
        QVERIFY(text->toolTip().isEmpty());
    }

    void keyboardSwitchesTabsAndReachesTheSearch() {
        UiFixture f;
        WorkspaceWindow window(*f.state, f.platform);
        window.show();
        QApplication::setActiveWindow(&window);
        QVERIFY(QTest::qWaitForWindowActive(&window));
        // Sends the key where a real press would go, to the focused widget, or to the window when
        // nothing has the focus. It settles afterwards because a tab switch can change the focus
        // before the next press.
        const auto press = [&](int key) {
            QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : &window,
                            static_cast<Qt::Key>(key), Qt::ControlModifier);
            UiFixture::settle();
        };
        press(Qt::Key_2);
        QCOMPARE(f.state->selectedTab(), WorkspaceTab::invoice);
        press(Qt::Key_3);
        QCOMPARE(f.state->selectedTab(), WorkspaceTab::profile);
        press(Qt::Key_4);
        QCOMPARE(f.state->selectedTab(), WorkspaceTab::reports);
        press(Qt::Key_5);
        QCOMPARE(f.state->selectedTab(), WorkspaceTab::invoices);
        // Paging wraps round: down from the fifth tab leads to the first, and up from the first
        // leads back to the fifth.
        press(Qt::Key_PageDown);
        QCOMPARE(f.state->selectedTab(), WorkspaceTab::log);
        press(Qt::Key_PageUp);
        QCOMPARE(f.state->selectedTab(), WorkspaceTab::invoices);
        press(Qt::Key_1);
        QCOMPARE(f.state->selectedTab(), WorkspaceTab::log);

        // Leaves the log on purpose, because Ctrl+F has to bring the page with the search forward
        // before it can focus the field.
        f.state->setSelectedTab(WorkspaceTab::invoice);
        UiFixture::settle();
        press(Qt::Key_F);
        auto* search = window.findChild<QLineEdit*>("search");
        QCOMPARE(f.state->selectedTab(), WorkspaceTab::log);
        QCOMPARE(QApplication::focusWidget(), search);
        QTest::keyClicks(search, "acme");
        QCOMPARE(f.state->filterSearch(), std::string("acme"));
        // Escape must empty the filter in the state along with the field; a filter left behind
        // would go on hiding entries with nothing on screen to explain it.
        QTest::keyClick(search, Qt::Key_Escape);
        QCOMPARE(search->text(), QString());
        QCOMPARE(f.state->filterSearch(), std::string());
    }

    void searchPlaceholderFitsAtTheMinimumWidth() {
        // A desktop default of 10 points, larger than the offscreen platform's 9.
        const QFont previous = QApplication::font();
        QFont desktop = previous;
        desktop.setPointSize(10);
        // Set before the window is built, so that its widgets are laid out with this font from the
        // start.
        QApplication::setFont(desktop);
        // Restores the font on every way out, including a failed check, which returns from the
        // test at once.
        const auto restore = qScopeGuard([&] { QApplication::setFont(previous); });
        UiFixture f;
        WorkspaceWindow window(*f.state, f.platform);
        window.show();
        window.resize(880, 640);
        UiFixture::settle();
        auto* search = window.findChild<QLineEdit*>("search");
        const int needed = search->fontMetrics().horizontalAdvance(search->placeholderText());
        // The text area: the field less its frame and the text margins on both sides.
        saveScreenshot(window, "workspace-880-large-font");
        // The 16 pixels are what frame and margins are taken to use: a field 180 wide has room for
        // a placeholder of up to 164.
        QVERIFY2(search->width() - 16 >= needed,
                 qPrintable(QString("%1 for %2").arg(search->width()).arg(needed)));
    }

    // An 11-point desktop font at the narrowest window: the Time Log's filter bar still lays out
    // without overlaps and shows the whole search placeholder; the file buttons keep their texts
    // as tooltips and names, and show them again once the window is wide enough.
    void filterBarFitsTheMinimumWidthAtALargeFont() {
        const QFont previous = QApplication::font();
        QFont desktop = previous;
        desktop.setPointSize(11);
        QApplication::setFont(desktop);
        const auto restore = qScopeGuard([&] { QApplication::setFont(previous); });
        UiFixture f;
        WorkspaceWindow window(*f.state, f.platform);
        window.show();
        window.resize(880, 640);
        UiFixture::settle();
        QCOMPARE(window.width(), 880);
        // Listed from left to right as they stand in the bar. The loop below compares neighbours
        // only, so a new control has to go in at its place on screen.
        const char* names[] = {"clientFilter", "uninvoicedOnly", "search",
                               "importCsv",    "backupCsv",      "addEntry"};
        std::vector<std::pair<QString, QRect>> boxes;
        for (const char* name : names) {
            auto* control = window.findChild<QWidget*>(name);
            QVERIFY2(control && control->isVisible(), name);
            // Kept in window coordinates, because controls with different parents cannot be
            // compared by their own geometry.
            boxes.emplace_back(name, QRect(control->mapTo(&window, QPoint(0, 0)), control->size()));
            QVERIFY2(window.rect().contains(boxes.back().second), name);
        }
        for (std::size_t i = 0; i + 1 < boxes.size(); ++i) {
            // QRect::right() is the last column inside the box, left + width - 1. A box at 10 with
            // width 20 ends at 29, so the next may start at 30 and still pass.
            QVERIFY2(boxes[i].second.right() < boxes[i + 1].second.left(),
                     qPrintable(boxes[i].first + " overlaps " + boxes[i + 1].first));
        }
        auto* search = window.findChild<QLineEdit*>("search");
        QVERIFY(search->width() - 16 >= search->fontMetrics().horizontalAdvance(search->placeholderText()));
        auto* import = window.findChild<QPushButton*>("importCsv");
        auto* backup = window.findChild<QPushButton*>("backupCsv");
        for (auto [button, text] :
             {std::pair{import, "Import Harvest CSV"}, std::pair{backup, "Backup CSV"}}) {
            QCOMPARE(QAccessible::queryAccessibleInterface(button)->text(QAccessible::Name), QString(text));
            // A button without text has to carry it as a tooltip. Either form is accepted here,
            // because the buttons need not all give up their text at the same width.
            QVERIFY(button->text().isEmpty() ? button->toolTip() == text : button->text() == text);
        }
        // The import button at least must be down to its icon at this width, which makes its
        // return to text below a real change.
        QVERIFY(import->text().isEmpty());
        saveScreenshot(window, "workspace-880-11pt");

        window.resize(1400, 640);
        UiFixture::settle();
        QCOMPARE(import->text(), QString("Import Harvest CSV"));
        QCOMPARE(backup->text(), QString("Backup CSV"));
    }

    void everyFocusableControlShowsAnAccentRing() {
        UiFixture f;
        WorkspaceWindow window(*f.state, f.platform);
        window.show();
        QApplication::setActiveWindow(&window);
        QVERIFY(QTest::qWaitForWindowActive(&window));
        // The dismiss button can take the focus only while a banner is shown.
        f.state->showBanner("Saved.", false);
        UiFixture::settle();
        for (const char* name : {"tab-Invoice", "topStartTimer", "dismissBanner", "search"}) {
            QVERIFY2(showsFocusRing(window.findChild<QWidget*>(name)), name);
        }
        // Found by type, so the first check box and the first picker in the window stand for their
        // kind.
        QVERIFY2(showsFocusRing(window.findChild<QCheckBox*>()), "checkbox");
        QVERIFY2(showsFocusRing(window.findChild<QComboBox*>()), "picker");
        // Comes last, because starting the timer puts the capsule with topStop in the place of
        // topStartTimer.
        f.state->startTimer();
        UiFixture::settle();
        QVERIFY2(showsFocusRing(window.findChild<QWidget*>("topStop")), "topStop");
    }

    // Tab walks the top bar left to right, then the banner, then the page below.
    void tabOrderFollowsTheTopBarAndBanner() {
        UiFixture f;
        WorkspaceWindow window(*f.state, f.platform);
        window.show();
        QApplication::setActiveWindow(&window);
        QVERIFY(QTest::qWaitForWindowActive(&window));
        f.state->showBanner("Saved.", false);
        UiFixture::settle();
        // The segments are one stop, as a radio group is; the arrows move between them.
        auto* first = window.findChild<QWidget*>("tab-Time Log");
        // Starts the walk from a known stop, whatever had the focus when the window opened.
        first->setFocus(Qt::TabFocusReason);
        QTest::keyClick(first, Qt::Key_Right);
        UiFixture::settle();
        QCOMPARE(QApplication::focusWidget()->objectName(), QString("tab-Invoice"));
        // Steps back to the first segment, so that the walk below starts where the top bar does.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Left);
        UiFixture::settle();
        QStringList order;
        for (int i = 0; i < 3; ++i) {
            // The name is noted before Tab is pressed, so three rounds record three stops and
            // leave the focus on a fourth, which must lie inside the page.
            order << QApplication::focusWidget()->objectName();
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        }
        QCOMPARE(order, QStringList({"tab-Time Log", "topStartTimer", "dismissBanner"}));
        QVERIFY(window.view()->page(WorkspaceTab::log)->isAncestorOf(QApplication::focusWidget()));
    }

    // Controls that show no text (or not all of it) are named for screen readers; the tree
    // is the one assistive technology reads.
    void iconAndPaintedControlsHaveAccessibleNames() {
        UiFixture f;
        WorkspaceView view(*f.state, f.platform);
        view.show();
        // Message and timer are both there, so that the dismiss button and the capsule are on show
        // when their names are read.
        f.state->showBanner("Saved.", false);
        f.state->startTimer();
        UiFixture::settle();
        const auto text = [](QWidget* widget, QAccessible::Text kind) {
            return QAccessible::queryAccessibleInterface(widget)->text(kind);
        };
        auto* dismiss = view.findChild<QWidget*>("dismissBanner");
        QCOMPARE(text(dismiss, QAccessible::Name), QString("Dismiss message"));
        // The name says what the button does; the description must add something, though its
        // wording is left open.
        QVERIFY(!text(dismiss, QAccessible::Description).isEmpty());
        QCOMPARE(text(view.findChild<QWidget*>("timerCapsule"), QAccessible::Name), QString("Running timer"));
        QCOMPARE(text(view.findChild<QWidget*>("capsuleClock"), QAccessible::Name), QString("Elapsed time"));
        for (WorkspaceTab tab : allWorkspaceTabs()) {
            auto* segment =
                view.findChild<QWidget*>(QString("tab-%1").arg(QString::fromStdString(rawValue(tab))));
            QCOMPARE(text(segment, QAccessible::Name), tabTitle(tab));
            // The shortcut is painted nowhere on the segment, so the description has to mention
            // it.
            QVERIFY(text(segment, QAccessible::Description).contains("Ctrl+"));
        }

        // Every button in the view's tree (top bar and banner) has a name.
        QAccessibleInterface* root =
            QAccessible::queryAccessibleInterface(view.findChild<QWidget*>("statusBanner"));
        QVERIFY(root);
        int buttons = 0;
        // Visits the banner's direct children only, hidden ones included. A button moved into a
        // nested container would drop out of the count.
        for (int i = 0; i < root->childCount(); ++i) {
            QAccessibleInterface* child = root->child(i);
            if (child->role() == QAccessible::Button) {
                ++buttons;
                QVERIFY(!child->text(QAccessible::Name).isEmpty());
            }
        }
        // Undo (shown with the changes it can revert), Show Warnings… (with an import's warnings)
        // and Dismiss.
        QCOMPARE(buttons, 3);
    }

    // On every tab with a form, Tab walks the window as it reads and reaches no control
    // without a name.
    void tabsReadInOrderAndNameTheirControls() {
        UiFixture f;
        // One entry, so that the log is walked with content and not in its empty form.
        f.add(f.today(), "Acme", "Web", 1);
        WorkspaceWindow window(*f.state, f.platform);
        window.show();
        for (WorkspaceTab tab : {WorkspaceTab::log, WorkspaceTab::invoice, WorkspaceTab::profile}) {
            f.state->setSelectedTab(tab);
            UiFixture::settle();
            const QString where = QString::fromStdString(rawValue(tab)) + ": ";
            // tabOrderFault returns the first pair of stops that is out of order, or an empty
            // text. The tab's name goes in front, because the same check runs for three tabs.
            QVERIFY2(tabOrderFault(window).isEmpty(), qPrintable(where + tabOrderFault(window)));
            QVERIFY2(unnamedControls(window).isEmpty(),
                     qPrintable(where + unnamedControls(window).join(", ")));
        }
    }

    void withoutTrayTheWorkspaceIsTheProgram() {
        UiFixture f;
        // The app builds its own state on the fixture's database path, so the tests reach it
        // through app.state() and not through the fixture's state.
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
        // The same call that opens the panel closes it when it is already visible.
        app.toggleTimerPanel({});
        QVERIFY(!app.popover().isVisible());

        // Asking twice never makes a second window.
        app.showWorkspace();
        app.showWorkspace();
        int workspaces = 0;
        for (QWidget* top : QApplication::topLevelWidgets()) {
            // Adds 1 for each visible top-level window called workspace, so a hidden leftover
            // would not be counted.
            workspaces += top->objectName() == "workspace" && top->isVisible();
        }
        QCOMPARE(workspaces, 1);

        app.workspace().close();
        // Without a tray no way back into the app would remain, so closing its window has to ask
        // for an end.
        QCOMPARE(quit.count(), 1);
    }

    // Ctrl+N adds an entry from any tab, Ctrl+W closes the window (leaving the tray), and Ctrl+T
    // opens the timer panel whether or not a tray exists.
    void windowKeysAddCloseAndOpenTheTimerPanel() {
        for (const auto presence : {TallyloomApp::Presence::tray, TallyloomApp::Presence::windowOnly}) {
            UiFixture f;
            TallyloomApp app(LocalDatabaseStore(f.databasePath()), f.platform, presence);
            QSignalSpy quit(&app, &TallyloomApp::quitRequested);
            app.start();
            WorkspaceWindow& window = app.workspace();
            QVERIFY(QTest::qWaitForWindowExposed(&window));
            // Ctrl+N is pressed from another tab, so the command has to bring the log forward
            // itself, as checked below.
            app.state().setSelectedTab(WorkspaceTab::profile);
            UiFixture::settle();

            QCOMPARE(window.addEntryAction()->shortcut(), QKeySequence("Ctrl+N"));
            QTest::keyClick(&window, Qt::Key_N, Qt::ControlModifier);
            UiFixture::settle();
            // The add sheet belongs to the log page, so it is looked up there and not on the
            // window.
            auto* log = qobject_cast<TimeLogTab*>(window.view()->page(WorkspaceTab::log));
            QVERIFY(log->addEntrySheet());
            QVERIFY(log->addEntrySheet()->isVisible());
            QCOMPARE(app.state().selectedTab(), WorkspaceTab::log);
            // The sheet has to go before the window can become active again and receive the next
            // shortcut.
            log->addEntrySheet()->reject();
            UiFixture::settle();

            QCOMPARE(window.timerPanelAction()->shortcut(), QKeySequence("Ctrl+T"));
            // The sheet gave the window back its activity, as a window manager would.
            window.activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(&window));
            QTest::keyClick(&window, Qt::Key_T, Qt::ControlModifier);
            QVERIFY2(app.popover().isVisible(), presence == TallyloomApp::Presence::tray ? "tray" : "window");
            // Put away so that the next key goes to the window and not to the panel.
            app.popover().hide();

            QCOMPARE(window.closeAction()->shortcut(), QKeySequence("Ctrl+W"));
            QTest::keyClick(&window, Qt::Key_W, Qt::ControlModifier);
            UiFixture::settle();
            QVERIFY(!window.isVisible());
            // Closing asks to quit once where the window is the whole program, and not at all
            // where the tray stays behind.
            QCOMPARE(quit.count(), presence == TallyloomApp::Presence::tray ? 0 : 1);
        }
    }

    // The banner has one height with or without its Undo button, on one line or two, and the
    // top bar keeps its height when the timer starts: the page under them never moves.
    void bannerAndTopBarKeepTheirHeights() {
        for (bool dark : {false, true}) {
            // Placed before the window, so that its widgets are built in this palette, and undone
            // at the end of each round.
            ScopedPalette palette(lightOrDarkPalette(dark));
            UiFixture f;
            f.add("2025-03-10", "Acme", "Website", 1);
            f.add("2025-03-11", "Globex", "Audit", 1);
            WorkspaceWindow window(*f.state, f.platform);
            window.show();
            UiFixture::settle();
            auto* page = window.view()->page(WorkspaceTab::log);
            auto* banner = window.findChild<QWidget*>("statusBanner");
            // The page's top edge in window coordinates is the one figure watched here: a change
            // of height anywhere above the page shows up in it.
            const auto pageTop = [&] {
                return page->mapTo(&window, QPoint(0, 0)).y();
            };
            const int withoutBanner = pageTop();

            f.state->showBanner("Exported 2 entries to backup.csv.", false);
            UiFixture::settle();
            QVERIFY(banner->isVisible());
            QVERIFY(!window.findChild<QPushButton*>("bannerUndo")->isVisible());
            const int plain = pageTop();
            // The banner pushes the page down by exactly its own height, with no extra spacing.
            // The value becomes the reference for the checks that follow.
            QCOMPARE(plain, withoutBanner + banner->height());

            // Deleting an entry can be undone, so its message brings the Undo button with it.
            f.state->deleteEntry(f.state->db().entries[0].id);
            UiFixture::settle();
            QVERIFY(window.findChild<QPushButton*>("bannerUndo")->isVisible());
            QCOMPARE(pageTop(), plain);
            QVERIFY(saveScreenshot(window, QStringLiteral("banner-with-undo-%1").arg(paletteName(dark))));

            QString longMessage;
            for (int i = 0; i < 30; ++i) {
                longMessage += QStringLiteral("Row %1 could not be read; ").arg(i);
            }
            f.state->showBanner(longMessage.toStdString(), true);
            UiFixture::settle();
            QCOMPARE(pageTop(), plain);
            // Two lines and the button fit inside.
            auto* text = window.findChild<QLabel*>("bannerText");
            QVERIFY(text->geometry().bottom() < banner->height());

            // The capsule takes the start button's place; if it were any taller, the page would
            // move.
            f.state->startTimer();
            UiFixture::settle();
            QCOMPARE(pageTop(), plain);
            QVERIFY(saveScreenshot(window, QStringLiteral("banner-running-%1").arg(paletteName(dark))));
        }
    }

    // "6 warnings" in the banner: Show Warnings… lists all six, as text that can be copied.
    void theBannerListsEveryImportWarning() {
        UiFixture f;
        WorkspaceWindow window(*f.state, f.platform);
        window.show();
        QString csv = QStringLiteral("Date,Client,Hours\n");
        // "someday 0" to "someday 5" are not dates, so each of the six rows gives one warning.
        for (int i = 0; i < 6; ++i) {
            csv += QStringLiteral("someday %1,Acme,1\n").arg(i);
        }
        const std::filesystem::path file = f.dir / "report.csv";
        writeFile(file, csv.toStdString());
        // The answer is queued before the import starts, because the import asks the fake panel
        // for a file right away.
        f.platform.fake.openAnswers.push_back(file);
        f.state->importHarvestCSV();
        UiFixture::settle();
        auto* show = window.findChild<QPushButton*>("bannerShowWarnings");
        QVERIFY(show->isVisible());
        QCOMPARE(show->text(), QString("Show Warnings…"));
        // Kept to compare with after the dialog has closed, since opening the list must not change
        // the banner.
        const int bannerHeight = window.findChild<QWidget*>("statusBanner")->height();
        QTest::mouseClick(show, Qt::LeftButton);
        QWidget* dialog = window.view()->importWarningsDialog();
        QVERIFY(dialog && dialog->isVisible());
        // With the window as its parent, the dialog stays above it and is destroyed with it.
        QCOMPARE(dialog->parentWidget(), &window);
        auto* text = dialog->findChild<QPlainTextEdit*>("importWarningsText");
        const QStringList lines = text->toPlainText().split('\n');
        QCOMPARE(lines.size(), 6);
        for (int i = 0; i < 6; ++i) {
            // Compared by position, so the dialog has to list the warnings in the state's order,
            // one to a line.
            QCOMPARE(QString::fromStdString(f.state->bannerWarnings()[static_cast<std::size_t>(i)]),
                     lines[i]);
        }
        QVERIFY(text->isReadOnly());
        QTest::mouseClick(dialog->findChild<QPushButton*>("copyWarnings"), Qt::LeftButton);
        QCOMPARE(QGuiApplication::clipboard()->text(), text->toPlainText());
        QVERIFY(saveScreenshot(*dialog, "import-warnings"));
        QTest::mouseClick(dialog->findChild<QPushButton*>("closeWarnings"), Qt::LeftButton);
        UiFixture::settle();
        // A dialog that has been deleted and one that is only hidden both count as closed.
        QVERIFY(!window.view()->importWarningsDialog() ||
                !window.view()->importWarningsDialog()->isVisible());
        QCOMPARE(window.findChild<QWidget*>("statusBanner")->height(), bannerHeight);

        // A message without warnings has no button.
        f.state->showBanner("Exported 3 entries to backup.csv.", false);
        UiFixture::settle();
        // The same button is checked again, so it is hidden and not removed when the next message
        // has no warnings.
        QVERIFY(!show->isVisible());
    }

    // Menus and picker lists are windows of their own; they mark their choice in the accent too.
    void menusAndPickerListsHighlightInTheAccent() {
        // Both palettes are tried, because a popup takes its colours separately from the window
        // and could fall back to the desktop's highlight.
        for (bool dark : {false, true}) {
            ScopedPalette palette(lightOrDarkPalette(dark));
            UiFixture f;
            f.add("2025-03-10", "Acme", "Website", 1);
            WorkspaceWindow window(*f.state, f.platform);
            window.show();
            UiFixture::settle();
            auto* picker = window.findChild<QComboBox*>("clientFilter");
            picker->showPopup();
            UiFixture::settle();
            // The list sits inside a popup container, so the window on screen is that of the view
            // and not of the picker.
            QWidget* list = picker->view()->window();
            QVERIFY(list->isVisible());
            QCOMPARE(picker->view()->palette().color(QPalette::Highlight), style::filledAccent());
            // Closed before the menu opens, so that two popups are never up together.
            picker->hidePopup();

            // Takes the second menu found in the bar. value() returns null when there are fewer,
            // which the next check reports; adding a menu before it would change which one is
            // tested.
            QMenu* edit = window.menuBar()->findChildren<QMenu*>().value(1);
            QVERIFY(edit);
            // popup() returns at once, where exec() would hold the test until the menu closed.
            edit->popup(QPoint(10, 10));
            UiFixture::settle();
            QCOMPARE(edit->palette().color(QPalette::Highlight), style::filledAccent());
            QCOMPARE(edit->palette().color(QPalette::HighlightedText), QColor(Qt::white));
            edit->close();
        }
    }

    void quitAsksFirstWhileTheLatestSaveFailed() {
        UiFixture f;
        QTemporaryDir dir;
        const std::filesystem::path blocker = std::filesystem::path(dir.path().toStdString()) / "blocker";
        writeFile(blocker, "a file where the data folder should be");
        TallyloomApp app(LocalDatabaseStore(blocker / "database.json"), f.platform,
                         TallyloomApp::Presence::windowOnly);
        QSignalSpy quit(&app, &TallyloomApp::quitRequested);
        app.start();
        app.state().changeDatabase([](AppDatabase& db) { db.profile.businessName = "Unsaved"; });
        // The change is made in memory even though it could not be written, and this flag is what
        // makes quitting ask.
        QVERIFY(app.state().lastSaveFailed());

        // Must be called before the action that opens the box. The box runs its own event loop and
        // holds the caller, so the click is queued here and fires inside that loop. Each call
        // answers one box.
        const auto answer = [](bool quitAnyway) {
            QTimer::singleShot(0, [quitAnyway] {
                auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
                QVERIFY(box);
                QVERIFY(box->text().contains("could not be saved"));
                // Cancel is the default, so pressing Enter by habit does not throw the unsaved
                // change away.
                QCOMPARE(box->defaultButton(), box->button(QMessageBox::Cancel));
                for (QAbstractButton* b : box->buttons()) {
                    // Clicks the first button for which "is Quit Anyway" equals the wish. With
                    // false, that is the first button with any other text, here Cancel.
                    if ((b->text() == "Quit Anyway") == quitAnyway) {
                        return b->click();
                    }
                }
            });
        };
        answer(false);
        app.workspace().quitAction()->trigger();
        QCOMPARE(quit.count(), 0);
        // Closing the only window asked too; after Cancel the window is back.
        answer(false);
        app.workspace().close();
        QCOMPARE(quit.count(), 0);
        // Retried, because the window comes back through the event loop and may not be visible yet
        // when close() returns.
        QTRY_VERIFY(app.workspace().isVisible());

        // Nothing has been saved since, so the question comes a third time, and now the quit goes
        // through.
        answer(true);
        app.workspace().quitAction()->trigger();
        QCOMPARE(quit.count(), 1);
    }

    void withTrayClosingTheWorkspaceKeepsRunning() {
        UiFixture f;
        TallyloomApp app(LocalDatabaseStore(f.databasePath()), f.platform, TallyloomApp::Presence::tray);
        QSignalSpy quit(&app, &TallyloomApp::quitRequested);
        // With this presence the tray item exists as soon as the app is built, before any window
        // is shown.
        QVERIFY(app.tray());
        app.showWorkspace();
        QVERIFY(app.workspace().isVisible());
        app.workspace().close();
        QVERIFY(!app.workspace().isVisible());
        QCOMPARE(quit.count(), 0);

        // A click on the tray icon toggles the panel; the press that closed it by clicking
        // outside the panel does not reopen it at once.
        app.toggleTimerPanel({});
        QVERIFY(app.popover().isVisible());
        // Stands for the close caused by a press outside the panel. The toggle right after it is
        // the same click reaching the tray icon, so the panel must stay closed.
        app.popover().close();
        app.toggleTimerPanel({});
        QVERIFY(!app.popover().isVisible());
        // Outlasts the short time after a close during which a toggle is ignored. If that time is
        // made longer, this wait has to grow with it.
        QTest::qWait(400);
        app.toggleTimerPanel({});
        QVERIFY(app.popover().isVisible());
        // Closes the panel by toggling it while it is open, the other way to close it besides the
        // press outside.
        app.toggleTimerPanel({});
        QVERIFY(!app.popover().isVisible());

        // The File menu's commands also answer in the timer panel.
        QVERIFY(app.popover().actions().contains(app.workspace().importAction()));
        QVERIFY(app.popover().actions().contains(app.workspace().exportAction()));
    }
};

QTEST_MAIN(WorkspaceTest)
#include "workspace_test.moc"
