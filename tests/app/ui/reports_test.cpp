/*
 * Drives the Reports tab inside a real workspace window and compares what it shows with figures
 * that can be worked out by hand from five fixed entries. Each test builds its own UiFixture, most
 * fill it with addMonth(), and most open the window through Reports. Changes go in through the
 * widgets or straight into the state, and results are read back from the state, the labels, the
 * table model, the chart or the Time Log. UiFixture::settle() stands between a change and its
 * check, so that the tab has taken the change in before it is read.
 */
#include "records/formatting.h"
#include "state/workspace_tab.h"
#include "ui/reports/report_chart.h"
#include "ui/reports/report_table_model.h"
#include "ui/reports/reports_tab.h"
#include "ui/time_log/time_entry_list_model.h"
#include "ui/time_log/time_log_tab.h"
#include "ui/widgets/style.h"
#include "ui/workspace/workspace_window.h"
#include "ui_fixture.h"

#include <QAbstractItemModelTester>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QHeaderView>
#include <QHelpEvent>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTableView>
#include <QTest>
#include <QToolTip>

#include <fstream>
#include <sstream>

using namespace tallyloom;
using namespace tallyloom::testing;

namespace {

// The Reports tab inside a shown workspace window, as the user meets it.
struct Reports {
    // Held by reference, and the window is built on the fixture's state and platform, so the
    // fixture has to be declared before this struct and destroyed after it.
    UiFixture& f;
    WorkspaceWindow window;
    ReportsTab* tab;

    explicit Reports(UiFixture& fixture)
        : f(fixture)
        , window(*fixture.state, fixture.platform) {
        // Selected before the window is shown, so the tab is already the visible page when the
        // tests measure rows and bars or click on them.
        fixture.state->setSelectedTab(WorkspaceTab::reports);
        window.show();
        tab = window.findChild<ReportsTab*>();
        UiFixture::settle();
    }
    // Finds a child by object name and type, and gives null when either does not match. The names
    // passed in the tests must therefore stay equal to those the tab sets.
    template <typename T> T* get(const char* name) const { return tab->findChild<T*>(name); }
    QString text(const char* label) const { return get<QLabel>(label)->text(); }
    // Picks an item by its text, as a user would. The activated signal is emitted by hand because
    // changing a combo box's index in code does not send it. A text that is not in the list fails
    // the test and leaves this helper before the signal goes out.
    void choose(const char* picker, const QString& item) {
        auto* combo = get<QComboBox>(picker);
        const int index = combo->findText(item);
        QVERIFY2(index >= 0, qPrintable(item));
        emit combo->activated(index);
        UiFixture::settle();
    }
    // Lists the group names from the top row down, so comparing the list checks the sort order as
    // well as the names.
    QStringList groups() const {
        QStringList names;
        for (int row = 0; row < tab->model()->rowCount(); ++row) {
            names << tab->model()->index(row, ReportTableModel::GroupColumn).data().toString();
        }
        return names;
    }
    void clickRow(int row) {
        QTableView* table = tab->table();
        // visualRect() gives viewport coordinates, which is why the click goes to the viewport and
        // not to the table, whose header would shift the position.
        const QRect rect = table->visualRect(tab->model()->index(row, ReportTableModel::GroupColumn));
        QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, rect.center());
        UiFixture::settle();
    }
};

// March 2025 (the fake clock's month) in two currencies, one entry invoiced, one not
// billable, and one in February that this month leaves out.
void addMonth(UiFixture& f) {
    // Kept because toggleInvoiced() needs its id. March adds up to 2 + 3 + 1.5 + 4 = 10.5 hours, 9
    // of them billable, worth $500 (200 + 300) and 320 in EUR (4 × 80).
    const TimeEntry invoiced = f.add("2025-03-03", "Acme", "Website", 2, 100, "", "Build");
    f.add("2025-03-05", "Acme", "Website", 3, 100, "", "Build");
    f.add("2025-03-05", "Acme", "Support", 1.5, 100, "", "", false);
    f.add("2025-03-10", "Zeta", "Design", 4, 80, "", "Logo", true, "EUR");
    f.add("2025-02-20", "Acme", "Website", 5, 100);
    // Moves the $200 of this entry from open to invoiced, which leaves $300 open.
    f.state->toggleInvoiced(invoiced.id);
}

