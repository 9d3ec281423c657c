/*
 * Drives the entry sheet, the timer start editor, the Time Log list and the undo actions with real
 * key and mouse events, then compares the widgets, the state in memory and the database that the
 * fixture's saved() returns. Each test builds its own UiFixture, so no history, timer or entry
 * passes from one to the next. Timer tests share one timeline: a start at 09:00 on 14 March 2025
 * and a present of 11:00, from which expected clocks and hints are worked out. Widgets are found
 * by object name, so renaming one in the interface breaks the lookup here. UiFixture::settle()
 * comes between an action and the checks that depend on queued work, such as layouts, deferred
 * deletes and label updates.
 */
#include "ui/sheets/add_entry_sheet.h"
#include "ui/sheets/timer_start_editor.h"
#include "ui/time_log/time_entry_delegate.h"
#include "ui/time_log/time_entry_list_model.h"
#include "ui/time_log/time_entry_list_view.h"
#include "ui/time_log/time_log_tab.h"
#include "ui/tray/menu_bar_popover_view.h"
#include "ui/workspace/workspace_view.h"
#include "ui/workspace/workspace_window.h"
#include "ui_fixture.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDateTimeEdit>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QTimer>

using namespace tallyloom;
using namespace tallyloom::testing;

namespace {

// Types through key events because QLineEdit::setText does not emit textEdited, which a form may
// listen to. The deletion is a separate step so that an empty text still clears the field:
// keyClicks with "" sends nothing.
void retype(QLineEdit* field, const QString& text) {
    field->selectAll();
    field->del();
    QTest::keyClicks(field, text);
}

// A field that does not exist gives a text no test expects, so the comparison fails with a
// readable message instead of dereferencing null.
QString fieldText(QWidget& sheet, const char* name) {
    auto* field = sheet.findChild<QLineEdit*>(name);
    return field ? field->text() : QStringLiteral("<missing>");
}

// An entry as an import leaves it: a code, a task, notes, an odd duration, invoiced.
TimeEntry importedEntry() {
    // 4501 seconds is 1 h 15 min 1 s, one second more than 1.25 hours. That extra second shows
    // whether a save went through the rounded hours text or kept the stored duration.
    return TimeEntry(Uuid::random(), "2025-03-10", "Acme", "Website", "WEB-7", "Design", "Hero section", 4501,
                     90, "EUR", false, true, std::string("INV-1003"), "harvest",
                     Instant(std::chrono::seconds(1741000000)));
}

// The Time Log tab inside a shown workspace window.
struct TimeLog {
    // The window owns the tab that the pointer below refers to. Tests declare their fixture before
    // this struct, so the window is destroyed before the state it was built on.
    WorkspaceWindow window;
    TimeLogTab* tab;

