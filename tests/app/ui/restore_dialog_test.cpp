#include "ui/business/business_tab.h"
#include "ui/sheets/restore_dialog.h"
#include "ui/widgets/style.h"
#include "ui/workspace/workspace_window.h"
#include "ui_fixture.h"

#include "database/backup_set.h"
#include "database/database_codec.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QScopeGuard>
#include <QTest>
#include <QTreeWidget>

#include <chrono>
#include <filesystem>

using namespace tallyloom;
using namespace tallyloom::testing;

namespace {

// Gives a moment in March 2025 on the system clock, so at(13, 16, 30) is 2025-03-13 16:30. The
// expected texts further down carry the same hours, with no zone offset applied.
Instant at(int day, int hour, int minute = 0) {
    using namespace std::chrono;
    return sys_days{year{2025} / 3 / day} + hours{hour} + minutes{minute};
}

// Each call draws a new random id, so two entries with the same date and client still differ.
// Comparing entry lists therefore tells which document they came from, not just whether they look
// alike.
TimeEntry entryOn(std::string date, std::string client) {
    return TimeEntry(Uuid::random(), std::move(date), std::move(client), "Web", "", "", "", 3600, 100, "USD",
                     true, false, std::nullopt, "manual", at(1, 8));
}

// The data folder of a user who has worked a few days: the current document, two snapshots of
// each kind that matter, the previous save and a hand-edited file that was set aside.
struct BackupFolder {
    // The documents hold 4, 3, 2, 1 and 0 entries in the order declared, so an entry count in a
    // row, question or banner identifies the copy it belongs to.
    AppDatabase current = databaseWith({entryOn("2025-03-14", "Now"), entryOn("2025-03-14", "Now"),
                                        entryOn("2025-03-13", "Now"), entryOn("2025-03-13", "Now")});
    // The latest date, 2025-03-12, sits in the middle on purpose: a dialog that took the first or
    // last entry instead of the greatest date would show the wrong day.
    AppDatabase daily = databaseWith(
        {entryOn("2025-03-10", "Daily"), entryOn("2025-03-12", "Daily"), entryOn("2025-03-11", "Daily")});
    AppDatabase beforeImport =
        databaseWith({entryOn("2025-03-13", "Import"), entryOn("2025-03-02", "Import")});
    AppDatabase previous = databaseWith({entryOn("2025-03-13", "Previous")});
    // An empty document is readable but has no latest date. It must show 0 entries, which sets it
    // apart from a file that cannot be read.
    AppDatabase beforeRestore = AppDatabase::fresh();
    // Members are initialised in declaration order, so this has to stay below `current`, which it
    // is built from.
    UiFixture f{current};

    // The fixture already exists when this body runs, so its paths can be used. Every file gets a
    // fixed time, and where the name carries a time the two agree.
    BackupFolder() {
        const std::filesystem::path data = f.databasePath().parent_path();
        const std::filesystem::path backups = data / "backups";
        std::filesystem::create_directories(backups);
        write(backups / BackupSet::dailyName(at(12, 8)), daily, at(12, 8));
        write(backups / BackupSet::beforeName(at(13, 16, 30), SnapshotKind::beforeImport), beforeImport,
              at(13, 16, 30));
        write(backups / BackupSet::beforeName(at(9, 18, 5), SnapshotKind::beforeRestore), beforeRestore,
              at(9, 18, 5));
        // This path takes no time argument, so the 12:00 expected for the previous save can only
        // come from the file's modification time.
        write(f.backupPath(), previous, at(13, 12));
        // The JSON breaks off inside the array, so decoding has to fail and the row has to be
        // listed as unreadable rather than left out.
        writeFile(data / "database.json.unreadable-20250310T080000Z", "{\"entries\": [ not json");
        touch(data / "database.json.unreadable-20250310T080000Z", at(10, 8));
    }