// A custom range between the fixture's entries.
void showDaysWithoutEntries(UiFixture& f) {
    // The last entry is dated March 10, so March 11 to 13 holds none. Both days are in place
    // before the range turns to custom.
    f.state->setReportFrom("2025-03-11");
    f.state->setReportTo("2025-03-13");
    f.state->setReportRange(ReportRange::custom);
    UiFixture::settle();
}

// Pictures of the whole window in the light palette and again in a dark one.
void screenshots(Reports& reports, const QString& name) {
    reports.window.resize(980, 640);
    UiFixture::settle();
    QVERIFY(saveScreenshot(reports.window, name + QStringLiteral("-light")));
    const QPalette light = QApplication::palette();
    // The palette belongs to the whole application. The guard puts it back even when the QVERIFY
    // below returns early, so the tests that follow do not run in the dark one.
    const auto restore = qScopeGuard([&] {
        QApplication::setPalette(light);
        UiFixture::settle();
    });
    QApplication::setPalette(darkPalette());
    UiFixture::settle();
    QVERIFY(saveScreenshot(reports.window, name + QStringLiteral("-dark")));
}

// Hue is in degrees and saturation runs from 0 to 255. The saturation bound matters because a
// nearly grey pixel can still have a hue inside 170 to 205.
bool isTealHue(const QColor& rgb) {
    const QColor c = rgb.toHsv();
    return c.hsvSaturation() > 90 && c.hsvHue() >= 170 && c.hsvHue() <= 205;
}

} // namespace

class ReportsTest : public QObject {
    Q_OBJECT

private slots:
    void isTheFourthTabWithItsShortcut() {
        UiFixture f;
        // Builds the window directly because Reports would select the tab itself, which here is
        // the shortcut's job.
        WorkspaceWindow window(*f.state, f.platform);
        window.show();
        UiFixture::settle();
        auto* segment = window.findChild<QAbstractButton*>("tab-reports");
        QVERIFY(segment);
        QCOMPARE(segment->text(), QString("Reports"));
        QVERIFY(!segment->icon().isNull());
        QTest::keySequence(&window, QKeySequence("Ctrl+4"));
        UiFixture::settle();
        QCOMPARE(f.state->selectedTab(), WorkspaceTab::reports);
        QVERIFY(window.findChild<ReportsTab*>()->isVisible());
        QVERIFY(segment->isChecked());
        // The others keep their places.
        QTest::keySequence(&window, QKeySequence("Ctrl+3"));
        UiFixture::settle();
        QCOMPARE(f.state->selectedTab(), WorkspaceTab::profile);
    }