    // Row rectangles exist only once the list has been laid out, hence the order: show, let the
    // events run, then force the item layout. Without it centreOf could aim at an empty rectangle.
    explicit TimeLog(UiFixture& f)
        : window(*f.state, f.platform) {
        window.show();
        tab = window.findChild<TimeLogTab*>();
        UiFixture::settle();
        tab->list()->doItemsLayout();
    }
    // Rows and db().entries run in the same order here, newest first: with entries of 10 and 11
    // March, row 0 and entries[0] are the one of the 11th.
    QModelIndex row(int r) const { return tab->model()->index(r); }
    // The pointer to member picks which part of the row to hit, such as title or badge. The point
    // is in viewport coordinates, as visualRect gives them, so events using it must go to the
    // viewport and not to the list.
    QPoint centreOf(int r, QRect TimeEntryDelegate::RowGeometry::*part) const {
        const QRect rect = tab->list()->visualRect(row(r));
        return (tab->delegate()->geometry(rect, row(r)).*part).center();
    }
    // Right-clicks the row's title (or, with a key, asks for the current row's menu) and, once
    // its menu is up, chooses the action `name` in it.
    QStringList chooseInRowMenu(int r, const QString& name, std::optional<Qt::Key> key = std::nullopt) {
        // Filled by the queued lambda below and returned to the caller: the texts in menu order,
        // without separators. They are read before the action is triggered, so they describe the
        // menu as it was opened.
        QStringList shown;
        // Connected before the event is sent, since the menu may open while that event is still
        // being handled.
        auto connection = QObject::connect(tab, &TimeLogTab::rowMenuOpened, tab, [&](QMenu* menu) {
            // The zero timer puts the choice off until the code that opened the menu has returned
            // to an event loop. The menu pointer is copied because it is a parameter of the outer
            // lambda, which has ended by then; the other captures refer to locals of
            // chooseInRowMenu, which is still running. With the menu as context object, the timer
            // is dropped if the menu is destroyed first.
            QTimer::singleShot(0, menu, [&, menu] {
                for (QAction* action : menu->actions()) {
                    if (!action->isSeparator()) {
                        shown << action->text();
                    }
                }
                // A name that matches no action triggers nothing, so a caller can pass one just to
                // read the texts.
                if (QAction* action = menu->findChild<QAction*>(name)) {
                    action->trigger();
                }
                // Closing is needed even after a trigger, because QAction::trigger() does not
                // close the menu the action sits in, and an open menu would hold up the test.
                menu->close();
            });
        });
        QWidget* viewport = tab->list()->viewport();
        // With a key, r is not used: the menu belongs to the list's current row, which the caller
        // sets beforehand.
        if (key == Qt::Key_F10) {
            QTest::keyClick(tab->list(), Qt::Key_F10, Qt::ShiftModifier);
        } else if (key == Qt::Key_Menu) {
            // The position (1, 1) is the viewport's top left corner, away from any row but the
            // first. A menu that followed the position instead of the current row would act on the
            // wrong entry.
            QContextMenuEvent event(QContextMenuEvent::Keyboard, QPoint(1, 1),
                                    viewport->mapToGlobal(QPoint(1, 1)));
            QCoreApplication::sendEvent(viewport, &event);
        } else {
            const QPoint at = centreOf(r, &TimeEntryDelegate::RowGeometry::title);
            QContextMenuEvent event(QContextMenuEvent::Mouse, at, viewport->mapToGlobal(at));
            QCoreApplication::sendEvent(viewport, &event);
        }
        // Dropped after every call; otherwise a later menu would also run this lambda, whose
        // references would by then be dangling.
        QObject::disconnect(connection);
        UiFixture::settle();
        return shown;
    }
};

// A timer started at the fake clock's 09:00 that has run two hours.
void runTwoHours(UiFixture& f) {
    // The draft is set before the start so that the timer, and the entry a stop makes from it,
    // carry Acme / Website.
    f.state->setDraftClient("Acme");
    f.state->setDraftProject("Website");
    f.state->startTimer();
    // The tick supplies the last second: 1:59:59 plus 1 s gives 11:00:00. Firing it also lets the
    // state and the labels see the new time, which advancing the clock alone would not.
    f.platform.fake.advance(std::chrono::hours(2) - std::chrono::seconds(1));
    f.platform.fake.fireTick();
    UiFixture::settle();
}

// A moment in March 2025; only the day, hour and minute vary.
Instant utc(int day, int hour, int minute) {
    return std::chrono::sys_days{std::chrono::year{2025} / 3 / day} + std::chrono::hours(hour) +
           std::chrono::minutes(minute);
}

// QDateTime::fromSecsSinceEpoch gives local time while the moments are built in UTC, and the
// expected labels quote the same hours, so these tests count on local time being UTC. The floor
// turns the finer clock resolution into the whole seconds that call takes.
void setField(TimerStartEditor& editor, Instant moment) {
    editor.field()->setDateTime(QDateTime::fromSecsSinceEpoch(
        std::chrono::floor<std::chrono::seconds>(moment).time_since_epoch().count()));
}

} // namespace

// QtTest runs each private slot as a test; a slot whose name ends in _data supplies the rows for
// the slot without that ending.
class EditEntryTest : public QObject {
    Q_OBJECT

private slots:
    void opensWithEveryFieldOfTheEntry() {
        const TimeEntry entry = importedEntry();
        UiFixture f(databaseWith({entry}));
        AddEntrySheet sheet(*f.state, f.platform, entry.id);
        // Shown because isVisible() is false for any child of a hidden window, which would make
        // the check on the invoice note fail.
        sheet.show();
        QCOMPARE(sheet.windowTitle(), QString("Edit Entry"));
        QCOMPARE(sheet.findChild<QLabel*>("sheetTitle")->text(), QString("Edit Entry"));
        QCOMPARE(fieldText(sheet, "date"), QString("2025-03-10"));
        QCOMPARE(fieldText(sheet, "client"), QString("Acme"));
        QCOMPARE(fieldText(sheet, "project"), QString("Website"));
        QCOMPARE(fieldText(sheet, "projectCode"), QString("WEB-7"));
        QCOMPARE(fieldText(sheet, "task"), QString("Design"));
        QCOMPARE(fieldText(sheet, "notes"), QString("Hero section"));
        // The expected text comes from the form's own conversion, as 4501 seconds has no exact
        // short form in hours. What is checked is that the sheet shows that conversion.
        QCOMPARE(fieldText(sheet, "hours"), QString::fromStdString(EntryForm::fromEntry(entry).hoursText));
        QCOMPARE(fieldText(sheet, "rate"), QString("90"));
        QCOMPARE(sheet.findChild<QComboBox*>("currency")->currentText(), QString("EUR"));
        QVERIFY(!sheet.findChild<QCheckBox*>("billable")->isChecked());
        auto* save = sheet.findChild<QPushButton*>("saveEntry");
        QCOMPARE(save->text(), QString("Save Changes"));
        // An untouched entry can be saved: opening the sheet for editing does not wait for a
        // change.
        QVERIFY(save->isEnabled());
        auto* note = sheet.findChild<QLabel*>("invoiceNote");
        QVERIFY(note->isVisible());
        QCOMPARE(note->text(),
                 QString("This entry is on invoice INV-1003; the exported PDF will not change."));
        saveScreenshot(sheet, "edit-entry-sheet");
    }

