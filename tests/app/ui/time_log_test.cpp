/*
 * Drives a real workspace window with clicks, keys and state calls, then checks that the Time Log
 * tab's rows, footer, filters and accessibility tree agree with the application state. A test
 * fills a UiFixture with entries, builds a TimeLog on it, acts, settles, and then reads the tab's
 * model and widgets or the fixture's database. The slots of the test class share no fields, so
 * what one test stores can't reach the next. The fixture has to be declared before the TimeLog,
 * because the window works on the fixture's state and must be destroyed first. Time comes from the
 * fixture's fake platform, which tests move by hand.
 */
#include "ui/time_log/time_entry_delegate.h"
#include "ui/time_log/time_entry_list_model.h"
#include "ui/time_log/time_entry_list_view.h"
#include "ui/time_log/time_log_tab.h"
#include "ui/widgets/one_line_text.h"
#include "ui/widgets/style.h"
#include "ui/workspace/workspace_window.h"
#include "ui_fixture.h"

#include <QAbstractItemModelTester>
#include <QAccessible>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QSortFilterProxyModel>
#include <QTest>
#include <QTimer>

using namespace tallyloom;
using namespace tallyloom::testing;

namespace {

// The Time Log tab inside a shown workspace window, as the user meets it.
struct TimeLog {
    // Held by reference, so the fixture must outlive this struct. Tests declare the fixture first,
    // and locals are destroyed in reverse order.
    UiFixture& f;
    WorkspaceWindow window;
    // Belongs to the window's object tree and is not deleted here. The pointer is good for as long
    // as the window lives.
    TimeLogTab* tab;

    // The window is shown and settled before a test reads anything, because visibility checks and
    // row rectangles mean little for a window that is not on screen. The tab is looked up by type
    // alone, so the search relies on the window holding one of them.
    explicit TimeLog(UiFixture& fixture)
        : f(fixture)
        , window(*fixture.state, fixture.platform) {
        window.show();
        tab = window.findChild<TimeLogTab*>();
        UiFixture::settle();
    }
    // Both the type and the object name must match, otherwise the result is null. A base class
    // will do for the type: "emptyState" is asked for as a plain QWidget.
    template <typename T> T* get(const char* name) const { return tab->findChild<T*>(name); }
    // Reads the clients from the model in row order, not from the painted list. One comparison
    // therefore checks which rows pass the filters and how they are sorted, even for rows scrolled
    // out of sight.
    QStringList rowClients() const {
        QStringList clients;
        for (int row = 0; row < tab->model()->rowCount(); ++row) {
            clients << tab->model()->index(row).data(TimeEntryListModel::ClientRole).toString();
        }
        return clients;
    }
    // Clicks the centre of one part of a row, as the delegate lays it out.
    void click(int row, QRect TimeEntryDelegate::RowGeometry::*part) {
        // Forces the layout now. Qt item views put it off after a model change, and visualRect
        // could then answer from the old rows.
        tab->list()->doItemsLayout();
        const QRect rect = tab->list()->visualRect(tab->model()->index(row));
        // The pointer to member picks one rectangle out of the row's geometry, so
        // &RowGeometry::badge yields the badge's. Asking the delegate keeps the tests free of
        // pixel positions that would break with each change of layout.
        const QRect target = tab->delegate()->geometry(rect, tab->model()->index(row)).*part;
        // visualRect counts from the viewport's corner, so the click goes to the viewport and not
        // to the list widget. The row must be scrolled into view, or the point falls outside.
        QTest::mouseClick(tab->list()->viewport(), Qt::LeftButton, {}, target.center());
        UiFixture::settle();
    }
};

} // namespace

// Qt Test runs each private slot as a test of its own. There is no init or cleanup slot, so a new
// test has to build its own fixture and window.
class TimeLogTest : public QObject {
    Q_OBJECT

private slots:
    // With no entries at all the tab offers ways to begin, import and add, and its headline
    // differs from the one for a filter without matches. The footer still prints a zero total in
    // dollars instead of leaving the amount out.
    void freshLogShowsTheFirstStartEmptyState() {
        UiFixture f;
        TimeLog log(f);
        QVERIFY(log.get<QWidget>("emptyState")->isVisible());
        QCOMPARE(log.get<QLabel>("emptyHeadline")->text(), QString("No time entries yet"));
        QCOMPARE(
            log.get<QLabel>("emptyHint")->text(),
            QString("Start the menu bar timer, add an entry, or import a Harvest Detailed Time Report CSV."));
        QVERIFY(log.get<QPushButton>("emptyImport")->isVisible());
        QVERIFY(log.get<QPushButton>("emptyAddEntry")->isVisible());
        QCOMPARE(log.get<QPushButton>("emptyImport")->text(), QString("Import Harvest CSV…"));
        QCOMPARE(log.get<QLabel>("footerTotals")->text(), QString("0 entries · 0.00 hrs · Billable $0.00"));
        QVERIFY(!log.get<QPushButton>("createInvoice")->isEnabled());
        // On this platform the footer names the real data folder.
        QCOMPARE(log.get<QLabel>("storedLocally")->text(),
                 "Stored 100% locally in " + style::displayPath(f.state->store().directoryURL()));
        saveScreenshot(log.window, "time-log-empty");

        QTest::mouseClick(log.get<QPushButton>("emptyImport"), Qt::LeftButton);
        // Counted straight after the click with no settle between, so the button has to ask for a
        // file at once. The fake platform records the request and no real dialog opens.
        QCOMPARE(f.platform.fake.openRequests.size(), std::size_t(1));
    }