    void pickersSetTheChoicesAndShowTheRange() {
        UiFixture f;
        addMonth(f);
        Reports r(f);
        // Qt counts Monday as 1 to Sunday as 7, and std::chrono::weekday reads 7 as Sunday too, so
        // the plain cast holds for all seven days.
        QCOMPARE(f.state->reportFirstDayOfWeek(),
                 std::chrono::weekday(static_cast<unsigned>(QLocale::system().firstDayOfWeek())));
        auto* range = r.get<QComboBox>("reportRange");
        QStringList names;
        for (int i = 0; i < range->count(); ++i) {
            names << range->itemText(i);
        }
        QCOMPARE(names, QStringList({"This Week", "Last Week", "This Month", "Last Month", "This Quarter",
                                     "This Year", "Last 12 Months", "All Time", "Custom"}));
        QCOMPARE(range->currentText(), QString("This Month"));
        // The range runs to the end of the month, not to the last entry on March 10.
        QCOMPARE(r.text("reportRangeText"), QString("2025-03-01 – 2025-03-31"));
        QVERIFY(!r.get<QDateEdit>("reportFrom")->isVisible());

        r.choose("reportRange", "Last Month");
        QCOMPARE(f.state->reportRange(), ReportRange::lastMonth);
        QCOMPARE(r.text("reportRangeText"), QString("2025-02-01 – 2025-02-28"));
        // Just the February entry of 5 hours is left.
        QCOMPARE(r.text("reportTotalHours"), QString("5.00 hrs"));
        r.choose("reportRange", "All Time");
        // All Time has no fixed ends: it spans the first entry's day to the last one's.
        QCOMPARE(r.text("reportRangeText"), QString("2025-02-20 – 2025-03-10"));

        // Custom shows the two date fields, which write the state's days.
        r.choose("reportRange", "Custom");
        auto* from = r.get<QDateEdit>("reportFrom");
        auto* to = r.get<QDateEdit>("reportTo");
        QVERIFY(from->isVisible() && to->isVisible());
        // The custom days are kept apart from the presets: the fields hold March 1 and 14, not the
        // February 20 to March 10 that All Time showed a moment ago.
        QCOMPARE(from->date(), QDate(2025, 3, 1));
        QCOMPARE(to->date(), QDate(2025, 3, 14));
        from->setDate(QDate(2025, 3, 5));
        UiFixture::settle();
        QCOMPARE(f.state->reportFrom(), std::string("2025-03-05"));
        QCOMPARE(r.text("reportRangeText"), QString("2025-03-05 – 2025-03-14"));
        // Starting on March 5 drops the 2 hours of March 3: 3 + 1.5 + 4 = 8.5.
        QCOMPARE(r.text("reportTotalHours"), QString("8.50 hrs"));
        // The end now lies one day before the start of March 5. The tab explains this in place of
        // the range and empties the chart; it does not swap the two days.
        to->setDate(QDate(2025, 3, 4));
        UiFixture::settle();
        QCOMPARE(r.text("reportRangeText"), QString("The start date is after the end date."));
        QVERIFY(r.tab->chart()->showsEmptyState());
        // The state's choice shows in the picker, also when set elsewhere.
        f.state->setReportRange(ReportRange::thisMonth);
        UiFixture::settle();
        QCOMPARE(range->currentText(), QString("This Month"));
        QVERIFY(!from->isVisible());

        auto* client = r.get<QComboBox>("reportClient");
        // All Clients plus Acme and Zeta.
        QCOMPARE(client->count(), 3);
        QCOMPARE(client->itemText(0), QString("All Clients"));
        r.choose("reportClient", "Zeta");
        QCOMPARE(f.state->reportClient(), std::string("Zeta"));
        QCOMPARE(r.text("reportTotalHours"), QString("4.00 hrs"));
        QCOMPARE(r.groups(), QStringList({"Zeta"}));
        // Without this the next total would cover Zeta's 4 hours alone.
        r.choose("reportClient", "All Clients");

        QTest::mouseClick(r.get<QCheckBox>("reportBillableOnly"), Qt::LeftButton);
        UiFixture::settle();
        QVERIFY(f.state->reportBillableOnly());
        // The 1.5 hours of Support are not billable: 10.5 - 1.5 = 9.
        QCOMPARE(r.text("reportTotalHours"), QString("9.00 hrs"));
        // Switched off through the state to check that the box follows it. The groupings below
        // also need the non-billable Support entry back.
        f.state->setReportBillableOnly(false);
        UiFixture::settle();
        QVERIFY(!r.get<QCheckBox>("reportBillableOnly")->isChecked());

        r.choose("reportGrouping", "Project");
        QCOMPARE(f.state->reportGrouping(), ReportGrouping::project);
        QCOMPARE(r.tab->model()->headerData(0, Qt::Horizontal).toString(), QString("Project"));
        // Most hours first: Website 2 + 3 = 5, Design 4, Support 1.5. The client is part of a
        // project's name here.
        QCOMPARE(r.groups(), QStringList({"Acme · Website", "Zeta · Design", "Acme · Support"}));
        r.choose("reportGrouping", "Task");
        // Build has 5 hours and Logo 4. The Support entry has no task and still gets a row, so the
        // rows add up to the total.
        QCOMPARE(r.groups(), QStringList({"Build", "Logo", "No Task"}));
    }

