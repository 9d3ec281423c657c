/*
 * Drives the Invoices tab through a real workspace window and checks what the user sees against
 * what the document holds. Sample makes the database, a UiFixture opens it, and Shown puts the
 * window up on the right tab. A test then clicks or chooses, lets the event loop settle, and reads
 * labels, model cells or the fixture's state; without settling it could read the screen before the
 * change arrives. The expected figures rest on the fixture's day, 2025-03-14, and on the ids that
 * Sample's records share with the database. Each test builds its own sample and fixture, so
 * changes do not carry over.
 */
#include "records/formatting.h"
#include "state/workspace_tab.h"
#include "ui/invoices/invoice_list_model.h"
#include "ui/invoices/invoices_tab.h"
#include "ui/invoices/mark_paid_dialog.h"
#include "ui/tray/tray_item.h"
#include "ui/widgets/qt_text.h"
#include "ui/workspace/workspace_view.h"
#include "ui/workspace/workspace_window.h"
#include "ui_fixture.h"

#include <QAbstractItemModelTester>
#include <QApplication>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QScopeGuard>
#include <QTableView>
#include <QTest>

#include <filesystem>

using namespace tallyloom;
using namespace tallyloom::testing;

namespace {

// The exported day is a day of March 2025. The sample uses 2, 6 and 8, which fixes the
// newest-first order the list is checked for. The due date is set afterwards because it is not
// passed to the constructor.
ExportedInvoiceRecord record(std::string number, std::string client, double total, std::string currency,
                             int exportedDay, std::string dueDate) {
    ExportedInvoiceRecord r(Uuid::random(), std::move(number), "2025-03-01", std::move(client), 2, total,
                            std::move(currency), 1,
                            std::chrono::sys_days{std::chrono::year{2025} / 3 / exportedDay});
    r.dueDate = std::move(dueDate);
    return r;
}

// Three invoices on 2025-03-14: INV-1003 to Beta overdue (€1,840.00), INV-1002 to Acme sent and
// due later ($500.00), INV-1001 to Acme paid; INV-1002 has one entry and an archived copy.
struct Sample {
    // Already invoiced under INV-1002, so voiding that invoice has an entry to open again.
    TimeEntry acmeEntry =
        makeEntry({.date = "2025-03-05", .seconds = 5 * 3600, .invoiced = true, .invoiceNumber = "INV-1002"});
    ExportedInvoiceRecord paid = record("INV-1001", "Acme", 300, "USD", 2, "2025-03-10");
    ExportedInvoiceRecord sent = record("INV-1002", "Acme", 500, "USD", 6, "2025-03-20");
    ExportedInvoiceRecord overdue = record("INV-1003", "Beta", 1840, "EUR", 8, "2025-03-12");

    // Completes the sample's own records before copying them into the database, so both carry the
    // same ids and the tests can find an invoice by its sample record. INV-1003 gets no state
    // here: it is overdue only because its due day, 2025-03-12, lies before today.
    AppDatabase db() {
        paid.paymentState = PaymentState::paid;
        paid.datePaid = "2025-03-09";
        sent.archivedFileName = "INV-1002.pdf";
        AppDatabase out = databaseWith({acmeEntry});
        // The order matters to tests that index the stored invoices: position 0 is the paid one,
        // although the list shows it last.
        out.exportedInvoices = {paid, sent, overdue};
        return out;
    }
};

// The Invoices tab in a shown workspace window, as the user meets it.
struct Shown {
    // Only a reference, so the fixture must be declared before Shown and outlive the window that
    // uses its state.
    UiFixture& f;
    WorkspaceWindow window;
    InvoicesTab* tab;