    // One entry is stored, so an empty list can only come from the filter. The import and add
    // buttons must stay hidden here, since they would not bring the hidden row back.
    void filterThatMatchesNothingShowsTheShortHint() {
        UiFixture f;
        f.add("2025-03-10", "Acme", "Website", 1);
        TimeLog log(f);
        QVERIFY(!log.get<QWidget>("emptyState")->isVisible());
        QTest::keyClicks(log.get<QLineEdit>("search"), "zzz");
        UiFixture::settle();
        QVERIFY(log.get<QWidget>("emptyState")->isVisible());
        QCOMPARE(log.get<QLabel>("emptyHeadline")->text(), QString("No entries match your filter"));
        QCOMPARE(log.get<QLabel>("emptyHint")->text(),
                 QString("Try clearing the search box or unchecking Uninvoiced only."));
        QVERIFY(!log.get<QPushButton>("emptyImport")->isVisible());
        QVERIFY(!log.get<QPushButton>("emptyAddEntry")->isVisible());
        QVERIFY(!log.get<QPushButton>("createInvoice")->isEnabled());
    }

    void pickerCheckboxAndSearchChangeTheRows() {
        UiFixture f;
        f.add("2025-03-01", "Zeta", "Ops", 1);
        f.add("2025-03-02", "acme", "Blog", 1);
        f.add("2025-03-03", "Acme", "Website", 1, 100, "", "Design");
        f.add("2025-03-04", "Acme", "Mobile", 1);
        // The entry added last, which has the latest date, stands at index 0 of the database.
        // Marking it gives the Uninvoiced only filter one Acme row to drop.
        f.state->toggleInvoiced(f.state->db().entries[0].id); // Acme · Mobile
        TimeLog log(f);
        auto* picker = log.get<QComboBox>("clientFilter");
        // Four entries make three clients plus All Clients: the two spelled Acme share an item,
        // while acme counts as a client of its own.
        QCOMPARE(picker->count(), 4);
        QCOMPARE(picker->itemText(0), QString("All Clients"));
        QCOMPARE(picker->itemText(1), QString("Acme"));
        QCOMPARE(picker->itemText(2), QString("Zeta"));
        // Capitals sort before small letters, so acme comes after Zeta and not beside Acme.
        QCOMPARE(picker->itemText(3), QString("acme"));
        QCOMPARE(picker->width(), 165);
        QCOMPARE(log.rowClients(), (QStringList{"Acme", "Acme", "acme", "Zeta"}));

        picker->setFocus();
        // Down on the closed box moves from All Clients to the next item, Acme. This covers
        // picking by keyboard, without opening the list.
        QTest::keyClick(picker, Qt::Key_Down);
        UiFixture::settle();
        QCOMPARE(f.state->filterClient(), std::string("Acme"));
        // The client filter compares case exactly: the row of acme is gone.
        QCOMPARE(log.rowClients(), (QStringList{"Acme", "Acme"}));

        QTest::mouseClick(log.get<QCheckBox>("uninvoicedOnly"), Qt::LeftButton);
        UiFixture::settle();
        QVERIFY(f.state->filterUninvoicedOnly());
        QCOMPARE(log.rowClients(), (QStringList{"Acme"}));

        // Now the other direction: the filters are changed in the state, and the checks below
        // expect the picker and the checkbox to follow.
        f.state->setFilterClient("All Clients");
        f.state->setFilterUninvoicedOnly(false);
        // Unlike the client filter, the search ignores case: DESIGN finds the entry added with
        // Design. That word is in neither its client nor its project, so the search reaches
        // further than those two.
        QTest::keyClicks(log.get<QLineEdit>("search"), "DESIGN");
        UiFixture::settle();
        QCOMPARE(picker->currentText(), QString("All Clients"));
        QVERIFY(!log.get<QCheckBox>("uninvoicedOnly")->isChecked());
        QCOMPARE(f.state->filterSearch(), std::string("DESIGN"));
        QCOMPARE(log.rowClients(), (QStringList{"Acme"}));
        QCOMPARE(log.tab->model()->entryAt(0).project, std::string("Website"));
    }

    void dateRangeNarrowsTheRowsWithTheOtherFilters() {
        UiFixture f;
        f.add("2025-02-27", "Acme", "Website", 1);
        f.add("2025-03-03", "Acme", "Website", 1);
        f.add("2025-03-12", "Zeta", "Website", 1);
        f.add("2025-03-13", "Acme", "Mobile", 1);
        TimeLog log(f);
        auto* range = log.get<QComboBox>("rangeFilter");
        auto* from = log.get<QDateEdit>("rangeFilterFrom");
        auto* to = log.get<QDateEdit>("rangeFilterTo");
        auto* problem = log.get<QLabel>("rangeFilterProblem");
        QCOMPARE(log.get<QLabel>("rangeFilterLabel")->buddy(), range);
        QStringList names;
        for (int i = 0; i < range->count(); ++i) {
            names << range->itemText(i);
        }
        QCOMPARE(names, (QStringList{"All Time", "This Week", "Last Week", "This Month", "Last Month",
                                     "This Quarter", "This Year", "Last 12 Months", "Custom"}));
        QCOMPARE(range->currentText(), QString("All Time"));
        QVERIFY(!from->isVisible());
        // The count before any range is chosen: all four entries, so that each later number shows
        // what a range took away.
        QCOMPARE(log.tab->model()->rowCount(), 4);

        // Friday 2025-03-14: this week began on Monday the 10th.
        emit range->activated(range->findText("This Week"));
        UiFixture::settle();
        // Emitting activated does not move the box's own index. The tab has to act on the index
        // the signal carries, as it would after a user's pick.
        QCOMPARE(f.state->filterRange(), ReportRange::thisWeek);
        // The week from the 10th keeps the entries of the 12th and 13th and drops those of
        // February 27th and March 3rd. The newest comes first.
        QCOMPARE(log.rowClients(), (QStringList{"Acme", "Zeta"}));
        QTest::keyClicks(log.get<QLineEdit>("search"), "website");
        UiFixture::settle();
        // The week's Acme entry is for Mobile, so only Zeta's Website passes both filters. Had the
        // search replaced the range, the two older Website rows would be back.
        QCOMPARE(log.rowClients(), QStringList{"Zeta"});
        log.get<QLineEdit>("search")->clear();
        UiFixture::settle();
        // At midnight the week moves on: Monday the 17th has none of these entries.
        f.platform.fake.advance(std::chrono::hours(72));
        QVERIFY(log.tab->findChild<QTimer*>("rangeFilterMidnight")->isActive());
        // The fake clock does not drive a real QTimer, so its timeout is set off by hand. It goes
        // through the meta-object because timeout is a private signal in Qt and can't be emitted
        // from outside.
        QMetaObject::invokeMethod(log.tab->findChild<QTimer*>("rangeFilterMidnight"), "timeout");
        UiFixture::settle();
        QCOMPARE(log.tab->model()->rowCount(), 0);
        // Puts the clock back on the 14th, since the default days of Custom checked next depend on
        // today.
        f.platform.fake.advance(-std::chrono::hours(72));

        emit range->activated(range->findText("Custom"));
        UiFixture::settle();
        QVERIFY(from->isVisible() && to->isVisible());
        // Custom opens with the 1st of the month up to today instead of empty days. That takes in
        // March 3rd, 12th and 13th, three rows, and leaves out February 27th.
        QCOMPARE(from->date(), QDate(2025, 3, 1));
        QCOMPARE(to->date(), QDate(2025, 3, 14));
        QCOMPARE(log.tab->model()->rowCount(), 3);
        // The days fit in the bar of a window at its first size.
        saveScreenshot(log.window, "time-log-custom-range");
        QVERIFY(log.window.minimumSizeHint().width() <= 980);
        // The start moves first, so the range stays in order at each step: February 1st to March
        // 14th, then to March 3rd. Two rows remain, and one is dated March 3rd itself, so the last
        // day is included.
        from->setDate(QDate(2025, 2, 1));
        to->setDate(QDate(2025, 3, 3));
        UiFixture::settle();
        QCOMPARE(f.state->filterFrom(), std::string("2025-02-01"));
        QCOMPARE(log.tab->model()->rowCount(), 2);
        QVERIFY(!problem->isVisible());
        // Days out of order show nothing, and say why.
        to->setDate(QDate(2025, 1, 31));
        UiFixture::settle();
        QVERIFY(problem->isVisible());
        QCOMPARE(problem->text(), QString("The start date is after the end date."));
        QCOMPARE(log.tab->model()->rowCount(), 0);
        QCOMPARE(log.get<QLabel>("emptyHeadline")->text(), QString("No entries match your filter"));
    }

