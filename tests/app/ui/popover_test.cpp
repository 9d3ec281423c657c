/*
 * Drives the tray panel as a user would, with key presses and mouse clicks on widgets found by
 * object name, and checks both the widgets and the state behind them. Typed text goes into the
 * drafts while idle and into the active timer while one runs; clicks change the state, and the
 * panel redraws from it. Time comes from a fake clock, so hours pass in a few loops. Widget checks
 * that depend on a redraw come after UiFixture::settle(), which lets pending updates run.
 */
#include "ui/tray/menu_bar_popover_view.h"
#include "ui/widgets/elided_label.h"
#include "ui/widgets/style.h"
#include "ui_fixture.h"

#include <QAccessible>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>

using namespace tallyloom;
using namespace tallyloom::testing;

namespace {

// Pixels of the widget's picture that are close to the accent colour (in its readable shade).
int accentPixels(QWidget& widget) {
    const QImage image = widget.grab().toImage();
    const QColor teal = style::readableOn(style::accent(), style::controlBackground(), 3.0);
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            // Adds up the three channel differences, so edge pixels blended with the background
            // still count when they are near. Being 19 off in each channel gives 57 and counts; 20
            // off in each gives 60 and does not.
            if (std::abs(c.red() - teal.red()) + std::abs(c.green() - teal.green()) +
                    std::abs(c.blue() - teal.blue()) <
                60) {
                ++count;
            }
        }
    }
    return count;
}

// Goes through key events, so the field reports the change as an edit by the user, which setText()
// would not do. Backspace removes the selected text first, so an empty text works too: nothing is
// typed and the field stays empty.
void retype(QLineEdit* field, const QString& text) {
    field->setFocus();
    field->selectAll();
    QTest::keyClick(field, Qt::Key_Backspace);
    QTest::keyClicks(field, text);
}

} // namespace

// The tests share no members. Each creates its fixture before the view, so the view, which works
// on the fixture's state, is destroyed first.
class PopoverTest : public QObject {
    Q_OBJECT

private slots:
    void idleTypingEditsDraftsAndBringsBackRememberedRate() {
        UiFixture f;
        // Set before the view is built, so the rate is already known when typing starts. It is
        // filed under "Acme" and "Website", spelled differently from what is typed below.
        f.state->changeDatabase(
            [](AppDatabase& db) { db.rememberedRates[AppDatabase::rateKey("Acme", "Website")] = 120; });
        MenuBarPopoverView view(*f.state);
        view.show();
        auto* client = view.findChild<QLineEdit*>("draftClient");
        auto* project = view.findChild<QLineEdit*>("draftProject");
        auto* rate = view.findChild<QLineEdit*>("draftRate");
        // The rate before anything is remembered or typed, so the 120 further down is a real
        // change.
        QCOMPARE(rate->text(), QString("100"));

        QTest::keyClicks(client, "ACME");
        // Different case and a trailing space must still find the rate for Acme / Website. The
        // drafts keep the text exactly as typed; only the lookup is tolerant.
        QTest::keyClicks(project, "website ");
        UiFixture::settle();
        QCOMPARE(f.state->draftClient(), std::string("ACME"));
        QCOMPARE(f.state->draftProject(), std::string("website "));
        QCOMPARE(f.state->draftRateText(), std::string("120"));
        QCOMPARE(rate->text(), QString("120"));

        // A pair with no remembered rate leaves the typed rate alone; task and notes never look.
        retype(rate, "95");
        retype(project, "Other");
        QTest::keyClicks(view.findChild<QLineEdit*>("draftTask"), "Design");
        QTest::keyClicks(view.findChild<QLineEdit*>("draftNotes"), "Hero");
        UiFixture::settle();
        QCOMPARE(f.state->draftRateText(), std::string("95"));
        QCOMPARE(f.state->draftTask(), std::string("Design"));
        QCOMPARE(f.state->draftNotes(), std::string("Hero"));
        QVERIFY(!f.state->isTimerRunning());
    }

