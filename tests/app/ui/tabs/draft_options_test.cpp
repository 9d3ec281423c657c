/*
 * Tests the options of a single invoice draft in an InvoiceTab. Choosing a client fills the draft
 * from two sources, the client's record first and the business profile for what the record leaves
 * open; edits in the tab then lie on top as overrides. The tests pick Acme, open the options where
 * they need them, and compare the draft from currentInvoiceDraft(), the preview labels and the
 * stored database. Overrides belong to the draft, so the stored profile and client record must not
 * change with them.
 */
#include "ui_fixture.h"
#include "widget_lookup.h"

#include "ui/invoice/invoice_tab.h"
#include "ui/widgets/elided_label.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

using namespace tallyloom;
using namespace tallyloom::testing;

namespace {

// Acme bills in A4 by its record; the business groups lines per day.
AppDatabase acmeInA4() {
    AppDatabase db = AppDatabase::fresh();
    db.profile.businessName = "Studio Nord";
    // A rate above zero gives reverse charge something to remove: 19 percent on the 200 of the two
    // entries would make 238.
    db.profile.defaultTaxRatePercent = 19;
    // The entries below fall on two days, so grouping per day yields two invoice lines of 100
    // each.
    db.profile.invoiceOptions.grouping = LineGrouping::perDay;
    db.entries = {makeEntry({.date = "2025-03-03", .client = "Acme", .currency = "EUR"}),
                  makeEntry({.date = "2025-03-11", .client = "Acme", .currency = "EUR"})};
    ClientRecord acme;
    acme.name = "Acme";
    acme.invoiceOptions.paper = PaperSize::a4;
    db.clients.upsert(acme);
    return db;
}

// Same name as the wrapper in another test program but for an InvoiceTab; the unnamed namespace
// keeps it local to its own source. Declare it after the fixture, as it takes the fixture's state.
struct ShownTab {
    explicit ShownTab(TallyloomAppState& state)
        : tab(state) {
        tab.resize(980, 760);
        tab.show();
        settle();
    }
    InvoiceTab tab;
};

// On the box itself: a check box stretched across the form takes clicks on its box and text only.
void clickBox(QCheckBox* box) {
    // Without a point, mouseClick aims at the middle of the widget, which in a wide box lies
    // beyond the text. Six pixels from the left at half height lands on the box.
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(6, box->height() / 2));
    settle();
}

void openOptions(QWidget& tab) {
    auto* toggle = child<QToolButton>(tab, "draftOptionsToggle");
    // Space toggles, so a second press would close the options again. The test makes it harmless
    // to call this when they are already open.
    if (!toggle->isChecked()) {
        toggle->setFocus();
        QTest::keyClick(toggle, Qt::Key_Space);
        settle();
    }
}

} // namespace

// Each test starts from a new fixture on acmeInA4(), so overrides made in one do not reach the
// next.
class DraftOptionsTest : public QObject {
    Q_OBJECT
private slots:
    void startsFromTheClientAndChangesOnlyTheDraft();
    void servicePeriodAndTaxIdsAreTheDrafts();
    void aLogoThatCannotBeDrawnIsToldBeforeAndAfterTheExport();
    void keyboardOpensTheOptionsAndReachesThemInOrder();
    void screenshotsOfAGermanReverseChargeDraft();
};

