/*
 * Exercises a ClientsSection shown by itself: the client list, the editor for the selected client,
 * and adding and removing records. The tests start from threeClients(), some with a changed copy
 * of Acme's record, act on widgets found by object name, and read the outcome from the widgets,
 * the state or h.saved(). A client's options are optionals: an unset one follows the business
 * profile, a set one overrides it. One test carries the edits on into an InvoiceTab built on the
 * same state.
 */
#include "ui_fixture.h"
#include "widget_lookup.h"

#include "ui/business/business_tab.h"
#include "ui/business/clients_section.h"
#include "ui/invoice/invoice_tab.h"
#include "ui/widgets/invoice_growing_text_edit.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

using namespace tallyloom;
using namespace tallyloom::testing;

namespace {

// Replaces the text without sending Return. That is enough for the fields that save while typing;
// the tax field needs a Return from the caller afterwards.
void typeInto(QLineEdit* field, const QString& text) {
    field->setFocus();
    field->selectAll();
    QTest::keyClick(field, Qt::Key_Backspace);
    QTest::keyClicks(field, text);
    settle();
}

// Acme with open time and an overdue invoice, Beta with nothing owed, and Zeta only in the log.
AppDatabase threeClients() {
    AppDatabase db = AppDatabase::fresh();
    // Acme's open time comes from two spellings: 5400 + 3600 seconds are 9000, or 2.50 hours, and
    // a match that minds upper and lower case would give 1.50. Zeta gets an entry but no record,
    // so it can be offered for adding.
    db.entries = {makeEntry({.client = "Acme", .seconds = 5400}),
                  makeEntry({.client = "acme", .seconds = 3600}), makeEntry({.client = "Zeta"})};
    ExportedInvoiceRecord sent(Uuid::random(), "INV-1000", "2025-02-01", "Acme", 2, 240, "USD", 1,
                               utc(2025, 2, 1));
    // With the due date past, the whole 240 counts as overdue and appears twice in the list's
    // third column.
    sent.dueDate = "2025-03-01";
    db.exportedInvoices = {sent};
    for (const char* name : {"Acme", "Beta"}) {
        ClientRecord record;
        record.name = name;
        db.clients.upsert(record);
    }
    return db;
}

// Shows the section without the Business tab around it and high enough for list and editor
// together. Build it after the fixture, whose state it takes.
struct ShownSection {
    explicit ShownSection(TallyloomAppState& state)
        : section(state) {
        section.resize(640, 900);
        section.show();
        settle();
    }
    ClientsSection section;
};

// topLevelItem() gives null for a row that is not there, so check the row count before reading a
// cell.
QString cell(QTreeWidget* list, int row, int column) {
    return list->topLevelItem(row)->text(column);
}

} // namespace

class ClientsSectionTest : public QObject {
    Q_OBJECT
private slots:
    // The amounts and hours compared below, such as "$240.00" and "2.50", are written by US rules.
    void init() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }
    void listsEachClientWithOpenHoursAndWhatItOwes();
    void editsSaveAtOnceAndTheInvoiceTabTakesThem();
    void optionsLeftToTheBusinessDefaultFollowIt();
    void addingAClientOfTheLogAndRefusingAKnownOne();
    void removingAsksFirstAndCanBeUndone();
    void keyboardReachesEveryControlWithAName();
    void screenshotsInTheBusinessTab();
};

void ClientsSectionTest::listsEachClientWithOpenHoursAndWhatItOwes() {
    UiFixture h(threeClients());
    ShownSection shown(*h.state);
    auto* list = child<QTreeWidget>(shown.section, "clientsList");
    // Two rows, not three: the list shows clients with a record, and Zeta has only a log entry.
    QCOMPARE(list->topLevelItemCount(), 2);
    QCOMPARE(cell(list, 0, 0), QStringLiteral("Acme"));
    QCOMPARE(cell(list, 0, 1), QStringLiteral("2.50"));
    QCOMPARE(cell(list, 0, 2), QStringLiteral("$240.00 ($240.00 overdue)"));
    QCOMPARE(cell(list, 1, 0), QStringLiteral("Beta"));
    QCOMPARE(cell(list, 1, 1), QStringLiteral("0.00"));
    // A dash and not "$0.00" stands for a client that owes nothing, while missing hours are
    // written as "0.00".
    QCOMPARE(cell(list, 1, 2), QStringLiteral("\u2014"));
    QVERIFY(!child<QLabel>(shown.section, "clientsEmpty")->isVisible());

    // New time shows at once.
    h.state->changeDatabase([](AppDatabase& db) { db.entries.push_back(makeEntry({.client = "Beta"})); });
    settle();
    // An entry from makeEntry without a length counts as one hour, which takes Beta from 0.00 to
    // 1.00.
    QCOMPARE(cell(list, 1, 1), QStringLiteral("1.00"));

    // Swaps in an empty directory while the log keeps its entries. List and editor must both give
    // way to the empty notice, so the log alone does not fill the list.
    h.state->changeDatabase([](AppDatabase& db) { db.clients = ClientDirectory(); });
    settle();
    QVERIFY(!list->isVisible());
    QVERIFY(child<QLabel>(shown.section, "clientsEmpty")->isVisible());
    QVERIFY(!child<QWidget>(shown.section, "clientEditor")->isVisible());
}