    explicit Shown(UiFixture& fixture)
        : f(fixture)
        , window(*fixture.state, fixture.platform) {
        // Chosen before the window is shown, so the first settled layout is already that of the
        // Invoices tab.
        fixture.state->setSelectedTab(WorkspaceTab::invoices);
        window.resize(1280, 800);
        window.show();
        tab = window.findChild<InvoicesTab*>();
        UiFixture::settle();
    }
    // Looks a widget up by object name and gives null when there is none; text() and choose()
    // therefore need a name that exists in the window.
    template <typename T> T* get(const char* name) const { return window.findChild<T*>(name); }
    QString text(const char* label) const { return get<QLabel>(label)->text(); }
    // Reads the numbers from the model in row order, so one comparison checks the filter and the
    // sorting together.
    QStringList numbers() const {
        QStringList out;
        for (int row = 0; row < tab->model()->rowCount(); ++row) {
            out << tab->model()->index(row, InvoiceListModel::NumberColumn).data().toString();
        }
        return out;
    }
    void select(const ExportedInvoiceRecord& r) {
        tab->selectInvoice(r.id);
        UiFixture::settle();
    }
    void choose(const char* picker, const QString& item) {
        auto* combo = get<QComboBox>(picker);
        const int index = combo->findText(item);
        QVERIFY2(index >= 0, qPrintable(item));
        combo->setCurrentIndex(index);
        // setCurrentIndex alone does not emit activated, which Qt keeps for a choice made by the
        // user, so it is emitted by hand to imitate one.
        emit combo->activated(index);
        UiFixture::settle();
    }
    // Looks in the live document by id, since the sample's record is a copy that no action in the
    // window changes.
    PaymentState paymentOf(const ExportedInvoiceRecord& r) const {
        for (const ExportedInvoiceRecord& stored : f.state->db().exportedInvoices) {
            if (stored.id == r.id) {
                return stored.paymentState;
            }
        }
        return PaymentState::sent;
    }
};

} // namespace

class InvoicesTest : public QObject {
    Q_OBJECT

private slots:
    // Days and amounts in the list and its totals follow the interface's locale, like the Time Log.
    void figuresFollowTheInterfaceLocale() {
        const QLocale previous;
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        // The default locale belongs to the whole process. The guard restores it even when a
        // failed comparison returns early, so later tests still see their usual formats.
        const auto restore = qScopeGuard([&] { QLocale::setDefault(previous); });
        Sample sample;
        UiFixture f(sample.db());
        Shown shown(f);
        const auto cell = [&](int row, int column) {
            return shown.tab->model()->index(row, column).data().toString();
        };
        // German groups with a dot, uses a decimal comma and puts the sign last after a no-break
        // space, so 1840 becomes 1.840,00 and then the euro sign.
        QCOMPARE(cell(0, InvoiceListModel::TotalColumn), QStringLiteral("1.840,00\u00A0€"));
        QCOMPARE(cell(0, InvoiceListModel::DueColumn), QStringLiteral("12.03.2025"));
        // A day such as 09.03.2025 has ten characters; taking the last ten leaves out the status
        // word before it.
        QCOMPARE(cell(2, InvoiceListModel::StatusColumn).right(10), QStringLiteral("09.03.2025"));
        QCOMPARE(shown.text("invoicesOverdue"), QStringLiteral("1.840,00\u00A0€"));
    }

    void listShowsEveryInvoiceNewestFirstWithItsState() {
        Sample sample;
        UiFixture f(sample.db());
        Shown shown(f);
        // Stays attached while the filters below change the rows, and reports inconsistent model
        // signals or indexes as test failures.
        QAbstractItemModelTester tester(shown.tab->model(),
                                        QAbstractItemModelTester::FailureReportingMode::QtTest);
        QCOMPARE(shown.numbers(), (QStringList{"INV-1003", "INV-1002", "INV-1001"}));
        const auto cell = [&](int row, int column) {
            return shown.tab->model()->index(row, column).data().toString();
        };
        QCOMPARE(cell(0, InvoiceListModel::StatusColumn), QStringLiteral("Overdue"));
        QCOMPARE(cell(0, InvoiceListModel::TotalColumn), QStringLiteral("€1,840.00"));
        QCOMPARE(cell(0, InvoiceListModel::DueColumn), QStringLiteral("2025-03-12"));
        QCOMPARE(cell(1, InvoiceListModel::StatusColumn), QStringLiteral("Sent"));
        QCOMPARE(cell(2, InvoiceListModel::StatusColumn), QStringLiteral("Paid 2025-03-09"));
        // Overdue counts as outstanding too: 1840 in euros from INV-1003 and 500 in dollars from
        // INV-1002. Currencies are not added up but take a line each.
        QCOMPARE(shown.text("invoicesOutstanding"), QStringLiteral("€1,840.00\n$500.00"));
        QCOMPARE(shown.text("invoicesOverdue"), QStringLiteral("€1,840.00"));
        QCOMPARE(shown.text("invoicesPaid"), QStringLiteral("$300.00"));

        shown.choose("invoiceStatusFilter", QStringLiteral("Overdue"));
        QCOMPARE(shown.numbers(), QStringList{"INV-1003"});
        // The status filter is cleared first; with Overdue still set, Acme would have no rows at
        // all.
        shown.choose("invoiceStatusFilter", QStringLiteral("All"));
        shown.choose("invoiceClientFilter", QStringLiteral("Acme"));
        QCOMPARE(shown.numbers(), (QStringList{"INV-1002", "INV-1001"}));
        // The totals follow the client.
        QCOMPARE(shown.text("invoicesOutstanding"), QStringLiteral("$500.00"));
        // Acme has nothing overdue, and an empty total shows as zero dollars rather than as a
        // blank.
        QCOMPARE(shown.text("invoicesOverdue"), QStringLiteral("$0.00"));
    }