    // The file clock may count from another epoch than the system clock, so the instant is
    // converted before it is set.
    static void touch(const std::filesystem::path& path, Instant when) {
        std::filesystem::last_write_time(path, std::chrono::file_clock::from_sys(when));
    }
    // The time is set last because writing the contents would move it to the present.
    static void write(const std::filesystem::path& path, const AppDatabase& db, Instant when) {
        writeFile(path, *DatabaseCodec::encode(db));
        touch(path, when);
    }
};

// The list is read off the main thread; this waits for it to be shown.
bool waitUntilRead(RestoreDialog& dialog) {
    // Waiting this way keeps the event loop running, which lets the finished read reach the
    // dialog. It gives up after ten seconds and returns false, so callers wrap it in QVERIFY to
    // stop the test there.
    return QTest::qWaitFor([&] { return !dialog.isReading(); }, 10000);
}

// Widgets are found by object name, so renaming one in the dialog makes this return null.
QTreeWidget* listOf(RestoreDialog& dialog) {
    return dialog.findChild<QTreeWidget*>("backupList");
}

QPushButton* button(RestoreDialog& dialog, const char* name) {
    return dialog.findChild<QPushButton*>(name);
}

// The row whose date column reads `date`.
QTreeWidgetItem* rowAt(RestoreDialog& dialog, const QString& date) {
    // The whole text must match: "2025-03-13 16:30" does not find a row reading "2025-03-13
    // 16:30:41". Null comes back for no match and also for several, so an ambiguous date never
    // picks a row by chance.
    const QList<QTreeWidgetItem*> found =
        listOf(dialog)->findItems(date, Qt::MatchExactly, RestoreDialog::dateColumn);
    return found.size() == 1 ? found.front() : nullptr;
}

// Asks the store afresh instead of using the dialog's list, which was read before any restore. The
// prepared folder already holds one such snapshot, so callers compare counts before and after.
std::size_t beforeRestoreSnapshots(const TallyloomAppState& state) {
    std::size_t count = 0;
    for (const RestoreCandidate& candidate : state.store().restoreCandidates()) {
        // The comparison adds 1 when it is true and 0 when it is false.
        count += candidate.kind == BackupKind::beforeRestore;
    }
    return count;
}

// Answers every confirmation with `answer` and keeps the questions asked.
struct Answers {
    bool answer = true;
    QStringList asked;
    // The callback keeps a pointer to this object and reads `answer` at the moment of asking. A
    // test can thus decline first and accept later without installing it again, but the object
    // must stay alive and in place while the dialog may ask.
    RestoreDialog::Confirmation confirmation() {
        return [this](QWidget*, const QString& question) {
            asked.append(question);
            return answer;
        };
    }
};

} // namespace

