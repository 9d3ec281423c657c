/*
 * Drives a live BusinessTab with synthetic keys and clicks, then compares what it shows with the
 * profile in memory and the one read back from disk. A test builds its own UiFixture before the
 * ShownTab, so the widgets are gone before the state and platform they were built on. Widgets are
 * found by object name through child(). Text fields are expected to save on the keystroke itself,
 * number fields on Return or on losing focus. h.saved() gives the stored document and
 * h.state->db() the one in memory; where a test reads both, the two must agree.
 */
#include "ui_fixture.h"

#include "ui/business/business_tab.h"
#include "ui/widgets/invoice_growing_text_edit.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QTest>

#include <cmath>
#include <limits>

using namespace tallyloom;
using namespace tallyloom::testing;

namespace {

// Searches the whole tree below parent, since findChild is recursive, and matches both the type T
// and the object name. A miss ends the test program through qFatal with the name in the message,
// so callers use the result without a null check. A renamed widget is therefore reported here and
// not as a crash further on.
template <typename T> T* child(QWidget& parent, const char* name) {
    T* found = parent.findChild<T*>(QString::fromLatin1(name));
    if (!found) {
        qFatal("no child %s", name);
    }
    return found;
}

// Reads the bytes as UTF-8. With a QString on both sides, QCOMPARE can print the two texts when
// they differ.
QString qs(const std::string& value) {
    return QString::fromStdString(value);
}

// Keeps the tab on screen for as long as the wrapper lives. Visibility, focus and layout are
// tested, so the tab needs a real size and must be shown. Declare it after the fixture whose state
// and platform it takes.
struct ShownTab {
    ShownTab(TallyloomAppState& state, Platform& platform)
        : tab(state, platform) {
        tab.resize(980, 600);
        tab.show();
        settle();
    }
    BusinessTab tab;
};

// Replaces the field's text as a user would and commits it with Return.
void typeAndCommit(QLineEdit* field, const QString& text) {
    field->setFocus();
    field->selectAll();
    // Deletes the selection with a key of its own. For an empty text keyClicks sends nothing, and
    // without this key the old text would still be there when Return commits.
    QTest::keyClick(field, Qt::Key_Backspace);
    QTest::keyClicks(field, text);
    QTest::keyClick(field, Qt::Key_Return);
    settle();
}

// Restores the default locale that a test changed.
struct ScopedDefaultLocale {
    // The member previous has no initialiser, so QLocale's default constructor fills it with the
    // default locale before this body runs and replaces that default. The destructor can then put
    // the old one back.
    explicit ScopedDefaultLocale(const QLocale& locale) { QLocale::setDefault(locale); }
    ~ScopedDefaultLocale() { QLocale::setDefault(previous); }
    QLocale previous;
};

} // namespace

// Qt Test runs the private slots as tests in the order declared, apart from init(), which it calls
// ahead of each. No test hands data to the next, so one can be run alone.
class BusinessTabTest : public QObject {
    Q_OBJECT
private slots:
    // Fixes the point as decimal sign and the comma as group separator whatever the machine is set
    // to. Texts such as "1,250.5" below depend on it.
    void init() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }
    void everyKeystrokeSavesAndSurvivesARestart();
    void textFieldsAreBoundToTheProfile();
    void committedNumbersAreStoredAsEntered();
    void unreadableAndNonFiniteNumbersLeaveTheValue();
    void numberFieldsCommitOnFocusLoss();
    void numbersFollowTheUsersLocale();
    void currencyPickerChangesOnlyTheProfile();
    void showsChangesMadeElsewhere();
    void dataButtonsBackUpAndRevealTheFolder();
    void tabFollowsTheFormAndEveryControlHasAName();
    void lookHasNothingCutOrCovered();
    void facturXChoiceIsTheProfilesAndFollowsChangesElsewhere();
};