    void actionsFollowTheChosenInvoiceAndEachCanBeUndone() {
        Sample sample;
        UiFixture f(sample.db());
        Shown shown(f);
        auto* markPaid = shown.get<QPushButton>("invoiceMarkPaid");
        auto* markUnpaid = shown.get<QPushButton>("invoiceMarkUnpaid");
        auto* voidButton = shown.get<QPushButton>("invoiceVoid");
        shown.select(sample.paid);
        QVERIFY(!markPaid->isEnabled());
        QVERIFY(markUnpaid->isEnabled());
        markUnpaid->click();
        UiFixture::settle();
        QCOMPARE(shown.paymentOf(sample.paid), PaymentState::sent);
        // The saved data is checked as well as the live document, so a change that reached only
        // memory would fail here.
        QCOMPARE(f.saved().exportedInvoices[0].paymentState, PaymentState::sent);
        QVERIFY(markPaid->isEnabled());
        f.state->undo();
        UiFixture::settle();
        QCOMPARE(shown.paymentOf(sample.paid), PaymentState::paid);
        // The invoice is not selected again after the undo: the buttons have to follow its state
        // as well as the selection.
        QVERIFY(!markPaid->isEnabled());

        // Mark as Paid asks the day, today to start with; a day in the future is refused there.
        shown.select(sample.overdue);
        // The click returns while the dialog is still open, which lets the test go on to fill it
        // in.
        markPaid->click();
        UiFixture::settle();
        MarkPaidDialog* dialog = shown.tab->markPaidDialog();
        QVERIFY(dialog);
        QCOMPARE(dialog->field()->text(), QStringLiteral("2025-03-14"));
        // One day after the fixture's today, the nearest date that must be refused; the 13th below
        // is accepted.
        dialog->field()->setText(QStringLiteral("2025-03-15"));
        QCOMPARE(dialog->hint(), QStringLiteral("The payment date is after today."));
        QVERIFY(!dialog->findChild<QPushButton*>("confirmMarkPaid")->isEnabled());
        dialog->field()->setText(QStringLiteral("2025-03-13"));
        dialog->findChild<QPushButton*>("confirmMarkPaid")->click();
        UiFixture::settle();
        QVERIFY(!shown.tab->markPaidDialog());
        QCOMPARE(shown.paymentOf(sample.overdue), PaymentState::paid);
        // INV-1003 was the only overdue invoice, so paying it empties the total, which falls back
        // to zero dollars.
        QCOMPARE(shown.text("invoicesOverdue"), QStringLiteral("$0.00"));
        QCOMPARE(qs(f.state->undoActionName()), QStringLiteral("Mark as Paid"));

        // Void asks first; cancelling changes nothing, confirming opens the entry again.
        shown.select(sample.sent);
        voidButton->click();
        UiFixture::settle();
        QMessageBox* question = shown.tab->question();
        QVERIFY(question);
        // The wording is singular because exactly one entry carries INV-1002.
        QVERIFY2(question->informativeText().contains(QStringLiteral("its time entry goes back to open")),
                 qPrintable(question->informativeText()));
        question->button(QMessageBox::Cancel)->click();
        UiFixture::settle();
        QCOMPARE(shown.paymentOf(sample.sent), PaymentState::sent);
        voidButton->click();
        UiFixture::settle();
        // The question is fetched anew, since the earlier pointer belongs to the one that was
        // cancelled.
        shown.tab->question()->findChild<QPushButton*>("confirmVoid")->click();
        UiFixture::settle();
        QCOMPARE(shown.paymentOf(sample.sent), PaymentState::voided);
        QVERIFY(!f.state->db().entries[0].invoiced);
        QVERIFY(!voidButton->isEnabled());
        // The row is found by id, so the check does not depend on where the voided invoice stands
        // in the list.
        QCOMPARE(shown.tab->model()
                     ->index(shown.tab->model()->rowOf(sample.sent.id), InvoiceListModel::StatusColumn)
                     .data()
                     .toString(),
                 QStringLiteral("Void"));
        // A single undo must bring back both halves of the void: the invoice's state and the
        // invoiced mark on its entry.
        f.state->undo();
        UiFixture::settle();
        QVERIFY(f.state->db().entries[0].invoiced);
        QCOMPARE(shown.paymentOf(sample.sent), PaymentState::sent);
    }

