/*
 * Drives AddEntrySheet with simulated keys and clicks, then checks what its widgets show and what
 * entry lands in the app state. A test opens a sheet on a UiFixture's state and fake platform,
 * finds controls by object name, fills them and saves by button, by Return or by calling save()
 * directly. The result is read back from f.state->db(), where a new entry stands at index 0.
 * Expected defaults, such as the day 2025-03-14, the rate 100 and USD, come from the fixture.
 */
#include "ui/sheets/add_entry_sheet.h"
#include "ui_fixture.h"

#include <QAccessible>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <memory>

using namespace tallyloom;
using namespace tallyloom::testing;

namespace {

// Replaces a field's text through key events, so the sheet can react as it does to a user. The old
// text goes first because keyClicks inserts at the cursor: without that, "2e0" would be added to
// the default "1.0". An empty text sends no keys and just leaves the field cleared.
void retype(QLineEdit* field, const QString& text) {
    field->selectAll();
    field->del();
    QTest::keyClicks(field, text);
}

} // namespace

// Each test body makes its own fixture, so entries, remembered rates and banners do not carry
// over. The fixture is declared before the sheet and so outlives it. A slot ending in _data fills
// the table for the slot of the same name, which Qt Test runs once per row.
class AddEntryTest : public QObject {
    Q_OBJECT

private slots:
    void hoursValidityDecidesTheSaveButton_data() {
        QTest::addColumn<QString>("hours");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<qint64>("seconds");
        QTest::newRow("decimal comma") << "1,5" << true << qint64(5400);
        QTest::newRow("decimal point") << "1.5" << true << qint64(5400);
        // 0.001 hours is 3.6 seconds, yet 60 are stored: a positive amount below a minute is
        // raised to a minute instead of being refused like zero.
        QTest::newRow("a minute at least") << "0.001" << true << qint64(60);
        QTest::newRow("exponent") << "2e0" << true << qint64(7200);
        QTest::newRow("letters") << "abc" << false << qint64(0);
        QTest::newRow("zero") << "0" << false << qint64(0);
        QTest::newRow("negative") << "-1" << false << qint64(0);
        QTest::newRow("empty") << "" << false << qint64(0);
        QTest::newRow("leading space") << " 1.5" << false << qint64(0);
        QTest::newRow("trailing space") << "1.5 " << false << qint64(0);
        // No signed 64-bit count of seconds holds these.
        QTest::newRow("infinity") << "inf" << false << qint64(0);
        // 1e20 hours would be 3.6e23 seconds, far above the 64-bit limit of about 9.2e18, so the
        // value has to be refused before it is converted.
        QTest::newRow("too large") << "1e20" << false << qint64(0);
        QTest::newRow("not a number") << "nan" << false << qint64(0);
    }
    void hoursValidityDecidesTheSaveButton() {
        QFETCH(QString, hours);
        QFETCH(bool, valid);
        QFETCH(qint64, seconds);
        UiFixture f;
        AddEntrySheet sheet(*f.state, f.platform);
        sheet.show();
        retype(sheet.findChild<QLineEdit*>("hours"), hours);
        QCOMPARE(sheet.findChild<QPushButton*>("saveEntry")->isEnabled(), valid);

        // Return goes to the sheet itself, so the keyboard route is checked as well as the
        // button's state. With invalid hours the sheet must stay open, add nothing and raise no
        // banner.
        QTest::keyClick(&sheet, Qt::Key_Return);
        if (valid) {
            QCOMPARE(sheet.result(), int(QDialog::Accepted));
            QCOMPARE(f.state->db().entries.at(0).durationSeconds, seconds);
        } else {
            QVERIFY(sheet.isVisible());
            QVERIFY(f.state->db().entries.empty());
            QVERIFY(!f.state->statusBanner());
        }
    }