    void theAddModeKeepsItsOwnFormAndTexts() {
        UiFixture f;
        AddEntrySheet sheet(*f.state, f.platform);
        sheet.show();
        QCOMPARE(sheet.windowTitle(), QString("Add Time Entry"));
        QCOMPARE(sheet.findChild<QPushButton*>("saveEntry")->text(), QString("Save Entry"));
        // In this mode the code field is not created at all, while the invoice note exists and is
        // merely hidden.
        QVERIFY(!sheet.findChild<QLineEdit*>("projectCode"));
        QVERIFY(!sheet.findChild<QLabel*>("invoiceNote")->isVisible());
        // An added entry is one step of the history.
        retype(sheet.findChild<QLineEdit*>("client"), "Acme");
        // Only the client has been typed, so the form's defaults for date, hours and the rest must
        // be enough for a valid entry.
        sheet.save();
        QCOMPARE(f.state->db().entries.size(), std::size_t(1));
        QCOMPARE(QString::fromStdString(f.state->undoActionName()), QString("Add Entry"));
        f.state->undo();
        QVERIFY(f.state->db().entries.empty());
    }

    void savingReplacesTheFieldsAndKeepsTheEntrysIdentity() {
        const TimeEntry entry = importedEntry();
        UiFixture f(databaseWith({entry}));
        AddEntrySheet sheet(*f.state, f.platform, entry.id);
        sheet.show();
        // The spaces around the name are there to be trimmed: the entry, the banner and the
        // remembered rate all use plain "Globex".
        retype(sheet.findChild<QLineEdit*>("client"), "  Globex ");
        retype(sheet.findChild<QLineEdit*>("notes"), "Hero section, revised");
        retype(sheet.findChild<QLineEdit*>("projectCode"), "");
        // Return is sent to the sheet itself rather than to a button, which checks that the key
        // saves from the dialog.
        QTest::keyClick(&sheet, Qt::Key_Return);
        QCOMPARE(sheet.result(), int(QDialog::Accepted));

        QCOMPARE(f.state->db().entries.size(), std::size_t(1));
        // A reference into the entries vector, good only while nothing is added, removed or
        // undone.
        const TimeEntry& saved = f.state->db().entries.front();
        // The id, creation time, source and invoice data have no field to edit in the sheet, so
        // they must be carried over from the stored entry rather than built afresh.
        QVERIFY(saved.id == entry.id);
        QVERIFY(saved.createdAt == entry.createdAt);
        QCOMPARE(saved.source, std::string("harvest"));
        QVERIFY(saved.invoiced);
        QCOMPARE(saved.invoiceNumber, std::optional<std::string>("INV-1003"));
        QCOMPARE(saved.client, std::string("Globex"));
        QCOMPARE(saved.notes, std::string("Hero section, revised"));
        QCOMPARE(saved.projectCode, std::string());
        // Hours left alone keep the exact seconds the shown text rounds.
        QCOMPARE(saved.durationSeconds, std::int64_t(4501));
        QCOMPARE(saved.currency, std::string("EUR"));
        QVERIFY(!saved.billable);
        QCOMPARE(f.state->statusBanner(), std::optional<std::string>("Updated entry for Globex / Website."));
        QCOMPARE(f.saved().entries.front().client, std::string("Globex"));
        // Saving an edit also remembers the rate, here 90, under the new client and the unchanged
        // project.
        QCOMPARE(f.state->db().rememberedRates.at(AppDatabase::rateKey("Globex", "Website")), 90.0);
    }