    void openAndShowUseTheArchiveAndOfferToRegenerateALostCopy() {
        Sample sample;
        UiFixture f(sample.db());
        const auto archive = f.dir / "Tallyloom" / "invoices";
        std::filesystem::create_directories(archive);
        // The name must match the archivedFileName set in Sample::db(), or the tab would not find
        // this copy.
        writeFile(archive / "INV-1002.pdf", "%PDF-sent");
        Shown shown(f);
        shown.select(sample.sent);
        // Return on the row opens it.
        shown.tab->table()->setFocus();
        QTest::keyClick(shown.tab->table(), Qt::Key_Return);
        UiFixture::settle();
        shown.get<QPushButton>("invoiceShowInFolder")->click();
        // Comparing the whole list also shows that the file was opened once and not twice.
        QCOMPARE(f.platform.fake.opened, std::vector<std::filesystem::path>{archive / "INV-1002.pdf"});
        QCOMPARE(f.platform.fake.revealed, std::vector<std::filesystem::path>{archive / "INV-1002.pdf"});

        // Removed behind the window's back, so the loss can only come to light when the user tries
        // to open the copy.
        std::filesystem::remove(archive / "INV-1002.pdf");
        shown.get<QPushButton>("invoiceOpenPDF")->click();
        UiFixture::settle();
        QMessageBox* question = shown.tab->question();
        QVERIFY(question);
        QCOMPARE(question->text(), QStringLiteral("The archived copy of INV-1002 is missing."));
        QVERIFY(saveScreenshot(*question, QStringLiteral("invoices-missing-copy")));
        question->findChild<QPushButton*>("confirmRegenerate")->click();
        UiFixture::settle();
        // Drawn again from its entry, then opened.
        QVERIFY(std::filesystem::exists(archive / "INV-1002.pdf"));
        // The old file is gone by now, so this header can only come from the newly drawn one.
        QVERIFY(readFile(archive / "INV-1002.pdf").starts_with("%PDF-"));
        // The first opening and the one after regenerating; the attempt that found no file added
        // nothing.
        QCOMPARE(f.platform.fake.opened.size(), 2u);
    }

    void duplicateOpensTheInvoiceTabWithANewDraft() {
        Sample sample;
        UiFixture f(sample.db());
        // The sample's only Acme entry is already invoiced, so an open one is added; the draft is
        // expected to hold a single entry.
        f.add("2025-03-13", "Acme", "Website", 2);
        Shown shown(f);
        shown.select(sample.sent);
        shown.get<QPushButton>("invoiceDuplicate")->click();
        UiFixture::settle();
        QCOMPARE(f.state->selectedTab(), WorkspaceTab::invoice);
        QCOMPARE(qs(f.state->invClient()), QStringLiteral("Acme"));
        // The draft is dated today, not 2025-03-01 like the invoice it was made from.
        QCOMPARE(qs(f.state->invIssueDate()), QStringLiteral("2025-03-14"));
        QCOMPARE(f.state->invSelectedEntryIDs().size(), 1u);
    }