    void startsFromTheProfile() {
        UiFixture f;
        f.state->changeDatabase([](AppDatabase& db) {
            db.profile.defaultHourlyRate = 120;
            db.profile.defaultCurrency = "EUR";
        });
        AddEntrySheet sheet(*f.state, f.platform);
        sheet.show();
        QCOMPARE(sheet.width(), AddEntrySheet::kWidth);
        QCOMPARE(sheet.findChild<QLineEdit*>("date")->text(), QString("2025-03-14"));
        QCOMPARE(sheet.findChild<QLineEdit*>("hours")->text(), QString("1.0"));
        QCOMPARE(sheet.findChild<QLineEdit*>("rate")->text(), QString("120"));
        QCOMPARE(sheet.findChild<QComboBox*>("currency")->currentText(), QString("EUR"));
        QVERIFY(sheet.findChild<QCheckBox*>("billable")->isChecked());
        auto* currency = sheet.findChild<QComboBox*>("currency");
        QCOMPARE(currency->count(), 5);
        QCOMPARE(currency->itemText(0), QString("USD"));
        QCOMPARE(currency->itemText(4), QString("AUD"));
    }

    // Leaves client, project, hours and rate alone to show what an almost blank form stores: two
    // fallback names, 1.0 hours as 3600 seconds and the default rate. The task and notes carry
    // spaces that must be trimmed. The older entry is there so that index 0 proves the new one was
    // put in front.
    void saveAddsTheEntryFirstRemembersItsRateAndReports() {
        UiFixture f;
        f.add("2025-03-01", "Old", "Entry", 1);
        AddEntrySheet sheet(*f.state, f.platform);
        sheet.show();
        QTest::keyClicks(sheet.findChild<QLineEdit*>("task"), "  Design ");
        QTest::keyClicks(sheet.findChild<QLineEdit*>("notes"), "Hero ");
        auto* billable = sheet.findChild<QCheckBox*>("billable");
        // mouseClick aims at the widget's centre by default. A checkbox stretched by its layout
        // ignores clicks beyond its box and label, so the click is placed 6 pixels from the left
        // edge.
        QTest::mouseClick(billable, Qt::LeftButton, {}, QPoint(6, billable->height() / 2));
        QTest::mouseClick(sheet.findChild<QPushButton*>("saveEntry"), Qt::LeftButton);

        QCOMPARE(sheet.result(), int(QDialog::Accepted));
        QCOMPARE(f.state->db().entries.size(), std::size_t(2));
        const TimeEntry& entry = f.state->db().entries[0];
        QCOMPARE(entry.client, std::string("Unassigned Client"));
        QCOMPARE(entry.project, std::string("General"));
        QCOMPARE(entry.task, std::string("Design"));
        QCOMPARE(entry.notes, std::string("Hero"));
        QCOMPARE(entry.date, std::string("2025-03-14"));
        QCOMPARE(entry.durationSeconds, std::int64_t(3600));
        QCOMPARE(entry.hourlyRate, 100.0);
        QCOMPARE(entry.currency, std::string("USD"));
        QVERIFY(!entry.billable);
        QVERIFY(!entry.invoiced);
        QCOMPARE(entry.source, std::string("manual"));
        QCOMPARE(entry.createdAt, f.platform.fake.now());
        QCOMPARE(f.state->db().rememberedRates.at(AppDatabase::rateKey("Unassigned Client", "General")),
                 100.0);
        QCOMPARE(*f.state->statusBanner(), std::string("Added 1.00 hrs for Unassigned Client."));
        QVERIFY(!f.state->isBannerError());

        // Saved, not only held in memory.
        TallyloomAppState reloaded(LocalDatabaseStore(f.databasePath()), f.platform);
        QCOMPARE(reloaded.db().entries.at(0).id, entry.id);
    }