void BusinessTabTest::everyKeystrokeSavesAndSurvivesARestart() {
    UiFixture h(AppDatabase::fresh());
    {
        ShownTab shown(*h.state, h.platform);
        auto* name = child<QLineEdit>(shown.tab, "businessName");
        name->clear();
        QString typed;
        for (QChar letter : QStringLiteral("Ghost")) {
            // Taken from disk, not from the field, because the backup must equal the document that
            // this key replaces. At the second letter before is "G", the main file must become
            // "Gh" and the backup must hold "G".
            const std::string before = h.saved().profile.businessName;
            // No settle() follows before the files are read, so a save put off to a later event
            // would fail here.
            QTest::keyClick(name, letter.toLatin1());
            typed += letter;
            // Each letter is on disk at once, and the previous document became the backup.
            QCOMPARE(qs(h.saved().profile.businessName), typed);
            QCOMPARE(qs(LocalDatabaseStore(h.backupPath()).load().profile.businessName), qs(before));
        }
    }
    // The block above has already destroyed the first tab, so no widget is left on the state
    // during the restart. The state is then taken from h again for the new tab.
    h.restart();
    QCOMPARE(qs(h.state->db().profile.businessName), QStringLiteral("Ghost"));
    ShownTab again(*h.state, h.platform);
    QCOMPARE(child<QLineEdit>(again.tab, "businessName")->text(), QStringLiteral("Ghost"));
}

// Sends no Return to the one-line fields: the typing alone has to bring the text into the stored
// profile.
void BusinessTabTest::textFieldsAreBoundToTheProfile() {
    UiFixture h(AppDatabase::fresh());
    ShownTab shown(*h.state, h.platform);
    QWidget& tab = shown.tab;
    auto* email = child<QLineEdit>(tab, "businessEmail");
    email->clear();
    QTest::keyClicks(email, QStringLiteral("me@x.test"));
    auto* prefix = child<QLineEdit>(tab, "businessPrefix");
    // With the text selected, the first key replaces the fresh "INV-" instead of adding to it.
    prefix->selectAll();
    QTest::keyClicks(prefix, QStringLiteral("ACME-"));
    auto* address = child<GrowingTextEdit>(tab, "businessAddress");
    address->selectAll();
    QTest::keyClicks(address, QStringLiteral("1 Main St"));
    // In the address Return is text and not a commit: it becomes the "\n" between the two saved
    // lines.
    QTest::keyClick(address, Qt::Key_Return);
    QTest::keyClicks(address, QStringLiteral("VAT 42"));
    auto* notes = child<GrowingTextEdit>(tab, "businessPaymentNotes");
    notes->selectAll();
    QTest::keyClicks(notes, QStringLiteral("Net 15"));
    settle();
    const InvoiceProfile saved = h.saved().profile;
    QCOMPARE(qs(saved.email), QStringLiteral("me@x.test"));
    QCOMPARE(qs(saved.invoicePrefix), QStringLiteral("ACME-"));
    QCOMPARE(qs(saved.address), QStringLiteral("1 Main St\nVAT 42"));
    QCOMPARE(qs(saved.paymentNotes), QStringLiteral("Net 15"));
    // Joins two stored fields: the prefix just typed and the untouched number 1001.
    QCOMPARE(qs(saved.formattedNextInvoiceNumber()), QStringLiteral("ACME-1001"));
}

void BusinessTabTest::committedNumbersAreStoredAsEntered() {
    UiFixture h(AppDatabase::fresh());
    TallyloomAppState& s = *h.state;
    ShownTab shown(s, h.platform);
    QWidget& tab = shown.tab;
    auto* rate = child<QLineEdit>(tab, "businessDefaultRate");
    auto* tax = child<QLineEdit>(tab, "businessDefaultTax");
    auto* next = child<QLineEdit>(tab, "businessNextNumber");
    // The fresh rate of 100 appears as a placeholder, while the invoice number stands in its field
    // as real text.
    QCOMPARE(rate->placeholderText(), QStringLiteral("100"));
    QCOMPARE(next->text(), QStringLiteral("1001"));

    typeAndCommit(rate, QStringLiteral("87.5"));
    QCOMPARE(h.saved().profile.defaultHourlyRate, 87.5);
    QCOMPARE(rate->text(), QStringLiteral("87.5"));
    // No range check: what the user commits is what the profile holds.
    typeAndCommit(rate, QStringLiteral("-10"));
    QCOMPARE(h.saved().profile.defaultHourlyRate, -10.0);
    typeAndCommit(tax, QStringLiteral("150"));
    QCOMPARE(h.saved().profile.defaultTaxRatePercent, 150.0);
    typeAndCommit(tax, QStringLiteral("7.25"));
    QCOMPARE(h.saved().profile.defaultTaxRatePercent, 7.25);
    // The group comma is accepted on input and shown again after the commit: "1,250.5" is stored
    // as 1250.5. The invoice number below is read the same way but shown without grouping.
    typeAndCommit(rate, QStringLiteral("1,250.5"));
    QCOMPARE(h.saved().profile.defaultHourlyRate, 1250.5);
    QCOMPARE(rate->text(), QStringLiteral("1,250.5"));

    typeAndCommit(next, QStringLiteral("2000"));
    QCOMPARE(h.saved().profile.nextInvoiceNumber, std::int64_t(2000));
    QCOMPARE(next->text(), QStringLiteral("2000"));
    // Typed with a group separator it still reads.
    typeAndCommit(next, QStringLiteral("2,500"));
    QCOMPARE(h.saved().profile.nextInvoiceNumber, std::int64_t(2500));
    QCOMPARE(next->text(), QStringLiteral("2500"));
    // The invoice form takes the new number only when it next reads the profile.
    QCOMPARE(qs(s.invNumber()), QStringLiteral("INV-1001"));
    // Zero is stored as given and not taken for an empty field.
    typeAndCommit(next, QStringLiteral("0"));
    QCOMPARE(h.saved().profile.nextInvoiceNumber, std::int64_t(0));
}

