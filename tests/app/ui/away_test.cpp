/*
 * Checks how the question about away time reaches the user and how the answer changes the running
 * timer. awayAfterASleep moves the fake clock over a 45 minute gap, the state raises the question,
 * and AwayPresenter asks it in a dialog and, with no window visible, in a notification. Answers go
 * in through dialog keys, dialog buttons or a faked notification press, and are judged by the
 * state's elapsed time and entries. The long timer reminder and the preferences section are
 * covered as well.
 */
#include "ui_fixture.h"

#include "ui/business/timer_preferences_section.h"
#include "ui/desktop/away_presenter.h"
#include "ui/desktop/desktop_notifications.h"
#include "ui/sheets/away_question_dialog.h"

#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>

using namespace tallyloom;
using namespace tallyloom::testing;
using namespace std::chrono_literals;

namespace {

// Records what would reach the desktop's notification daemon, and answers like one.
class RecordingNotifications : public DesktopNotifications {
public:
    bool available = true;
    struct Shown {
        QString tag;
        QString body;
        QStringList actionLabels;
    };
    std::vector<Shown> shown;
    QStringList withdrawn;

    // Keeps the labels but not the action keys, so tests check what the user would read and then
    // press by key. When unavailable it records nothing and returns false, and the reminder test
    // then expects a banner instead.
    bool show(const QString& tag, const QString&, const QString& body,
              const QList<Action>& actions) override {
        if (!available) {
            return false;
        }
        QStringList labels;
        for (const Action& action : actions) {
            labels << action.label;
        }
        shown.push_back({tag, body, labels});
        return true;
    }
    void withdraw(const QString& tag) override { withdrawn << tag; }
    // Emits the signal without looking at shown or withdrawn, so a test can also play a press that
    // comes after the notification was replaced.
    void press(const QString& tag, const QString& key) { emit actionInvoked(tag, key); }
};

// Starts a timer at 09:00 (moved back by `worked`) and lets 45 minutes pass without a tick, as a
// sleep would.
void awayAfterASleep(UiFixture& f, std::chrono::minutes worked = 0min) {
    f.state->setDraftClient("Acme");
    f.state->setDraftProject("Website");
    f.state->startTimer();
    // A result that converts to false means the new start was accepted. With worked at 30 minutes
    // the start becomes 8:30 while the away time still begins at 9:00, which leaves half an hour
    // that can be saved.
    QVERIFY(!f.state->setRunningTimerStart(f.platform.fake.now() - worked));
    f.platform.fake.advance(45min);
    // One tick after the jump makes the state notice the gap. The tick counts as one more second,
    // so a kept timer reads 45 * 60 + 1 = 2701.
    f.platform.fake.fireTick();
    f.settle();
}

template <typename T> T* child(QWidget* parent, const char* name) {
    return parent->findChild<T*>(QString::fromLatin1(name));
}

} // namespace

class AwayTest : public QObject {
    Q_OBJECT

private slots:
    void theQuestionOpensOverTheVisibleWindowAndItsAnswerChangesTheTimer() {
        UiFixture f;
        RecordingNotifications notifications;
        QWidget window;
        window.show();
        // The callback tells the presenter which window is visible. As no owner is set in this
        // test, that window also becomes the dialog's parent.
        AwayPresenter presenter(*f.state, notifications, [&] { return &window; });
        awayAfterASleep(f);

        AwayQuestionDialog* dialog = presenter.dialog();
        QVERIFY(dialog != nullptr);
        QVERIFY(dialog->isVisible());
        QCOMPARE(dialog->parentWidget(), &window);
        QVERIFY2(notifications.shown.empty(), "the user is looking at our window");
        QCOMPARE(child<QLabel>(dialog, "awayMessage")->text(),
                 QStringLiteral("You were away from 9:00 to 9:45 (45 min). The timer kept running."));
        QCOMPARE(child<QPushButton>(dialog, "stopAtAwayButton")->text(), QStringLiteral("Stop at 9:00"));
        QCOMPARE(child<QPushButton>(dialog, "saveAndRestartButton")->text(),
                 QStringLiteral("Save Until 9:00 and Restart"));
        // Away from the timer's start: nothing to save before it, and the buttons say so.
        for (const char* name : {"stopAtAwayButton", "saveAndRestartButton"}) {
            auto* button = child<QPushButton>(dialog, name);
            QVERIFY(!button->isEnabled());
            QCOMPARE(
                button->toolTip(),
                QStringLiteral("The timer ran less than a minute before 9:00: there is nothing to save."));
        }
        QVERIFY(saveScreenshot(*dialog, QStringLiteral("away-question")));

        QTest::mouseClick(child<QPushButton>(dialog, "discardAwayTimeButton"), Qt::LeftButton);
        f.settle();
        QVERIFY(!f.state->awayQuestion());
        // Away from the start to the tick that noticed it: none of the time so far was worked.
        QCOMPARE(f.state->elapsedSeconds(), 0);
        QVERIFY(presenter.dialog() == nullptr || !presenter.dialog()->isVisible());
    }