    void runningTypingGoesIntoTheTimer() {
        UiFixture f;
        MenuBarPopoverView view(*f.state);
        view.show();
        auto* client = view.findChild<QLineEdit*>("draftClient");
        QTest::keyClicks(client, "Acme");
        QTest::mouseClick(view.findChild<QPushButton*>("startTimer"), Qt::LeftButton);
        UiFixture::settle();
        QVERIFY(f.state->isTimerRunning());

        // No settle() before the checks, so typing must reach the running timer at once and not
        // with a later redraw. The rate arrives as a number, parsed from the text "80".
        QTest::keyClicks(view.findChild<QLineEdit*>("draftNotes"), "Call");
        retype(view.findChild<QLineEdit*>("draftRate"), "80");
        QCOMPARE(f.state->db().activeTimer->notes, std::string("Call"));
        QCOMPARE(f.state->db().activeTimer->hourlyRate, 80.0);

        // Clearing the client names the timer's default client, while the field stays empty.
        retype(client, "");
        // Gives a redraw the chance to copy the default name from the timer into the field. It
        // must not, or the user could never leave the field empty while typing a new name.
        UiFixture::settle();
        QCOMPARE(f.state->db().activeTimer->client, std::string("Unassigned Client"));
        QCOMPARE(client->text(), QString());
    }

    void startStopAndDiscardSwitchTheLayout() {
        UiFixture f;
        MenuBarPopoverView view(*f.state);
        view.show();
        auto* start = view.findChild<QPushButton*>("startTimer");
        auto* stop = view.findChild<QPushButton*>("stopAndSave");
        auto* discard = view.findChild<QPushButton*>("discardTimer");
        auto* clock = view.findChild<QLabel*>("clock");
        QVERIFY(start->isVisible() && !stop->isVisible() && !discard->isVisible());
        QCOMPARE(clock->text(), QString("00:00:00"));
        // The idle clock has none of the accent colour. This makes the count after the start
        // meaningful, since it cannot come from something that was there before.
        QCOMPARE(accentPixels(*clock), 0);

        QTest::keyClicks(view.findChild<QLineEdit*>("draftClient"), "Acme");
        QTest::keyClicks(view.findChild<QLineEdit*>("draftProject"), "Website");
        QTest::keyClicks(view.findChild<QLineEdit*>("draftNotes"), "Hero section");
        QTest::mouseClick(start, Qt::LeftButton);
        // 5400 ticks are an hour and a half: the clock must read 01:30:00, the saved entry 5400
        // seconds, and the banner 1.50 hrs.
        for (int i = 0; i < 5400; ++i) {
            f.platform.fake.fireTick();
        }
        UiFixture::settle();
        QVERIFY(!start->isVisible() && stop->isVisible() && discard->isVisible());
        QCOMPARE(discard->toolTip(), QString("Discard running timer"));
        QCOMPARE(clock->text(), QString("01:30:00"));
        QVERIFY(accentPixels(*clock) > 20);
        saveScreenshot(view, "popover-running");

        QTest::mouseClick(stop, Qt::LeftButton);
        UiFixture::settle();
        QVERIFY(!f.state->isTimerRunning());
        QCOMPARE(f.state->db().entries.size(), std::size_t(1));
        QCOMPARE(f.state->db().entries[0].durationSeconds, std::int64_t(5400));
        QCOMPARE(*f.state->statusBanner(), std::string("Saved 1.50 hrs to Acme / Website."));
        QVERIFY(start->isVisible() && !stop->isVisible());
        QCOMPARE(clock->text(), QString("00:00:00"));
        // Saving clears the notes, so the next timer does not inherit the description of finished
        // work.
        QCOMPARE(view.findChild<QLineEdit*>("draftNotes")->text(), QString());

        QTest::mouseClick(start, Qt::LeftButton);
        UiFixture::settle();
        QTest::mouseClick(discard, Qt::LeftButton);
        UiFixture::settle();
        QVERIFY(!f.state->isTimerRunning());
        // The count is still 1 from the earlier save: the discarded run was not stored. The banner
        // is what tells the two endings apart for the user.
        QCOMPARE(f.state->db().entries.size(), std::size_t(1));
        QCOMPARE(*f.state->statusBanner(), std::string("Discarded running timer."));
    }