    void rowsShowHoursRatesAmountsAndBadges() {
        UiFixture f;
        f.add("2025-03-10", "Acme", "Website", 1.5, 100, "Hero section", "Design");
        f.add("2025-03-11", "Globex", "Audit", 2, 80, "", "", false);
        f.add("2025-03-12", "Initech", "Support", 1, 90, "", "", true, "EUR");
        TimeEntry numbered = f.add("2025-03-13", "Umbrella", "Research", 2, 50);
        TimeEntry handMarked = f.add("2025-03-09", "Hooli", "Search", 0.5, 200);
        // Entries are found by id because the values returned by add are copies and changing those
        // would not reach the database. Giving an invoice number by hand produces the badge that
        // shows the number, while toggleInvoiced further down produces the plain Invoiced one.
        f.state->changeDatabase([&](AppDatabase& db) {
            for (TimeEntry& entry : db.entries) {
                if (entry.id == numbered.id) {
                    entry.invoiced = true;
                    entry.invoiceNumber = "INV-1003";
                }
            }
        });
        f.state->toggleInvoiced(handMarked.id);
        TimeLog log(f);

        struct Row {
            const char* client;
            QString hours, rate, amount, badge;
        };
        // Rows go by date, newest first: Hooli was added last but is dated the 9th, so it ends the
        // list. Globex is not billable and shows $0.00, not 2 × 80. For the footer, dollars are
        // 100 + 150 + 100 = 350, euros 90, and hours 2 + 1 + 2 + 1.5 + 0.5 = 7, Globex's included.
        const Row expected[] = {
            {"Umbrella", "2.00 h", "$50.00/h", "$100.00", "INV-1003"},
            {"Initech", "1.00 h", "€90.00/h", "€90.00", "Open"},
            {"Globex", "2.00 h", "Non-bill", "$0.00", "Open"},
            {"Acme", "1.50 h", "$100.00/h", "$150.00", "Open"},
            {"Hooli", "0.50 h", "$200.00/h", "$100.00", "Invoiced"},
        };
        QCOMPARE(log.tab->model()->rowCount(), 5);
        for (int i = 0; i < 5; ++i) {
            const TimeEntry& entry = log.tab->model()->entryAt(i);
            QCOMPARE(QString::fromStdString(entry.client), QString(expected[i].client));
            QCOMPARE(TimeEntryListModel::hoursText(entry), expected[i].hours);
            QCOMPARE(TimeEntryListModel::rateText(entry), expected[i].rate);
            QCOMPARE(TimeEntryListModel::amountText(entry), expected[i].amount);
            QCOMPARE(TimeEntryListModel::badgeText(entry), expected[i].badge);
        }
        // Euros and dollars are never added together: one total per currency, the profile's first.
        QCOMPARE(log.get<QLabel>("footerTotals")->text(),
                 QString("5 entries · 7.00 hrs · Billable $350.00 · €90.00"));
        QVERIFY(log.get<QPushButton>("createInvoice")->isEnabled());
        log.window.resize(980, 640);
        UiFixture::settle();
        saveScreenshot(log.window, "time-log-five-entries");
    }