    void totalsAndTableShowHoursAndMoneyPerCurrency() {
        UiFixture f;
        addMonth(f);
        Reports r(f);
        QCOMPARE(r.text("reportTotalHours"), QString("10.50 hrs"));
        QCOMPARE(r.text("reportBillableHours"), QString("9.00 hrs"));
        // Taken from the formatter, so the expected texts follow the symbol it uses for EUR.
        const QString eur = QString::fromStdString(Formatting::currencySymbol("EUR"));
        QCOMPARE(r.text("reportBillableAmount"), QString("$500.00\n") + eur + "320.00");
        QCOMPARE(r.text("reportOpenAmount"), QString("$300.00\n") + eur + "320.00");
        // Nothing in EUR is invoiced, yet its line stays at zero, so the three amounts list the
        // same currencies in the same order.
        QCOMPARE(r.text("reportInvoicedAmount"), QString("$200.00\n") + eur + "0.00");

        ReportTableModel* model = r.tab->model();
        QCOMPARE(r.groups(), QStringList({"Acme", "Zeta"}));
        // Looks the index up anew on each call, so it can still be used after the grouping changes
        // and the rows are different ones.
        const auto cell = [&](int row, int column) {
            return model->index(row, column).data().toString();
        };
        QCOMPARE(cell(0, ReportTableModel::HoursColumn), QString("6.50"));
        // 6.5 / 10.5 = 0.619, shown as a whole percent. ShareRole, checked next, carries the
        // unrounded fraction.
        QCOMPARE(cell(0, ReportTableModel::ShareColumn), QString("62%"));
        QCOMPARE(model->index(1, ReportTableModel::ShareColumn).data(ReportTableModel::ShareRole).toDouble(),
                 4.0 / 10.5);
        QCOMPARE(cell(0, ReportTableModel::BillableColumn), QString("$500.00"));
        QCOMPARE(cell(0, ReportTableModel::OpenColumn), QString("$300.00"));
        QCOMPARE(cell(1, ReportTableModel::BillableColumn), eur + QString("320.00"));

        // A non-billable group has no amount; a range without billable time shows the profile's
        // currency at zero.
        r.choose("reportGrouping", "Project");
        // Row 2 is Acme · Support, whose single entry is not billable.
        QCOMPARE(cell(2, ReportTableModel::BillableColumn), QString("—"));
        showDaysWithoutEntries(f);
        QCOMPARE(r.text("reportTotalHours"), QString("0.00 hrs"));
        QCOMPARE(r.text("reportBillableAmount"), QString("$0.00"));
        QCOMPARE(r.text("reportOpenAmount"), QString("$0.00"));
        QCOMPARE(model->rowCount(), 0);
    }