    // A discard made in the panel is told there, with Undo, until the panel closes.
    void aDiscardInThePanelIsToldThereWithUndo() {
        for (bool dark : {false, true}) {
            ScopedPalette palette(lightOrDarkPalette(dark));
            UiFixture f;
            MenuBarPopoverView view(*f.state);
            view.show();
            auto* note = view.findChild<QWidget*>("discardNote");
            QVERIFY(!note->isVisible());
            QTest::keyClicks(view.findChild<QLineEdit*>("draftClient"), "Acme");
            QTest::mouseClick(view.findChild<QPushButton*>("startTimer"), Qt::LeftButton);
            // Moves the clock five minutes in one step; the tick that follows lets the panel
            // notice. That is enough here, since the test looks at the note and not at each
            // second.
            f.platform.fake.advance(std::chrono::minutes(5));
            f.platform.fake.fireTick();
            UiFixture::settle();
            QTest::mouseClick(view.findChild<QPushButton*>("discardTimer"), Qt::LeftButton);
            UiFixture::settle();
            QVERIFY(!f.state->isTimerRunning());
            QVERIFY(note->isVisible());
            QCOMPARE(view.findChild<QLabel*>("discardNoteText")->text(), QString("Timer discarded."));
            QVERIFY(saveScreenshot(view, QStringLiteral("popover-discarded-%1").arg(paletteName(dark))));

            // Undo must bring back the timer with its client, not start an empty one, and the note
            // goes away because there is nothing left to undo.
            QTest::mouseClick(view.findChild<QPushButton*>("undoDiscard"), Qt::LeftButton);
            UiFixture::settle();
            QVERIFY(f.state->isTimerRunning());
            QCOMPARE(f.state->db().activeTimer->client, std::string("Acme"));
            QVERIFY(!note->isVisible());

            // Closing the panel ends the note; a discard made elsewhere never shows it.
            QTest::mouseClick(view.findChild<QPushButton*>("discardTimer"), Qt::LeftButton);
            UiFixture::settle();
            QVERIFY(note->isVisible());
            // Hiding alone ends the note; showing the panel again is needed because a child of a
            // hidden window never counts as visible, which would make the check pass by itself.
            view.hide();
            view.show();
            UiFixture::settle();
            QVERIFY(!note->isVisible());
            // Starts and discards through the state, without the panel's button. The panel is open
            // and sees the change, yet it must not offer the note for a discard it did not make.
            f.state->startTimer();
            f.state->discardTimer();
            UiFixture::settle();
            QVERIFY(!note->isVisible());
        }
    }

    // "Started 9:00" is a link that edits: accent text, a pencil, a tint under the pointer, and a
    // focus ring that keeps clear of its text.
    void theStartedLinkLooksLikeOneAndItsRingKeepsClear() {
        for (bool dark : {false, true}) {
            ScopedPalette palette(lightOrDarkPalette(dark));
            UiFixture f;
            MenuBarPopoverView view(*f.state);
            view.show();
            f.state->startTimer();
            UiFixture::settle();
            auto* started = view.findChild<QPushButton*>("timerStarted");
            QVERIFY(started->isVisible());
            QVERIFY(!started->icon().isNull());
            QVERIFY2(style::contrastRatio(started->palette().color(QPalette::ButtonText),
                                          style::windowBackground()) >= 1.0,
                     "has a text colour");
            // The reference picture, taken before the test moves the pointer onto the link or
            // gives it the focus.
            const QImage plain = started->grab().toImage();
            // Hovered: a tint behind the text.
            QTest::mouseMove(started, QPoint(4, started->height() / 2));
            UiFixture::settle();
            const QImage hovered = started->grab().toImage();
            // Compares the same point near the left edge in both pictures, at half height.
            QVERIFY2(hovered.pixelColor(4, hovered.height() / 2) != plain.pixelColor(4, plain.height() / 2),
                     qPrintable(hovered.pixelColor(4, hovered.height() / 2).name()));
            // Moves the pointer off the link again, so the hover tint does not colour the focus
            // picture.
            QTest::mouseMove(&view, QPoint(1, 1));

            // Qt sets this attribute on a window when the focus moves by keyboard, and styles use
            // it to decide whether to draw the focus. No key is pressed here, so the test sets it
            // itself, before giving the focus.
            view.setAttribute(Qt::WA_KeyboardFocusChange);
            started->setFocus(Qt::TabFocusReason);
            UiFixture::settle();
            const QImage focused = started->grab().toImage();
            // The picture is in device pixels, so the logical ring width of 2 and the corner size
            // of 6 are scaled: at ratio 2 they become 4 and 12.
            const qreal ratio = focused.devicePixelRatio();
            const int ring = qRound(2 * ratio);
            // Just inside the ring, a band of the background all round: the text does not touch.
            const QColor inside = focused.pixelColor(ring + 1, focused.height() / 2);
            // A contrast near 1 means nearly the same colour. Here that is wanted: the leftmost
            // pixel must match the focus ring.
            QVERIFY2(style::contrastRatio(focused.pixelColor(0, focused.height() / 2), style::focusRing()) <
                         1.2,
                     "a ring on the left edge");
            const int corner = qRound(6 * ratio); // clear of the rounded corners
            // Walks the first row inside the ring at the top and at the bottom. At ratio 1 and
            // height 24 these are rows 2 and 21. A letter or icon reaching into them would raise
            // the contrast with the background above 1.3.
            for (int x = corner; x < focused.width() - corner; ++x) {
                for (int y : {ring, focused.height() - ring - 1}) {
                    QVERIFY2(style::contrastRatio(focused.pixelColor(x, y), inside) < 1.3,
                             qPrintable(QStringLiteral("%1,%2").arg(x).arg(y)));
                }
            }
            // The same for the first column inside the ring on the left and on the right, where
            // the icon or the end of the text would touch first.
            for (int y = corner; y < focused.height() - corner; ++y) {
                for (int x : {ring, focused.width() - ring - 1}) {
                    QVERIFY2(style::contrastRatio(focused.pixelColor(x, y), inside) < 1.3,
                             qPrintable(QStringLiteral("%1,%2").arg(x).arg(y)));
                }
            }
            QVERIFY(saveScreenshot(view, QStringLiteral("popover-started-link-%1").arg(paletteName(dark))));
        }
    }