    void badgeAndTrashClicksEditTheLog() {
        UiFixture f;
        f.add("2025-03-10", "Acme", "Website", 1);
        f.add("2025-03-11", "Globex", "Audit", 2);
        // Done before the tab is built, so the first click meets a row that already has a number.
        // Index 0 is Globex here, as the row order below confirms.
        f.state->changeDatabase([](AppDatabase& db) {
            db.entries[0].invoiced = true;
            db.entries[0].invoiceNumber = "INV-1004";
        });
        TimeLog log(f);
        QCOMPARE(log.rowClients(), (QStringList{"Globex", "Acme"}));

        log.click(0, &TimeEntryDelegate::RowGeometry::badge);
        const TimeEntry& globex = f.state->db().entries[0];
        QVERIFY(!globex.invoiced);
        // Opening an entry again must drop its number too, not only the mark. A number left behind
        // would name an invoice the entry is no longer on.
        QVERIFY(!globex.invoiceNumber.has_value());
        QCOMPARE(TimeEntryListModel::badgeText(log.tab->model()->entryAt(0)), QString("Open"));

        // Acme had no number, so marking it by hand gives the plain word Invoiced and makes up no
        // number.
        log.click(1, &TimeEntryDelegate::RowGeometry::badge);
        QVERIFY(f.state->db().entries[1].invoiced);
        QCOMPARE(TimeEntryListModel::badgeText(log.tab->model()->entryAt(1)), QString("Invoiced"));

        // A click beside the buttons does nothing.
        log.click(1, &TimeEntryDelegate::RowGeometry::amount);
        QVERIFY(f.state->db().entries[1].invoiced);

        // Row 0 is Globex, so Acme's single hour stays, at the rate of 100 that add uses when
        // given none. Acme is invoiced by now and still counts in the billable total.
        log.click(0, &TimeEntryDelegate::RowGeometry::remove);
        QCOMPARE(f.state->db().entries.size(), std::size_t(1));
        QCOMPARE(log.rowClients(), (QStringList{"Acme"}));
        QCOMPARE(log.get<QLabel>("footerTotals")->text(), QString("1 entries · 1.00 hrs · Billable $100.00"));
    }

    // The client picker is left on All Clients, so the invoice's client has to come from the
    // entries shown and not from the filter.
    void createInvoiceFromViewSwitchesToTheInvoiceTab() {
        UiFixture f;
        f.add("2025-03-10", "Acme", "Website", 1);
        TimeLog log(f);
        QTest::mouseClick(log.get<QPushButton>("createInvoice"), Qt::LeftButton);
        UiFixture::settle();
        QCOMPARE(f.state->selectedTab(), WorkspaceTab::invoice);
        QCOMPARE(f.state->invClient(), std::string("Acme"));
    }

    void footerShowsOneBillableTotalPerCurrency() {
        struct Case {
            const char* name;
            std::vector<std::pair<const char*, bool>> entries; // currency, billable; 1 h at 100 each
            const char* totals;
        };
        // The profile's currency is the dollar, and it leads even when an entry in euros was added
        // before it. A currency without billable entries is left out, so euros alone show no $0.00
        // beside them. Unbillable time still counts as hours: the last case has 2.00 hours but
        // only $100.00.
        const Case cases[] = {
            {"one currency, the profile's",
             {{"USD", true}, {"USD", true}},
             "2 entries · 2.00 hrs · Billable $200.00"},
            {"profile's currency first",
             {{"EUR", true}, {"USD", true}, {"GBP", true}},
             "3 entries · 3.00 hrs · Billable $100.00 · €100.00 · £100.00"},
            {"another currency alone keeps its own symbol",
             {{"EUR", true}},
             "1 entries · 1.00 hrs · Billable €100.00"},
            {"an unbillable currency adds no total",
             {{"USD", true}, {"EUR", false}},
             "2 entries · 2.00 hrs · Billable $100.00"},
        };
        // A new fixture for each case keeps the entries of one from adding to the totals of the
        // next. QVERIFY2 prints the case's name, which a plain comparison inside a loop would not.
        for (const Case& c : cases) {
            UiFixture f;
            for (const auto& [currency, billable] : c.entries) {
                f.add("2025-03-10", "Acme", "Website", 1, 100, "", "", billable, currency);
            }
            TimeLog log(f);
            QVERIFY2(log.get<QLabel>("footerTotals")->text() == QString::fromUtf8(c.totals), c.name);
        }
    }

    // The tab may keep its totals and column widths up to date edit by edit, and a widest figure
    // is hard to keep once its row goes. The entries are chosen so that the edits remove the
    // dearest and then the longest, and after each step a newly built tab must give the same
    // answer.
    void footerFollowsEditsLikeAFreshTab() {
        UiFixture f;
        f.add("2025-03-10", "Acme", "Website", 6, 100);                            // the longest
        f.add("2025-03-11", "Globex", "Audit", 1.5, 240, "", "", true, "EUR");     // the dearest
        f.add("2025-03-12", "Acme", "Website", 2, 80, "", "", false);              // not billed
        f.add("2025-03-13", "Initech", "Support", 0.25, 120, "", "", true, "GBP"); // a third currency
        f.add("2025-03-13", "Acme", "Design", 1, 100);
        TimeLog log(f);
        // Switched on after the tab exists, so the tab meets the filter as a change and not as its
        // starting state.
        f.state->setFilterUninvoicedOnly(true);
        UiFixture::settle();
        // Looks by project and hours, since two entries share the project Website, with 6 and 2
        // hours. The comparison of doubles is exact, which works for values such as 1.5 and 0.25
        // that binary holds without rounding. It returns a copy, so the result does not change
        // with later edits.
        const auto find = [&](const char* project, double hours) {
            for (const TimeEntry& e : f.state->db().entries) {
                if (e.project == project && e.hours() == hours) {
                    return e;
                }
            }
            return TimeEntry();
        };
        // A tab that adds everything up anew, beside the one that followed the edits.
        const auto expectLikeFresh = [&](const char* after) {
            // The edited tab must settle before the second one is built on the same state. The
            // second window lives only for this call. A failed check in here leaves the lambda,
            // not the test, so the message passed in says which step went wrong.
            UiFixture::settle();
            TimeLog fresh(f);
            const TimeEntryDelegate::FigureWidths followed = log.tab->delegate()->figureWidths();
            const TimeEntryDelegate::FigureWidths anew = fresh.tab->delegate()->figureWidths();
            QVERIFY2(log.get<QLabel>("footerTotals")->text() == fresh.get<QLabel>("footerTotals")->text(),
                     after);
            QVERIFY2(followed.hours == anew.hours && followed.rate == anew.rate &&
                         followed.amount == anew.amount,
                     after);
            QCOMPARE(log.rowClients(), fresh.rowClients());
        };
        expectLikeFresh("start");

        f.state->toggleInvoiced(find("Audit", 1.5).id); // leaves the open rows, with the dearest amount
        expectLikeFresh("an entry invoiced");
        f.state->deleteEntry(find("Website", 6).id); // the longest goes
        expectLikeFresh("the longest deleted");
        // The form has both a text for the hours and an optional duration in seconds. The duration
        // is cleared along with the new text, so that the old quarter of an hour can't compete
        // with the 9. The entry then has the most hours of the open rows, which widens a column
        // that had just lost its longest figure.
        EntryForm edited = EntryForm::fromEntry(find("Support", 0.25));
        edited.hoursText = "9";
        edited.durationSeconds.reset();
        edited.rateText = "15";
        QVERIFY(f.state->updateEntry(find("Support", 0.25).id, edited));
        expectLikeFresh("an edit");
        // Advancing the fake clock makes this a 90-minute entry without waiting. Saving it adds a
        // row while the filter is on.
        f.state->startTimer();
        f.platform.fake.advance(std::chrono::minutes(90));
        f.state->stopAndSaveTimer();
        expectLikeFresh("stop & save");
        // Undoes the saved timer, then the edit, then the deletion. The invoiced mark on Audit
        // came earlier and stays, so that row remains hidden until the filter is off.
        f.state->undo();
        f.state->undo();
        f.state->undo();
        expectLikeFresh("three undos");
        f.state->setFilterUninvoicedOnly(false);
        expectLikeFresh("the filter off");
        // Hours are 6 + 1.5 + 2 + 0.25 + 1 = 10.75, the unbilled 2 among them. Dollars are 600 +
        // 100, euros 1.5 × 240 = 360, and pounds are back at 0.25 × 120 = 30 after the undone
        // edit.
        QCOMPARE(log.get<QLabel>("footerTotals")->text(),
                 QString("5 entries · 10.75 hrs · Billable $700.00 · €360.00 · £30.00"));
    }