    void chartHasABarPerBucketWithTooltips() {
        UiFixture f;
        addMonth(f);
        Reports r(f);
        ReportChart* chart = r.tab->chart();
        QVERIFY(!chart->showsEmptyState());
        QCOMPARE(chart->bucketSize(), ReportBucketSize::day);
        // One bucket for each day of March, empty ones included, so index i stands for day i + 1:
        // index 4 is March 5.
        QCOMPARE(chart->buckets().size(), std::size_t(31));
        // March 5 holds two entries, 3 billable hours and 1.5 others.
        QCOMPARE(chart->toolTipText(4), QString("2025-03-05: 4.50 hrs, 3.00 billable"));
        QCOMPARE(chart->toolTipText(2), QString("2025-03-03: 2.00 hrs, 2.00 billable"));
        QCOMPARE(chart->axisLabel(4), QString("Mar 5"));
        // Heights follow the hours on one axis; empty days are flat.
        const QRectF tall = chart->barRect(4);
        const QRectF short_ = chart->barRect(2);
        QVERIFY(tall.height() > 0);
        // 2 hours against 4.5 is a ratio of 0.444. The tolerance leaves room for rounding in the
        // layout.
        QVERIFY(qAbs(short_.height() / tall.height() - 2.0 / 4.5) < 0.01);
        QCOMPARE(chart->barRect(1).height(), 0.0);
        QVERIFY(chart->axisMaximum() >= 4.5);
        // Bars of different height stand on the same base line.
        QCOMPARE(tall.bottom(), short_.bottom());

        // Billable at the foot in the accent, the other hours above it in grey.
        const QImage picture = chart->grab().toImage();
        const double ratio = picture.devicePixelRatio();
        // The grabbed picture may have several pixels to one widget unit, so a position taken from
        // barRect() is scaled before it is looked up.
        const auto pixel = [&](QPointF at) {
            return picture.pixelColor((at * ratio).toPoint());
        };
        QVERIFY(isTealHue(pixel(QPointF(tall.center().x(), tall.bottom() - 2))));
        // The upper third of this bar (1.5 of 4.5 hours) is not billable, so a point 3 units below
        // its top falls in the grey part.
        const QColor top = pixel(QPointF(tall.center().x(), tall.top() + 3));
        QVERIFY2(!isTealHue(top) && top.toHsv().hsvSaturation() < 40, qPrintable(top.name()));

        // Hovering a bar tells its figures.
        QHelpEvent help(QEvent::ToolTip, tall.center().toPoint(),
                        chart->mapToGlobal(tall.center().toPoint()));
        // Sent directly, the event is handled before the call returns, so the text can be read at
        // once without waiting for a real hover.
        QApplication::sendEvent(chart, &help);
        QCOMPARE(QToolTip::text(), QString("2025-03-05: 4.50 hrs, 3.00 billable"));
        QCOMPARE(chart->barAt(tall.center()), std::optional<int>(4));
        QCOMPARE(chart->barAt(QPointF(1, 1)), std::nullopt);
        QVERIFY(chart->accessibleDescription().startsWith("Hours per day from 2025-03-01 to 2025-03-31"));
        QToolTip::hideText();

        // Longer than 62 days: a bar per week, named by its days.
        f.state->setReportFrom("2025-01-01");
        // January 1 to March 31 makes 31 + 28 + 31 = 90 days, beyond the limit for daily bars.
        f.state->setReportTo("2025-03-31");
        f.state->setReportRange(ReportRange::custom);
        UiFixture::settle();
        QCOMPARE(chart->bucketSize(), ReportBucketSize::week);
        saveScreenshot(r.window, "reports-weeks");
        const auto& weeks = chart->buckets();
        const auto week = std::find_if(weeks.begin(), weeks.end(), [](const ReportBucket& b) {
            return dayText(b.first) == "2025-03-03";
        });
        QVERIFY(week != weeks.end());
        if (f.state->reportFirstDayOfWeek() == std::chrono::Monday) {
            // With weeks from Monday, March 3 to 9 holds 2 + 3 + 1.5 = 6.5 hours, 5 of them
            // billable. The Zeta entry of March 10 belongs to the next bar.
            QCOMPARE(chart->toolTipText(static_cast<int>(week - weeks.begin())),
                     QString("2025-03-03 – 2025-03-09: 6.50 hrs, 5.00 billable"));
        }
    }

    void emptyRangeShowsTheEmptyState() {
        UiFixture f;
        addMonth(f);
        Reports r(f);
        screenshots(r, "reports-month");
        showDaysWithoutEntries(f);
        QVERIFY(r.tab->chart()->showsEmptyState());
        QVERIFY(!r.tab->table()->isVisible());
        QCOMPARE(r.tab->chart()->accessibleDescription(), QString("No entries in this range"));
        QCOMPARE(r.tab->chart()->barAt(r.tab->chart()->rect().center()), std::nullopt);
        screenshots(r, "reports-empty");
        // Entries arriving in the range bring chart and table back.
        f.add("2025-03-04", "Acme", "Website", 1);
        // The new entry of March 4 lies outside the custom March 11 to 13, so it takes this change
        // of range to bring rows back.
        f.state->setReportRange(ReportRange::thisMonth);
        UiFixture::settle();
        QVERIFY(!r.tab->chart()->showsEmptyState());
        QVERIFY(r.tab->table()->isVisible());
    }