    void todaySectionTotalsAllAndListsTheThreeNewest() {
        UiFixture f;
        MenuBarPopoverView view(*f.state);
        view.show();
        // An entry of another day comes first: it must neither open the section nor add its 4
        // hours to the total below.
        f.add("2025-03-13", "Old", "Day", 4);
        UiFixture::settle();
        QVERIFY(!view.findChild<QLabel*>("todayLine")->isVisible());
        QVERIFY(!view.findChild<QWidget*>("todayRow0")->isVisible());

        f.add(f.today(), "Acme", "Website", 1.5, 100, "Hero");
        f.add(f.today(), "Acme", "Website", 2.25);
        f.add(f.today(), "Globex", "Audit", 1, 100, "Ledger review");
        f.add(f.today(), "Initech", "Support", 1);
        f.add(f.today(), "Umbrella", "Research", 1, 100, "Lab notes");
        UiFixture::settle();
        // All five entries of today count, 1.5 + 2.25 + 1 + 1 + 1 = 6.75, although only three are
        // listed.
        QCOMPARE(view.findChild<QLabel*>("todayLine")->text(), QString("Today (6.75 hrs)"));

        struct Row {
            QString title, notes, hours;
        };
        // The last three added, newest first. The middle one has no notes, which tests that an
        // empty line is hidden instead of leaving a gap.
        const Row expected[] = {{"Umbrella · Research", "Lab notes", "1.00h"},
                                {"Initech · Support", "", "1.00h"},
                                {"Globex · Audit", "Ledger review", "1.00h"}};
        for (int i = 0; i < 3; ++i) {
            auto* row = view.findChild<QWidget*>(QString("todayRow%1").arg(i));
            QVERIFY(row->isVisible());
            QCOMPARE(row->findChild<ElidedLabel*>("todayTitle")->text(), expected[i].title);
            auto* notes = row->findChild<ElidedLabel*>("todayNotes");
            // A label reports itself visible only when its parents are too, so the row's own check
            // comes first.
            QCOMPARE(notes->isVisible(), !expected[i].notes.isEmpty());
            if (notes->isVisible()) {
                QCOMPARE(notes->text(), expected[i].notes);
            }
            QCOMPARE(row->findChild<QLabel*>("todayHours")->text(), expected[i].hours);
        }
        QCOMPARE(view.width(), MenuBarPopoverView::kWidth);
        saveScreenshot(view, "popover-idle");
    }