// Qt Test runs each private slot as a test of its own, and a failed check returns from the slot at
// once. Tests declare the folder before the dialog: locals are destroyed in reverse order, so the
// state and platform outlive the dialog that was given them.
class RestoreDialogTest : public QObject {
    Q_OBJECT

private slots:
    void listsEveryCopyNewestFirstWithItsKindCountsAndSize() {
        BackupFolder folder;
        RestoreDialog dialog(*folder.f.state, folder.f.platform);
        QVERIFY(waitUntilRead(dialog));
        QTreeWidget* list = listOf(dialog);

        struct Row {
            QString date, kind, entries, latest;
        };
        // The rows follow the file times set by the folder, newest first, not the order in which
        // the files were written. Both the unreadable file and the empty document show a dash for
        // the latest date; only the entries column tells them apart.
        const std::vector<Row> expected = {
            {"2025-03-13 16:30", "Before import", "2", "2025-03-13"},
            {"2025-03-13 12:00", "Previous save", "1", "2025-03-13"},
            {"2025-03-12 08:00", "Daily", "3", "2025-03-12"},
            {"2025-03-10 08:00", "Set aside", "Unreadable", "—"},
            {"2025-03-09 18:05", "Before restore", "0", "—"},
        };
        // Checking the count first also protects the loop, which indexes `expected` by row number.
        QCOMPARE(list->topLevelItemCount(), int(expected.size()));
        for (int i = 0; i < list->topLevelItemCount(); ++i) {
            const QTreeWidgetItem* row = list->topLevelItem(i);
            const Row& want = expected[static_cast<std::size_t>(i)];
            QCOMPARE(row->text(RestoreDialog::dateColumn), want.date);
            QCOMPARE(row->text(RestoreDialog::kindColumn), want.kind);
            QCOMPARE(row->text(RestoreDialog::entriesColumn), want.entries);
            QCOMPARE(row->text(RestoreDialog::latestColumn), want.latest);
            // Candidates and rows share the same order, so one index serves both. The size is
            // taken from the candidate because the encoded length is not a fixed number.
            const std::uintmax_t size = dialog.candidates()[static_cast<std::size_t>(i)].size;
            QCOMPARE(row->text(RestoreDialog::sizeColumn), backupSizeText(size));
        }
        // The dialog is never shown in this test, so isVisible would be false for every child.
        // isHidden reports whether the label itself was hidden.
        QVERIFY(dialog.findChild<QLabel*>("noBackups")->isHidden());
        // The newest readable copy is chosen to start with.
        QCOMPARE(list->selectedItems(), QList<QTreeWidgetItem*>{list->topLevelItem(0)});
        QVERIFY(button(dialog, "restore")->isEnabled());
        QVERIFY(button(dialog, "restore")->isDefault());
    }

    // Three copies within one minute differ in their seconds, and the question names which copy
    // it is by its kind and size.
    void copiesOfOneMinuteShowTheirSecondsAndTheQuestionNamesTheCopy() {
        BackupFolder folder;
        const std::filesystem::path backups = folder.f.databasePath().parent_path() / "backups";
        const Instant minute = at(13, 16, 30);
        // The folder already has a copy at 16:30:00, so these two make three within that minute.
        // The one at 16:30:41 shares its kind with the first but holds 3 entries instead of 2.
        BackupFolder::write(
            backups / BackupSet::beforeName(minute + std::chrono::seconds(12), SnapshotKind::beforeRestore),
            folder.previous, minute + std::chrono::seconds(12));
        BackupFolder::write(
            backups / BackupSet::beforeName(minute + std::chrono::seconds(41), SnapshotKind::beforeImport),
            folder.daily, minute + std::chrono::seconds(41));
        RestoreDialog dialog(*folder.f.state, folder.f.platform);
        QVERIFY(waitUntilRead(dialog));
        Answers answers;
        // Declining records the question without replacing anything.
        answers.answer = false;
        dialog.setConfirmation(answers.confirmation());
        dialog.show();
        QStringList dates;
        for (int i = 0; i < listOf(dialog)->topLevelItemCount(); ++i) {
            dates << listOf(dialog)->topLevelItem(i)->text(RestoreDialog::dateColumn);
        }
        // The other minutes keep their short form.
        QCOMPARE(dates.mid(0, 4), (QStringList{"2025-03-13 16:30:41", "2025-03-13 16:30:12",
                                               "2025-03-13 16:30:00", "2025-03-13 12:00"}));
        listOf(dialog)->setCurrentItem(rowAt(dialog, "2025-03-13 16:30:41"));
        dialog.restoreChosen();
        QCOMPARE(answers.asked, QStringList{"Replace the current data with the backup of 2025-03-13 16:30:41 "
                                            "(before import, 3 entries)? You can undo this."});
    }