    // The comma means something else here than in the hours field: it is dropped as a thousands
    // separator, so "12,5" is 125, while "1,5" hours is one and a half. Text that gives no finite
    // number falls back to the default rate of 100, but a negative number counts as read and is
    // raised to 0.
    void rateTextBecomesTheStoredRate_data() {
        QTest::addColumn<QString>("rate");
        QTest::addColumn<double>("stored");
        QTest::newRow("thousands comma") << "1,250" << 1250.0;
        QTest::newRow("comma dropped") << "12,5" << 125.0;
        QTest::newRow("empty takes the default") << "" << 100.0;
        QTest::newRow("letters take the default") << "abc" << 100.0;
        QTest::newRow("infinity takes the default") << "inf" << 100.0;
        QTest::newRow("negative stores zero") << "-5" << 0.0;
    }
    void rateTextBecomesTheStoredRate() {
        QFETCH(QString, rate);
        QFETCH(double, stored);
        UiFixture f;
        AddEntrySheet sheet(*f.state, f.platform);
        sheet.show();
        QTest::keyClicks(sheet.findChild<QLineEdit*>("client"), "Acme");
        QTest::keyClicks(sheet.findChild<QLineEdit*>("project"), "Web");
        retype(sheet.findChild<QLineEdit*>("rate"), rate);
        // Called directly, so the result does not hinge on focus or the button. The rate
        // remembered for the client and project is the stored one, after any fallback.
        sheet.save();
        QCOMPARE(f.state->db().entries.at(0).hourlyRate, stored);
        QCOMPARE(f.state->db().rememberedRates.at(AppDatabase::rateKey("Acme", "Web")), stored);
    }

    void pickedCurrencyIsKept() {
        UiFixture f;
        AddEntrySheet sheet(*f.state, f.platform);
        sheet.show();
        auto* currency = sheet.findChild<QComboBox*>("currency");
        currency->setFocus();
        QTest::keyClick(currency, Qt::Key_Down); // USD -> EUR
        sheet.save();
        QCOMPARE(f.state->db().entries.at(0).currency, std::string("EUR"));
    }