    void rowOpensTheTimeLogFilteredToItsGroup() {
        UiFixture f;
        addMonth(f);
        // Left over in the Time Log on purpose: opening a row has to replace these filters, or
        // they would go on narrowing its entries.
        f.state->setFilterUninvoicedOnly(true);
        f.state->setFilterSearch("something");
        Reports r(f);
        auto* log = r.window.findChild<TimeLogTab*>();

        r.clickRow(1); // Zeta
        QCOMPARE(f.state->selectedTab(), WorkspaceTab::log);
        QCOMPARE(f.state->filterClient(), std::string("Zeta"));
        QCOMPARE(f.state->filterSearch(), std::string());
        QVERIFY(!f.state->filterUninvoicedOnly());
        QVERIFY(log->isVisible());
        QCOMPARE(log->model()->rowCount(), 1);

        // The click has moved the window to the Time Log, so the report must be shown again before
        // its rows can be used.
        f.state->setSelectedTab(WorkspaceTab::reports);
        r.choose("reportGrouping", "Project");
        QCOMPARE(r.groups().at(2), QString("Acme · Support"));
        // Return on the current row does what a click does.
        r.tab->table()->setFocus();
        r.tab->table()->setCurrentIndex(r.tab->model()->index(2, 0));
        QTest::keyClick(r.tab->table(), Qt::Key_Return);
        UiFixture::settle();
        QCOMPARE(f.state->selectedTab(), WorkspaceTab::log);
        QCOMPARE(f.state->filterClient(), std::string("Acme"));
        // The log is filtered by client and search text, so a project row hands its client to the
        // one and its project to the other.
        QCOMPARE(f.state->filterSearch(), std::string("Support"));
        QCOMPARE(log->model()->rowCount(), 1);
        QCOMPARE(log->model()->index(0).data(TimeEntryListModel::ClientRole).toString(), QString("Acme"));

        f.state->setSelectedTab(WorkspaceTab::reports);
        // With Zeta chosen, Logo is the single task left and so sits in row 0.
        r.choose("reportClient", "Zeta");
        r.choose("reportGrouping", "Task");
        r.clickRow(0); // Logo, within the report's client
        QCOMPARE(f.state->filterClient(), std::string("Zeta"));
        QCOMPARE(f.state->filterSearch(), std::string("Logo"));
        QCOMPARE(log->model()->rowCount(), 1);
    }

    // The Time Log shows the row's entries of the report's range, not of all time.
    void rowOpensTheTimeLogOverTheReportsRange() {
        UiFixture f;
        addMonth(f);
        Reports r(f);
        auto* log = r.window.findChild<TimeLogTab*>();
        auto* range = log->findChild<QComboBox*>("rangeFilter");
        QVERIFY(range);
        // The starting point, so that the ranges seen later must have come from the row that was
        // clicked.
        QCOMPARE(range->currentText(), QString("All Time"));

        r.choose("reportRange", "Last Month");
        QCOMPARE(r.groups(), QStringList{"Acme"});
        r.clickRow(0);
        QCOMPARE(f.state->selectedTab(), WorkspaceTab::log);
        // A preset arrives as the same preset, not as a custom range with its dates.
        QCOMPARE(range->currentText(), QString("Last Month"));
        QCOMPARE(log->model()->rowCount(), 1);
        QCOMPARE(log->model()->index(0).data(TimeEntryListModel::DateRole).toString(), QString("2025-02-20"));

        f.state->setSelectedTab(WorkspaceTab::reports);
        f.state->setReportFrom("2025-03-04");
        f.state->setReportTo("2025-03-05");
        r.choose("reportRange", "Custom");
        r.clickRow(0); // Acme
        QCOMPARE(range->currentText(), QString("Custom"));
        QCOMPARE(log->findChild<QDateEdit*>("rangeFilterFrom")->date(), QDate(2025, 3, 4));
        QCOMPARE(log->findChild<QDateEdit*>("rangeFilterTo")->date(), QDate(2025, 3, 5));
        QVERIFY(log->findChild<QDateEdit*>("rangeFilterFrom")->isVisible());
        // Acme's two entries of March 5. The one of March 3 falls just before the range.
        QCOMPARE(log->model()->rowCount(), 2);
    }