    void editsAreValidatedAsAdditionsAre_data() {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("valid");
        // The two valid rows differ from the stored entry (2.5 hours against 1.25, the 11th
        // against the 10th), which lets the test tell a real save from one that changed nothing.
        QTest::newRow("hours with a comma") << "hours"
                                            << "2,5" << true;
        QTest::newRow("letters for hours") << "hours"
                                           << "abc" << false;
        QTest::newRow("zero hours") << "hours"
                                    << "0" << false;
        QTest::newRow("another date form") << "date"
                                           << "11.03.2025" << true;
        QTest::newRow("an unreadable date") << "date"
                                            << "soon" << false;
    }
    void editsAreValidatedAsAdditionsAre() {
        QFETCH(QString, field);
        QFETCH(QString, text);
        QFETCH(bool, valid);
        const TimeEntry entry = importedEntry();
        UiFixture f(databaseWith({entry}));
        AddEntrySheet sheet(*f.state, f.platform, entry.id);
        sheet.show();
        retype(sheet.findChild<QLineEdit*>(field), text);
        QCOMPARE(sheet.findChild<QPushButton*>("saveEntry")->isEnabled(), valid);
        // Only a date that cannot be read raises the hint; bad hours disable the button without
        // it.
        QCOMPARE(sheet.findChild<QLabel*>("dateHint")->isVisible(), field == "date" && !valid);
        // Called directly, so it runs even where the button is disabled: save() must refuse
        // invalid input on its own.
        sheet.save();
        if (valid) {
            QCOMPARE(sheet.result(), int(QDialog::Accepted));
            QVERIFY(!(f.state->db().entries.front() == entry));
        } else {
            // A refusal leaves everything as it was: sheet open, entry equal in every compared
            // field, no banner.
            QVERIFY(sheet.isVisible());
            QVERIFY(f.state->db().entries.front() == entry);
            QVERIFY(!f.state->statusBanner());
        }
    }

    void anEntryGoneWhileTheSheetIsOpenIsNotSavedAndSaysSo() {
        const TimeEntry entry = importedEntry();
        UiFixture f(databaseWith({entry}));
        AddEntrySheet sheet(*f.state, f.platform, entry.id);
        sheet.show();
        retype(sheet.findChild<QLineEdit*>("notes"), "typed meanwhile");
        // Removed behind the sheet's back, after it was filled. The sheet knows its entry by id,
        // and at saving that id must be looked up again; it must not bring the entry back or add a
        // new one.
        f.state->deleteEntry(entry.id);
        sheet.save();
        QVERIFY(sheet.isVisible());
        QVERIFY(f.state->db().entries.empty());
        QCOMPARE(sheet.findChild<QLabel*>("entryProblem")->text(),
                 QString("This entry is no longer in the time log; nothing was saved."));
        // The typed text stays in the form, so the user can still copy it.
        QCOMPARE(fieldText(sheet, "notes"), QString("typed meanwhile"));
    }

    void doubleClickAndReturnOpenTheEditorOnTheirRow() {
        UiFixture f;
        f.add("2025-03-10", "Acme", "Website", 1);
        f.add("2025-03-11", "Globex", "Audit", 2);
        TimeLog log(f);
        QTest::mouseDClick(log.tab->list()->viewport(), Qt::LeftButton, {},
                           log.centreOf(1, &TimeEntryDelegate::RowGeometry::title));
        UiFixture::settle();
        QVERIFY(log.tab->addEntrySheet());
        // Row 1 is the older entry, Acme, although it was added first.
        QVERIFY(log.tab->addEntrySheet()->editedEntry() == f.state->db().entries[1].id);
        QCOMPARE(fieldText(*log.tab->addEntrySheet(), "client"), QString("Acme"));
        log.tab->addEntrySheet()->reject();
        UiFixture::settle();
        // The sheet is gone only after the events have run, hence the settle between reject() and
        // this check.
        QVERIFY(!log.tab->addEntrySheet());

        log.tab->list()->setFocus();
        // Return acts on the current row, so the row is set first; the earlier double click was on
        // row 1.
        log.tab->list()->setCurrentIndex(log.row(0));
        QTest::keyClick(log.tab->list(), Qt::Key_Return);
        QVERIFY(log.tab->addEntrySheet());
        QCOMPARE(fieldText(*log.tab->addEntrySheet(), "client"), QString("Globex"));
        log.tab->addEntrySheet()->reject();
        UiFixture::settle();

        // A quick second click on the badge toggles it back; it does not ask to edit.
        QTest::mouseDClick(log.tab->list()->viewport(), Qt::LeftButton, {},
                           log.centreOf(0, &TimeEntryDelegate::RowGeometry::badge));
        UiFixture::settle();
        QVERIFY(!log.tab->addEntrySheet());
    }