    void escapeKeepsTheTimeAndStoppingElsewhereClosesTheDialog() {
        UiFixture f;
        RecordingNotifications notifications;
        QWidget window;
        window.show();
        AwayPresenter presenter(*f.state, notifications, [&] { return &window; });
        awayAfterASleep(f);
        QTest::keyClick(presenter.dialog(), Qt::Key_Escape);
        f.settle();
        QVERIFY(!f.state->awayQuestion());
        QCOMPARE(f.state->elapsedSeconds(), 45 * 60 + 1);

        // Keeping the time settles only that gap: 30 more minutes without a tick must raise a new
        // question. Stopping the timer then removes what the question was about, so the dialog has
        // to go without an answer.
        f.platform.fake.advance(30min);
        f.platform.fake.fireTick();
        f.settle();
        QVERIFY(presenter.dialog() && presenter.dialog()->isVisible());
        f.state->stopAndSaveTimer(); // from the tray, say
        f.settle();
        QTRY_VERIFY(presenter.dialog() == nullptr || !presenter.dialog()->isVisible());
    }

    // Return, like Escape, keeps the time: the default answer is the one that changes nothing.
    void returnKeepsTheTimeAsTheDefaultAnswer() {
        for (bool dark : {false, true}) {
            ScopedPalette palette(lightOrDarkPalette(dark));
            UiFixture f;
            RecordingNotifications notifications;
            QWidget window;
            window.show();
            AwayPresenter presenter(*f.state, notifications, [&] { return &window; });
            awayAfterASleep(f);
            AwayQuestionDialog* dialog = presenter.dialog();
            auto* keep = child<QPushButton>(dialog, "keepTimeButton");
            // Return presses the dialog's default button, so this one must hold that role; on the
            // discard button a stray key would throw away 45 minutes.
            QVERIFY(keep->isDefault());
            QVERIFY(!child<QPushButton>(dialog, "discardAwayTimeButton")->isDefault());
            QVERIFY(saveScreenshot(*dialog, QStringLiteral("away-question-%1").arg(paletteName(dark))));
            QTest::keyClick(dialog, Qt::Key_Return);
            f.settle();
            QVERIFY(!f.state->awayQuestion());
            QVERIFY(f.state->isTimerRunning());
            QCOMPARE(f.state->elapsedSeconds(), 45 * 60 + 1);
        }
    }