    void exportSavesTheBreakdownThroughTheSavePanel() {
        UiFixture f;
        addMonth(f);
        Reports r(f);
        const std::filesystem::path target = f.dir / "march.csv";
        // Queued before the click, because the save panel is answered while the click is being
        // handled.
        f.platform.fake.saveAnswers.push_back(target);
        auto* button = r.get<QPushButton>("exportReport");
        QCOMPARE(button->text(), QString("Export Report CSV…"));
        QTest::mouseClick(button, Qt::LeftButton);
        UiFixture::settle();
        QCOMPARE(f.platform.fake.saveRequests.size(), std::size_t(1));
        QCOMPARE(f.platform.fake.saveRequests[0].proposedName,
                 std::string("tallyloom-report-2025-03-01-2025-03-31.csv"));
        // Opened as binary so that the line ends arrive as written; trimmed() below drops a
        // carriage return if there is one.
        std::ifstream in(target, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        QCOMPARE(QString::fromStdString(text.str()).split(QLatin1Char('\n')).first().trimmed(),
                 QString("Client,Hours,Billable Hours,Billable Amount,Open Amount,Currency"));
        // Hours have four decimals and amounts two. Nothing of Zeta's is invoiced, so its open
        // amount equals the billable one: 4 × 80 = 320.
        QVERIFY(text.str().find("Zeta,4.0000,4.0000,320.00,320.00,EUR") != std::string::npos);
        QCOMPARE(f.state->statusBanner(), std::optional<std::string>("Exported the report to march.csv."));
        QVERIFY(!f.state->isBannerError());

        // A cancelled panel writes nothing.
        const int writes = f.platform.fake.writes;
        // The one queued answer was used by the first export, so this panel gets none. The count
        // was taken after that export and must not grow.
        QTest::mouseClick(button, Qt::LeftButton);
        UiFixture::settle();
        QCOMPARE(f.platform.fake.writes, writes);
    }

    // Tab walks the tab as it reads, reaching no control without a name, custom days included.
    void keyboardOrderAndNames() {
        UiFixture f;
        addMonth(f);
        f.state->setReportRange(ReportRange::custom);
        Reports r(f);
        // Both helpers return what they found wrong, so an empty result means a pass and any other
        // serves as the failure message.
        QVERIFY2(tabOrderFault(*r.tab).isEmpty(), qPrintable(tabOrderFault(*r.tab)));
        QVERIFY2(unnamedControls(*r.tab).isEmpty(), qPrintable(unnamedControls(*r.tab).join(", ")));
    }

    // Edits while the tab is shown move, add and remove rows in place: the selected group stays
    // selected, and a note, which no figure reads, redraws nothing.
    void rowsFollowEditsInPlace() {
        UiFixture f;
        addMonth(f);
        Reports r(f);
        // Listens to the model from here on and checks its signals against its rows, so an insert,
        // move or removal announced wrongly fails the test at that point.
        QAbstractItemModelTester tester(r.tab->model(),
                                        QAbstractItemModelTester::FailureReportingMode::QtTest);
        r.choose("reportGrouping", "Project");
        QCOMPARE(r.groups(), QStringList({"Acme · Website", "Zeta · Design", "Acme · Support"}));
        ReportTableModel* model = r.tab->model();
        r.tab->table()->setCurrentIndex(model->index(1, 0));
        // The spies start after the regrouping, so its own signals are not counted.
        QSignalSpy resets(model, &QAbstractItemModel::modelReset);
        QSignalSpy changed(model, &QAbstractItemModel::dataChanged);
        QSignalSpy moved(model, &QAbstractItemModel::layoutChanged);
        // Reads the current row's name, not its number: the number changes as rows move, while the
        // name has to stay the same.
        const auto selected = [&] {
            return r.tab->table()->currentIndex().data().toString();
        };

        // A copy, so the id and fields stay valid whatever updateEntry() does to the stored
        // entries.
        const TimeEntry first = f.state->db().entries.front();
        EntryForm form = EntryForm::fromEntry(first);
        form.notes = "Checked with the client";
        QVERIFY(f.state->updateEntry(first.id, form));
        UiFixture::settle();
        QCOMPARE(changed.count(), 0);

        f.add("2025-03-12", "Acme", "Support", 8, 100);
        UiFixture::settle();
        QCOMPARE(r.groups(), QStringList({"Acme · Support", "Acme · Website", "Zeta · Design"}));
        // Support grows from 1.5 to 9.5 hours and passes Website (5) and Design (4). That is one
        // change of order, and the selected row goes from 1 to 2.
        QCOMPARE(moved.count(), 1);
        QVERIFY(changed.count() > 0);
        QCOMPARE(selected(), QString("Zeta · Design"));
        QCOMPARE(r.tab->model()->index(0, ReportTableModel::HoursColumn).data().toString(), QString("9.50"));

        // At 20 hours the new group enters above all the others and pushes the selected row down
        // once more.
        f.add("2025-03-12", "Nova", "Launch", 20, 100);
        UiFixture::settle();
        QCOMPARE(r.groups().front(), QString("Nova · Launch"));
        QCOMPARE(selected(), QString("Zeta · Design"));
        // The ids are collected first because deleting changes the list being walked. February's
        // Website entry is among them, though the report does not show it.
        std::vector<Uuid> website;
        for (const TimeEntry& entry : f.state->db().entries) {
            if (entry.client == "Acme" && entry.project == "Website") {
                website.push_back(entry.id);
            }
        }
        for (const Uuid& id : website) {
            f.state->deleteEntry(id);
        }
        UiFixture::settle();
        QCOMPARE(r.groups(), QStringList({"Nova · Launch", "Acme · Support", "Zeta · Design"}));
        QCOMPARE(selected(), QString("Zeta · Design"));
        // A reset would make the table drop its current row, so every change above must have come
        // as a move, an insert, a removal or new data.
        QCOMPARE(resets.count(), 0);
    }

    void modelPassesTheTesterAndHiddenTabWaits() {
        UiFixture f;
        addMonth(f);
        Reports r(f);
        QAbstractItemModelTester tester(r.tab->model(),
                                        QAbstractItemModelTester::FailureReportingMode::QtTest);
        r.choose("reportGrouping", "Project");
        QCOMPARE(r.tab->model()->rowCount(), 3);
        QSignalSpy resets(r.tab->model(), &QAbstractItemModel::modelReset);

        // The running clock's tick recomputes nothing.
        f.state->startTimer();
        UiFixture::settle();
        // Counted after the start, so that only what the ticks cause is measured.
        const int afterStart = resets.count();
        for (int i = 0; i < 3; ++i) {
            f.platform.fake.fireTick();
        }
        UiFixture::settle();
        QCOMPARE(resets.count(), afterStart);
        // Ends the clock without logging an entry, so the report still has its three groups.
        f.state->discardTimer();
        UiFixture::settle();

        // Hidden, the tab ignores changes; shown again, it catches up.
        f.state->setSelectedTab(WorkspaceTab::log);
        UiFixture::settle();
        const int hidden = resets.count();
        f.add("2025-03-12", "Nova", "Launch", 2);
        UiFixture::settle();
        QCOMPARE(resets.count(), hidden);
        // Nova is already in the state, but the hidden tab still holds the old three rows.
        QCOMPARE(r.tab->model()->rowCount(), 3);
        f.state->setSelectedTab(WorkspaceTab::reports);
        UiFixture::settle();
        QCOMPARE(r.tab->model()->rowCount(), 4);
        // All Clients, Acme, Zeta and now Nova: the picker catches up along with the rows.
        QCOMPARE(r.get<QComboBox>("reportClient")->count(), 4);
    }
};

// Widgets need a QApplication, which this macro creates before running the tests when Qt Widgets
// is in use.
QTEST_MAIN(ReportsTest)
#include "reports_test.moc"