void BusinessTabTest::unreadableAndNonFiniteNumbersLeaveTheValue() {
    UiFixture h(AppDatabase::fresh());
    ShownTab shown(*h.state, h.platform);
    QWidget& tab = shown.tab;
    auto* rate = child<QLineEdit>(tab, "businessDefaultRate");
    auto* tax = child<QLineEdit>(tab, "businessDefaultTax");
    auto* next = child<QLineEdit>(tab, "businessNextNumber");
    // Commits starting values first. The rate of 95 differs from the fresh 100 and the number 1500
    // from the fresh 1001, so a fall back to the default would fail just as a wrongly stored value
    // would.
    typeAndCommit(rate, QStringLiteral("95"));
    typeAndCommit(tax, QStringLiteral("8"));
    typeAndCommit(next, QStringLiteral("1500"));

    // The cases fail in different ways: no text, no number, a number with a tail that a lenient
    // parser would read as 12, infinities and nan spelled out, and 1e999, which lies beyond the
    // largest double of about 1.8e308.
    const QString rejectedDecimals[] = {QString(),
                                        QStringLiteral("abc"),
                                        QStringLiteral("12abc"),
                                        QStringLiteral("inf"),
                                        QStringLiteral("-inf"),
                                        QStringLiteral("nan"),
                                        QStringLiteral("1e999")};
    for (const QString& typed : rejectedDecimals) {
        typeAndCommit(rate, typed);
        typeAndCommit(tax, typed);
        // Looks at memory as well as the file. A bad value held in memory could be written by a
        // later save even while the file still looks right.
        QCOMPARE(h.state->db().profile.defaultHourlyRate, 95.0);
        QCOMPARE(h.state->db().profile.defaultTaxRatePercent, 8.0);
        QCOMPARE(h.saved().profile.defaultHourlyRate, 95.0);
        // The field shows the value it kept.
        QCOMPARE(rate->text(), QStringLiteral("95"));
    }
    // A finite rate beyond any real one would overflow an invoice's totals.
    typeAndCommit(rate, QStringLiteral("1e308"));
    // 1e308 is still a finite double, so a test with isfinite alone would let it through. Two
    // hours at that rate would come to 2e308, which is already infinity.
    QCOMPARE(h.saved().profile.defaultHourlyRate, 95.0);
    QCOMPARE(rate->text(), QStringLiteral("95"));
    // "12.5" reads as a number but is not whole. The twenty nines exceed the largest int64_t,
    // 9223372036854775807, and a wrapped or clamped result would show as something other than
    // 1500.
    for (const QString& typed :
         {QString(), QStringLiteral("12.5"), QStringLiteral("x1"), QStringLiteral("99999999999999999999")}) {
        typeAndCommit(next, typed);
        QCOMPARE(h.saved().profile.nextInvoiceNumber, std::int64_t(1500));
        QCOMPARE(next->text(), QStringLiteral("1500"));
    }
    // Every later save still writes a readable document.
    QTest::keyClicks(child<QLineEdit>(tab, "businessName"), QStringLiteral("Z"));
    // The letter typed above forces one more save after all the rejected input, and both checks
    // load that file again.
    QVERIFY(std::isfinite(h.saved().profile.defaultHourlyRate));
    QVERIFY(h.saved().profile.businessName.back() == 'Z');
}