    // The date is read as the CSV import reads it and stored as yyyy-MM-dd, so a backup of it
    // comes back as the same entry.
    void typedDateIsReadAsTheImportReadsIt_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("stored"); // empty: unreadable
        QTest::newRow("iso") << "2024-12-31"
                             << "2024-12-31";
        // Both slash orders must give the same day: 31 cannot be a month, so its place tells day
        // and month apart.
        QTest::newRow("day first") << "31/12/2024"
                                   << "2024-12-31";
        QTest::newRow("month first") << "12/31/2024"
                                     << "2024-12-31";
        QTest::newRow("dotted") << "26.01.2015"
                                << "2015-01-26";
        QTest::newRow("spaces around") << " 2024-06-01 "
                                       << "2024-06-01";
        QTest::newRow("empty is today") << ""
                                        << "2025-03-14";
        QTest::newRow("words") << "March 3"
                               << "";
        // The text has the right shape, but February 2024 has 29 days: the date must be refused,
        // not rolled over to 1 March.
        QTest::newRow("no such day") << "2024-02-30"
                                     << "";
        QTest::newRow("no year") << "31/12"
                                 << "";
    }
    void typedDateIsReadAsTheImportReadsIt() {
        QFETCH(QString, typed);
        QFETCH(QString, stored);
        UiFixture f;
        AddEntrySheet sheet(*f.state, f.platform);
        sheet.show();
        retype(sheet.findChild<QLineEdit*>("date"), typed);
        auto* save = sheet.findChild<QPushButton*>("saveEntry");
        auto* hint = sheet.findChild<QLabel*>("dateHint");
        QCOMPARE(save->isEnabled(), !stored.isEmpty());
        QCOMPARE(hint->isVisible(), stored.isEmpty());
        // Called even when the button is disabled, to check that save() itself turns down an
        // unreadable date instead of relying on the button.
        sheet.save();
        if (stored.isEmpty()) {
            QVERIFY(f.state->db().entries.empty());
            QVERIFY(sheet.isVisible());
        } else {
            QCOMPARE(QString::fromStdString(f.state->db().entries.at(0).date), stored);
        }
    }

    void calendarPicksTheDateAndTypingStillWorks() {
        UiFixture f;
        AddEntrySheet sheet(*f.state, f.platform);
        sheet.show();
        auto* date = sheet.findChild<QLineEdit*>("date");
        auto* pick = sheet.findChild<QToolButton*>("pickDate");
        QCOMPARE(QAccessible::queryAccessibleInterface(pick)->text(QAccessible::Name),
                 QString("Pick a date"));
        QDate shownFirst;
        // The zero timer puts the picking off until the event loop runs, after the code that
        // emitted the signal has moved on. The checks follow straight after mouseClick, so all
        // this has to happen before the click returns. calendar is captured by value because the
        // outer lambda's parameter is gone when the timer fires.
        connect(&sheet, &AddEntrySheet::calendarOpened, this, [&](QCalendarWidget* calendar) {
            // Opens on the field's day; Return on another day takes it.
            QTimer::singleShot(0, calendar, [&, calendar] {
                shownFirst = calendar->selectedDate();
                calendar->setSelectedDate(QDate(2025, 3, 3));
                // The key goes to the table inside QCalendarWidget, since that grid, not the
                // calendar around it, takes Return as choosing the selected day.
                QWidget* grid = calendar->findChild<QTableView*>();
                grid->setFocus();
                QTest::keyClick(grid, Qt::Key_Return);
            });
        });
        // Typed in dotted form and on another day than today's 14 March, so the calendar has to
        // open on the parsed field. The picked day then comes back in the stored form, 2025-03-03.
        retype(date, "10.03.2025");
        QTest::mouseClick(pick, Qt::LeftButton);
        QCOMPARE(shownFirst, QDate(2025, 3, 10));
        QCOMPARE(date->text(), QString("2025-03-03"));
        QTest::keyClicks(date, "x");
        QVERIFY(!sheet.findChild<QPushButton*>("saveEntry")->isEnabled());
    }

    // The helpers return what is wrong, so an empty result is a pass and any text becomes the
    // failure message.
    void tabFollowsTheFormAndEveryControlHasAName() {
        UiFixture f;
        AddEntrySheet sheet(*f.state, f.platform);
        sheet.show();
        UiFixture::settle();
        QVERIFY2(tabOrderFault(sheet).isEmpty(), qPrintable(tabOrderFault(sheet)));
        QCOMPARE(tabChain(sheet).at(1)->objectName(), QString("pickDate"));
        QVERIFY2(unnamedControls(sheet).isEmpty(), qPrintable(unnamedControls(sheet).join(", ")));
    }

    void escapeCancelsWithoutATrace() {
        UiFixture f;
        AddEntrySheet sheet(*f.state, f.platform);
        sheet.show();
        QTest::keyClicks(sheet.findChild<QLineEdit*>("client"), "Acme");
        QTest::keyClick(&sheet, Qt::Key_Escape);
        QCOMPARE(sheet.result(), int(QDialog::Rejected));
        QVERIFY(!sheet.isVisible());
        QVERIFY(f.state->db().entries.empty());
        QVERIFY(!f.state->statusBanner());
    }

    // Every field keeps a visible label once it holds text, in the add and the edit sheet, and
    // the labels and fields do not cover each other.
    void everyFieldHasAVisibleLabel() {
        // Two palettes times two modes gives four passes, each with its own screenshot. The
        // palette is declared before the fixture and the sheets, so it is still in place while
        // they are destroyed.
        for (bool dark : {false, true}) {
            ScopedPalette palette(lightOrDarkPalette(dark));
            UiFixture f;
            const TimeEntry entry = f.add("2025-03-10", "Acme", "Website", 2.5, 90);
            for (bool editing : {false, true}) {
                std::unique_ptr<AddEntrySheet> sheet =
                    editing ? std::make_unique<AddEntrySheet>(*f.state, f.platform, entry.id)
                            : std::make_unique<AddEntrySheet>(*f.state, f.platform);
                sheet->show();
                if (!editing) {
                    QTest::keyClicks(sheet->findChild<QLineEdit*>("client"), "Acme");
                    QTest::keyClicks(sheet->findChild<QLineEdit*>("project"), "Website");
                }
                UiFixture::settle();
                QVERIFY2(unlabelledFields(*sheet).isEmpty(), qPrintable(unlabelledFields(*sheet).join(", ")));
                // The placeholders and the names a screen reader reads stay.
                QCOMPARE(sheet->findChild<QLineEdit*>("hours")->placeholderText(),
                         QString("Hours (e.g. 1.5)"));
                QCOMPARE(sheet->findChild<QLineEdit*>("rate")->accessibleName(), QString("Rate/hr"));
                QList<QWidget*> parts;
                for (QWidget* w : sheet->findChildren<QWidget*>()) {
                    // Only direct children of the sheet are compared. Parts nested in another
                    // control lie inside it anyway and would count as covering it.
                    if (w->parentWidget() == sheet.get() &&
                        (qobject_cast<QLabel*>(w) || qobject_cast<QLineEdit*>(w) ||
                         qobject_cast<QComboBox*>(w))) {
                        parts << w;
                    }
                }
                QVERIFY2(overlaps(*sheet, parts).isEmpty(), qPrintable(overlaps(*sheet, parts).join(", ")));
                QVERIFY(saveScreenshot(*sheet,
                                       QStringLiteral("%1-sheet-%2")
                                           .arg(editing ? "edit-entry" : "add-entry", paletteName(dark))));
            }
        }
    }

    // An unreadable rate falls back to the profile's rate, and the sheet says so under the field.
    void anUnreadableRateIsHinted() {
        UiFixture f;
        f.state->changeDatabase([](AppDatabase& db) { db.profile.defaultHourlyRate = 120; });
        AddEntrySheet sheet(*f.state, f.platform);
        sheet.show();
        auto* hint = sheet.findChild<QLabel*>("rateHint");
        const int height = sheet.height();
        UiFixture::settle();
        const int billableTop = sheet.findChild<QCheckBox*>("billable")->geometry().top();
        QVERIFY(!hint->isVisible());
        retype(sheet.findChild<QLineEdit*>("rate"), "ninety");
        QVERIFY(hint->isVisible());
        QCOMPARE(hint->text(), QString("Not a number: the default rate, 120, is used."));
        // Its line was kept for it: the sheet does not grow, and nothing moves.
        QCOMPARE(sheet.height(), height);
        UiFixture::settle();
        // mapTo gives the hint's position in sheet coordinates, however deep it is nested.
        // geometry() is relative to the parent, so the comparison relies on the rate field and the
        // checkbox sitting directly in the sheet.
        const QRect hintRect(hint->mapTo(&sheet, QPoint(0, 0)), hint->size());
        QVERIFY(hintRect.top() > sheet.findChild<QLineEdit*>("rate")->geometry().bottom());
        QVERIFY(hintRect.bottom() < sheet.findChild<QCheckBox*>("billable")->geometry().top());
        QCOMPARE(sheet.findChild<QCheckBox*>("billable")->geometry().top(), billableTop);
        QVERIFY(saveScreenshot(sheet, QStringLiteral("add-entry-rate-hint")));
        retype(sheet.findChild<QLineEdit*>("rate"), "1,250");
        QVERIFY(!hint->isVisible());
        // An empty rate also takes the default, but unlike unreadable text it raises no hint.
        retype(sheet.findChild<QLineEdit*>("rate"), "");
        QVERIFY(!hint->isVisible());
        retype(sheet.findChild<QLineEdit*>("rate"), "ninety");
        sheet.save();
        QCOMPARE(f.state->db().entries.at(0).hourlyRate, 120.0);
    }
};

// Supplies main() with the application object that widgets need. The moc output is included after
// it because the Q_OBJECT class is defined in this .cpp file and not in a header.
QTEST_MAIN(AddEntryTest)
#include "add_entry_test.moc"