void DraftOptionsTest::startsFromTheClientAndChangesOnlyTheDraft() {
    UiFixture h(acmeInA4());
    ShownTab shown(*h.state);
    QWidget& tab = shown.tab;
    QVERIFY(!child<QWidget>(tab, "draftOptionsBody")->isVisible());
    choose(child<QComboBox>(tab, "invoiceClientPicker"), QStringLiteral("Acme"));
    // Shows the two sources side by side: A4 comes from Acme's record, "One per day" from the
    // business. It is read while the options are still closed.
    QCOMPARE(child<ElidedLabel>(tab, "draftOptionsSummary")->text(),
             QStringLiteral("A4 \u00B7 English \u00B7 One per day"));
    openOptions(tab);
    QVERIFY(child<QWidget>(tab, "draftOptionsBody")->isVisible());
    QCOMPARE(child<QComboBox>(tab, "draftPaper")->currentText(), QStringLiteral("A4"));
    QCOMPARE(child<QComboBox>(tab, "draftLines")->currentText(), QStringLiteral("One per day"));
    // Values taken from the client or the business are no overrides, so there is nothing to reset
    // yet.
    QVERIFY(!child<QPushButton>(tab, "draftOptionsReset")->isEnabled());

    // Taken before the first edit and compared as a whole further down, so a change to any
    // compared part of the stored database would be noticed.
    const AppDatabase before = h.saved();
    choose(child<QComboBox>(tab, "draftLanguage"), QStringLiteral("Deutsch"));
    clickBox(child<QCheckBox>(tab, "draftReverseCharge"));
    settle();
    const InvoiceDraft draft = h.state->currentInvoiceDraft();
    QCOMPARE(draft.options.language, InvoiceLanguage::de);
    QVERIFY(draft.options.reverseCharge);
    // Setting the language and reverse charge must leave the client's paper in place: overrides
    // are kept option by option.
    QCOMPARE(draft.options.paper, PaperSize::a4);
    // The preview follows: German title, no tax line under reverse charge.
    QCOMPARE(child<QLabel>(tab, "previewTitle")->text(), QStringLiteral("RECHNUNG"));
    QVERIFY(!child<QLabel>(tab, "previewTax")->isVisible());
    QCOMPARE(child<QLabel>(tab, "previewDueDate")->text(), QStringLiteral("F\u00C4LLIG AM: 28.03.2025"));
    // The total stays at 200 because no tax is added. The text has the euro sign after a
    // non-breaking space, so an ordinary space in the expected string would not match.
    QCOMPARE(child<QLabel>(tab, "previewTotal")->text(), QStringLiteral("GESAMT (EUR): 200,00\u00A0\u20AC"));
    // The labels for the line amounts share one object name, and child() would return just one of
    // them; findChildren() gives the list.
    const auto lineAmounts = tab.findChildren<QLabel*>(QStringLiteral("previewLineAmount"));
    QCOMPARE(lineAmounts.at(0)->text(), QStringLiteral("100,00\u00A0\u20AC"));
    // The service period shows once it is printed.
    QVERIFY(!child<QLabel>(tab, "previewServicePeriod")->isVisible());
    clickBox(child<QCheckBox>(tab, "draftServicePeriod"));
    QCOMPARE(child<QLabel>(tab, "previewServicePeriod")->text(),
             QStringLiteral("Leistungszeitraum 03.03.2025 \u2013 11.03.2025"));
    QVERIFY(child<QLabel>(tab, "draftOptionsChanged")->isVisible());
    // Nothing of the document changed.
    QCOMPARE(h.saved(), before);

    QTest::mouseClick(child<QPushButton>(tab, "draftOptionsReset"), Qt::LeftButton);
    settle();
    // Reset drops the overrides rather than writing defaults over them. English and the tax line
    // come back because the draft falls through to the client and the business again.
    QVERIFY(h.state->invoice().optionOverrides().isEmpty());
    QCOMPARE(child<QComboBox>(tab, "draftLanguage")->currentText(), QStringLiteral("English"));
    QVERIFY(child<QLabel>(tab, "previewTax")->isVisible());
}

void DraftOptionsTest::servicePeriodAndTaxIdsAreTheDrafts() {
    UiFixture h(acmeInA4());
    ShownTab shown(*h.state);
    QWidget& tab = shown.tab;
    choose(child<QComboBox>(tab, "invoiceClientPicker"), QStringLiteral("Acme"));
    openOptions(tab);
    auto* from = child<QLineEdit>(tab, "draftServiceFrom");
    auto* to = child<QLineEdit>(tab, "draftServiceTo");
    // The placeholders are the dates of the earliest and the latest entry, which is the period
    // used while nothing is typed.
    QCOMPARE(from->placeholderText(), QStringLiteral("2025-03-03"));
    QCOMPARE(to->placeholderText(), QStringLiteral("2025-03-11"));
    from->setFocus();
    QTest::keyClicks(from, QStringLiteral("2025-03-01"));
    settle();
    // Only the start was typed. The end is filled in from the entries, so the edited period runs
    // from 2025-03-01 to 2025-03-11.
    QCOMPARE(h.state->invoice().editedServicePeriod(),
             std::optional<ServicePeriod>(ServicePeriod{"2025-03-01", "2025-03-11"}));
    from->selectAll();
    QTest::keyClick(from, Qt::Key_Backspace);
    settle();
    // An emptied field means "no edit" and not an empty date, so the whole override has to go.
    QCOMPARE(h.state->invoice().editedServicePeriod(), std::nullopt);

    auto* vatId = child<QLineEdit>(tab, "draftClientVatId");
    vatId->setFocus();
    QTest::keyClicks(vatId, QStringLiteral("DE811569869"));
    auto* reference = child<QLineEdit>(tab, "draftBuyerReference");
    reference->setFocus();
    QTest::keyClicks(reference, QStringLiteral("04011000-1234512345-06"));
    settle();
    const InvoiceDraft draft = h.state->currentInvoiceDraft();
    QCOMPARE(QString::fromStdString(draft.clientVatId), QStringLiteral("DE811569869"));
    QCOMPARE(QString::fromStdString(draft.buyerReference), QStringLiteral("04011000-1234512345-06"));
}