void BusinessTabTest::numberFieldsCommitOnFocusLoss() {
    UiFixture h(AppDatabase::fresh());
    ShownTab shown(*h.state, h.platform);
    // Qt gives keyboard focus to widgets of the active window. Without this call the field might
    // not lose focus below, and nothing would be committed.
    QApplication::setActiveWindow(&shown.tab);
    auto* rate = child<QLineEdit>(shown.tab, "businessDefaultRate");
    rate->setFocus();
    rate->selectAll();
    QTest::keyClicks(rate, QStringLiteral("64"));
    // Not committed while typing.
    QCOMPARE(h.state->db().profile.defaultHourlyRate, 100.0);
    // Moving the focus is the commit here; no Return is sent. The 64 that was only text until now
    // must reach the file.
    child<QLineEdit>(shown.tab, "businessEmail")->setFocus();
    settle();
    QCOMPARE(h.saved().profile.defaultHourlyRate, 64.0);
}

void BusinessTabTest::numbersFollowTheUsersLocale() {
    // Declared first, so German is in force while the fixture and the tab are built and is undone
    // after both are gone.
    ScopedDefaultLocale german(QLocale(QLocale::German, QLocale::Germany));
    UiFixture h(AppDatabase::fresh());
    ShownTab shown(*h.state, h.platform);
    auto* rate = child<QLineEdit>(shown.tab, "businessDefaultRate");
    auto* next = child<QLineEdit>(shown.tab, "businessNextNumber");
    QCOMPARE(next->text(), QStringLiteral("1001"));
    typeAndCommit(rate, QStringLiteral("87,5"));
    QCOMPARE(h.saved().profile.defaultHourlyRate, 87.5);
    QCOMPARE(rate->text(), QStringLiteral("87,5"));
    // A text that tells the locales apart: by German rules the point groups digits and gives 2500,
    // by US rules it would be the fraction 2.5, which an invoice number cannot take.
    typeAndCommit(next, QStringLiteral("2.500"));
    QCOMPARE(h.saved().profile.nextInvoiceNumber, std::int64_t(2500));
}

void BusinessTabTest::currencyPickerChangesOnlyTheProfile() {
    UiFixture h(AppDatabase::fresh());
    TallyloomAppState& s = *h.state;
    ShownTab shown(s, h.platform);
    auto* currency = child<QComboBox>(shown.tab, "businessCurrency");
    QStringList codes;
    for (int i = 0; i < currency->count(); ++i) {
        codes << currency->itemText(i);
    }
    QCOMPARE(codes, (QStringList{"USD", "EUR", "GBP", "CAD", "AUD"}));
    QCOMPARE(currency->currentText(), QStringLiteral("USD"));

    const int eur = currency->findText(QStringLiteral("EUR"));
    currency->setCurrentIndex(eur);
    // QComboBox sends activated() for a user's choice and not for setCurrentIndex(), so the test
    // emits it by hand after moving the index.
    emit currency->activated(eur);
    settle();
    QCOMPARE(qs(h.saved().profile.defaultCurrency), QStringLiteral("EUR"));
    // The invoice in progress keeps its own currency: the profile now says EUR while the form
    // still says USD.
    QCOMPARE(qs(s.invCurrency()), QStringLiteral("USD"));
}

void BusinessTabTest::showsChangesMadeElsewhere() {
    UiFixture h(AppDatabase::fresh());
    TallyloomAppState& s = *h.state;
    ShownTab shown(s, h.platform);
    // Goes through the state and touches no widget, so the tab has to pick up the change by
    // itself. A number field, a combo box and a text field are checked.
    s.changeDatabase([](AppDatabase& db) {
        db.profile.nextInvoiceNumber = 1002;
        db.profile.defaultCurrency = "GBP";
        db.profile.businessName = "Elsewhere";
    });
    settle();
    // No grouping in an invoice number.
    QCOMPARE(child<QLineEdit>(shown.tab, "businessNextNumber")->text(), QStringLiteral("1002"));
    QCOMPARE(child<QComboBox>(shown.tab, "businessCurrency")->currentText(), QStringLiteral("GBP"));
    QCOMPARE(child<QLineEdit>(shown.tab, "businessName")->text(), QStringLiteral("Elsewhere"));
}