    void theRowMenuEditsDuplicatesTogglesAndDeletes() {
        UiFixture f;
        f.add("2025-03-10", "Acme", "Website", 1.5, 100, "Hero");
        TimeLog log(f);
        // Copied before anything changes, because the duplicate later takes index 0 and the
        // original moves to index 1.
        const Uuid id = f.state->db().entries[0].id;

        QCOMPARE(log.chooseInRowMenu(0, "editEntry"),
                 (QStringList{"Edit Entry…", "Duplicate Entry", "Mark as Invoiced", "Delete Entry"}));
        QVERIFY(log.tab->addEntrySheet());
        QVERIFY(log.tab->addEntrySheet()->editedEntry() == id);
        log.tab->addEntrySheet()->reject();
        UiFixture::settle();

        log.chooseInRowMenu(0, "toggleInvoiced");
        QVERIFY(f.state->db().entries[0].invoiced);
        // No action has this name, so nothing is triggered; the third text alone tells that the
        // toggle now goes the other way.
        QCOMPARE(log.chooseInRowMenu(0, "nothing").at(2), QString("Mark as Open"));

        // The copy is new, today's, open and manual, and is what the editor opens on.
        log.chooseInRowMenu(0, "duplicateEntry");
        QCOMPARE(f.state->db().entries.size(), std::size_t(2));
        // Valid up to the toggles below and last used before them.
        const TimeEntry& copy = f.state->db().entries[0];
        QVERIFY(copy.id != id);
        QCOMPARE(copy.date, f.today());
        QVERIFY(!copy.invoiced);
        QCOMPARE(copy.notes, std::string("Hero"));
        QVERIFY(log.tab->addEntrySheet());
        QVERIFY(log.tab->addEntrySheet()->editedEntry() == copy.id);
        QVERIFY(!log.tab->addEntrySheet()->findChild<QLabel*>("invoiceNote")->isVisible());
        log.tab->addEntrySheet()->reject();
        UiFixture::settle();

        // From the keyboard the menu is the current row's, wherever the pointer is.
        log.tab->list()->setFocus();
        log.tab->list()->setCurrentIndex(log.row(1));
        // The row argument 0 is ignored for a key. Row 1, the original, was invoiced above, so
        // this toggle opens it and the next one invoices it again; row 0 staying open shows that
        // neither hit the copy.
        log.chooseInRowMenu(0, "toggleInvoiced", Qt::Key_Menu);
        QVERIFY(!f.state->db().entries[1].invoiced);
        log.chooseInRowMenu(0, "toggleInvoiced", Qt::Key_F10);
        QVERIFY(f.state->db().entries[1].invoiced);
        QVERIFY(!f.state->db().entries[0].invoiced);

        log.chooseInRowMenu(1, "deleteEntry");
        QCOMPARE(f.state->db().entries.size(), std::size_t(1));
        // The original is the one deleted; what is left is the copy with its new id.
        QVERIFY(f.state->db().entries[0].id != id);
        QCOMPARE(f.state->bannerAction(), BannerAction::undo);
    }

    void theRunningClockShowsItsStartInThePanelAndTheCapsule() {
        UiFixture f;
        WorkspaceWindow window(*f.state, f.platform);
        window.show();
        MenuBarPopoverView panel(*f.state);
        // Names the window that editors opened from the panel belong to. It has to be set before
        // the link is clicked, as the parent check below depends on it.
        panel.setDialogOwner(&window);
        panel.show();
        UiFixture::settle();
        auto* capsuleStarted = window.findChild<QPushButton*>("capsuleStarted");
        auto* panelStarted = panel.findChild<QPushButton*>("timerStarted");
        // With no timer running there is no start to show, so both links are hidden.
        QVERIFY(!capsuleStarted->isVisible());
        QVERIFY(!panelStarted->isVisible());

        runTwoHours(f);
        QVERIFY(capsuleStarted->isVisible());
        QVERIFY(panelStarted->isVisible());
        QCOMPARE(capsuleStarted->text(), QString("Started 9:00"));
        QCOMPARE(panelStarted->text(), QString("Started 9:00"));

        // Started on an earlier day: the date too.
        QCOMPARE(f.state->setRunningTimerStart(utc(13, 17, 5)), std::nullopt);
        UiFixture::settle();
        QCOMPARE(capsuleStarted->text(), QString("Started 2025-03-13 17:05"));
        QCOMPARE(panelStarted->text(), QString("Started 2025-03-13 17:05"));
        // From 17:05 on the 13th to 11:00 on the 14th is 6:55 to midnight plus 11:00, so 17:55:00.
        // The clock follows the moved start without another tick.
        QCOMPARE(window.findChild<QLabel*>("capsuleClock")->text(), QString("17:55:00"));
        UiFixture::settle();
        // The text with the date is longer than "Started 9:00", so the button must have grown with
        // it or the text would be cut off.
        QVERIFY(capsuleStarted->width() >= capsuleStarted->sizeHint().width());
        saveScreenshot(window, "workspace-timer-started");
        saveScreenshot(panel, "popover-timer-started");

        // The links open the editor: the panel's in a window of its own, as the pop-up closes.
        QTest::mouseClick(panelStarted, Qt::LeftButton);
        UiFixture::settle();
        // The pop-up closes at the click while the editor stays open, so the editor must not
        // depend on the panel being visible.
        QVERIFY(!panel.isVisible());
        QVERIFY(panel.timerStartEditor() && panel.timerStartEditor()->isVisible());
        // A dialog of the workspace window: no taskbar button, nothing to minimise or maximise.
        QCOMPARE(panel.timerStartEditor()->parentWidget(), &window);
        QCOMPARE(panel.timerStartEditor()->windowType(), Qt::Dialog);
        QVERIFY(!(panel.timerStartEditor()->windowFlags() &
                  (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)));
        panel.timerStartEditor()->reject();
        QTest::mouseClick(capsuleStarted, Qt::LeftButton);
        UiFixture::settle();
        // The capsule's editor is held by the workspace view, separately from the one the panel
        // holds.
        TimerStartEditor* editor = window.view()->timerStartEditor();
        QVERIFY(editor && editor->isVisible());
        QCOMPARE(editor->parentWidget(), &window);
        editor->reject();
    }