    void modelPassesTheItemModelTesterThroughFiltersAndEdits() {
        UiFixture f;
        for (int day = 1; day <= 9; ++day) {
            // Odd days go to Acme and even days to Globex, so the search for "glo" below must find
            // 4 of the 9. The fixed zero in the date holds only for days of one digit.
            f.add("2025-03-0" + std::to_string(day), day % 2 ? "Acme" : "Globex", "Website", 1);
        }
        TimeLog log(f);
        // Stays attached for the rest of the test and checks the model's signals and indexes at
        // each change. In this mode a broken rule of the item model fails the test instead of only
        // being logged.
        QAbstractItemModelTester tester(log.tab->model(),
                                        QAbstractItemModelTester::FailureReportingMode::QtTest);
        QTest::keyClicks(log.get<QLineEdit>("search"), "glo");
        UiFixture::settle();
        QCOMPARE(log.tab->model()->rowCount(), 4);
        log.get<QLineEdit>("search")->clear();
        UiFixture::settle();
        // One row removed, one added, one changed in place: each told as such.
        QSignalSpy removed(log.tab->model(), &QAbstractItemModel::rowsRemoved);
        QSignalSpy inserted(log.tab->model(), &QAbstractItemModel::rowsInserted);
        f.state->deleteEntry(f.state->db().entries[3].id);
        UiFixture::settle();
        // One removal signal and not a reset. A model that rebuilt itself would leave this spy at
        // zero, and a view would lose its current row and scroll position.
        QCOMPARE(removed.size(), 1);
        // Dated in the middle of the others, so the new row has to be inserted between existing
        // ones and not just at an end.
        f.add("2025-03-05", "Initech", "Audit", 2);
        UiFixture::settle();
        QCOMPARE(inserted.size(), 1);
        f.state->toggleInvoiced(f.state->db().entries[0].id);
        UiFixture::settle();
        QCOMPARE(log.tab->model()->rowCount(), 9);
        QCOMPARE(log.rowClients().count("Initech"), 1);
    }

    void keyboardMovesTogglesDeletesAndActivatesTheCurrentRow() {
        UiFixture f;
        f.add("2025-03-10", "Acme", "Website", 1);
        f.add("2025-03-11", "Globex", "Audit", 2);
        f.add("2025-03-12", "Initech", "Support", 3);
        TimeLog log(f);
        auto* list = log.tab->list();
        QCOMPARE(list->focusPolicy(), Qt::StrongFocus);
        list->setFocus();
        // Rows are Initech, Globex, Acme, newest first. Starting at the top, one press of Down
        // must land on Globex.
        list->setCurrentIndex(log.tab->model()->index(0));
        QTest::keyClick(list, Qt::Key_Down);
        QCOMPARE(list->currentIndex().row(), 1);
        QCOMPARE(list->currentIndex().data(TimeEntryListModel::ClientRole).toString(), QString("Globex"));

        QTest::keyClick(list, Qt::Key_Space);
        UiFixture::settle();
        QVERIFY(f.state->db().entries[1].invoiced); // Globex, the second stored
        QCOMPARE(list->currentIndex().data(TimeEntryListModel::BadgeTextRole).toString(),
                 QString("Invoiced"));

        QSignalSpy activated(log.tab, &TimeLogTab::entryActivated);
        QTest::keyClick(list, Qt::Key_Return);
        // Checked without settling, so Return has to send the signal directly. It carries the
        // entry's id rather than a row number, which would change meaning with the filters.
        QCOMPARE(activated.size(), 1);
        QVERIFY(activated.at(0).at(0).value<Uuid>() == f.state->db().entries[1].id);

        QTest::keyClick(list, Qt::Key_Delete);
        UiFixture::settle();
        QCOMPARE(log.rowClients(), (QStringList{"Initech", "Acme"}));
        // After the current row is deleted another must take its place, or the keyboard user would
        // have no row to go on from.
        QVERIFY(list->currentIndex().isValid());
        saveScreenshot(log.window, "time-log-keyboard-current-row");
    }