void ClientsSectionTest::editsSaveAtOnceAndTheInvoiceTabTakesThem() {
    UiFixture h(threeClients());
    {
        ShownSection shown(*h.state);
        QWidget& section = shown.section;
        // Acme is in the editor without a click, so the first row is selected from the start. The
        // edits below rely on that.
        QCOMPARE(child<QLabel>(section, "clientEditorTitle")->text(), QStringLiteral("Acme"));
        typeInto(child<QLineEdit>(section, "clientEmail"), QStringLiteral("ap@acme.test"));
        typeInto(child<QLineEdit>(section, "clientVatId"), QStringLiteral("FR40303265045"));
        typeInto(child<QLineEdit>(section, "clientBuyerReference"), QStringLiteral("991-12345-67"));
        auto* address = child<GrowingTextEdit>(section, "clientAddress");
        address->setFocus();
        QTest::keyClicks(address, QStringLiteral("1 Quai"));
        choose(child<QComboBox>(section, "clientCurrency"), QStringLiteral("EUR"));
        auto* tax = child<QLineEdit>(section, "clientTax");
        typeInto(tax, QStringLiteral("20"));
        // Tax is a number field and is committed by Return, unlike the text fields above it.
        QTest::keyClick(tax, Qt::Key_Return);
        choose(child<QComboBox>(section, "clientPaper"), QStringLiteral("A4"));
        choose(child<QComboBox>(section, "clientLanguage"), QStringLiteral("Français"));
        choose(child<QComboBox>(section, "clientReverseCharge"), QStringLiteral("On"));
        // Unreadable tax text changes nothing and shows the stored rate again.
        typeInto(tax, QStringLiteral("twenty"));
        QTest::keyClick(tax, Qt::Key_Return);
        settle();
        QCOMPARE(tax->text(), QStringLiteral("20"));
    }
    // Read after the block has destroyed the section, so what is checked is what outlived it. The
    // database is held in a local because find() returns a pointer, which must not outlive the
    // directory it points into.
    const AppDatabase onDisk = h.saved();
    const ClientRecord* saved = onDisk.clients.find("Acme");
    QVERIFY(saved != nullptr);
    QCOMPARE(QString::fromStdString(saved->email), QStringLiteral("ap@acme.test"));
    QCOMPARE(QString::fromStdString(saved->vatId), QStringLiteral("FR40303265045"));
    QCOMPARE(QString::fromStdString(saved->buyerReference), QStringLiteral("991-12345-67"));
    QCOMPARE(QString::fromStdString(saved->address), QStringLiteral("1 Quai"));
    // These members are optionals, so each comparison also proves that a value is set. For reverse
    // charge that matters most: unset, true and false are three different answers.
    QCOMPARE(saved->defaultCurrency, std::optional<std::string>("EUR"));
    QCOMPARE(saved->defaultTaxRatePercent, std::optional<double>(20));
    QCOMPARE(saved->invoiceOptions.paper, std::optional<PaperSize>(PaperSize::a4));
    QCOMPARE(saved->invoiceOptions.language, std::optional<InvoiceLanguage>(InvoiceLanguage::fr));
    QCOMPARE(saved->invoiceOptions.reverseCharge, std::optional<bool>(true));
    // The one option left alone stays unset, so saving the others must not freeze the business's
    // grouping into the record.
    QVERIFY(!saved->invoiceOptions.grouping.has_value());

    // Choosing the client in the Invoice tab brings the details and the options.
    InvoiceTab invoice(*h.state);
    invoice.resize(980, 700);
    invoice.show();
    settle();
    // Picking the client is what copies the details over; the checks below compare them with what
    // was typed in the section.
    choose(child<QComboBox>(invoice, "invoiceClientPicker"), QStringLiteral("Acme"));
    QCOMPARE(child<QLineEdit>(invoice, "invoiceClientEmail")->text(), QStringLiteral("ap@acme.test"));
    QCOMPARE(child<QComboBox>(invoice, "draftPaper")->currentText(), QStringLiteral("A4"));
    QCOMPARE(child<QComboBox>(invoice, "draftLanguage")->currentText(), QStringLiteral("Français"));
    QVERIFY(child<QCheckBox>(invoice, "draftReverseCharge")->isChecked());
    QCOMPARE(child<QLineEdit>(invoice, "draftClientVatId")->text(), QStringLiteral("FR40303265045"));
    QCOMPARE(child<QLabel>(invoice, "previewTitle")->text(), QStringLiteral("FACTURE"));
    // Acme's rate was set to 20 percent above, yet the tax is zero because reverse charge came
    // along with the other options.
    QCOMPARE(h.state->currentInvoiceDraft().taxAmount(), 0.0);
}