    // Over the tray panel, or with nothing shown, the question belongs to the workspace window all
    // the same: a dialog of ours, without a taskbar button or minimise and maximise buttons.
    void theQuestionIsADialogOfTheOwnerWindow() {
        UiFixture f;
        RecordingNotifications notifications;
        QWidget owner;
        QWidget popup(nullptr, Qt::Popup);
        popup.show();
        // The callback reports the popup as the visible window, yet the owner set below takes
        // precedence when the parent is chosen, even though it is not shown itself.
        QWidget* visible = &popup;
        AwayPresenter presenter(*f.state, notifications, [&] { return visible; });
        presenter.setDialogOwner(&owner);
        awayAfterASleep(f);
        AwayQuestionDialog* dialog = presenter.dialog();
        QCOMPARE(dialog->parentWidget(), &owner);
        QCOMPARE(dialog->windowType(), Qt::Dialog);
        QVERIFY(!(dialog->windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)));
        QVERIFY(dialog->windowFlags() & Qt::WindowCloseButtonHint);
        QVERIFY(dialog->isVisible());
    }

    void withNoWindowVisibleANotificationAsksAndItsButtonsAnswer() {
        UiFixture f;
        RecordingNotifications notifications;
        AwayPresenter presenter(*f.state, notifications, [] { return nullptr; });
        // The 30 minutes worked before the gap are what bring all four actions; without them there
        // would be nothing for the two saving ones to store.
        awayAfterASleep(f, 30min);
        QCOMPARE(notifications.shown.size(), std::size_t(1));
        QCOMPARE(notifications.shown[0].tag, QStringLiteral("away"));
        QCOMPARE(
            notifications.shown[0].actionLabels,
            (QStringList{"Discard Away Time", "Keep Time", "Stop at 9:00", "Save Until 9:00 and Restart"}));

        // Stopping ends the entry where the gap begins: 8:30 to 9:00 is 1800 seconds, and the 45
        // minutes away are left out.
        notifications.press(QStringLiteral("away"), QStringLiteral("stop"));
        f.settle();
        QVERIFY(!f.state->isTimerRunning());
        QCOMPARE(f.state->db().entries.size(), std::size_t(1));
        QCOMPARE(f.state->db().entries[0].durationSeconds, std::int64_t(30 * 60));
        QVERIFY(notifications.withdrawn.contains(QStringLiteral("away")));
    }

    // A start moved under the open question: the dialog asks about what is left, the notification
    // follows, and an answer the state refuses leaves the dialog open.
    void theQuestionFollowsAMovedStart() {
        UiFixture f;
        RecordingNotifications notifications;
        AwayPresenter presenter(*f.state, notifications, [] { return nullptr; });
        awayAfterASleep(f, 30min);
        AwayQuestionDialog* dialog = presenter.dialog();
        // The clock stands at 9:45:01 after the tick, so the new start is 9:15:01, inside the gap.
        // The away time shrinks to 30 minutes with no work before it, and the second notification
        // drops both saving actions.
        QVERIFY(f.state->setRunningTimerStart(f.platform.fake.now() - 30min) == std::nullopt); // 9:15
        f.settle();
        QCOMPARE(child<QLabel>(dialog, "awayMessage")->text(),
                 QStringLiteral("You were away from 9:15 to 9:45 (30 min). The timer kept running."));
        QCOMPARE(notifications.shown.size(), std::size_t(2));
        QCOMPARE(notifications.shown[1].actionLabels, (QStringList{"Discard Away Time", "Keep Time"}));

        // A late press of the first notification's button.
        notifications.press(QStringLiteral("away"), QStringLiteral("stop"));
        f.settle();
        // "Stop at 9:00" no longer fits a timer that starts at 9:15. The state must refuse it with
        // an error banner, keep the timer running and leave the question open for another answer.
        QVERIFY(f.state->isTimerRunning());
        QVERIFY(f.state->isBannerError());
        QVERIFY(dialog->isVisible());

        QTest::mouseClick(child<QPushButton>(dialog, "discardAwayTimeButton"), Qt::LeftButton);
        f.settle();
        QCOMPARE(f.state->elapsedSeconds(), 0);
        QTRY_VERIFY(presenter.dialog() == nullptr || !presenter.dialog()->isVisible());
    }

    void theLongTimerReminderIsANotificationOrABanner() {
        for (bool daemon : {true, false}) {
            UiFixture f;
            // The first argument is the idle time in minutes and the second the reminder in hours,
            // so the reminder is due after one hour here.
            f.state->changeDatabase([](AppDatabase& db) { db.preferences = Preferences(0, 1); });
            RecordingNotifications notifications;
            notifications.available = daemon;
            AwayPresenter presenter(*f.state, notifications, [] { return nullptr; });
            f.state->setDraftClient("Acme");
            f.state->setDraftProject("Website");
            f.state->startTimer();
            // Each tick adds a second, so 3601 of them carry the timer just past 3600. Ticking
            // through the hour instead of jumping leaves no gap, so the single notification is the
            // reminder and not an away question.
            for (int second = 0; second < 3601; ++second) {
                f.platform.fake.fireTick();
            }
            f.settle();
            const QString text = QStringLiteral("Timer for Acme / Website has run for 1 hour.");
            if (daemon) {
                QCOMPARE(notifications.shown.size(), std::size_t(1));
                QCOMPARE(notifications.shown[0].body, text);
                QCOMPARE(notifications.shown[0].actionLabels, QStringList{"Stop Timer"});
                notifications.press(QStringLiteral("long-timer"), QStringLiteral("stop-timer"));
                f.settle();
                QVERIFY(!f.state->isTimerRunning());
            } else {
                // value_or turns a missing banner into an empty text, so the comparison fails
                // cleanly instead of reading an empty optional.
                QCOMPARE(QString::fromStdString(f.state->statusBanner().value_or("")), text);
            }
        }
    }

    void theTimerSectionEditsThePreferences() {
        UiFixture f;
        TimerPreferencesSection section(*f.state, f.platform);
        auto* idle = child<QSpinBox>(&section, "idleMinutes");
        auto* hours = child<QSpinBox>(&section, "longTimerHours");
        QCOMPARE(idle->value(), 10);
        QCOMPARE(hours->value(), 10);
        // No save step follows: setValue alone must bring the new numbers into what f.saved()
        // returns. Zero hours is a valid setting, shown as a word and not as a number.
        idle->setValue(25);
        hours->setValue(0);
        QCOMPARE(f.saved().preferences, Preferences(25, 0));
        QCOMPARE(hours->text(), QStringLiteral("never"));
        // The fake desktop reports no idle time: the section says what still works.
        QCOMPARE(child<QLabel>(&section, "idleAvailability")->text(),
                 QStringLiteral("This desktop does not report idle time; sleep is still noticed."));
    }
};

QTEST_MAIN(AwayTest)
#include "away_test.moc"