    void homeEndAndPageKeysMoveByWholeRows() {
        UiFixture f;
        for (int i = 0; i < 40; ++i) {
            f.add("2025-03-10", QStringLiteral("Client %1").arg(i, 2, 10, QChar('0')).toStdString(), "Work",
                  1);
        }
        TimeLog log(f);
        auto* list = log.tab->list();
        list->setFocus();
        // Starts in the middle so that End and Home both have to move.
        list->setCurrentIndex(log.tab->model()->index(5));
        const int rowHeight = list->rowHeight(0);
        // Whole rows only: a view 430 pixels high with rows of 50 makes a page of 8, and the cut
        // ninth row does not count.
        const int page = list->viewport()->height() / rowHeight;
        // With a page of one row, Page Down could not be told from Down, and with 39 or more, the
        // first press would already reach the end.
        QVERIFY2(page >= 2 && page < 39, qPrintable(QString::number(page)));
        // Any scroll position the keys leave shows a whole row at the top, or is the end.
        const auto aligned = [list, rowHeight] {
            // The bar counts pixels here, so a remainder of 0 means a row starts exactly at the
            // top edge. This needs all rows to be equally high.
            QScrollBar* bar = list->verticalScrollBar();
            return bar->value() % rowHeight == 0 || bar->value() == bar->maximum();
        };
        const auto currentFullyShown = [list] {
            const QRect rect = list->visualRect(list->currentIndex());
            // The bottom of a QRect is its last pixel, top + height - 1. A row filling the end of
            // a 400-pixel view has its bottom at 399, hence less than and not less or equal.
            return rect.top() >= 0 && rect.bottom() < list->viewport()->height();
        };

        QTest::keyClick(list, Qt::Key_End);
        QCOMPARE(list->currentIndex().row(), 39);
        QVERIFY(currentFullyShown());
        QTest::keyClick(list, Qt::Key_Home);
        QCOMPARE(list->currentIndex().row(), 0);
        QCOMPARE(list->verticalScrollBar()->value(), 0);

        int expected = 0;
        for (int press = 0; press < 3; ++press) {
            QTest::keyClick(list, Qt::Key_PageDown);
            // Counts from row 0, where Home left the list, and stops at the last row. With a page
            // of 15 the three presses give 15, 30 and 39.
            expected = std::min(39, expected + page);
            QCOMPARE(list->currentIndex().row(), expected);
            QVERIFY2(aligned(), qPrintable(QString::number(list->verticalScrollBar()->value())));
            QVERIFY(currentFullyShown());
        }
        QTest::keyClick(list, Qt::Key_PageUp);
        QCOMPARE(list->currentIndex().row(), std::max(0, expected - page));
        QVERIFY(aligned());
        QVERIFY(currentFullyShown());
    }

    void rowsReadAsOneSentenceInTheAccessibilityTree() {
        UiFixture f;
        f.add("2025-03-10", "Acme", "Website", 1.5, 100, "Hero\nsection", "Design");
        f.add("2025-03-11", "Globex", "Audit", 2);
        f.state->changeDatabase([&](AppDatabase& db) {
            db.entries[1].invoiced = true;
            db.entries[1].invoiceNumber = "INV-1003";
        });
        TimeLog log(f);
        // Qt owns the interface and the children it returns, so the test deletes none of them. The
        // child numbers checked below equal the row numbers: 0 is Globex, 1 is Acme.
        QAccessibleInterface* list = QAccessible::queryAccessibleInterface(log.tab->list());
        QVERIFY(list);
        QCOMPARE(list->text(QAccessible::Name), QString("Time entries"));
        QCOMPARE(list->role(), QAccessible::List);
        QCOMPARE(list->childCount(), 2);
        QAccessibleInterface* acme = list->child(1);
        QVERIFY(acme);
        QCOMPARE(acme->role(), QAccessible::ListItem);
        QCOMPARE(list->indexOfChild(acme), 1);
        QCOMPARE(acme->parent(), list);
        // The line break in the notes must be read as a space. Parts that are empty are left out
        // with their commas, as the shorter sentence for Globex further down shows.
        QCOMPARE(acme->text(QAccessible::Name), QString("2025-03-10, Acme · Website, Design, Hero section, "
                                                        "1.50 hours, $150.00, invoiced as INV-1003."));
        QCOMPARE(acme->text(QAccessible::Description), QString("Space: Mark as open. Delete: Delete entry."));
        QAccessibleInterface* globex = list->child(0);
        QCOMPARE(globex->text(QAccessible::Name),
                 QString("2025-03-11, Globex · Audit, 2.00 hours, $200.00, open."));
        const QModelIndex row = log.tab->model()->index(0);
        QCOMPARE(row.data(TimeEntryListModel::ToggleActionNameRole).toString(), QString("Mark as invoiced"));
        QCOMPARE(row.data(TimeEntryListModel::DeleteActionNameRole).toString(), QString("Delete entry"));
    }