    void overdueShowsInTheWorkspaceBannerTheTrayAndReports() {
        Sample sample;
        UiFixture f(sample.db());
        // Built without Shown, which would select the Invoices tab at once; here the banner's
        // button has to lead there.
        WorkspaceWindow window(*f.state, f.platform);
        window.resize(1280, 800);
        window.show();
        UiFixture::settle();
        auto* banner = window.findChild<QFrame*>("overdueBanner");
        QVERIFY(banner->isVisible());
        QCOMPARE(window.findChild<QLabel*>("overdueText")->text(),
                 QStringLiteral("1 invoice is overdue: €1,840.00"));
        // Made from the same state as the window, so both must give the same text without knowing
        // of each other.
        TrayItem tray(*f.state);
        QVERIFY(tray.overdueAction()->isVisible());
        QCOMPARE(tray.overdueAction()->text(), QStringLiteral("1 invoice is overdue: €1,840.00"));

        // The Reports tab counts what is still to come in, per currency.
        f.state->setSelectedTab(WorkspaceTab::reports);
        UiFixture::settle();
        QCOMPARE(window.findChild<QLabel*>("reportOutstanding")->text(),
                 QStringLiteral("€1,840.00\n$500.00"));

        // The banner's button and the tray line open the overdue invoices.
        window.findChild<QPushButton*>("showOverdue")->click();
        UiFixture::settle();
        QCOMPARE(f.state->selectedTab(), WorkspaceTab::invoices);
        // Arriving on the tab is not enough: the list must also be narrowed to the overdue
        // invoices.
        QCOMPARE(f.state->invoices().statusFilter(), std::optional<InvoiceStatus>(InvoiceStatus::overdue));
        QVERIFY(saveScreenshot(window, QStringLiteral("invoices-overdue")));

        // A second one falls due at midnight, with no change of the document: the minute's look
        // at the day finds it.
        f.platform.fake.clock = utc(2025, 3, 21, 0, 0, 30);
        f.state->invoices().followDay();
        UiFixture::settle();
        QCOMPARE(window.findChild<QLabel*>("overdueText")->text(),
                 QStringLiteral("2 invoices are overdue: €1,840.00, $500.00"));
        // Both are paid through the state, on the clock's new day. With none left overdue, the
        // banner and the tray line must go.
        f.state->invoices().markPaid(sample.overdue.id, "2025-03-21");
        f.state->invoices().markPaid(sample.sent.id, "2025-03-21");
        UiFixture::settle();
        QVERIFY(!banner->isVisible());
        QVERIFY(!tray.overdueAction()->isVisible());
    }

    void keyboardReachesEveryControlAndEachHasAName() {
        Sample sample;
        UiFixture f(sample.db());
        Shown shown(f);
        QWidget& tab = *shown.tab;
        QVERIFY2(unnamedControls(tab).isEmpty(), qPrintable(unnamedControls(tab).join(", ")));
        QVERIFY2(tabOrderFault(tab).isEmpty(), qPrintable(tabOrderFault(tab)));
        QStringList stops;
        for (QWidget* stop : tabChain(tab)) {
            stops << stop->objectName();
        }
        // Only presence is checked here, so further stops may be added freely; the order is
        // tabOrderFault's concern above.
        for (const char* name : {"invoiceStatusFilter", "invoiceClientFilter", "invoiceMarkPaid",
                                 "invoiceVoid", "invoiceOpenPDF", "invoiceDuplicate", "invoiceTable"}) {
            QVERIFY2(stops.contains(QLatin1String(name)), name);
        }
    }

    void screenshotsInLightAndDark_data() {
        QTest::addColumn<bool>("dark");
        QTest::newRow("light") << false;
        QTest::newRow("dark") << true;
    }
    void screenshotsInLightAndDark() {
        QFETCH(bool, dark);
        // Declared before the fixture and the window, so it is in place when the widgets are built
        // and outlives them.
        ScopedPalette palette(lightOrDarkPalette(dark));
        Sample sample;
        UiFixture f(sample.db());
        Shown shown(f);
        shown.select(sample.sent);
        // Layout faults are checked before the picture is taken, so a broken layout fails the test
        // even if nobody looks at the image.
        QVERIFY2(layoutFaults(shown.window).isEmpty(), qPrintable(layoutFaults(shown.window).join("; ")));
        // The suffix keeps a high-density run from overwriting the normal pictures: dark gives
        // invoices-dark, or invoices-dark@2x.
        const QString scale = qApp->devicePixelRatio() > 1 ? QStringLiteral("@2x") : QString();
        QVERIFY(saveScreenshot(shown.window, QStringLiteral("invoices-%1%2").arg(paletteName(dark), scale)));
    }
};

// Supplies main() with an application object and runs the private slots as tests, using a slot
// ending in _data to supply the rows of its namesake.
QTEST_MAIN(InvoicesTest)
#include "invoices_test.moc"