    // The list has the focus when the dialog opens; a ring round it shows that.
    void theFocusedListShowsARing() {
        BackupFolder folder;
        RestoreDialog dialog(*folder.f.state, folder.f.platform);
        QVERIFY(waitUntilRead(dialog));
        dialog.show();
        QTreeWidget* list = listOf(dialog);
        // Focus and painting depend on the window being on screen, so this comes before the focus
        // is set and the picture is taken.
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        list->setFocus();
        UiFixture::settle();
        auto* ring = list->findChild<QWidget*>("focusFrame");
        QVERIFY(ring && ring->isVisible());
        QCOMPARE(ring->geometry(), list->rect());
        // Its edge is drawn in the focus ring's colour.
        const QImage picture = list->grab().toImage();
        // Samples the second pixel row at half the width, which lies on the top edge and well away
        // from the corners. Equal colours have a contrast ratio of 1, so the limit of 1.3 leaves
        // room for slight blending.
        const QColor edge = picture.pixelColor(picture.width() / 2, 1);
        QVERIFY2(style::contrastRatio(edge, style::focusRing()) < 1.3, qPrintable(edge.name()));
        // Moving the focus to another control must take the ring away again.
        button(dialog, "cancel")->setFocus();
        UiFixture::settle();
        QVERIFY(!ring->isVisible());
    }

    void sizesReadAsPeopleReadThem() {
        // Decimal marks follow the user's locale; these cases read in English.
        const QLocale previous;
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        // The guard puts the old locale back even when a failed comparison leaves the function
        // early, so later tests are not affected.
        const auto restore = qScopeGuard([&] { QLocale::setDefault(previous); });
        QCOMPARE(backupSizeText(0), QString("0 bytes"));
        QCOMPARE(backupSizeText(1), QString("1 byte"));
        QCOMPARE(backupSizeText(999), QString("999 bytes"));
        QCOMPARE(backupSizeText(1234), QString("1.2 kB"));
        // This case fixes the unit at a thousand: 3,400,000 divided by 1,000,000 is 3.4, while
        // dividing by 1,048,576 would give 3.2. The 1234 case reads 1.2 either way.
        QCOMPARE(backupSizeText(3'400'000), QString("3.4 MB"));
    }

