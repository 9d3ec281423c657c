/*
 * Tests the invoice tab from both ends: some tests click and type and then check the state, others
 * change the state and then read the form, the entry list and the preview. Each builds a
 * UiFixture, often over the five sample entries, and puts a tab on the fixture's state. A change
 * reaches the other side only once events have run, so settle stands between an action and the
 * checks that depend on it. Rows and selections are compared by entry id, and panels are answered
 * by the fake platform from lists filled beforehand.
 */
#include "ui_fixture.h"

#include "ui/invoice/invoice_entry_list.h"
#include "ui/invoice/invoice_preview.h"
#include "ui/invoice/invoice_tab.h"
#include "ui/widgets/elided_label.h"
#include "ui/widgets/invoice_growing_text_edit.h"
#include "ui/workspace/workspace_window.h"

#include <QAbstractItemModelTester>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QSignalSpy>
#include <QSplitter>
#include <QTest>
#include <QWheelEvent>

#include <algorithm>
#include <functional>

using namespace tallyloom;
using namespace tallyloom::testing;

namespace {

// Ends the run when no widget of that name and type exists below parent, so the helpers built on
// it need no null check. With QWidget as the type it finds a widget by name alone, as isShown
// does.
template <typename T> T* child(QWidget& parent, const char* name) {
    T* found = parent.findChild<T*>(QString::fromLatin1(name));
    if (!found) {
        qFatal("no child %s", name);
    }
    return found;
}

QString qs(const std::string& value) {
    return QString::fromStdString(value);
}

QString labelText(QWidget& parent, const char* name) {
    return child<QLabel>(parent, name)->text();
}
// isVisible is also false while a parent is hidden or the tab was never shown, so a true result
// needs a shown tab.
bool isShown(QWidget& parent, const char* name) {
    return child<QWidget>(parent, name)->isVisible();
}

// Several widgets may share one object name, and findChildren returns the hidden ones too, so only
// those on show are counted.
int visibleCount(QWidget& parent, const char* name) {
    const auto widgets = parent.findChildren<QWidget*>(QString::fromLatin1(name));
    return static_cast<int>(
        std::count_if(widgets.begin(), widgets.end(), [](QWidget* w) { return w->isVisible(); }));
}

// A missing option is recorded as a failure and leaves the picker as it was; the caller then
// carries on, unlike with child, which ends the run.
void choose(QComboBox* picker, const QString& option) {
    const int index = picker->findText(option);
    QVERIFY2(index >= 0, qPrintable(option));
    picker->setCurrentIndex(index);
    // setCurrentIndex sends only the signals for a changed index. The one for a user's choice has
    // to be added by hand for code that listens to it.
    emit picker->activated(index);
    settle();
}

// An item view takes mouse events on its viewport, and visualRect gives the row's place in
// viewport coordinates. The tab has to be shown first, so that the rows are laid out when their
// rectangle is asked for.
void clickRow(InvoiceEntryListView* list, int row) {
    const QRect rect = list->visualRect(list->model()->index(row, 0));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, rect.center());
    settle();
}

// Shows the tab at the workspace window's default content size.
struct ShownTab {
    explicit ShownTab(TallyloomAppState& state)
        : tab(state) {
        tab.resize(980, 600);
        tab.show();
        settle();
    }
    InvoiceTab tab;
};

// Samples that cover several cases at once: the four Acme entries include one in EUR, one in GBP
// and one already billed, two of them share 10 March, and Zeta has the latest date. Fields left
// out take makeEntry's defaults, on which expected texts such as "Website, 1.00h · $100.00" rest.
// The entries are constants, so their ids are the same in every fixture of a run and can be
// compared directly.
const TimeEntry acmeOld = makeEntry({.date = "2025-03-01", .task = "Design", .currency = "EUR"});
const TimeEntry acmeNew = makeEntry({.date = "2025-03-10", .seconds = 5400, .currency = "GBP"});
const TimeEntry acmeBilled = makeEntry({.date = "2025-03-05", .invoiced = true, .invoiceNumber = "INV-0999"});
const TimeEntry acmeSameDay = makeEntry({.date = "2025-03-10", .project = "Audit"});
const TimeEntry zeta = makeEntry({.date = "2025-03-12", .client = "Zeta", .currency = "CAD"});

// Stored out of date order, so a list sorted by date can't be right by chance. acmeNew stands
// before acmeSameDay, which is the order the list has to keep for their common day.
AppDatabase fiveEntries() {
    return databaseWith({acmeNew, acmeOld, acmeBilled, zeta, acmeSameDay});
}

// Reads each id as the text a view would get through EntryIdRole and parses it back. Every row
// must carry a valid id, since the parsed value is dereferenced at once.
std::vector<Uuid> rowIds(InvoiceEntryListModel* model) {
    std::vector<Uuid> ids;
    for (int row = 0; row < model->rowCount(); ++row) {
        ids.push_back(*Uuid::parse(
            model->index(row).data(InvoiceEntryListModel::EntryIdRole).toString().toStdString()));
    }
    return ids;
}

} // namespace

// Qt Test runs the slots in the order declared here, not in the order of the definitions below.
// The tests share only the constant sample entries.
class InvoiceTabTest : public QObject {
    Q_OBJECT
private slots:
    void panesScrollSideBySideAtLeast380Wide();
    void choosingAClientResetsTheFormAndSelectClientClearsIt();
    void typingAClientNameChangesOnlyTheClient();
    void candidatesAreLatestFirstAndRowsToggleTheSelection();
    void previewShowsTheDraftsTexts();
    void previewFallsBackForBusinessAndClientNames();
    void previewListsTwelveLinesAndCountsTheRest();
    void taxLineShowsOnlyAboveZeroAsThePdfWordsIt();
    void exportButtonNeedsEntriesAndExportsThroughTheState();
    void eInvoiceXMLButtonNeedsEntriesAndReportsWhatIsMissing();
    void recentExportsShowTheNewestSix();
    void formFieldsWriteTheStateOnEveryKeystroke();
    void wheelOverAnUnfocusedPickerDoesNotChooseAClient();
    void screenshotWithFifteenSelectedEntries();
    void candidateModelPassesTheTesterAndTicksThroughCheckState();
    void hiddenTabCatchesUpWhenShown();
    void timerTickLeavesTheTabAlone();
    void tabFollowsTheFormAndEveryControlHasAName();
    void everyFieldHasAVisibleLabelAndTheExportStaysInView();
    void anEmptyBusinessNameIsAskedAboutBeforeExporting();
    void rowsOfSeveralClientsNameTheirClient();
    void candidateRowsFollowChangesOfTheEntriesWithoutAReset();
};