void BusinessTabTest::dataButtonsBackUpAndRevealTheFolder() {
    UiFixture h(databaseWith({makeEntry({}), makeEntry({.client = "Zeta"})}));
    TallyloomAppState& s = *h.state;
    ShownTab shown(s, h.platform);
    QWidget& tab = shown.tab;
    const QString storage = child<QLabel>(tab, "businessStorageText")->text();
    QVERIFY2(storage.contains(QString::fromStdString(h.databasePath().string())), qPrintable(storage));
    QVERIFY(storage.endsWith(QStringLiteral("with an automatic .bak backup on every save.")));

    auto* reveal = child<QPushButton>(tab, "revealDataFolderButton");
    QCOMPARE(reveal->text(), QStringLiteral("Reveal Data Folder in File Manager"));
    QTest::mouseClick(reveal, Qt::LeftButton);
    // Comparing the whole vector also proves the count: a second reveal or another path would
    // fail.
    QVERIFY(h.platform.fake.revealed == std::vector<std::filesystem::path>{s.store().directoryURL()});
    QVERIFY(s.store().directoryURL() == h.databasePath().parent_path());

    const std::filesystem::path backup = h.dir / "backup.csv";
    // The answer is queued before the click because the export asks for its target while the click
    // is being handled, as the checks right after it show.
    h.platform.fake.saveAnswers.push_back(backup);
    QTest::mouseClick(child<QPushButton>(tab, "exportFullBackupButton"), Qt::LeftButton);
    QCOMPARE(h.platform.fake.saveRequests.size(), std::size_t(1));
    QCOMPARE(qs(s.statusBanner().value_or("")), QStringLiteral("Exported 2 entries to backup.csv."));
    // A search with rfind from position 0 can match only at the start, so a result of 0 means that
    // the file begins with this header.
    QVERIFY(readFile(backup).rfind("Date,Client,Project", 0) == 0);
}

void BusinessTabTest::tabFollowsTheFormAndEveryControlHasAName() {
    UiFixture h(AppDatabase::fresh());
    ShownTab shown(*h.state, h.platform);
    // An empty result means no fault; otherwise its text becomes the failure message. The other
    // QVERIFY2 checks in this test and the layout test work alike.
    QVERIFY2(tabOrderFault(shown.tab).isEmpty(), qPrintable(tabOrderFault(shown.tab)));
    // Guards the check above against passing on nothing: a chain with no controls in it would have
    // no order to get wrong.
    QVERIFY(tabChain(shown.tab).size() >= 10);
    QVERIFY2(unnamedControls(shown.tab).isEmpty(), qPrintable(unnamedControls(shown.tab).join(", ")));
}

void BusinessTabTest::facturXChoiceIsTheProfilesAndFollowsChangesElsewhere() {
    UiFixture h(AppDatabase::fresh());
    ShownTab shown(*h.state, h.platform);
    auto* box = child<QCheckBox>(shown.tab, "businessAttachFacturX");
    QCOMPARE(box->text(), QStringLiteral("Attach e-invoice data (Factur-X)"));
    QVERIFY(!box->isChecked());
    // Space on the focused box toggles it as a keyboard user would and raises clicked(), which
    // setChecked() does not.
    box->setFocus();
    QTest::keyClick(box, Qt::Key_Space);
    settle();
    QVERIFY(box->isChecked());
    QVERIFY(h.saved().profile.invoiceOptions.attachFacturX);
    // The way back: the stored choice is changed behind the tab, and the box must clear itself.
    h.state->changeDatabase([](AppDatabase& db) { db.profile.invoiceOptions.attachFacturX = false; });
    settle();
    QVERIFY(!box->isChecked());
}

// The filled tab in the light and the dark palette: nothing squeezed, cut or covering anything.
void BusinessTabTest::lookHasNothingCutOrCovered() {
    // Filled fields put more strain on the layout than empty ones, the three-line address above
    // all. One database serves both passes, each with a fixture of its own.
    AppDatabase db = AppDatabase::fresh();
    db.profile.businessName = "Studio North";
    db.profile.email = "billing@studionorth.test";
    db.profile.address = "12 Harbour Road\nPortland, OR 97201\nEIN 12-3456789";
    db.profile.defaultHourlyRate = 120;
    db.profile.defaultTaxRatePercent = 7.5;
    for (bool dark : {false, true}) {
        // Declared ahead of the fixture and the tab, so it outlives both of them.
        ScopedPalette palette(lightOrDarkPalette(dark));
        UiFixture h(db);
        ShownTab shown(*h.state, h.platform);
        QVERIFY2(layoutFaults(shown.tab).isEmpty(), qPrintable(layoutFaults(shown.tab).join("; ")));
        QVERIFY(saveScreenshot(shown.tab, QStringLiteral("business-tab-%1").arg(paletteName(dark))));
    }
}

// Supplies main() and runs the slots. The class with Q_OBJECT is defined in a .cpp file, so its
// generated moc code has to be included after it, or the program would not link.
QTEST_MAIN(BusinessTabTest)
#include "business_tab_test.moc"