    void theUnreadableFileCannotBeChosen() {
        BackupFolder folder;
        RestoreDialog dialog(*folder.f.state, folder.f.platform);
        QVERIFY(waitUntilRead(dialog));
        Answers answers;
        dialog.setConfirmation(answers.confirmation());
        dialog.show();
        QTreeWidget* list = listOf(dialog);
        QTreeWidgetItem* unreadable = rowAt(dialog, "2025-03-10 08:00");
        QVERIFY(unreadable);
        QVERIFY(!(unreadable->flags() & Qt::ItemIsSelectable));
        QVERIFY(!(unreadable->flags() & Qt::ItemIsEnabled));

        // A readable copy is selected from the start, so the selection is cleared first. Otherwise
        // the button would be enabled whatever the clicks on the unreadable row did.
        list->clearSelection();
        QVERIFY(!button(dialog, "restore")->isEnabled());
        const QRect rect = list->visualItemRect(unreadable);
        // Item rectangles are in viewport coordinates, so the events go to the viewport and not to
        // the list itself.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, rect.center());
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, rect.center());
        QVERIFY(list->selectedItems().isEmpty());
        QVERIFY(!button(dialog, "restore")->isEnabled());
        dialog.restoreChosen();
        QVERIFY(answers.asked.isEmpty());
        QCOMPARE(folder.f.state->db(), folder.current);
    }

    void restoreReplacesTheDocumentAfterConfirmationAndUndoBringsItBack() {
        BackupFolder folder;
        TallyloomAppState& state = *folder.f.state;
        RestoreDialog dialog(state, folder.f.platform);
        QVERIFY(waitUntilRead(dialog));
        Answers answers;
        answers.answer = false;
        dialog.setConfirmation(answers.confirmation());
        dialog.show();
        listOf(dialog)->setCurrentItem(rowAt(dialog, "2025-03-12 08:00"));

        // Declined: nothing changes and the dialog stays.
        QTest::mouseClick(button(dialog, "restore"), Qt::LeftButton);
        QCOMPARE(answers.asked, QStringList{"Replace the current data with the backup of 2025-03-12 08:00 "
                                            "(daily, 3 entries)? You can undo this."});
        QCOMPARE(state.db(), folder.current);
        QVERIFY(dialog.isVisible());

        answers.answer = true;
        // Counted after the declined attempt and just before the accepted one, so the difference
        // belongs to this restore alone. The count goes from n to n + 1 because the replaced
        // document is kept as a snapshot.
        const std::size_t snapshotsBefore = beforeRestoreSnapshots(state);
        QTest::mouseClick(button(dialog, "restore"), Qt::LeftButton);
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QVERIFY(!dialog.isVisible());
        QCOMPARE(state.db().entries, folder.daily.entries);
        // The restore must reach the file on disk as well as the document in memory, and the same
        // holds for the undo below.
        QCOMPARE(folder.f.saved().entries, folder.daily.entries);
        QCOMPARE(state.statusBanner().value_or(""),
                 std::string("Restored the backup of 2025-03-12 08:00: 3 entries."));
        QCOMPARE(beforeRestoreSnapshots(state), snapshotsBefore + 1);

        state.undo();
        QCOMPARE(state.db(), folder.current);
        QCOMPARE(folder.f.saved(), folder.current);
    }

    void doubleClickAndReturnRestoreOnce() {
        // Each round builds its own folder, because the first one replaces the document and closes
        // its dialog.
        for (const bool byKey : {false, true}) {
            BackupFolder folder;
            RestoreDialog dialog(*folder.f.state, folder.f.platform);
            QVERIFY(waitUntilRead(dialog));
            Answers answers;
            dialog.setConfirmation(answers.confirmation());
            dialog.show();
            QTreeWidget* list = listOf(dialog);
            QTreeWidgetItem* previous = rowAt(dialog, "2025-03-13 12:00");
            list->setCurrentItem(previous);
            if (byKey) {
                list->setFocus();
                // Return could act both on the list's current row and on the default button, so
                // the count of questions below has to be exactly one.
                QTest::keyClick(list, Qt::Key_Return);
            } else {
                // A double-click arrives after the first click of the pair.
                QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                                  list->visualItemRect(previous).center());
                QTest::mouseDClick(list->viewport(), Qt::LeftButton, {},
                                   list->visualItemRect(previous).center());
            }
            // One question also shows that the first click of the pair only selects and that the
            // double-click does not trigger two restores.
            QCOMPARE(answers.asked.size(), 1);
            QCOMPARE(folder.f.state->db().entries, folder.previous.entries);
            QCOMPARE(dialog.result(), int(QDialog::Accepted));
        }
    }

    void restoreFromFileTakesAGoodDocumentAndExplainsABadOne() {
        BackupFolder folder;
        TallyloomAppState& state = *folder.f.state;
        const std::filesystem::path good = folder.f.dir / "elsewhere" / "copy.json";
        const std::filesystem::path bad = folder.f.dir / "elsewhere" / "notes.json";
        std::filesystem::create_directories(good.parent_path());
        // The file name holds no date, so the 07:45 in the question and banner comes from the
        // modification time set here.
        BackupFolder::write(good, folder.daily, at(11, 7, 45));
        // This is valid JSON but an array rather than a document, so being parseable is not enough
        // to be accepted.
        writeFile(bad, "[1, 2, 3]");

        RestoreDialog dialog(state, folder.f.platform);
        QVERIFY(waitUntilRead(dialog));
        Answers answers;
        dialog.setConfirmation(answers.confirmation());
        dialog.show();
        auto* error = dialog.findChild<QLabel*>("restoreError");
        QVERIFY(error->isHidden());

        // Cancelled panel: nothing happens.
        folder.f.platform.fake.openAnswers.push_back(std::nullopt);
        QTest::mouseClick(button(dialog, "restoreFromFile"), Qt::LeftButton);
        QCOMPARE(folder.f.platform.fake.openRequests.size(), std::size_t(1));
        QCOMPARE(folder.f.platform.fake.openRequests[0].title, std::string("Restore from File"));
        QVERIFY(answers.asked.isEmpty());

        folder.f.platform.fake.openAnswers.push_back(bad);
        QTest::mouseClick(button(dialog, "restoreFromFile"), Qt::LeftButton);
        QVERIFY(!error->isHidden());
        QCOMPARE(error->text(),
                 QString("“notes.json” could not be restored: it is not a readable Tallyloom data file."));
        // The file is checked before the question is asked, so a bad one leads to an error text
        // and no confirmation.
        QVERIFY(answers.asked.isEmpty());
        QCOMPARE(state.db(), folder.current);
        QVERIFY(dialog.isVisible());

        // The same dialog must still accept a good file after a cancelled panel and a failed
        // attempt.
        folder.f.platform.fake.openAnswers.push_back(good);
        QTest::mouseClick(button(dialog, "restoreFromFile"), Qt::LeftButton);
        QCOMPARE(answers.asked, QStringList{"Replace the current data with the backup of 2025-03-11 07:45 (a "
                                            "file, 3 entries)? You can undo this."});
        QCOMPARE(state.db().entries, folder.daily.entries);
        QCOMPARE(state.statusBanner().value_or(""),
                 std::string("Restored the backup of 2025-03-11 07:45: 3 entries."));
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        state.undo();
        QCOMPARE(state.db(), folder.current);
    }

    // A copy from before an invoice was sent: the question says which entries stay invoiced, and
    // they do.
    void theQuestionNamesTheEntriesThatStayInvoiced() {
        struct Case {
            const char* name;
            std::vector<std::pair<std::string, int>> invoices; // number, entries on it
            QString told;
        };
        // Invoices are named in the order the current document holds them, here from 1003 down to
        // 1001, not sorted by number. The cases also cover singular and plural verbs and the
        // joining with commas and "and".
        const std::vector<Case> cases{
            {"none", {}, QString()},
            {"one entry", {{"INV-1001", 1}}, "1 entry on INV-1001 stays invoiced."},
            {"one invoice", {{"INV-1001", 3}}, "3 entries on INV-1001 stay invoiced."},
            {"three invoices",
             {{"INV-1003", 2}, {"INV-1002", 1}, {"INV-1001", 3}},
             "2 entries on INV-1003, 1 entry on INV-1002 and 3 entries on INV-1001 stay invoiced."},
        };
        for (const Case& c : cases) {
            // This first entry is on no invoice, so it must not be counted in the question. With
            // three invoices the document has 1 + 2 + 1 + 3 = 7 entries.
            AppDatabase backup = databaseWith({entryOn("2025-03-01", "Acme")});
            for (const auto& [number, count] : c.invoices) {
                for (int i = 0; i < count; ++i) {
                    backup.entries.push_back(entryOn("2025-03-02", "Acme"));
                }
            }
            // Copied only after all entries are in place, so both documents hold the same ids and
            // differ just in their invoices.
            AppDatabase current = backup;
            // Index 0 is the entry without an invoice, so numbering starts at 1. In the last case
            // INV-1003 takes entries 1 and 2, INV-1002 takes 3, and INV-1001 takes 4 to 6.
            std::size_t next = 1;
            for (const auto& [number, count] : c.invoices) {
                current.exportedInvoices.emplace_back(Uuid::random(), number, "2025-03-10", "Acme", count,
                                                      100.0 * count, "USD", count, at(10, 9));
                for (int i = 0; i < count; ++i, ++next) {
                    current.entries[next].invoiced = true;
                    current.entries[next].invoiceNumber = number;
                }
            }
            UiFixture f{current};
            const std::filesystem::path file = f.dir / "copy.json";
            writeFile(file, *DatabaseCodec::encode(backup));
            RestoreDialog dialog(*f.state, f.platform);
            QVERIFY(waitUntilRead(dialog));
            Answers answers;
            dialog.setConfirmation(answers.confirmation());
            f.platform.fake.openAnswers.push_back(file);
            dialog.restoreFromFile();
            QCOMPARE(answers.asked.size(), 1);
            const QString question = answers.asked.front();
            // Only the end is compared, since this file's time is not set and the date in the
            // question would vary from run to run.
            QVERIFY2(c.told.isEmpty() ? question.endsWith("You can undo this.")
                                      : question.endsWith("You can undo this.\n\n" + c.told),
                     qPrintable(QString(c.name) + ": " + question));
            // The restore was confirmed, yet the entries equal the current ones: the invoiced
            // marks, absent from the backup, were carried over.
            QCOMPARE(f.state->db().entries, current.entries);
        }
    }

    void aCopyDamagedAfterListingIsNotRestored() {
        BackupFolder folder;
        RestoreDialog dialog(*folder.f.state, folder.f.platform);
        QVERIFY(waitUntilRead(dialog));
        Answers answers;
        dialog.setConfirmation(answers.confirmation());
        dialog.show();
        listOf(dialog)->setCurrentItem(rowAt(dialog, "2025-03-13 12:00"));
        writeFile(folder.f.backupPath(), "{ damaged");
        // Giving the damaged file its old time keeps the row's date the same for the message and
        // the later lookup. It also means the time cannot reveal the change, so the contents must
        // be read again at restore.
        BackupFolder::touch(folder.f.backupPath(), at(13, 12));

        dialog.restoreChosen();
        QVERIFY(answers.asked.isEmpty());
        QCOMPARE(folder.f.state->db(), folder.current);
        QCOMPARE(dialog.findChild<QLabel*>("restoreError")->text(),
                 QString("The backup of 2025-03-13 12:00 can no longer be read. Choose another one."));
        QVERIFY(waitUntilRead(dialog));
        // The list is refreshed after the failure, so the row is looked up anew rather than kept
        // from before.
        QCOMPARE(rowAt(dialog, "2025-03-13 12:00")->text(RestoreDialog::entriesColumn),
                 QString("Unreadable"));
    }

    void withoutCopiesTheDialogSaysSo() {
        UiFixture f;
        RestoreDialog dialog(*f.state, f.platform);
        // While the list is read, it says so and nothing can be restored.
        QVERIFY(dialog.isReading());
        QCOMPARE(dialog.findChild<QLabel*>("noBackups")->text(), QString("Reading the backups…"));
        QVERIFY(!button(dialog, "restore")->isEnabled());
        QVERIFY(waitUntilRead(dialog));
        QCOMPARE(dialog.findChild<QLabel*>("noBackups")->text(),
                 QString("No backups yet. They are made as you work."));
        QCOMPARE(listOf(dialog)->topLevelItemCount(), 0);
        QVERIFY(!dialog.findChild<QLabel*>("noBackups")->isHidden());
        QVERIFY(!button(dialog, "restore")->isEnabled());
        // Restoring from a chosen file does not depend on the list, so it stays available when the
        // list is empty.
        QVERIFY(button(dialog, "restoreFromFile")->isEnabled());
    }

    void fileMenuAndBusinessTabOpenTheDialog() {
        BackupFolder folder;
        WorkspaceWindow window(*folder.f.state, folder.f.platform);
        window.show();
        auto* action = window.findChild<QAction*>("restoreFromBackupAction");
        QVERIFY(action);
        QCOMPARE(action->text(), QString("Restore from Backup…"));
        action->trigger();
        auto* dialog = window.findChild<RestoreDialog*>();
        QVERIFY(dialog);
        QVERIFY(dialog->isVisible());
        QVERIFY(waitUntilRead(*dialog));
        QCOMPARE(dialog->candidates().size(), std::size_t(5));
        // The window's banner tells the outcome once the dialog has closed.
        Answers answers;
        dialog->setConfirmation(answers.confirmation());
        // Nothing is picked first, so this restores the copy selected by default: the newest, from
        // 16:30, with 2 entries.
        dialog->restoreChosen();
        // Waits until the closed dialog is really gone. The old pointer must not be used after
        // this, and the lookup further down can then find only the newly opened dialog.
        QTRY_VERIFY(!window.findChild<RestoreDialog*>());
        UiFixture::settle();
        QCOMPARE(window.findChild<QLabel*>("bannerText")->text(),
                 QString("Restored the backup of 2025-03-13 16:30: 2 entries."));
        QCOMPARE(folder.f.state->db().entries, folder.beforeImport.entries);

        auto* business = window.findChild<BusinessTab*>();
        QVERIFY(business);
        auto* open = business->findChild<QPushButton*>("restoreFromBackupButton");
        QVERIFY(open);
        QCOMPARE(open->text(), QString("Restore from Backup…"));
        open->click();
        dialog = window.findChild<RestoreDialog*>();
        QVERIFY(dialog);
        QVERIFY(dialog->isVisible());
        // Closed before its list arrives: the late answer finds no dialog and is dropped.
        dialog->close();
        QTRY_VERIFY(!window.findChild<RestoreDialog*>());
        // Gives the abandoned read time to finish while the event loop runs, so a late answer that
        // touched the deleted dialog would show up within this test.
        QTest::qWait(50);
    }

    void keyboardOrderAndNamesAreComplete() {
        BackupFolder folder;
        RestoreDialog dialog(*folder.f.state, folder.f.platform);
        QVERIFY(waitUntilRead(dialog));
        dialog.show();
        QCOMPARE(tabOrderFault(dialog), QString());
        QCOMPARE(unnamedControls(dialog), QStringList());
        // The application has no focus widget while its window is inactive, as can happen on a
        // test machine. The dialog still remembers which child would get the focus, so that is
        // used instead.
        QCOMPARE(QApplication::focusWidget() ? QApplication::focusWidget() : dialog.focusWidget(),
                 static_cast<QWidget*>(listOf(dialog)));
    }

    // The dialog with its list in the light and the dark palette: nothing cut or covered, and
    // every column as wide as its texts.
    void lookHasNothingCutOrCovered() {
        for (bool dark : {false, true}) {
            // The palette is set before the dialog is built and lasts until the end of the round,
            // so the widgets start out with the right colours.
            ScopedPalette palette(lightOrDarkPalette(dark));
            BackupFolder folder;
            RestoreDialog dialog(*folder.f.state, folder.f.platform);
            QVERIFY(waitUntilRead(dialog));
            dialog.show();
            UiFixture::settle();
            QVERIFY2(layoutFaults(dialog).isEmpty(), qPrintable(layoutFaults(dialog).join("; ")));
            QTreeWidget* list = listOf(dialog);
            const QFontMetrics metrics(list->font());
            for (int row = 0; row < list->topLevelItemCount(); ++row) {
                // Measures the date, entries and size texts in the list's own font. The column
                // must be strictly wider than the text, so a text that exactly fills it counts as
                // a fault.
                for (int column : {int(RestoreDialog::dateColumn), int(RestoreDialog::entriesColumn),
                                   int(RestoreDialog::sizeColumn)}) {
                    const QString text = list->topLevelItem(row)->text(column);
                    QVERIFY2(metrics.horizontalAdvance(text) < list->columnWidth(column), qPrintable(text));
                }
            }
            QVERIFY(saveScreenshot(dialog, QStringLiteral("restore-dialog-%1").arg(paletteName(dark))));
        }
    }
};

// Supplies the main function with a QApplication and runs the slots. The include below is needed
// because a Q_OBJECT class declared in a source file has its meta-object code generated into that
// .moc file.
QTEST_MAIN(RestoreDialogTest)
#include "restore_dialog_test.moc"