void InvoiceTabTest::timerTickLeavesTheTabAlone() {
    UiFixture h(fiveEntries());
    TallyloomAppState& s = *h.state;
    // The timer is started before the tab is shown and the spies are attached, so the signals that
    // follow can come only from the ticks.
    s.startTimer();
    ShownTab shown(s);
    auto* model = shown.tab.findChild<InvoiceEntryListModel*>();
    QSignalSpy changes(model, &QAbstractItemModel::dataChanged);
    QSignalSpy resets(model, &QAbstractItemModel::modelReset);
    for (int i = 0; i < 3; ++i) {
        h.platform.fake.fireTick();
        settle();
    }
    // Three seconds on the clock show that the ticks arrived; the zero after it shows that the
    // entry list was told nothing about them.
    QCOMPARE(s.elapsedSeconds(), std::int64_t(3));
    QCOMPARE(changes.size() + resets.size(), 0);
    // Anything else still redraws it.
    s.setInvNumber("INV-7");
    settle();
    // One dataChanged for a new invoice number shows that the tab was still listening, so the
    // silence during the ticks was not that of a tab that had stopped updating.
    QCOMPARE(changes.size(), 1);
    QCOMPARE(labelText(*shown.tab.findChild<InvoicePreview*>(), "previewInvoiceNumber"),
             QStringLiteral("INV-7"));
}