    void theStartEditorMovesTheStartAndTheClockFollows() {
        UiFixture f;
        runTwoHours(f);
        // Declared before the editor, whose parent it is. Locals are destroyed in reverse order,
        // so the editor leaves its parent first; the other way round the window would try to
        // delete an object on the stack.
        WorkspaceWindow window(*f.state, f.platform);
        window.show();
        TimerStartEditor editor(*f.state, &window);
        editor.show();
        QCOMPARE(editor.field()->dateTime(), QDateTime(QDate(2025, 3, 14), QTime(9, 0)));
        QCOMPARE(editor.findChild<QLabel*>("editorCaption")->text(), QString("Acme / Website"));
        QCOMPARE(editor.hint(), QString());
        saveScreenshot(editor, "timer-start-editor");

        setField(editor, utc(14, 8, 30));
        editor.apply();
        QCOMPARE(editor.result(), int(QDialog::Accepted));
        QVERIFY(f.state->db().activeTimer->startedAt == utc(14, 8, 30));
        // The new start must reach the stored database too, not only the state in memory.
        QVERIFY(f.saved().activeTimer->startedAt == utc(14, 8, 30));
        UiFixture::settle();
        // 11:00 less 8:30 is 2:30.
        QCOMPARE(window.findChild<QLabel*>("capsuleClock")->text(), QString("02:30:00"));
        QCOMPARE(window.findChild<QPushButton*>("capsuleStarted")->text(), QString("Started 8:30"));
    }

    void aStartTheStateRefusesIsHintedUnderTheField_data() {
        QTest::addColumn<int>("day");
        QTest::addColumn<int>("hour");
        QTest::addColumn<QString>("hint");
        // The present is 11:00 on the 14th: 12:00 that day lies an hour ahead, 9:00 on the 6th is
        // 8 days and 2 hours back and past the limit, and 9:00 on the 8th is 6 days and 2 hours
        // back and within it.
        QTest::newRow("in the future") << 14 << 12 << "The start cannot be in the future.";
        QTest::newRow("eight days back") << 6 << 9 << "The start cannot be more than 7 days ago.";
        QTest::newRow("six days back") << 8 << 9 << "";
    }
    void aStartTheStateRefusesIsHintedUnderTheField() {
        QFETCH(int, day);
        QFETCH(int, hour);
        QFETCH(QString, hint);
        UiFixture f;
        runTwoHours(f);
        TimerStartEditor editor(*f.state);
        editor.show();
        setField(editor, utc(day, hour, 0));
        QCOMPARE(editor.hint(), hint);
        QCOMPARE(editor.findChild<QPushButton*>("apply")->isEnabled(), hint.isEmpty());
        if (!hint.isEmpty()) {
            saveScreenshot(editor, "timer-start-editor-refused");
        }
        // Also called when the button is disabled, so the refusal must hold in apply() itself.
        editor.apply();
        // None of the rows equals the original start, 9:00 on the 14th, so equality here means
        // that the new start was taken.
        QCOMPARE(f.state->db().activeTimer->startedAt == utc(day, hour, 0), hint.isEmpty());
        QCOMPARE(editor.isVisible(), !hint.isEmpty());
    }