void DraftOptionsTest::aLogoThatCannotBeDrawnIsToldBeforeAndAfterTheExport() {
    AppDatabase db = acmeInA4();
    db.profile.logoFile = "logo.svg";
    UiFixture h(db);
    // Written after the fixture, which provides the folder, and before the tab is built. The
    // content is not valid SVG, so the file exists but cannot be drawn.
    writeFile(h.dir / "Tallyloom" / "logo.svg", "<svg this is not");
    ShownTab shown(*h.state);
    QWidget& tab = shown.tab;
    choose(child<QComboBox>(tab, "invoiceClientPicker"), QStringLiteral("Acme"));
    auto* problem = child<QLabel>(tab, "invoiceLogoProblem");
    QVERIFY(problem->isVisible());
    QVERIFY2(problem->text().startsWith(QStringLiteral("The logo will be left out of this invoice: ")),
             qPrintable(problem->text()));

    // Queued before the click, since the export asks for its target as soon as the button is
    // pressed.
    h.platform.fake.saveAnswers.push_back(h.dir / "acme.pdf");
    QTest::mouseClick(child<QPushButton>(tab, "exportInvoiceButton"), Qt::LeftButton);
    settle();
    // A logo that fails does not stop the export: the invoice is recorded, and the banner tells of
    // both the saved file and what was left out.
    QCOMPARE(h.state->db().exportedInvoices.size(), std::size_t(1));
    const std::string banner = h.state->statusBanner().value_or("");
    QVERIFY2(banner.starts_with("Saved acme.pdf. The logo was left out: "), banner.c_str());

    // A logo that draws takes the warning away.
    h.state->changeDatabase([](AppDatabase& changed) { changed.profile.logoFile.clear(); });
    settle();
    QVERIFY(!problem->isVisible());
}

void DraftOptionsTest::keyboardOpensTheOptionsAndReachesThemInOrder() {
    UiFixture h(acmeInA4());
    ShownTab shown(*h.state);
    QWidget& tab = shown.tab;
    choose(child<QComboBox>(tab, "invoiceClientPicker"), QStringLiteral("Acme"));
    // Taken with the options closed, as the measure for the open form. The toggle must be in it,
    // or the keyboard could not open the options at all.
    const std::vector<QWidget*> closed = tabChain(tab);
    QVERIFY(std::find(closed.begin(), closed.end(), child<QWidget>(tab, "draftOptionsToggle")) !=
            closed.end());
    openOptions(tab);
    // Tall enough for the whole form: the order is judged by position, and a scrolled-away list
    // would sit below the footer.
    tab.resize(980, 1400);
    settle();
    const std::vector<QWidget*> open = tabChain(tab);
    // Opening has to add more than ten controls to the chain, so a body that is visible but out of
    // the keyboard's reach fails here.
    QVERIFY(open.size() > closed.size() + 10);
    QVERIFY(std::find(open.begin(), open.end(), child<QWidget>(tab, "draftLanguage")) != open.end());
    QVERIFY2(tabOrderFault(tab).isEmpty(), qPrintable(tabOrderFault(tab)));
    QVERIFY2(unnamedControls(tab).isEmpty(), qPrintable(unnamedControls(tab).join(", ")));
    QVERIFY2(unlabelledFields(tab).isEmpty(), qPrintable(unlabelledFields(tab).join(", ")));
}

void DraftOptionsTest::screenshotsOfAGermanReverseChargeDraft() {
    for (bool dark : {false, true}) {
        // Declared ahead of the fixture and the tab, so both are built after it and are gone
        // before it ends.
        ScopedPalette palette(lightOrDarkPalette(dark));
        UiFixture h(acmeInA4());
        ShownTab shown(*h.state);
        QWidget& tab = shown.tab;
        choose(child<QComboBox>(tab, "invoiceClientPicker"), QStringLiteral("Acme"));
        openOptions(tab);
        // The options are opened first so that they are part of the layout being checked. German
        // then changes the texts of the preview, and reverse charge takes out its tax line.
        choose(child<QComboBox>(tab, "draftLanguage"), QStringLiteral("Deutsch"));
        clickBox(child<QCheckBox>(tab, "draftReverseCharge"));
        settle();
        QVERIFY2(layoutFaults(tab).isEmpty(), qPrintable(layoutFaults(tab).join("; ")));
        // The palette's name goes into the file name, so the dark pass does not overwrite the
        // light one.
        QVERIFY(saveScreenshot(
            tab, scaledName(QStringLiteral("invoice-draft-options-%1").arg(paletteName(dark)))));
    }
}

QTEST_MAIN(DraftOptionsTest)
#include "draft_options_test.moc"
