#include "ui/time_log/time_entry_delegate.h"
#include "ui/time_log/time_entry_list_model.h"
#include "ui/time_log/time_entry_list_view.h"
#include "ui/time_log/time_log_tab.h"
#include "ui/widgets/style.h"
#include "ui/workspace/workspace_window.h"
#include "ui_fixture.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace tallyloom;
using namespace tallyloom::testing;

namespace {

// The Time Log tab inside a shown workspace window, as the user meets it.
struct TimeLog {
    UiFixture& f;
    WorkspaceWindow window;
    TimeLogTab* tab;

    explicit TimeLog(UiFixture& fixture)
        : f(fixture)
        , window(*fixture.state, fixture.platform) {
        window.show();
        tab = window.findChild<TimeLogTab*>();
        UiFixture::settle();
    }
    template <typename T> T* get(const char* name) const { return tab->findChild<T*>(name); }
    QStringList rowClients() const {
        QStringList clients;
        for (int row = 0; row < tab->model()->rowCount(); ++row)
            clients << tab->model()->index(row).data(TimeEntryListModel::ClientRole).toString();
        return clients;
    }
    // Clicks the centre of one part of a row, as the delegate lays it out.
    void click(int row, QRect TimeEntryDelegate::RowGeometry::*part) {
        tab->list()->doItemsLayout();
        const QRect rect = tab->list()->visualRect(tab->model()->index(row));
        const QRect target = tab->delegate()->geometry(rect, tab->model()->index(row)).*part;
        QTest::mouseClick(tab->list()->viewport(), Qt::LeftButton, {}, target.center());
        UiFixture::settle();
    }
};

} // namespace

class TimeLogTest : public QObject {
    Q_OBJECT

private slots:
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
        QCOMPARE(f.platform.fake.openRequests.size(), std::size_t(1));
    }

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
        f.state->toggleInvoiced(f.state->db().entries[0].id); // Acme · Mobile
        TimeLog log(f);
        auto* picker = log.get<QComboBox>("clientFilter");
        QCOMPARE(picker->count(), 4);
        QCOMPARE(picker->itemText(0), QString("All Clients"));
        QCOMPARE(picker->itemText(1), QString("Acme"));
        QCOMPARE(picker->itemText(2), QString("Zeta"));
        QCOMPARE(picker->itemText(3), QString("acme"));
        QCOMPARE(picker->width(), 165);
        QCOMPARE(log.rowClients(), (QStringList{"Acme", "Acme", "acme", "Zeta"}));

        picker->setFocus();
        QTest::keyClick(picker, Qt::Key_Down);
        UiFixture::settle();
        QCOMPARE(f.state->filterClient(), std::string("Acme"));
        QCOMPARE(log.rowClients(), (QStringList{"Acme", "Acme"}));

        QTest::mouseClick(log.get<QCheckBox>("uninvoicedOnly"), Qt::LeftButton);
        UiFixture::settle();
        QVERIFY(f.state->filterUninvoicedOnly());
        QCOMPARE(log.rowClients(), (QStringList{"Acme"}));

        f.state->setFilterClient("All Clients");
        f.state->setFilterUninvoicedOnly(false);
        QTest::keyClicks(log.get<QLineEdit>("search"), "DESIGN");
        UiFixture::settle();
        QCOMPARE(picker->currentText(), QString("All Clients"));
        QVERIFY(!log.get<QCheckBox>("uninvoicedOnly")->isChecked());
        QCOMPARE(f.state->filterSearch(), std::string("DESIGN"));
        QCOMPARE(log.rowClients(), (QStringList{"Acme"}));
        QCOMPARE(log.tab->model()->entryAt(0).project, std::string("Website"));
    }

    void rowsShowHoursRatesAmountsAndBadges() {
        UiFixture f;
        f.add("2025-03-10", "Acme", "Website", 1.5, 100, "Hero section", "Design");
        f.add("2025-03-11", "Globex", "Audit", 2, 80, "", "", false);
        f.add("2025-03-12", "Initech", "Support", 1, 90, "", "", true, "EUR");
        TimeEntry numbered = f.add("2025-03-13", "Umbrella", "Research", 2, 50);
        TimeEntry handMarked = f.add("2025-03-09", "Hooli", "Search", 0.5, 200);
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
        f.state->changeDatabase([](AppDatabase& db) {
            db.entries[0].invoiced = true;
            db.entries[0].invoiceNumber = "INV-1004";
        });
        TimeLog log(f);
        QCOMPARE(log.rowClients(), (QStringList{"Globex", "Acme"}));

        log.click(0, &TimeEntryDelegate::RowGeometry::badge);
        const TimeEntry& globex = f.state->db().entries[0];
        QVERIFY(!globex.invoiced);
        QVERIFY(!globex.invoiceNumber.has_value());
        QCOMPARE(TimeEntryListModel::badgeText(log.tab->model()->entryAt(0)), QString("Open"));

        log.click(1, &TimeEntryDelegate::RowGeometry::badge);
        QVERIFY(f.state->db().entries[1].invoiced);
        QCOMPARE(TimeEntryListModel::badgeText(log.tab->model()->entryAt(1)), QString("Invoiced"));

        // A click beside the buttons does nothing.
        log.click(1, &TimeEntryDelegate::RowGeometry::amount);
        QVERIFY(f.state->db().entries[1].invoiced);

        log.click(0, &TimeEntryDelegate::RowGeometry::remove);
        QCOMPARE(f.state->db().entries.size(), std::size_t(1));
        QCOMPARE(log.rowClients(), (QStringList{"Acme"}));
        QCOMPARE(log.get<QLabel>("footerTotals")->text(), QString("1 entries · 1.00 hrs · Billable $100.00"));
    }

    void createInvoiceFromViewSwitchesToTheInvoiceTab() {
        UiFixture f;
        f.add("2025-03-10", "Acme", "Website", 1);
        TimeLog log(f);
        QTest::mouseClick(log.get<QPushButton>("createInvoice"), Qt::LeftButton);
        UiFixture::settle();
        QCOMPARE(f.state->selectedTab(), WorkspaceTab::invoice);
        QCOMPARE(f.state->invClient(), std::string("Acme"));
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
        QCOMPARE(log.tab->addEntrySheet()->windowModality(), Qt::WindowModal);
        QCOMPARE(log.tab->addEntrySheet()->parentWidget(), &log.window);
    }
};

QTEST_MAIN(TimeLogTest)
#include "time_log_test.moc"