void ClientsSectionTest::optionsLeftToTheBusinessDefaultFollowIt() {
    AppDatabase db = threeClients();
    // Takes a copy, changes it and hands it back: upsert() replaces the record of the same name,
    // so no second Acme appears.
    ClientRecord acme = *db.clients.find("Acme");
    acme.invoiceOptions.paper = PaperSize::a4;
    db.clients.upsert(acme);
    UiFixture h(db);
    ShownSection shown(*h.state);
    auto* paper = child<QComboBox>(shown.section, "clientPaper");
    auto* lines = child<QComboBox>(shown.section, "clientLines");
    QCOMPARE(paper->currentText(), QStringLiteral("A4"));
    // An unset option names the value it currently resolves to in brackets. The text therefore has
    // to change with the profile, from "One per entry" to "One per day", though the client's
    // record stays the same.
    QCOMPARE(lines->currentText(), QStringLiteral("Business default (One per entry)"));
    h.state->changeDatabase(
        [](AppDatabase& changed) { changed.profile.invoiceOptions.grouping = LineGrouping::perDay; });
    settle();
    QCOMPARE(lines->currentText(), QStringLiteral("Business default (One per day)"));

    // Back to the default: the override goes.
    choose(paper, QStringLiteral("Business default (US Letter)"));
    // Storing US Letter as a value would look the same in the box but stop following the business,
    // so the option itself must be unset. Paper was Acme's sole override, which leaves the whole
    // set empty.
    QVERIFY(!h.saved().clients.find("Acme")->invoiceOptions.paper.has_value());
    QVERIFY(h.saved().clients.find("Acme")->invoiceOptions.isEmpty());
}

void ClientsSectionTest::addingAClientOfTheLogAndRefusingAKnownOne() {
    UiFixture h(threeClients());
    ShownSection shown(*h.state);
    auto* name = child<QComboBox>(shown.section, "clientsAddName");
    // Only the log's clients without a record are offered.
    QCOMPARE(name->count(), 1);
    QCOMPARE(name->itemText(0), QStringLiteral("Zeta"));

    // Written in capitals on purpose: the name has to match the record whatever its case, and the
    // message uses the stored spelling "Beta".
    name->setEditText(QStringLiteral("BETA"));
    QTest::mouseClick(child<QPushButton>(shown.section, "clientsAddButton"), Qt::LeftButton);
    settle();
    auto* problem = child<QLabel>(shown.section, "clientsAddProblem");
    QVERIFY(problem->isVisible());
    QCOMPARE(problem->text(), QStringLiteral("Beta is already in Clients."));

    name->setEditText(QStringLiteral("Zeta"));
    // Adds by Return in the name field, where the refused attempt used the button, so both ways in
    // are covered. Success must also clear the earlier problem.
    name->lineEdit()->setFocus();
    QTest::keyClick(name->lineEdit(), Qt::Key_Return);
    settle();
    QVERIFY(!problem->isVisible());
    QVERIFY(h.saved().clients.find("Zeta") != nullptr);
    auto* list = child<QTreeWidget>(shown.section, "clientsList");
    QCOMPARE(list->topLevelItemCount(), 3);
    QCOMPARE(list->currentItem()->text(0), QStringLiteral("Zeta"));
    // Straight on to its details.
    QVERIFY(child<QLineEdit>(shown.section, "clientEmail")->hasFocus());
    // Zeta now has a record, and no other client of the log lacks one, so nothing is left to
    // offer.
    QCOMPARE(name->count(), 0);
}