    // A screen reader's user reaches a row's commands as its actions, not only by its keys.
    void rowsOfferEditMarkAndDeleteAsAccessibleActions() {
        UiFixture f;
        f.add("2025-03-10", "Acme", "Website", 1.5, 100);
        f.add("2025-03-11", "Globex", "Audit", 2);
        TimeLog log(f);
        QAccessibleInterface* list = QAccessible::queryAccessibleInterface(log.tab->list());
        // Asks for the row's interface anew each time, since the action names change with the
        // entry. A row without actions yields an empty list, so the comparison fails with a
        // message.
        const auto actions = [&](int row) {
            QAccessibleActionInterface* action = list->child(row)->actionInterface();
            return action ? action->actionNames() : QStringList();
        };
        // Returns a fresh copy from the database at each call. A copy kept from before an action
        // would still show the old mark.
        const auto globex = [&] {
            return f.state->db().entries[0];
        };
        QCOMPARE(actions(0), (QStringList{"Edit Entry", "Mark as Invoiced", "Delete Entry"}));
        QCOMPARE(list->child(0)->actionInterface()->keyBindingsForAction("Mark as Invoiced"),
                 QStringList{"Space"});

        list->child(0)->actionInterface()->doAction("Mark as Invoiced");
        QVERIFY(globex().invoiced);
        // The database changes during doAction, but the row may catch up only once events have
        // run, so this check retries for a while instead of reading once.
        QTRY_COMPARE(actions(0), (QStringList{"Edit Entry", "Mark as Open", "Delete Entry"}));
        // A name the row no longer offers does nothing.
        list->child(0)->actionInterface()->doAction("Mark as Invoiced");
        QVERIFY(globex().invoiced);
        list->child(0)->actionInterface()->doAction("Mark as Open");
        QVERIFY(!globex().invoiced);

        QVERIFY(!log.tab->addEntrySheet());
        list->child(0)->actionInterface()->doAction("Edit Entry");
        QVERIFY(log.tab->addEntrySheet());
        QCOMPARE(log.tab->addEntrySheet()->editedEntry(), std::optional<Uuid>(globex().id));
        log.tab->addEntrySheet()->reject();
        QTRY_VERIFY(!log.tab->addEntrySheet());

        // The id is kept before the deletion, because afterwards index 0 is Acme and globex()
        // would return that entry.
        const Uuid gone = globex().id;
        list->child(0)->actionInterface()->doAction("Delete Entry");
        QCOMPARE(f.state->db().entries.size(), std::size_t(1));
        QVERIFY(f.state->db().entries[0].id != gone);
        QTRY_COMPARE(list->childCount(), 1);
        // The old second position is now past the end and must give null, not a leftover object
        // for the deleted row.
        QVERIFY(!list->child(1));
    }

    void notesWithLineBreaksShowOnOneLine() {
        // A carriage return with a line feed is one break and becomes one space, not two. The
        // Unicode line separator U+2028 counts as a break as well.
        QCOMPARE(oneLineText(QString("first\nsecond\r\nthird\rfourth\u2028fifth")),
                 QString("first second third fourth fifth"));
        UiFixture f;
        f.add("2025-03-10", "Acme", "Website", 1, 100, "Kick-off call\nFollow-up notes\nMore");
        TimeLog log(f);
        QCOMPARE(log.tab->model()->index(0).data(TimeEntryListModel::NotesRole).toString(),
                 QString("Kick-off call Follow-up notes More"));
        // Rows of one shape: notes or none, every row is as tall as the first.
        f.add("2025-03-11", "Globex", "Audit", 1);
        UiFixture::settle();
        QCOMPARE(log.tab->list()->visualRect(log.tab->model()->index(0)).height(),
                 log.tab->list()->visualRect(log.tab->model()->index(1)).height());
    }

    void figureColumnsShowThousandsOfHoursWhole() {
        UiFixture f;
        // The amount is 1234.5 × 1250 = 1,543,125 euros, so all three figure columns have to grow
        // well past their everyday widths. Being the older entry, it is row 1.
        f.add("2025-03-10", "Acme", "Website", 1234.5, 1250, "", "", true, "EUR");
        f.add("2025-03-11", "Globex", "Audit", 1, 80);
        TimeLog log(f);
        log.window.resize(980, 640);
        UiFixture::settle();
        auto* delegate = log.tab->delegate();
        const QModelIndex big = log.tab->model()->index(1);
        const QRect rect = log.tab->list()->visualRect(big);
        const TimeEntryDelegate::RowGeometry g = delegate->geometry(rect, big);
        const auto fits = [](const QFont& font, const QString& text, const QRect& column) {
            // Each figure is measured in the font the delegate gives for its column. The
            // fractional metrics avoid rounding a width down so that it only seems to fit.
            return QFontMetricsF(font).horizontalAdvance(text) <= column.width();
        };
        QCOMPARE(big.data(TimeEntryListModel::HoursTextRole).toString(), QString("1234.50 h"));
        QVERIFY(fits(delegate->hoursFont(), big.data(TimeEntryListModel::HoursTextRole).toString(), g.hours));
        QVERIFY(fits(delegate->rateFont(), big.data(TimeEntryListModel::RateTextRole).toString(), g.rate));
        QVERIFY(
            fits(delegate->amountFont(), big.data(TimeEntryListModel::AmountTextRole).toString(), g.amount));
        // Every row shares the columns, so the figures still line up.
        QCOMPARE(delegate->geometry(rect, log.tab->model()->index(0)).amount, g.amount);
        saveScreenshot(log.window, "time-log-thousands-of-hours");
    }

    void filterChangeScrollsToTheTop() {
        UiFixture f;
        for (int i = 0; i < 60; ++i) {
            // Builds days 01 to 28 and starts over: i = 8 gives 09 with the added zero, i = 9
            // gives 10, i = 28 gives 01 again.
            f.add("2025-03-" + std::string(i % 28 < 9 ? "0" : "") + std::to_string(i % 28 + 1), "Acme",
                  "Website", 1);
        }
        TimeLog log(f);
        QScrollBar* bar = log.tab->list()->verticalScrollBar();
        log.tab->list()->scrollToBottom();
        // Makes sure the sixty rows really overflow the view. Otherwise the bar would be at 0 all
        // along and the checks below would prove nothing.
        QVERIFY(bar->value() > 0);
        // This search matches all the entries, so the rows and the scroll range stay as they were.
        // Only a deliberate jump to the top can bring the bar to 0.
        QTest::keyClicks(log.get<QLineEdit>("search"), "acme");
        UiFixture::settle();
        QCOMPARE(bar->value(), 0);
        // An edit is no new filter: the list stays where it was.
        log.tab->list()->scrollToBottom();
        const int bottom = bar->value();
        f.state->toggleInvoiced(f.state->db().entries[0].id);
        UiFixture::settle();
        QCOMPARE(bar->value(), bottom);
    }