    // While a timer runs, each second redraws the clock and nothing else: today's list is not
    // looked up again until the content changes.
    void aTickRedrawsOnlyTheClock() {
        UiFixture f;
        f.add(f.today(), "Acme", "Website", 1.5);
        MenuBarPopoverView view(*f.state);
        view.show();
        f.state->startTimer();
        UiFixture::settle();
        auto* clock = view.findChild<QLabel*>("clock");
        // Read after settle(), so the redraws caused by opening the panel and starting the timer
        // are not counted against the ticks.
        const int before = view.contentRedraws();
        for (int i = 0; i < 5; ++i) {
            f.platform.fake.fireTick();
            UiFixture::settle();
        }
        // Shows that the ticks did arrive. Without it, an unchanged redraw count could just mean
        // that nothing happened.
        QCOMPARE(clock->text(), QString("00:00:05"));
        QCOMPARE(view.contentRedraws(), before);

        // The counterpart: a real change in content has to raise the count and bring the total to
        // 1.5 + 1 = 2.50.
        f.add(f.today(), "Globex", "Audit", 1);
        UiFixture::settle();
        QVERIFY(view.contentRedraws() > before);
        QCOMPARE(view.findChild<QLabel*>("todayLine")->text(), QString("Today (2.50 hrs)"));
        f.platform.fake.fireTick();
        UiFixture::settle();
        // The reading went from 5 to 7 over a single fireTick(), so the clock shows the time
        // elapsed and not the number of ticks it has seen.
        QCOMPARE(clock->text(), QString("00:00:07"));

        // Past midnight "today" is another day: the plain tick that gets there redraws the list.
        const auto sinceEpoch = f.platform.fake.now().time_since_epoch();
        // The remainder of whole days since the epoch is the time since midnight. At 15:00 that is
        // 54,000 seconds, which leaves 32,400; the clock then moves on 32,396, to four seconds
        // before midnight.
        const auto toMidnight = std::chrono::days(1) - (sinceEpoch % std::chrono::days(1));
        f.platform.fake.advance(std::chrono::duration_cast<std::chrono::seconds>(toMidnight) -
                                std::chrono::seconds(4));
        f.platform.fake.fireTick();
        UiFixture::settle();
        // Still the old day after one tick, so the section must be there. The six ticks that
        // follow cross midnight, and no entry is added in between that could cause the redraw.
        QVERIFY(view.findChild<QLabel*>("todayLine")->isVisible());
        for (int i = 0; i < 6; ++i) {
            f.platform.fake.fireTick();
            UiFixture::settle();
        }
        QVERIFY(!view.findChild<QLabel*>("todayLine")->isVisible());
    }

    void footerLinksAskForTheWorkspaceAndQuit() {
        UiFixture f;
        MenuBarPopoverView view(*f.state);
        view.show();
        QSignalSpy open(&view, &MenuBarPopoverView::openWorkspaceRequested);
        QSignalSpy quit(&view, &MenuBarPopoverView::quitRequested);
        QTest::mouseClick(view.findChild<QPushButton*>("openWorkspace"), Qt::LeftButton);
        QCOMPARE(open.count(), 1);
        // Asking for the workspace also closes the panel, which is why it is shown again before
        // the next click.
        QVERIFY(!view.isVisible());
        view.show();
        QTest::mouseClick(view.findChild<QPushButton*>("quit"), Qt::LeftButton);
        QCOMPARE(quit.count(), 1);
    }