void ClientsSectionTest::removingAsksFirstAndCanBeUndone() {
    UiFixture h(threeClients());
    ShownSection shown(*h.state);
    QStringList asked;
    bool answer = false;
    shown.section.setRemoveQuestion([&](QWidget*, const QString& client) {
        asked << client;
        return answer;
    });
    auto* list = child<QTreeWidget>(shown.section, "clientsList");
    // Row 1 is Beta; the removal acts on the current row.
    list->setCurrentItem(list->topLevelItem(1));
    settle();
    QTest::mouseClick(child<QPushButton>(shown.section, "clientRemoveButton"), Qt::LeftButton);
    settle();
    QCOMPARE(asked, QStringList{QStringLiteral("Beta")});
    // Asked once and answered with no: the record must still be on disk.
    QVERIFY(h.saved().clients.find("Beta") != nullptr);

    // Delete in the list asks the same question.
    answer = true;
    list->setFocus();
    QTest::keyClick(list, Qt::Key_Delete);
    settle();
    // Two questions after two attempts, so the key neither skips the question nor asks twice.
    QCOMPARE(asked.size(), 2);
    QVERIFY(h.saved().clients.find("Beta") == nullptr);
    QCOMPARE(list->topLevelItemCount(), 1);
    QCOMPARE(h.state->statusBanner(), std::optional<std::string>("Removed Beta from Clients."));
    QCOMPARE(h.state->bannerAction(), BannerAction::undo);

    // Undo has to bring back the stored record as well as the row, so the file is read before the
    // list is counted.
    h.state->undo();
    settle();
    QVERIFY(h.saved().clients.find("Beta") != nullptr);
    QCOMPARE(list->topLevelItemCount(), 2);
}

void ClientsSectionTest::keyboardReachesEveryControlWithAName() {
    UiFixture h(threeClients());
    ShownSection shown(*h.state);
    const std::vector<QWidget*> chain = tabChain(shown.section);
    // The order check below judges just the controls that are in the chain. Looking for the list
    // and the remove button first makes sure that neither has dropped out of it.
    QVERIFY(std::find(chain.begin(), chain.end(), child<QTreeWidget>(shown.section, "clientsList")) !=
            chain.end());
    QVERIFY(std::find(chain.begin(), chain.end(), child<QPushButton>(shown.section, "clientRemoveButton")) !=
            chain.end());
    QVERIFY2(tabOrderFault(shown.section).isEmpty(), qPrintable(tabOrderFault(shown.section)));
    QVERIFY2(unnamedControls(shown.section).isEmpty(), qPrintable(unnamedControls(shown.section).join(", ")));
    QVERIFY2(unlabelledFields(shown.section).isEmpty(),
             qPrintable(unlabelledFields(shown.section).join(", ")));
}

void ClientsSectionTest::screenshotsInTheBusinessTab() {
    AppDatabase db = threeClients();
    ClientRecord acme = *db.clients.find("Acme");
    // Fills the editor with a two-line address and a French invoice language, so that the layout
    // is judged with content in it.
    acme.email = "ap@acme.test";
    acme.address = "1 Quai des Chartrons\n33000 Bordeaux";
    acme.vatId = "FR40303265045";
    acme.invoiceOptions.language = InvoiceLanguage::fr;
    db.clients.upsert(acme);
    // Light first, then dark. Fixture and section are built anew for each pass, after the palette,
    // and the palette's name keeps the two pictures apart.
    for (bool dark : {false, true}) {
        ScopedPalette palette(lightOrDarkPalette(dark));
        UiFixture h(db);
        ShownSection shown(*h.state);
        QVERIFY2(layoutFaults(shown.section).isEmpty(), qPrintable(layoutFaults(shown.section).join("; ")));
        QVERIFY(saveScreenshot(shown.section,
                               scaledName(QStringLiteral("clients-section-%1").arg(paletteName(dark)))));
    }
}

QTEST_MAIN(ClientsSectionTest)
#include "clients_section_test.moc"