void InvoiceTabTest::candidateModelPassesTheTesterAndTicksThroughCheckState() {
    UiFixture h(fiveEntries());
    TallyloomAppState& s = *h.state;
    ShownTab shown(s);
    auto* model = shown.tab.findChild<InvoiceEntryListModel*>();
    // From here on the tester checks the model's consistency whenever it signals a change and
    // reports through Qt Test, so rows announced wrongly fail the test without a check of their
    // own.
    QAbstractItemModelTester tester(model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    QCOMPARE(shown.tab.findChild<InvoiceEntryListView*>()->accessibleName(), QStringLiteral("Line items"));
    // Row 3 is acmeBilled, as the order is zeta, acmeNew, acmeSameDay, acmeBilled, acmeOld. The
    // text joins date, client, project and figures and ends with the billed mark.
    QCOMPARE(model->index(3).data(Qt::AccessibleTextRole).toString(),
             QStringLiteral("2025-03-05, Acme, Website, 1.00h · $100.00, billed"));
    // Checking a row through the standard role, as assistive technology does, selects it.
    QVERIFY(model->setData(model->index(0), Qt::Checked, Qt::CheckStateRole));
    settle();
    QVERIFY(s.invSelectedEntryIDs() == (std::unordered_set<Uuid>{zeta.id}));
    QCOMPARE(labelText(shown.tab, "invoiceLineItemsHeading"), QStringLiteral("Line Items (1 selected)"));
    QVERIFY(model->setData(model->index(0), Qt::Unchecked, Qt::CheckStateRole));
    settle();
    QVERIFY(s.invSelectedEntryIDs().empty());
    // A new client and an edit of the entries rebuild the rows; the tester checks each change.
    s.selectInvoiceClient("Zeta");
    settle();
    QCOMPARE(model->rowCount(), 1);
    s.toggleInvoiced(zeta.id);
    settle();
    // Zeta has a single entry, so row 0 is the one just toggled. It must stay in the list after it
    // is marked as invoiced.
    QCOMPARE(model->index(0).data(InvoiceEntryListModel::InvoicedRole).toBool(), true);
    // An empty name means no client and lists the entries of every client again; the deletion then
    // takes away the last of the five rows.
    s.selectInvoiceClient("");
    s.deleteEntry(acmeOld.id);
    settle();
    QVERIFY(rowIds(model) == (std::vector<Uuid>{zeta.id, acmeNew.id, acmeSameDay.id, acmeBilled.id}));
}

void InvoiceTabTest::hiddenTabCatchesUpWhenShown() {
    UiFixture h(fiveEntries());
    TallyloomAppState& s = *h.state;
    // Built directly and not through ShownTab, because the tab has to stay hidden for the first
    // half of the test.
    InvoiceTab tab(s);
    tab.resize(980, 600);
    settle();
    auto* model = tab.findChild<InvoiceEntryListModel*>();
    // What a hidden tab lists at first is not assumed. The count only has to stay the same while
    // the client changes, and become 1, Zeta's single entry, once the tab is shown.
    const int before = model->rowCount();
    s.selectInvoiceClient("Zeta");
    settle();
    // Nothing is redrawn for a tab nobody sees.
    QCOMPARE(model->rowCount(), before);
    tab.show();
    settle();
    QCOMPARE(model->rowCount(), 1);
    QCOMPARE(child<QLineEdit>(tab, "invoiceClientName")->text(), QStringLiteral("Zeta"));
}

void InvoiceTabTest::panesScrollSideBySideAtLeast380Wide() {
    UiFixture h(AppDatabase::fresh());
    ShownTab shown(*h.state);
    auto* splitter = shown.tab.findChild<QSplitter*>();
    QVERIFY(splitter);
    QCOMPARE(splitter->count(), 2);
    // The panes must be scroll areas themselves, not widgets that contain one, as the splitter's
    // direct children are cast. Two minimum widths of 380 make 760, which fits the 980 pixels
    // ShownTab gives the tab.
    for (int i = 0; i < 2; ++i) {
        auto* pane = qobject_cast<QScrollArea*>(splitter->widget(i));
        QVERIFY(pane);
        QVERIFY(pane->minimumWidth() >= 380);
    }
    // With collapsing off, dragging the handle stops at a pane's minimum width; otherwise a pane
    // could be pushed out of sight altogether.
    QVERIFY(!splitter->childrenCollapsible());
}

void InvoiceTabTest::choosingAClientResetsTheFormAndSelectClientClearsIt() {
    UiFixture h(fiveEntries());
    TallyloomAppState& s = *h.state;
    ShownTab shown(s);
    QWidget& tab = shown.tab;
    auto* picker = child<QComboBox>(tab, "invoiceClientPicker");
    QCOMPARE(picker->currentText(), QStringLiteral("Select client…"));
    QCOMPARE(picker->count(), 3); // "Select client…", Acme, Zeta

    // These values all differ from the ones a new client brings, so the checks after choosing Acme
    // can't pass on a form that was merely left alone.
    s.setInvNumber("X-1");
    s.setInvTaxText("5");
    s.setInvNotes("");
    settle();
    choose(picker, QStringLiteral("Acme"));
    QCOMPARE(qs(s.invClient()), QString::fromUtf8("Acme"));
    // One currency per invoice, the profile's here; the line under the name tells of the others.
    QVERIFY(s.invSelectedEntryIDs() == (std::unordered_set<Uuid>{acmeSameDay.id}));
    // Of Acme's three open entries only acmeSameDay is in USD. acmeOld in EUR and acmeNew in GBP
    // are the two counted in the line below, and acmeBilled is left out because it is already
    // invoiced.
    QCOMPARE(qs(s.invCurrency()), QString::fromUtf8("USD"));
    settle();
    QCOMPARE(child<ElidedLabel>(tab, "invoiceOtherCurrencies")->text(),
             QStringLiteral("1 entry in EUR and 1 in GBP are not on this invoice."));
    QVERIFY(child<ElidedLabel>(tab, "invoiceOtherCurrencies")->isVisible());
    QCOMPARE(qs(s.invNumber()), QString::fromUtf8("INV-1001"));
    QCOMPARE(qs(s.invTaxText()), QString::fromUtf8("0"));
    QVERIFY(s.invNotes() == s.db().profile.paymentNotes);
    QCOMPARE(child<QLineEdit>(tab, "invoiceClientName")->text(), QStringLiteral("Acme"));
    QCOMPARE(child<QLineEdit>(tab, "invoiceNumber")->text(), QStringLiteral("INV-1001"));
    QCOMPARE(child<QComboBox>(tab, "invoiceCurrency")->currentText(), QStringLiteral("USD"));
    QCOMPARE(labelText(tab, "invoiceLineItemsHeading"), QStringLiteral("Line Items (1 selected)"));
    // The list still offers all four Acme entries: currency and the billed mark decide what is
    // selected at first, not what is listed.
    QCOMPARE(tab.findChild<InvoiceEntryListModel*>()->rowCount(), 4);

    choose(picker, QStringLiteral("Select client…"));
    QVERIFY(s.invClient().empty());
    QVERIFY(s.invSelectedEntryIDs().empty());
    QCOMPARE(tab.findChild<InvoiceEntryListModel*>()->rowCount(), 5);
    QCOMPARE(labelText(tab, "invoiceLineItemsHeading"), QStringLiteral("Line Items (0 selected)"));

    // With no client, "Select All Uninvoiced" takes every client's open entries.
    QTest::mouseClick(child<QPushButton>(tab, "selectAllUninvoicedButton"), Qt::LeftButton);
    settle();
    // This button is not held to one currency: entries in EUR, GBP, USD and CAD are taken
    // together, and of the five only the billed one stays out.
    QVERIFY(s.invSelectedEntryIDs() ==
            (std::unordered_set<Uuid>{acmeNew.id, acmeOld.id, acmeSameDay.id, zeta.id}));
    QCOMPARE(labelText(tab, "invoiceLineItemsHeading"), QStringLiteral("Line Items (4 selected)"));
}

void InvoiceTabTest::typingAClientNameChangesOnlyTheClient() {
    UiFixture h(fiveEntries());
    TallyloomAppState& s = *h.state;
    ShownTab shown(s);
    QWidget& tab = shown.tab;
    choose(child<QComboBox>(tab, "invoiceClientPicker"), QStringLiteral("Zeta"));
    // A number set by hand after the client was chosen. It would go back to the suggested one if
    // typing a name reset the form the way the picker does.
    s.setInvNumber("Z-7");
    settle();

    auto* name = child<QLineEdit>(tab, "invoiceClientName");
    name->clear();
    // Every letter makes another client name, from "N" to "Nobody". None of these steps may reset
    // the number, the currency or the selection.
    QTest::keyClicks(name, QStringLiteral("Nobody"));
    settle();
    QCOMPARE(qs(s.invClient()), QString::fromUtf8("Nobody"));
    QVERIFY(s.invSelectedEntryIDs() == (std::unordered_set<Uuid>{zeta.id}));
    QCOMPARE(qs(s.invNumber()), QString::fromUtf8("Z-7"));
    QCOMPARE(qs(s.invCurrency()), QString::fromUtf8("CAD"));
    // No entry belongs to Nobody, so a message takes the list's place. Zeta's entry is still
    // selected all the same, which is why the heading goes on counting 1.
    QVERIFY(isShown(tab, "invoiceNoEntries"));
    QVERIFY(!isShown(tab, "invoiceEntryList"));
    QCOMPARE(labelText(tab, "invoiceNoEntries"),
             QStringLiteral("No entries for this client yet. Add time or import a Harvest CSV first."));
    QCOMPARE(labelText(tab, "invoiceLineItemsHeading"), QStringLiteral("Line Items (1 selected)"));
    // The picker shows no option for a name it does not offer.
    QCOMPARE(child<QComboBox>(tab, "invoiceClientPicker")->currentIndex(), -1);
}

void InvoiceTabTest::candidatesAreLatestFirstAndRowsToggleTheSelection() {
    UiFixture h(fiveEntries());
    TallyloomAppState& s = *h.state;
    ShownTab shown(s);
    auto* model = shown.tab.findChild<InvoiceEntryListModel*>();
    auto* list = shown.tab.findChild<InvoiceEntryListView*>();
    // Same-day entries keep their stored order.
    QVERIFY(rowIds(model) ==
            (std::vector<Uuid>{zeta.id, acmeNew.id, acmeSameDay.id, acmeBilled.id, acmeOld.id}));
    // The project stands alone when there is no task, without a trailing separator. For the
    // figures, 5400 seconds are 1.5 hours, which at 100 an hour make £150.00.
    QCOMPARE(InvoiceEntryListModel::descriptionText(acmeOld), QStringLiteral("Website · Design"));
    QCOMPARE(InvoiceEntryListModel::descriptionText(acmeNew), QStringLiteral("Website"));
    QCOMPARE(InvoiceEntryListModel::figuresText(acmeNew), QStringLiteral("1.50h · £150.00"));

    clickRow(list, 1);
    QVERIFY(s.invSelectedEntryIDs() == (std::unordered_set<Uuid>{acmeNew.id}));
    QCOMPARE(model->index(1).data(Qt::CheckStateRole).value<Qt::CheckState>(), Qt::Checked);
    QVERIFY(model->flags(model->index(1)).testFlag(Qt::ItemIsUserCheckable));
    QCOMPARE(labelText(shown.tab, "invoiceLineItemsHeading"), QStringLiteral("Line Items (1 selected)"));

    // An invoiced ("billed") entry is chosen like any other and goes on the invoice.
    clickRow(list, 3);
    QVERIFY(s.invSelectedEntryIDs() == (std::unordered_set<Uuid>{acmeNew.id, acmeBilled.id}));
    // The draft holds both entries although one is in GBP and the other in USD: rows clicked by
    // hand are not filtered by currency.
    QCOMPARE(s.currentInvoiceDraft().entries.size(), std::size_t(2));

    // A second click takes the row out again and must leave the other selected row alone.
    clickRow(list, 1);
    QVERIFY(s.invSelectedEntryIDs() == (std::unordered_set<Uuid>{acmeBilled.id}));
    QCOMPARE(labelText(shown.tab, "invoiceLineItemsHeading"), QStringLiteral("Line Items (1 selected)"));
}

void InvoiceTabTest::previewShowsTheDraftsTexts() {
    // The later day is stored first, while the preview has to begin with 1 March. At 80 an hour,
    // 1.5 hours make 120 and one hour makes 80, hence the subtotal of 200.
    AppDatabase db = databaseWith({makeEntry({.date = "2025-03-02",
                                              .task = "Design",
                                              .notes = "Logo ideas\r\nand colours",
                                              .seconds = 5400,
                                              .rate = 80}),
                                   makeEntry({.date = "2025-03-01", .project = "Audit", .rate = 80})});
    db.profile.businessName = "Studio North";
    db.profile.email = "hi@north.test";
    db.profile.address = "1 Main St";
    UiFixture h(db);
    TallyloomAppState& s = *h.state;
    // The state is filled before the tab exists, so its first drawing has to pick up every value.
    // The two changes at the end of the test cover the updates after that.
    s.selectAllUninvoiced();
    s.setInvClient("Acme Corp");
    s.setInvClientEmail("ap@acme.test");
    s.setInvNumber("INV-2001");
    s.setInvIssueDate("2025-03-14");
    s.setInvDueDate("2025-03-28");
    // Only the draft's currency changes here. The amounts are not converted: the two entries,
    // worth 200 together, are shown as €200.00.
    s.setInvCurrency("EUR");
    ShownTab shown(s);
    QWidget& p = *shown.tab.findChild<InvoicePreview*>();

    QCOMPARE(labelText(p, "previewBusinessName"), QStringLiteral("Studio North"));
    QCOMPARE(labelText(p, "previewBusinessEmail"), QStringLiteral("hi@north.test"));
    QCOMPARE(labelText(p, "previewBusinessAddress"), QStringLiteral("1 Main St"));
    QCOMPARE(labelText(p, "previewTitle"), QStringLiteral("INVOICE"));
    QCOMPARE(labelText(p, "previewInvoiceNumber"), QStringLiteral("INV-2001"));
    QCOMPARE(labelText(p, "previewIssueDate"), QStringLiteral("Issue: 2025-03-14"));
    QCOMPARE(labelText(p, "previewDueDate"), QStringLiteral("Due: 2025-03-28"));
    QCOMPARE(labelText(p, "previewBillToTitle"), QStringLiteral("BILL TO"));
    QCOMPARE(labelText(p, "previewClientName"), QStringLiteral("Acme Corp"));
    QCOMPARE(labelText(p, "previewClientEmail"), QStringLiteral("ap@acme.test"));
    QCOMPARE(labelText(p, "previewAmountDueTitle"), QStringLiteral("AMOUNT DUE (EUR)"));
    QCOMPARE(labelText(p, "previewAmountDue"), QStringLiteral("€200.00"));

    // Lines in the draft's order (by day), money in the draft's currency.
    const auto dates = p.findChildren<QLabel*>(QStringLiteral("previewLineDate"));
    const auto descriptions = p.findChildren<QLabel*>(QStringLiteral("previewLineDescription"));
    const auto hours = p.findChildren<QLabel*>(QStringLiteral("previewLineHours"));
    const auto amounts = p.findChildren<QLabel*>(QStringLiteral("previewLineAmount"));
    // The lists run in parallel: index 0 in each belongs to the first line on show and index 1 to
    // the second.
    QCOMPARE(visibleCount(p, "previewLine"), 2);
    QCOMPARE(dates[0]->text(), QStringLiteral("2025-03-01"));
    QCOMPARE(descriptions[0]->text(), QStringLiteral("Audit"));
    QCOMPARE(hours[0]->text(), QStringLiteral("1.00h"));
    QCOMPARE(amounts[0]->text(), QStringLiteral("€80.00"));
    QCOMPARE(descriptions[1]->text(), QStringLiteral("Website — Design"));
    QCOMPARE(hours[1]->text(), QStringLiteral("1.50h"));
    QCOMPARE(amounts[1]->text(), QStringLiteral("€120.00"));
    const auto notes = p.findChildren<QWidget*>(QStringLiteral("previewLineNotes"));
    // The first line, Audit, was made without notes. Its notes widget exists but must be hidden,
    // so that it leaves no empty row.
    QVERIFY(!notes[0]->isVisible());
    QVERIFY(notes[1]->isVisible());
    // A line break in the notes shows as a space on the one line.
    QCOMPARE(qobject_cast<ElidedLabel*>(notes[1])->text(), QStringLiteral("Logo ideas and colours"));
    QVERIFY(!isShown(p, "previewMoreItems"));

    QCOMPARE(labelText(p, "previewSubtotal"), QStringLiteral("Subtotal: €200.00"));
    QVERIFY(!isShown(p, "previewTax"));
    QCOMPARE(labelText(p, "previewTotal"), QStringLiteral("Total: €200.00"));

    // The preview follows each keystroke.
    auto* number = child<QLineEdit>(shown.tab, "invoiceNumber");
    // The cursor stands at the end of a text set by the program, so Backspace takes the last
    // character and INV-2001 becomes INV-200.
    QTest::keyClick(number, Qt::Key_Backspace);
    settle();
    QCOMPARE(labelText(p, "previewInvoiceNumber"), QStringLiteral("INV-200"));
    s.setInvClientEmail("");
    settle();
    QVERIFY(!isShown(p, "previewClientEmail"));
}

void InvoiceTabTest::previewFallsBackForBusinessAndClientNames() {
    UiFixture h(databaseWith({makeEntry({.date = "2025-03-09", .client = "Later"}),
                              makeEntry({.date = "2025-03-02", .client = "Earliest"})}));
    TallyloomAppState& s = *h.state;
    // Empties all three sender fields. The name is then replaced by a placeholder, while the lines
    // for email and address disappear instead of standing empty.
    s.changeDatabase([](AppDatabase& db) {
        db.profile.businessName.clear();
        db.profile.email.clear();
        db.profile.address.clear();
    });
    ShownTab shown(s);
    QWidget& p = *shown.tab.findChild<InvoicePreview*>();
    QCOMPARE(labelText(p, "previewBusinessName"), QStringLiteral("Your Business Name"));
    QVERIFY(!isShown(p, "previewBusinessEmail"));
    QVERIFY(!isShown(p, "previewBusinessAddress"));
    QCOMPARE(labelText(p, "previewClientName"), QStringLiteral("Client"));

    // With entries selected but no client typed, the name comes from the entry with the earliest
    // date. That is 2 March, although the entry of 9 March is stored first.
    s.selectAllUninvoiced();
    settle();
    QCOMPARE(labelText(p, "previewClientName"), QStringLiteral("Earliest"));

    // A typed name goes before the one taken from the entries, which stay selected here.
    QTest::keyClicks(child<QLineEdit>(shown.tab, "invoiceClientName"), QStringLiteral("Typed"));
    settle();
    QCOMPARE(labelText(p, "previewClientName"), QStringLiteral("Typed"));
}

void InvoiceTabTest::previewListsTwelveLinesAndCountsTheRest() {
    std::vector<TimeEntry> entries;
    // The day is padded to two digits, giving 2025-03-01 up to 2025-03-15. Without the zero, the
    // first nine would not be in the date form used elsewhere.
    for (int day = 1; day <= 15; ++day) {
        entries.push_back(makeEntry(
            {.date = QStringLiteral("2025-03-%1").arg(day, 2, 10, QLatin1Char('0')).toStdString()}));
    }
    UiFixture h(databaseWith(entries));
    TallyloomAppState& s = *h.state;
    // Fifteen entries at the default $100.00 each, which is where the total of $1,500.00 below
    // comes from.
    s.selectAllUninvoiced();
    ShownTab shown(s);
    QWidget& p = *shown.tab.findChild<InvoicePreview*>();
    QCOMPARE(visibleCount(p, "previewLine"), 12);
    // Index 11 is the twelfth line. The preview keeps the twelve earliest days, so the three left
    // for the summary line are 13, 14 and 15 March.
    QCOMPARE(p.findChildren<QLabel*>(QStringLiteral("previewLineDate"))[11]->text(),
             QStringLiteral("2025-03-12"));
    QVERIFY(isShown(p, "previewMoreItems"));
    QCOMPARE(labelText(p, "previewMoreItems"),
             QStringLiteral("+ 3 more items (all included across PDF pages)"));
    // Totals cover every entry, not only the lines shown.
    QCOMPARE(labelText(p, "previewTotal"), QStringLiteral("Total: $1,500.00"));

    // The entry list is latest first, so rows 0 to 2 are 15, 14 and 13 March. Deselecting them
    // leaves exactly twelve, the largest number that needs no summary line. Rows keep their places
    // when deselected, so the indexes stay valid between the clicks.
    clickRow(shown.tab.findChild<InvoiceEntryListView*>(), 0);
    clickRow(shown.tab.findChild<InvoiceEntryListView*>(), 1);
    clickRow(shown.tab.findChild<InvoiceEntryListView*>(), 2);
    QCOMPARE(visibleCount(p, "previewLine"), 12);
    QVERIFY(!isShown(p, "previewMoreItems"));
}

void InvoiceTabTest::taxLineShowsOnlyAboveZeroAsThePdfWordsIt() {
    // One typed rate, whether the tax line shows for it, and its text. The line is compared only
    // when shown is true, so it is empty in the other rows.
    struct Case {
        const char* typed;
        bool shown;
        const char* line;
    };
    const Case cases[] = {
        // Worded as the PDF words it: whole rates bare, others with two decimals.
        {"7.5", true, "Tax (7.50%): $7.50"},
        {"20", true, "Tax (20%): $20.00"},
        {"8.25", true, "Tax (8.25%): $8.25"},
        {"250", true, "Tax (100%): $100.00"},
        {"0", false, ""},
        {"abc", false, ""},
        {"-5", false, ""},
    };
    // A single default entry of $100.00, so the tax amount has the same digits as the rate. A rate
    // of 250 counts as 100%, and zero, letters or a negative number give no line at all.
    UiFixture h(databaseWith({makeEntry({})}));
    TallyloomAppState& s = *h.state;
    s.selectAllUninvoiced();
    ShownTab shown(s);
    QWidget& p = *shown.tab.findChild<InvoicePreview*>();
    auto* tax = child<QLineEdit>(shown.tab, "invoiceTax");
    for (const Case& c : cases) {
        // Selecting everything lets the first key replace the rate of the previous case, so the
        // cases do not run into each other.
        tax->selectAll();
        QTest::keyClicks(tax, QString::fromLatin1(c.typed));
        settle();
        // The state keeps the text exactly as typed, even "abc" or "250"; the limit shows only in
        // the line that is worded from it.
        QCOMPARE(qs(s.invTaxText()), QString::fromLatin1(c.typed));
        QVERIFY2(isShown(p, "previewTax") == c.shown, c.typed);
        if (c.shown) {
            QCOMPARE(labelText(p, "previewTax"), QString::fromUtf8(c.line));
        }
    }
}

void InvoiceTabTest::exportButtonNeedsEntriesAndExportsThroughTheState() {
    UiFixture h(fiveEntries());
    TallyloomAppState& s = *h.state;
    ShownTab shown(s);
    auto* button = child<QPushButton>(shown.tab, "exportInvoiceButton");
    QCOMPARE(button->text(), QStringLiteral("Export PDF Invoice…"));
    QVERIFY(!button->isEnabled());
    QVERIFY(!isShown(shown.tab, "invoiceHistory"));

    choose(child<QComboBox>(shown.tab, "invoiceClientPicker"), QStringLiteral("Zeta"));
    // Choosing Zeta also selects its one open entry, and it is this selection that enables the
    // button.
    QVERIFY(button->isEnabled());

    const std::filesystem::path target = h.dir / "invoice.pdf";
    h.platform.fake.saveAnswers.push_back(target);
    // With the business name empty, the tab would ask about the sender before exporting; a name
    // lets the click go straight to the save panel.
    s.changeDatabase([](AppDatabase& db) { db.profile.businessName = "Studio North"; });
    QTest::mouseClick(button, Qt::LeftButton);
    settle();
    QCOMPARE(h.platform.fake.saveRequests.size(), std::size_t(1));
    // The proposed name is made of the invoice number and the client, here INV-1001 and Zeta.
    QCOMPARE(qs(h.platform.fake.saveRequests[0].proposedName), QString::fromUtf8("INV-1001 - Zeta.pdf"));
    // Searching backwards from position 0 can match only at the very start, so this asks whether
    // the file begins with %PDF, as PDF files do.
    QVERIFY(readFile(target).rfind("%PDF", 0) == 0);
    QVERIFY(h.platform.fake.opened == std::vector<std::filesystem::path>{target});
    QCOMPARE(qs(s.statusBanner().value_or("")), QStringLiteral("Saved invoice.pdf."));
    QCOMPARE(h.saved().exportedInvoices.size(), std::size_t(1));
    QVERIFY(isShown(shown.tab, "invoiceHistory"));
    // The export moves the form on from INV-1001 to INV-1002, so the next invoice does not start
    // with a number already used.
    QCOMPARE(child<QLineEdit>(shown.tab, "invoiceNumber")->text(), QStringLiteral("INV-1002"));

    choose(child<QComboBox>(shown.tab, "invoiceClientPicker"), QStringLiteral("Select client…"));
    // Going back to no client empties the selection, and the button is disabled with it.
    QVERIFY(!button->isEnabled());
}

void InvoiceTabTest::eInvoiceXMLButtonNeedsEntriesAndReportsWhatIsMissing() {
    UiFixture h(fiveEntries());
    TallyloomAppState& s = *h.state;
    ShownTab shown(s);
    auto* button = child<QPushButton>(shown.tab, "exportEInvoiceXMLButton");
    QCOMPARE(button->text(), QStringLiteral("Export E-Invoice XML…"));
    QVERIFY(!button->isEnabled());
    choose(child<QComboBox>(shown.tab, "invoiceClientPicker"), QStringLiteral("Zeta"));
    QVERIFY(button->isEnabled());
    // The fresh profile has neither a VAT ID nor an address: XRechnung is refused with the list.
    QTest::mouseClick(button, Qt::LeftButton);
    settle();
    // The refusal comes before the save panel, so no request was made and no answer had to be
    // queued. The reasons are given in the banner, marked as an error.
    QVERIFY(h.platform.fake.saveRequests.empty());
    QVERIFY(s.isBannerError());
    QVERIFY(qs(s.statusBanner().value_or(""))
                .startsWith(QStringLiteral("Cannot export the e-invoice (XRechnung).")));
    QVERIFY(qs(s.statusBanner().value_or("")).contains(QStringLiteral("Leitweg-ID")));
}

void InvoiceTabTest::recentExportsShowTheNewestSix() {
    AppDatabase db = AppDatabase::fresh();
    for (int i = 7; i >= 1; --i) { // stored newest first
        // The total is 1234.5 times i, so each row can be told by its amount. The newest also has
        // a long client name and another currency, to bring both into the list.
        db.exportedInvoices.emplace_back(
            Uuid::random(), "INV-" + std::to_string(1000 + i), "2025-03-0" + std::to_string(i),
            i == 7 ? "A very long client name that has to be cut to fit the row" : "Acme", 2.0, 1234.5 * i,
            i == 7 ? "EUR" : "USD", 2, std::chrono::sys_days{std::chrono::year{2025} / 3 / 14});
    }
    UiFixture h(db);
    ShownTab shown(*h.state);
    QVERIFY(isShown(shown.tab, "invoiceHistory"));
    QCOMPARE(visibleCount(shown.tab, "invoiceHistoryRow"), 6);
    const auto numbers = shown.tab.findChildren<QLabel*>(QStringLiteral("historyNumber"));
    const auto figures = shown.tab.findChildren<QLabel*>(QStringLiteral("historyFigures"));
    // The rows run from INV-1007 to INV-1002, and INV-1001 is the seventh and drops out. The
    // amounts follow from the factor: 7 × 1234.5 is 8,641.50 and 2 × 1234.5 is 2,469.00.
    QCOMPARE(numbers[0]->text(), QStringLiteral("INV-1007"));
    QCOMPARE(figures[0]->text(), QStringLiteral("€8,641.50 · 2025-03-07"));
    QCOMPARE(numbers[5]->text(), QStringLiteral("INV-1002"));
    QCOMPARE(figures[5]->text(), QStringLiteral("$2,469.00 · 2025-03-02"));
}

void InvoiceTabTest::formFieldsWriteTheStateOnEveryKeystroke() {
    UiFixture h(AppDatabase::fresh());
    TallyloomAppState& s = *h.state;
    ShownTab shown(s);
    QWidget& tab = shown.tab;
    QTest::keyClicks(child<QLineEdit>(tab, "invoiceClientEmail"), QStringLiteral("a@b"));
    QTest::keyClicks(child<QLineEdit>(tab, "invoiceClientAddress"), QStringLiteral("Elm St"));
    auto* issue = child<QLineEdit>(tab, "invoiceIssueDate");
    // The dates and notes are selected first, so typing replaces whatever they start with. The
    // email and address are typed into as they are and have to start empty for the checks below.
    issue->selectAll();
    QTest::keyClicks(issue, QStringLiteral("2025-04-01"));
    auto* due = child<QLineEdit>(tab, "invoiceDueDate");
    due->selectAll();
    QTest::keyClicks(due, QStringLiteral("2025-04-15"));
    auto* notes = child<GrowingTextEdit>(tab, "invoiceNotes");
    notes->selectAll();
    QTest::keyClicks(notes, QStringLiteral("Net 30"));
    settle();
    QCOMPARE(qs(s.invClientEmail()), QString::fromUtf8("a@b"));
    QCOMPARE(qs(s.invClientAddress()), QString::fromUtf8("Elm St"));
    QCOMPARE(qs(s.invIssueDate()), QString::fromUtf8("2025-04-01"));
    QCOMPARE(qs(s.invDueDate()), QString::fromUtf8("2025-04-15"));
    QCOMPARE(qs(s.invNotes()), QString::fromUtf8("Net 30"));
    QCOMPARE(labelText(*tab.findChild<InvoicePreview*>(), "previewIssueDate"),
             QStringLiteral("Issue: 2025-04-01"));

    choose(child<QComboBox>(tab, "invoiceCurrency"), QStringLiteral("AUD"));
    QCOMPARE(qs(s.invCurrency()), QString::fromUtf8("AUD"));
    auto* mark = child<QCheckBox>(tab, "invoiceMarkInvoiced");
    QVERIFY(mark->isChecked());
    // The box starts checked, so a single click has to arrive in the state as false.
    QTest::mouseClick(mark, Qt::LeftButton);
    settle();
    QVERIFY(!s.invMarkInvoiced());

    // The notes field grows from two to at most four lines.
    QCOMPARE(notes->visibleLines(), 2);
    QTest::keyClick(notes, Qt::Key_Return);
    QTest::keyClicks(notes, QStringLiteral("Line 2"));
    QTest::keyClick(notes, Qt::Key_Return);
    QTest::keyClicks(notes, QStringLiteral("Line 3"));
    QCOMPARE(notes->visibleLines(), 3);
    for (int i = 0; i < 3; ++i) {
        QTest::keyClick(notes, Qt::Key_Return);
        QTest::keyClicks(notes, QStringLiteral("More"));
    }
    QCOMPARE(notes->visibleLines(), 4);
    settle();
    QCOMPARE(qs(s.invNotes()), QString::fromUtf8("Net 30\nLine 2\nLine 3\nMore\nMore\nMore"));
}

void InvoiceTabTest::wheelOverAnUnfocusedPickerDoesNotChooseAClient() {
    UiFixture h(fiveEntries());
    TallyloomAppState& s = *h.state;
    ShownTab shown(s);
    auto* picker = child<QComboBox>(shown.tab, "invoiceClientPicker");
    const auto turn = [&] {
        // The middle of the picker. The angle of -120 is one notch of an ordinary wheel turned
        // towards the user, which moves a combo box on to its next item.
        const QPointF at(picker->width() / 2.0, picker->height() / 2.0);
        QWheelEvent wheel(at, picker->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        // The event goes straight to the picker, so neither the pointer nor window focus decides
        // whether it arrives; what happens next is up to the picker.
        QApplication::sendEvent(picker, &wheel);
        settle();
    };
    // The picker is the tab's first Tab stop, so a shown tab may hand it the focus; the wheel
    // goes over it while another field has it.
    child<QLineEdit>(shown.tab, "invoiceClientName")->setFocus();
    QVERIFY(!picker->hasFocus());
    turn();
    QVERIFY(s.invClient().empty());
    QVERIFY(s.invSelectedEntryIDs().empty());

    // The counter-check, with the window active and the picker focused: the same turn goes one
    // item on, from "Select client…" to Acme. It shows that the earlier turn was ignored and not
    // lost.
    QApplication::setActiveWindow(&shown.tab);
    picker->setFocus();
    turn();
    QCOMPARE(qs(s.invClient()), QStringLiteral("Acme"));
}

void InvoiceTabTest::screenshotWithFifteenSelectedEntries() {
    std::vector<TimeEntry> entries;
    const char* tasks[] = {"Design", "", "Frontend", "Review"};
    for (int day = 1; day <= 15; ++day) {
        // The remainders vary the rows: every third has another project, tasks go round four
        // values of which one is empty, every second has notes, and the time runs from 1800 to
        // 9000 seconds, half an hour to two and a half. Only day 4 is already invoiced.
        entries.push_back(
            makeEntry({.date = QStringLiteral("2025-03-%1").arg(day, 2, 10, QLatin1Char('0')).toStdString(),
                       .client = "Acme Corp",
                       .project = day % 3 == 0 ? "Mobile App" : "Website",
                       .task = tasks[day % 4],
                       .notes = day % 2 == 0 ? "Sprint planning and follow-up notes" : "",
                       .seconds = 1800 * (1 + day % 5),
                       .rate = 120,
                       .invoiced = day == 4}));
    }
    // An entry of another client inside the same days. It must stay out of the count of 15.
    entries.push_back(makeEntry({.date = "2025-03-13", .client = "Zeta Labs"}));
    AppDatabase db = databaseWith(entries);
    db.profile.businessName = "Studio North";
    db.profile.email = "billing@studionorth.test";
    db.profile.address = "12 Harbour Road\nPortland, OR 97201";
    db.exportedInvoices.emplace_back(Uuid::random(), "INV-1000", "2025-02-28", "Zeta Labs", 6.0, 720.0, "USD",
                                     4, std::chrono::sys_days{std::chrono::year{2025} / 2 / 28});
    UiFixture h(db);
    TallyloomAppState& s = *h.state;
    s.selectInvoiceClient("Acme Corp");
    // Index 3 is day 4, the only invoiced entry. Choosing the client selected the other 14, so
    // this one has to be added by hand.
    s.toggleInvoiceSelection(entries[3].id, false); // the invoiced one too: 15 in all
    s.setInvClientEmail("ap@acme.test");
    s.setInvTaxText("7.5");
    ShownTab shown(s);
    shown.tab.resize(980, 760); // tall enough to show the invoiced ("billed") row too
    settle();
    QCOMPARE(labelText(shown.tab, "invoiceLineItemsHeading"), QStringLiteral("Line Items (15 selected)"));
    QVERIFY(saveScreenshot(shown.tab, QStringLiteral("invoice-tab-15-selected")));
}

// Tab reads the form, then the preview's column, without stopping on the panes themselves,
// and every stop has a name a screen reader can say.
void InvoiceTabTest::tabFollowsTheFormAndEveryControlHasAName() {
    UiFixture h(fiveEntries());
    ShownTab shown(*h.state);
    // Choosing a client fills the form and selects an entry, so the export buttons are enabled; a
    // disabled button can't take part in the Tab order.
    choose(child<QComboBox>(shown.tab, "invoiceClientPicker"), QStringLiteral("Acme"));
    // Three lines in the preview, as before an invoice took one currency: the export button then
    // stands below the entry list.
    h.state->setInvSelectedEntryIDs({acmeNew.id, acmeOld.id, acmeSameDay.id});
    settle();
    QWidget& tab = shown.tab;
    for (QWidget* stop : tabChain(tab)) {
        QVERIFY2(!qobject_cast<QScrollArea*>(stop), qPrintable(stop->objectName()));
    }
    QVERIFY2(tabOrderFault(tab).isEmpty(), qPrintable(tabOrderFault(tab)));
    // A lower bound and not an exact count. It guards the loop above, which would pass without
    // checking anything if the chain were empty.
    QVERIFY(tabChain(tab).size() >= 12);
    QVERIFY2(unnamedControls(tab).isEmpty(), qPrintable(unnamedControls(tab).join(", ")));
}

// The fields keep visible labels once filled, and at the workspace window's default size the
// export button is in view without scrolling.
void InvoiceTabTest::everyFieldHasAVisibleLabelAndTheExportStaysInView() {
    // Each palette gets its own fixture and window. The palette object is declared first, so it is
    // still in force while the window is destroyed.
    for (bool dark : {false, true}) {
        ScopedPalette palette(lightOrDarkPalette(dark));
        UiFixture h(fiveEntries());
        // The tab is chosen in the state before the window is built, so the window has to open on
        // it; nothing is clicked before the fields are checked.
        h.state->setSelectedTab(WorkspaceTab::invoice);
        WorkspaceWindow window(*h.state, h.platform);
        window.show();
        settle();
        auto* tab = window.findChild<InvoiceTab*>();
        QVERIFY2(unlabelledFields(*tab).isEmpty(), qPrintable(unlabelledFields(*tab).join(", ")));
        // The placeholder disappears once something is typed. The accessible name stays, and
        // spells out "number" where the placeholder has a sign.
        QCOMPARE(child<QLineEdit>(*tab, "invoiceNumber")->placeholderText(), QStringLiteral("Invoice #"));
        QCOMPARE(child<QLineEdit>(*tab, "invoiceNumber")->accessibleName(), QStringLiteral("Invoice number"));
        h.state->selectAllUninvoiced();
        settle();
        auto* button = child<QPushButton>(*tab, "exportInvoiceButton");
        QVERIFY(button->isVisible());
        // visibleRegion leaves out whatever a scroll area or another parent cuts off, so equal
        // rectangles mean that the whole button shows. The mapped rectangle then has to lie within
        // the window.
        QCOMPARE(button->visibleRegion().boundingRect(), button->rect());
        const QRect inWindow(button->mapTo(&window, QPoint(0, 0)), button->size());
        QVERIFY(window.rect().contains(inWindow));
        QVERIFY(saveScreenshot(window, QStringLiteral("invoice-tab-labels-%1").arg(paletteName(dark))));
    }
}

void InvoiceTabTest::anEmptyBusinessNameIsAskedAboutBeforeExporting() {
    using Answer = InvoiceTab::SenderAnswer;
    // Each answer gets a fixture of its own. Only exportAnyway may reach the save panel, and only
    // openBusinessTab may switch to the profile tab; cancel does neither.
    for (const Answer answer : {Answer::cancel, Answer::openBusinessTab, Answer::exportAnyway}) {
        UiFixture h(fiveEntries());
        TallyloomAppState& s = *h.state;
        ShownTab shown(s);
        choose(child<QComboBox>(shown.tab, "invoiceClientPicker"), QStringLiteral("Zeta"));
        int asked = 0;
        // Puts a function in place of the tab's own question, so the test goes on without a user.
        // It counts the calls, since an answer of cancel and a question that was not asked would
        // otherwise look alike.
        shown.tab.setSenderQuestion([&](QWidget*) {
            ++asked;
            return answer;
        });
        // Queued in all three rounds, though just one of them gets as far as the panel.
        h.platform.fake.saveAnswers.push_back(h.dir / "invoice.pdf");
        QTest::mouseClick(child<QPushButton>(shown.tab, "exportInvoiceButton"), Qt::LeftButton);
        settle();
        QCOMPARE(asked, 1);
        QCOMPARE(h.platform.fake.saveRequests.size(), std::size_t(answer == Answer::exportAnyway ? 1 : 0));
        QCOMPARE(s.selectedTab() == WorkspaceTab::profile, answer == Answer::openBusinessTab);

        // With a name there is nothing to ask.
        s.changeDatabase([](AppDatabase& db) { db.profile.businessName = "Studio North"; });
        h.platform.fake.saveAnswers.push_back(h.dir / "invoice.pdf");
        // Called directly instead of through a click. The count has to stay at 1 in every round,
        // whatever was answered before the name was filled in.
        shown.tab.exportInvoice();
        QCOMPARE(asked, 1);
    }
}

// With no client chosen the list holds several clients' entries: each row says whose it is.
void InvoiceTabTest::rowsOfSeveralClientsNameTheirClient() {
    UiFixture h(fiveEntries());
    ShownTab shown(*h.state);
    auto* list = child<InvoiceEntryListView>(shown.tab, "invoiceEntryList");
    auto* model = qobject_cast<InvoiceEntryListModel*>(list->model());
    QVERIFY(model->showsClients());
    QCOMPARE(model->index(0).data(InvoiceEntryListModel::ClientRole).toString(), QStringLiteral("Zeta"));
    // The name must also be in the accessible text, as a screen reader does not get what is
    // painted in the row.
    QVERIFY(model->index(0).data(Qt::AccessibleTextRole).toString().contains(QStringLiteral("Zeta")));
    QVERIFY(saveScreenshot(shown.tab, QStringLiteral("invoice-tab-several-clients")));
    choose(child<QComboBox>(shown.tab, "invoiceClientPicker"), QStringLiteral("Acme"));
    QVERIFY(!model->showsClients());
    // ClientRole gives an empty text once a client is chosen, so a name that would be the same on
    // every row is not repeated.
    QCOMPARE(model->index(0).data(InvoiceEntryListModel::ClientRole).toString(), QString());
}

// Editing, adding, deleting or marking an entry under the shown tab changes the rows it touches,
// never the whole list, and leaves them as a tab built afresh would list them.
void InvoiceTabTest::candidateRowsFollowChangesOfTheEntriesWithoutAReset() {
    UiFixture h(fiveEntries());
    TallyloomAppState& s = *h.state;
    ShownTab shown(s);
    auto* model = shown.tab.findChild<InvoiceEntryListModel*>();
    QAbstractItemModelTester tester(model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    // A spy for each kind of change a view is told about. Separate ones let the test tell a move
    // from a removal followed by an insertion, and a targeted update from a reset.
    QSignalSpy resets(model, &QAbstractItemModel::modelReset);
    QSignalSpy changed(model, &QAbstractItemModel::dataChanged);
    QSignalSpy inserted(model, &QAbstractItemModel::rowsInserted);
    QSignalSpy removed(model, &QAbstractItemModel::rowsRemoved);
    QSignalSpy moved(model, &QAbstractItemModel::rowsMoved);
    // Starts from the entry as stored now and not from the sample constant: earlier cases may have
    // edited the same entry, and a form made from the constant would undo that. The entry must
    // still exist, as the search result is used at once.
    const auto edited = [&s](const TimeEntry& entry, const std::function<void(EntryForm&)>& edit) {
        EntryForm form =
            EntryForm::fromEntry(*std::find_if(s.db().entries.begin(), s.db().entries.end(),
                                               [&](const TimeEntry& e) { return e.id == entry.id; }));
        edit(form);
        QVERIFY(s.updateEntry(entry.id, form));
    };
    // The form takes its remaining fields from acmeOld. It is used twice, the second time as a
    // copy with another client.
    EntryForm added = EntryForm::fromEntry(acmeOld);
    added.date = "2025-03-07";
    added.notes = "Added later";

    // The change a case should cause in the model. Insertions, removals and moves must come
    // exactly once in the case that names them and not at all in the others. For changed, one
    // dataChanged or more will do, and a dataChanged that comes along with a move, removal or
    // insertion is accepted.
    enum class Told { changed, moved, removed, inserted, nothing };
    struct Case {
        const char* name;
        std::string client;
        std::function<void()> change;
        Told told;
    };
    // The cases run in this order on one state and build on each other: acmeOld has its notes
    // edited before its date, and the undo brings back the entry deleted just before it. Adding or
    // moving a case alters what the later ones start from. The changes are stored as functions, so
    // nothing happens until the loop calls them.
    const std::vector<Case> cases{
        {"notes edited", "Acme", [&] { edited(acmeOld, [](EntryForm& f) { f.notes = "Other notes"; }); },
         Told::changed},
        {"date moved to the latest", "Acme",
         [&] { edited(acmeOld, [](EntryForm& f) { f.date = "2025-03-20"; }); }, Told::moved},
        {"marked invoiced", "Acme", [&] { s.toggleInvoiced(acmeNew.id); }, Told::changed},
        {"moved to another client", "Acme",
         [&] { edited(acmeBilled, [](EntryForm& f) { f.client = "Zeta"; }); }, Told::removed},
        {"another client's entry edited", "Acme",
         [&] { edited(zeta, [](EntryForm& f) { f.notes = "Zeta's notes"; }); }, Told::nothing},
        {"added", "Acme", [&] { QVERIFY(s.addEntry(added)); }, Told::inserted},
        {"deleted", "Acme", [&] { s.deleteEntry(acmeSameDay.id); }, Told::removed},
        {"deletion undone", "Acme", [&] { s.undo(); }, Told::inserted},
        {"added with no client chosen", "",
         [&] {
             EntryForm other = added;
             other.client = "Zeta";
             QVERIFY(s.addEntry(other));
         },
         Told::inserted},
        {"moved with no client chosen", "",
         [&] { edited(zeta, [](EntryForm& f) { f.date = "2025-02-01"; }); }, Told::moved},
    };
    for (const Case& c : cases) {
        const QByteArray name(c.name);
        // Switching the client may rebuild the list, so it is done before the spies are cleared
        // and does not count towards the case.
        if (s.invClient() != c.client) {
            s.selectInvoiceClient(c.client);
            settle();
        }
        for (QSignalSpy* spy : {&resets, &changed, &inserted, &removed, &moved}) {
            spy->clear();
        }
        c.change();
        settle();
        QVERIFY2(resets.isEmpty(), name.constData());
        QCOMPARE(inserted.size(), c.told == Told::inserted ? 1 : 0);
        QCOMPARE(removed.size(), c.told == Told::removed ? 1 : 0);
        // A new date has to show as a single move: in the second case acmeOld goes from 1 March,
        // the last row, to 20 March, the first.
        QCOMPARE(moved.size(), c.told == Told::moved ? 1 : 0);
        if (c.told == Told::changed) {
            QVERIFY2(!changed.isEmpty(), name.constData());
        }
        if (c.told == Told::nothing) {
            QVERIFY2(changed.isEmpty(), name.constData());
        }
        // A second tab on the same state builds its rows from nothing and so gives the expected
        // result. It is made after the signals were counted. Ids cover which rows there are and
        // their order; the accessible texts then catch a row that stayed in place but kept old
        // content.
        ShownTab fresh(s);
        QVERIFY2(rowIds(model) == rowIds(fresh.tab.findChild<InvoiceEntryListModel*>()), name.constData());
        for (int row = 0; row < model->rowCount(); ++row) {
            const QModelIndex index = model->index(row);
            QModelIndex same = fresh.tab.findChild<InvoiceEntryListModel*>()->index(row);
            QCOMPARE(index.data(Qt::AccessibleTextRole).toString(),
                     same.data(Qt::AccessibleTextRole).toString());
        }
    }
}

// The main made here creates the QApplication before the first slot runs. The sample entries at
// the top are built earlier still, during static initialisation.
QTEST_MAIN(InvoiceTabTest)
#include "invoice_tab_test.moc"