    void stopAtSavesTheEntryUpToTheChosenEnd() {
        UiFixture f;
        runTwoHours(f);
        TimerStartEditor editor(*f.state);
        editor.show();
        // Switches the open editor from moving the start to choosing an end; the same field and
        // apply button then serve the stop.
        QTest::mouseClick(editor.findChild<QPushButton*>("stopAt"), Qt::LeftButton);
        QCOMPARE(editor.mode(), TimerStartEditor::Mode::stopAt);
        QCOMPARE(editor.windowTitle(), QString("Stop Timer At"));
        // The proposal is the present, 11:00, not the start the field showed before.
        QCOMPARE(editor.field()->dateTime(), QDateTime(QDate(2025, 3, 14), QTime(11, 0)));
        UiFixture::settle();
        auto* apply = editor.findChild<QPushButton*>("apply");
        QVERIFY(apply->width() >= apply->sizeHint().width());
        saveScreenshot(editor, "timer-stop-at-editor");

        setField(editor, utc(14, 8, 59));
        // One minute before the start. The hint is compared with the state's own answer, so the
        // editor may not word the problem differently; dereferencing the result also relies on the
        // state refusing this end.
        QCOMPARE(editor.hint(), QString::fromStdString(*f.state->timerEndProblem(utc(14, 8, 59))));
        setField(editor, utc(14, 10, 15));
        QCOMPARE(editor.hint(), QString());
        editor.apply();
        QCOMPARE(editor.result(), int(QDialog::Accepted));
        QVERIFY(!f.state->isTimerRunning());
        QCOMPARE(f.state->db().entries.size(), std::size_t(1));
        // 9:00 to 10:15 is 75 minutes, 4500 seconds; the time from 10:15 to 11:00 is dropped.
        QCOMPARE(f.state->db().entries[0].durationSeconds, std::int64_t(4500));
        QCOMPARE(f.state->db().entries[0].client, std::string("Acme"));
    }

    // Started 20 seconds ago, within the current minute: the end proposed is now, not the
    // minute before the start.
    void stopAtProposesAValidEndForATimerStartedThisMinute() {
        UiFixture f;
        // The start falls at 9:00:15. Cut to whole minutes, the present would be 9:00, which is
        // before the start and would be refused, so the editor has to propose an end that keeps
        // the seconds.
        f.platform.fake.advance(std::chrono::seconds(15));
        f.state->startTimer();
        f.platform.fake.advance(std::chrono::seconds(20));
        f.platform.fake.fireTick();
        UiFixture::settle();
        TimerStartEditor editor(*f.state);
        editor.show();
        QTest::mouseClick(editor.findChild<QPushButton*>("stopAt"), Qt::LeftButton);
        QCOMPARE(editor.hint(), QString());
        QVERIFY(editor.findChild<QPushButton*>("apply")->isEnabled());
        editor.apply();
        QCOMPARE(editor.result(), int(QDialog::Accepted));
        QVERIFY(!f.state->isTimerRunning());
        QCOMPARE(f.state->db().entries.size(), std::size_t(1));
        // The shortest entry a timer makes.
        QCOMPARE(f.state->db().entries[0].durationSeconds, std::int64_t(60));
    }