    // An undo that brings a timer back moves the clock in its one announcement, like a tick; the
    // log must still catch up instead of showing the entry the undo took away.
    void undoOfStopAndSaveTakesTheRowAwayAgain() {
        UiFixture f;
        f.add("2025-03-10", "Acme", "Website", 1);
        TimeLog log(f);
        // The saved entry takes its client from the draft, which lets the checks tell its row from
        // Acme's.
        f.state->setDraftClient("Globex");
        f.state->startTimer();
        f.platform.fake.advance(std::chrono::minutes(10));
        f.platform.fake.fireTick();
        f.state->stopAndSaveTimer();
        UiFixture::settle();
        QCOMPARE(log.rowClients(), (QStringList{"Globex", "Acme"}));

        QVERIFY(f.state->canUndo());
        f.state->undo();
        UiFixture::settle();
        // The undo takes the entry away and sets the timer running again in one step. Both are
        // checked, as the returning timer is what could hide the change of rows from the log.
        QVERIFY(f.state->isTimerRunning());
        QCOMPARE(log.rowClients(), QStringList{"Acme"});
        QCOMPARE(log.get<QLabel>("footerTotals")->text(), QString("1 entries · 1.00 hrs · Billable $100.00"));
    }

    void hiddenTabWaitsAndTheTickTouchesNoRow() {
        UiFixture f;
        f.add("2025-03-10", "Acme", "Website", 1);
        TimeLog log(f);
        auto* model = log.tab->model();
        QSignalSpy resets(model, &QAbstractItemModel::modelReset);
        QSignalSpy changes(model, &QAbstractItemModel::dataChanged);
        QSignalSpy inserts(model, &QAbstractItemModel::rowsInserted);

        f.state->startTimer();
        UiFixture::settle();
        // Starting the timer may itself touch the model, so its signals are counted first and only
        // those after this point are held against the ticks.
        const int afterStart = resets.size() + changes.size() + inserts.size();
        const QString totals = log.get<QLabel>("footerTotals")->text();
        for (int i = 0; i < 5; ++i) {
            f.platform.fake.fireTick();
            UiFixture::settle();
        }
        // Proves that the five ticks really reached the timer. The clock was not advanced
        // separately, so each tick stands for one second.
        QCOMPARE(f.state->elapsedSeconds(), std::int64_t(5));
        QCOMPARE(resets.size() + changes.size() + inserts.size(), afterStart);
        QCOMPARE(log.get<QLabel>("footerTotals")->text(), totals);
        f.state->discardTimer();

        f.state->setSelectedTab(WorkspaceTab::invoice);
        UiFixture::settle();
        QVERIFY(!log.tab->isVisible());
        f.add("2025-03-11", "Globex", "Audit", 2);
        UiFixture::settle();
        // The database has two entries now, but the hidden tab still holds one row: it puts the
        // work off until it is shown, and must then catch up by itself.
        QCOMPARE(model->rowCount(), 1);
        f.state->setSelectedTab(WorkspaceTab::log);
        UiFixture::settle();
        QCOMPARE(log.rowClients(), (QStringList{"Globex", "Acme"}));
        QCOMPARE(log.get<QLabel>("footerTotals")->text(), QString("2 entries · 3.00 hrs · Billable $300.00"));
    }

    void rowButtonsWorkBehindAProxyModel() {
        UiFixture f;
        f.add("2025-03-10", "Acme", "Website", 1);
        f.add("2025-03-11", "Globex", "Audit", 2);
        TimeLog log(f);
        // A proxy that turns the order round: the delegate and the tab must go by roles.
        QSortFilterProxyModel proxy;
        proxy.setSourceModel(log.tab->model());
        // The log shows Globex first, so ascending order puts Acme at proxy row 0, which is row 1
        // of the log's own model. Code that used a proxy row as a source row would toggle the
        // wrong entry.
        proxy.sort(0, Qt::AscendingOrder);
        log.tab->list()->setModel(&proxy);
        UiFixture::settle();
        const QModelIndex first = proxy.index(0, 0);
        QCOMPARE(first.data(TimeEntryListModel::ClientRole).toString(), QString("Acme"));
        const QRect rect = log.tab->list()->visualRect(first);
        // TimeLog::click won't do here, since it takes its index from the tab's own model, and the
        // list now works with indexes of the proxy.
        QTest::mouseClick(log.tab->list()->viewport(), Qt::LeftButton, {},
                          log.tab->delegate()->geometry(rect, first).badge.center());
        UiFixture::settle();
        QVERIFY(f.state->db().entries[1].invoiced); // Acme, stored second
        QVERIFY(!f.state->db().entries[0].invoiced);
        QCOMPARE(proxy.index(0, 0).data(TimeEntryListModel::BadgeTextRole).toString(), QString("Invoiced"));
        // Gives the list its own model back while the proxy is still alive. The proxy was declared
        // after the log and is destroyed before it.
        log.tab->list()->setModel(log.tab->model());
    }

    void filterBarButtonsRunTheCsvCommandsAndOpenTheSheet() {
        UiFixture f;
        f.add("2025-03-10", "Acme", "Website", 1);
        TimeLog log(f);
        QTest::mouseClick(log.get<QPushButton>("importCsv"), Qt::LeftButton);
        QTest::mouseClick(log.get<QPushButton>("backupCsv"), Qt::LeftButton);
        QCOMPARE(f.platform.fake.openRequests.size(), std::size_t(1));
        QCOMPARE(f.platform.fake.saveRequests.size(), std::size_t(1));
        QTest::mouseClick(log.get<QPushButton>("addEntry"), Qt::LeftButton);
        QVERIFY(log.tab->addEntrySheet());
        QVERIFY(log.tab->addEntrySheet()->isVisible());
        // Window modal blocks the workspace window the sheet belongs to, not the whole
        // application. That is why its parent, checked next, has to be the window itself.
        QCOMPARE(log.tab->addEntrySheet()->windowModality(), Qt::WindowModal);
        QCOMPARE(log.tab->addEntrySheet()->parentWidget(), &log.window);
    }
};

// Supplies main, which creates the QApplication the widgets need and runs the slots. The generated
// moc file comes last because it needs the full definition of the class, which lives in a source
// file and not in a header.
QTEST_MAIN(TimeLogTest)
#include "time_log_test.moc"