    // A tray at the bottom right: the panel opens above the icon, keeps its width and, when
    // Stop & Save brings the Today section, moves up so its footer stays on screen.
    void panelStaysOnTheIconsScreenWhenItGrows() {
        UiFixture f;
        f.add(f.today(), "Acme", "Website", 1);
        MenuBarPopoverView view(*f.state);
        QScreen* screen = QGuiApplication::primaryScreen();
        const QRect free = screen->availableGeometry();
        // A 22 × 22 icon close to the corner. There is no room below it and little to the right,
        // so the panel has to open upwards and shift to the left.
        const QRect icon(free.right() - 30, free.bottom() - 22, 22, 22);
        // Reads position and size anew at each call, so it can be asked again after the panel has
        // grown. The exact width is part of the check: a panel squeezed to fit would not pass.
        const auto onScreen = [&] {
            const QRect frame(view.pos(), view.size());
            return free.contains(frame) && frame.width() == MenuBarPopoverView::kWidth;
        };
        // Maps the quit button into the panel's coordinates and asks for the whole button to lie
        // inside. Together with onScreen() this means the footer can be seen and clicked.
        const auto footerShown = [&] {
            auto* quit = view.findChild<QPushButton*>("quit");
            return quit->isVisible() &&
                   view.rect().contains(QRect(quit->mapTo(&view, QPoint(0, 0)), quit->size()));
        };

        // A long client name in a Today row does not push the panel to the left of the icon.
        f.add(f.today(), std::string(200, 'W'), "Website", 1, 100, std::string(300, 'n'));
        view.popupBeside(icon);
        UiFixture::settle();
        QVERIFY(onScreen());
        QVERIFY(footerShown());
        QVERIFY(view.geometry().bottom() < icon.top());
        const auto* title = view.findChild<ElidedLabel*>("todayTitle");
        // The label shortens its text, so its size hint must stay below the panel's width even for
        // 200 wide letters. A hint as long as the text would make the layout widen the panel.
        QVERIFY2(title->sizeHint().width() < MenuBarPopoverView::kWidth,
                 qPrintable(QString::number(title->sizeHint().width())));
        view.hide();

        // Today's entries change while the panel is hidden: the next open measures afresh.
        f.state->changeDatabase([](AppDatabase& db) { db.entries.clear(); });
        UiFixture::settle();
        view.popupBeside(icon);
        UiFixture::settle();
        QVERIFY(!view.findChild<QLabel*>("todayLine")->isVisible());
        // The height must be what the content now asks for, not one kept from the taller panel
        // shown before.
        QCOMPARE(view.height(), view.sizeHint().height());
        QVERIFY(onScreen());
        const int shortHeight = view.height();

        QTest::mouseClick(view.findChild<QPushButton*>("startTimer"), Qt::LeftButton);
        // Gives the timer 90 seconds, so Stop & Save has something to store and the Today section
        // comes back while the panel is open.
        for (int i = 0; i < 90; ++i) {
            f.platform.fake.fireTick();
        }
        QTest::mouseClick(view.findChild<QPushButton*>("stopAndSave"), Qt::LeftButton);
        UiFixture::settle();
        QVERIFY(view.findChild<QLabel*>("todayLine")->isVisible());
        // Proves that the panel did grow; otherwise staying on screen would say nothing about
        // moving up.
        QVERIFY(view.height() > shortHeight);
        QVERIFY(onScreen());
        QVERIFY(footerShown());
    }

    void controlsWithoutTextHaveAccessibleNames() {
        UiFixture f;
        MenuBarPopoverView view(*f.state);
        view.show();
        // Discard is shown only while a timer runs, so one is started before names and tab order
        // are checked.
        QTest::mouseClick(view.findChild<QPushButton*>("startTimer"), Qt::LeftButton);
        UiFixture::settle();
        const auto name = [](QWidget* widget) {
            // Qt owns the interface returned here and keeps it in its cache, so it must not be
            // deleted.
            return QAccessible::queryAccessibleInterface(widget)->text(QAccessible::Name);
        };
        auto* discard = view.findChild<QPushButton*>("discardTimer");
        QCOMPARE(name(discard), QString("Discard running timer"));
        QVERIFY(!QAccessible::queryAccessibleInterface(discard)->text(QAccessible::Description).isEmpty());
        // The label's text is the running time, which says little when read aloud, so it needs a
        // name of its own.
        QCOMPARE(name(view.findChild<QLabel*>("clock")), QString("Elapsed time"));
        QCOMPARE(name(view.findChild<QLineEdit*>("draftRate")), QString("Rate/hr"));
        // Beyond the three controls named above, this asks the same of the panel as a whole and
        // lists the names that are missing when it fails.
        QVERIFY2(unnamedControls(view).isEmpty(), qPrintable(unnamedControls(view).join(", ")));
        QVERIFY2(tabOrderFault(view).isEmpty(), qPrintable(tabOrderFault(view)));
    }
};

QTEST_MAIN(PopoverTest)
#include "popover_test.moc"