    void theEditMenuNamesTheStepAndCtrlZTakesIt() {
        UiFixture f;
        TimeLog log(f);
        QAction* undo = log.window.undoAction();
        QAction* redo = log.window.redoAction();
        QCOMPARE(undo->text(), QString("Undo"));
        QCOMPARE(redo->text(), QString("Redo"));
        QVERIFY(!undo->isEnabled());
        QVERIFY(!redo->isEnabled());
        QCOMPARE(undo->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Z));
        QCOMPARE(redo->shortcut(), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z));

        // The fixture's add leaves no step in the history: after the toggle is undone below,
        // nothing more can be undone.
        f.add("2025-03-10", "Acme", "Website", 1);
        f.state->toggleInvoiced(f.state->db().entries[0].id);
        UiFixture::settle();
        // The name comes from the state, so the menu text follows whichever step is next.
        QCOMPARE(undo->text(), QString::fromStdString("Undo " + f.state->undoActionName()));
        QVERIFY(undo->isEnabled());

        log.tab->list()->setFocus();
        QTest::keyClick(log.tab->list(), Qt::Key_Z, Qt::ControlModifier);
        UiFixture::settle();
        QVERIFY(!f.state->db().entries[0].invoiced);
        // Undoing the only step empties one side and fills the other: undo goes back to its bare
        // text, and redo takes the name.
        QVERIFY(!undo->isEnabled());
        QCOMPARE(undo->text(), QString("Undo"));
        QCOMPARE(redo->text(), QString::fromStdString("Redo " + f.state->redoActionName()));
        QVERIFY(!f.state->redoActionName().empty());

        QTest::keyClick(log.tab->list(), Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
        UiFixture::settle();
        QVERIFY(f.state->db().entries[0].invoiced);
        QVERIFY(undo->isEnabled());
        QVERIFY(!redo->isEnabled());
    }

    // A text field takes Ctrl+Z only while it has a step of its own; then the Edit menu's undo
    // answers, as after Ctrl+F (an empty search) or with the focus left in any form field.
    void ctrlZInATextFieldUndoesTheFieldFirstThenTheLog() {
        UiFixture f;
        f.add("2025-03-10", "Acme", "Website", 1);
        f.add("2025-03-11", "Globex", "Audit", 1);
        TimeLog log(f);
        // Two steps, the one on entries[1] being the latest, so undo must take that first and
        // entries[0] second. The checks below tell by the entry which step was taken.
        f.state->toggleInvoiced(f.state->db().entries[0].id);
        f.state->toggleInvoiced(f.state->db().entries[1].id);
        UiFixture::settle();

        QTest::keyClick(log.tab->list(), Qt::Key_F, Qt::ControlModifier);
        // Taken from the focus and not by name, which proves that Ctrl+F moved the focus there.
        auto* search = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        QVERIFY(search);
        QCOMPARE(search->objectName(), QString("search"));
        QTest::keyClick(search, Qt::Key_Z, Qt::ControlModifier);
        UiFixture::settle();
        // The search field has nothing of its own to undo, so the log's latest step goes and the
        // earlier one stays.
        QVERIFY(f.state->db().entries[0].invoiced);
        QVERIFY(!f.state->db().entries[1].invoiced);

        // Typed text is the field's to take back first; then the log's next step.
        QTest::keyClicks(search, "Glo");
        UiFixture::settle();
        QTest::keyClick(search, Qt::Key_Z, Qt::ControlModifier);
        UiFixture::settle();
        // One undo clears all three letters, since QLineEdit joins characters typed in a row into
        // one step. The log must not have moved with it.
        QCOMPARE(search->text(), QString());
        QVERIFY(f.state->db().entries[0].invoiced);
        QTest::keyClick(search, Qt::Key_Z, Qt::ControlModifier);
        UiFixture::settle();
        QVERIFY(!f.state->db().entries[0].invoiced);

        // Redo the same way: the field's own first, then the log's.
        QTest::keyClick(search, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
        UiFixture::settle();
        QCOMPARE(search->text(), QString("Glo"));
        QVERIFY(!f.state->db().entries[0].invoiced);
        QTest::keyClick(search, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
        UiFixture::settle();
        // The step undone last is redone first, so entries[0] comes back while entries[1] stays
        // open.
        QVERIFY(f.state->db().entries[0].invoiced);

        // Any other field of the window: an empty Invoice tab field answers the same way.
        f.state->setSelectedTab(WorkspaceTab::invoice);
        UiFixture::settle();
        auto* email = log.window.findChild<QLineEdit*>("invoiceClientEmail");
        QVERIFY(email);
        // The field is empty and unedited, so the key must pass on to the log and undo the step
        // just redone.
        email->setFocus();
        QTest::keyClick(email, Qt::Key_Z, Qt::ControlModifier);
        UiFixture::settle();
        QVERIFY(!f.state->db().entries[0].invoiced);
    }

    void theBannerOffersUndoAfterADelete() {
        UiFixture f;
        f.add("2025-03-10", "Acme", "Website", 1);
        TimeLog log(f);
        auto* undo = log.window.findChild<QPushButton*>("bannerUndo");
        // A copy, not a reference: the entry is about to leave the vector, and the restored one is
        // compared with it.
        const TimeEntry entry = f.state->db().entries[0];

        log.tab->list()->setFocus();
        log.tab->list()->setCurrentIndex(log.row(0));
        QTest::keyClick(log.tab->list(), Qt::Key_Delete);
        UiFixture::settle();
        QCOMPARE(f.state->statusBanner(), std::optional<std::string>("Deleted entry for Acme / Website."));
        QVERIFY(undo->isVisible());
        QCOMPARE(undo->text(), QString("Undo"));
        saveScreenshot(log.window, "banner-undo");

        QTest::mouseClick(undo, Qt::LeftButton);
        UiFixture::settle();
        QCOMPARE(f.state->db().entries.size(), std::size_t(1));
        QVERIFY(f.state->db().entries[0] == entry);
        // The undo is written out as well, so the entry is back in the stored database too.
        QVERIFY(f.saved().entries.at(0) == entry);
        // The undo's own banner offers nothing more.
        QVERIFY(!undo->isVisible());

        // A banner without the action has no button.
        f.state->toggleInvoiced(entry.id);
        UiFixture::settle();
        QVERIFY(!undo->isVisible());
    }
};

// Supplies main() with a QApplication, which widgets need. The include after it brings in the
// meta-object code for a Q_OBJECT class defined in a source file.
QTEST_MAIN(EditEntryTest)
#include "edit_entry_test.moc"
