/*
 * Drives the invoice options section through its real widgets and checks what reaches the saved
 * profile, what shows again after a restart and which files appear in the data folder. A test
 * seeds an AppDatabase, hands it to UiFixture and shows the section on the fixture's state and
 * platform; the fixture is declared first so that the section is destroyed before it. Input goes
 * in by keys, clicks or picks, followed by settle, and the result is mostly read back through
 * h.saved(). File panels are scripted, so an answer has to be queued in openAnswers before the
 * button that opens the panel is clicked.
 */
#include "ui_fixture.h"

#include "records/iban.h"
#include "records/logo_file.h"
#include "ui/business/invoice_options_section.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <sys/stat.h>
#include <unistd.h>

using namespace tallyloom;
using namespace tallyloom::testing;

namespace {

// Searches the whole tree below parent by object name and type. A missing widget ends the run
// through qFatal, so callers use the result without a null check; renaming a widget or changing
// its class therefore stops the test program rather than failing one test.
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

// Shows the section at a fixed size and lets pending events run before a test touches it, because
// isVisible is false for anything inside a section that was never shown. The section is a plain
// member, so it goes away at the end of the scope.
struct ShownSection {
    ShownSection(TallyloomAppState& state, Platform& platform)
        : section(state, platform) {
        section.resize(640, 900);
        section.show();
        settle();
    }
    InvoiceOptionsSection section;
};

// Picks the item shown as `text`, as a click in the open list would.
void choose(QComboBox* box, const QString& text) {
    // findText compares the whole text and its case by default. A reworded item ends the run here
    // instead of passing on -1, which would clear the selection.
    const int index = box->findText(text);
    if (index < 0) {
        qFatal("no item %s", qPrintable(text));
    }
    box->setCurrentIndex(index);
    // Qt keeps activated for choices made by the user and does not emit it from setCurrentIndex,
    // so it is sent by hand; a handler connected to that signal would otherwise not run.
    emit box->activated(index);
    settle();
}

// Replaces the content key by key and commits with Return, so the field's own key handling and
// commit signals run as they do for a user, which setText would bypass.
void typeAndCommit(QLineEdit* field, const QString& text) {
    field->setFocus();
    field->selectAll();
    // keyClicks sends nothing for an empty text, so this Backspace on the selection is what
    // empties the field when a test passes QString().
    QTest::keyClick(field, Qt::Key_Backspace);
    QTest::keyClicks(field, text);
    QTest::keyClick(field, Qt::Key_Return);
    settle();
}

// The eight bytes of the PNG signature and 32 filler bytes, 40 in all. It begins like a PNG but
// holds no picture, which is enough for the section to accept it as a logo.
const std::string kPngBytes = std::string("\x89PNG\r\n\x1a\n", 8) + std::string(32, '\x01');

} // namespace

// Each slot builds its own fixture and section, so a test can be run alone or moved without
// changing what the others see.
class InvoiceOptionsSectionTest : public QObject {
    Q_OBJECT
private slots:
    void startsAtThePlainInvoice();
    void everyControlWritesItsMemberAndReadsBackAfterARestart();
    void textFieldsCommitOnFocusLoss();
    void invalidIbanShowsItsHintAndIsNeverSaved();
    void logoIsCopiedIntoTheDataFolderAndRemoved();
    void unreadableOrForeignLogoIsRefusedWithAMessage();
    void removingNeverDeletesOutsideTheDataFolder();
    void screenshot();
};

// Pins what a fresh database shows. The QR box is compared with a default-constructed
// InvoiceOptions, so it follows that default, while the other expectations are fixed here and have
// to be changed along with theirs.
void InvoiceOptionsSectionTest::startsAtThePlainInvoice() {
    UiFixture h(AppDatabase::fresh());
    ShownSection shown(*h.state, h.platform);
    QWidget& s = shown.section;
    QCOMPARE(child<QComboBox>(s, "invoicePaper")->currentText(), QStringLiteral("US Letter"));
    QCOMPARE(child<QComboBox>(s, "invoiceLanguage")->currentText(), QStringLiteral("English"));
    QCOMPARE(child<QComboBox>(s, "invoiceLines")->currentText(), QStringLiteral("One per entry"));
    QCOMPARE(child<QComboBox>(s, "invoiceRounding")->currentText(), QStringLiteral("None"));
    QVERIFY(!child<QCheckBox>(s, "invoiceReverseCharge")->isChecked());
    QCOMPARE(child<QCheckBox>(s, "invoicePaymentQr")->isChecked(), InvoiceOptions{}.paymentQrCode);
    QCOMPARE(child<QLabel>(s, "businessLogoName")->text(), QStringLiteral("No logo"));
    QVERIFY(!child<QPushButton>(s, "removeLogoButton")->isEnabled());
    // Both helpers return a description of what they object to: an empty result is the pass, and
    // anything else becomes the failure message.
    QVERIFY2(unnamedControls(s).isEmpty(), qPrintable(unnamedControls(s).join(", ")));
    QVERIFY2(tabOrderFault(s).isEmpty(), qPrintable(tabOrderFault(s)));
}

// Sets each option and payment control once, compares the saved profile with the expected one,
// then restarts and reads the same values from a new section. A control that is saved but not
// loaded, or the reverse, fails one of the two halves.
void InvoiceOptionsSectionTest::everyControlWritesItsMemberAndReadsBackAfterARestart() {
    UiFixture h(AppDatabase::fresh());
    {
        // The inner block ends this section before h.restart() below; one still alive there would
        // be bound to the state from before the restart.
        ShownSection shown(*h.state, h.platform);
        QWidget& s = shown.section;
        choose(child<QComboBox>(s, "invoicePaper"), QStringLiteral("A4"));
        choose(child<QComboBox>(s, "invoiceLanguage"), QStringLiteral("Français"));
        choose(child<QComboBox>(s, "invoiceLines"), QStringLiteral("One per project and task"));
        choose(child<QComboBox>(s, "invoiceRounding"), QStringLiteral("Up to 15 min per entry"));
        // One click inverts a box, so the expected values are the opposites of the defaults: the
        // first two end up on and the QR code at !InvoiceOptions{}.paymentQrCode.
        for (const char* name : {"invoiceServicePeriod", "invoiceReverseCharge", "invoicePaymentQr"}) {
            child<QCheckBox>(s, name)->click();
        }
        typeAndCommit(child<QLineEdit>(s, "invoiceTaxNote"), QStringLiteral("Kein Ausweis der Umsatzsteuer"));
        typeAndCommit(child<QLineEdit>(s, "businessVatId"), QStringLiteral("DE123456789"));
        typeAndCommit(child<QLineEdit>(s, "businessTaxNumber"), QStringLiteral("12/345/67890"));
        // Typed in lower case without spaces: the 22 characters must come back in upper case as
        // five groups of four and a last group of two.
        typeAndCommit(child<QLineEdit>(s, "businessIban"), QStringLiteral("de89370400440532013000"));
        typeAndCommit(child<QLineEdit>(s, "businessBic"), QStringLiteral("COBADEFFXXX"));
        typeAndCommit(child<QLineEdit>(s, "businessAccountHolder"), QStringLiteral("Anna Muster"));
    }
    const InvoiceProfile saved = h.saved().profile;
    // Starts from the defaults and changes only what was set above, so the comparison takes the
    // options as a whole and not member by member.
    InvoiceOptions expected;
    expected.paper = PaperSize::a4;
    expected.language = InvoiceLanguage::fr;
    expected.grouping = LineGrouping::perProjectAndTask;
    expected.rounding = TimeRounding::upTo15;
    expected.printServicePeriod = true;
    expected.reverseCharge = true;
    expected.paymentQrCode = !InvoiceOptions{}.paymentQrCode;
    expected.taxNote = "Kein Ausweis der Umsatzsteuer";
    QVERIFY(saved.invoiceOptions == expected);
    QCOMPARE(qs(saved.vatId), QStringLiteral("DE123456789"));
    QCOMPARE(qs(saved.taxNumber), QStringLiteral("12/345/67890"));
    // Stored in the printed form, whatever the spacing and case typed.
    QCOMPARE(qs(saved.payment.iban), QStringLiteral("DE89 3704 0044 0532 0130 00"));
    QCOMPARE(qs(saved.payment.bic), QStringLiteral("COBADEFFXXX"));
    QCOMPARE(qs(saved.payment.accountHolder), QStringLiteral("Anna Muster"));
    // Nothing outside the section's members moved.
    InvoiceProfile others = saved;
    // Resets on a copy what this test changed; the rest must equal a fresh profile. A new control
    // that writes another profile member needs that member reset here too.
    others.invoiceOptions = {};
    others.vatId.clear();
    others.taxNumber.clear();
    others.payment = {};
    QVERIFY(others == AppDatabase::fresh().profile);

    // The section after this is built from *h.state again, so its texts can only come from what
    // was loaded, not from the widgets typed into above.
    h.restart();
    ShownSection again(*h.state, h.platform);
    QWidget& s = again.section;
    QCOMPARE(child<QComboBox>(s, "invoicePaper")->currentText(), QStringLiteral("A4"));
    QCOMPARE(child<QComboBox>(s, "invoiceLanguage")->currentText(), QStringLiteral("Français"));
    QCOMPARE(child<QComboBox>(s, "invoiceLines")->currentText(), QStringLiteral("One per project and task"));
    QCOMPARE(child<QComboBox>(s, "invoiceRounding")->currentText(), QStringLiteral("Up to 15 min per entry"));
    QVERIFY(child<QCheckBox>(s, "invoiceServicePeriod")->isChecked());
    QVERIFY(child<QCheckBox>(s, "invoiceReverseCharge")->isChecked());
    QCOMPARE(child<QCheckBox>(s, "invoicePaymentQr")->isChecked(), expected.paymentQrCode);
    QCOMPARE(child<QLineEdit>(s, "invoiceTaxNote")->text(), QStringLiteral("Kein Ausweis der Umsatzsteuer"));
    QCOMPARE(child<QLineEdit>(s, "businessVatId")->text(), QStringLiteral("DE123456789"));
    QCOMPARE(child<QLineEdit>(s, "businessTaxNumber")->text(), QStringLiteral("12/345/67890"));
    QCOMPARE(child<QLineEdit>(s, "businessIban")->text(), QStringLiteral("DE89 3704 0044 0532 0130 00"));
    QCOMPARE(child<QLineEdit>(s, "businessBic")->text(), QStringLiteral("COBADEFFXXX"));
    QCOMPARE(child<QLineEdit>(s, "businessAccountHolder")->text(), QStringLiteral("Anna Muster"));
}

void InvoiceOptionsSectionTest::textFieldsCommitOnFocusLoss() {
    UiFixture h(AppDatabase::fresh());
    ShownSection shown(*h.state, h.platform);
    // Qt gives keyboard focus only to widgets in the active window, and the commit tested here
    // hangs on the field losing that focus.
    QApplication::setActiveWindow(&shown.section);
    auto* vat = child<QLineEdit>(shown.section, "businessVatId");
    vat->setFocus();
    QTest::keyClicks(vat, QStringLiteral("FR12345678901"));
    settle();
    // Typing alone saves nothing; leaving the field does.
    QCOMPARE(qs(h.saved().profile.vatId), QString());
    // Moving to another field is the commit here; no Return is sent, unlike in typeAndCommit.
    child<QLineEdit>(shown.section, "businessTaxNumber")->setFocus();
    settle();
    QCOMPARE(qs(h.saved().profile.vatId), QStringLiteral("FR12345678901"));
}

void InvoiceOptionsSectionTest::invalidIbanShowsItsHintAndIsNeverSaved() {
    AppDatabase db = AppDatabase::fresh();
    // A refusal needs a stored number to leave alone. With an empty profile, a refused input that
    // wiped the account would look the same as one that was merely not saved.
    db.profile.payment.iban = "DE89 3704 0044 0532 0130 00";
    UiFixture h(db);
    ShownSection shown(*h.state, h.platform);
    auto* field = child<QLineEdit>(shown.section, "businessIban");
    auto* hint = child<QLabel>(shown.section, "businessIbanHint");
    QVERIFY(!hint->isVisible());

    struct Case {
        const char* typed;
        iban::IbanProblem problem;
    };
    // One row for each kind of problem. The first is the stored number with its last digit changed
    // from 0 to 1, so only the checksum is wrong; the second stops after eight characters; the
    // third has hyphens in place of spaces; the fourth lacks the leading country letters.
    const Case refused[] = {
        {"DE89 3704 0044 0532 0130 01", iban::IbanProblem::badChecksum},
        {"DE89 3704", iban::IbanProblem::wrongLength},
        {"DE89-3704-0044-0532-0130-00", iban::IbanProblem::invalidCharacters},
        {"8937 0400 4405 3201 3000", iban::IbanProblem::badCountry},
    };
    for (const Case& c : refused) {
        typeAndCommit(field, QString::fromLatin1(c.typed));
        // The expected hint comes from iban::check and iban::hint, which leaves the wording to
        // them. The kind of problem is compared first, to make sure that the row triggers the case
        // it names.
        const iban::IbanCheck result = iban::check(c.typed);
        QCOMPARE(static_cast<int>(result.problem), static_cast<int>(c.problem));
        QVERIFY2(hint->isVisible(), c.typed);
        QCOMPARE(hint->text(), qs(iban::hint(result)));
        // The typed text stays for the user to fix; the saved number is the old one.
        QCOMPARE(field->text(), QString::fromLatin1(c.typed));
        QCOMPARE(qs(h.saved().profile.payment.iban), QStringLiteral("DE89 3704 0044 0532 0130 00"));
    }

    // Fixing the typo takes the hint away at once, before it is committed.
    field->setFocus();
    // The first key replaces the selected text. The hint is then checked without settle, so it has
    // to go while the key events themselves are handled.
    field->selectAll();
    QTest::keyClicks(field, QStringLiteral("GB82 WEST 1234 5698 7654 32"));
    QVERIFY(!hint->isVisible());
    QTest::keyClick(field, Qt::Key_Return);
    settle();
    QCOMPARE(qs(h.saved().profile.payment.iban), QStringLiteral("GB82 WEST 1234 5698 7654 32"));

    // An empty field removes the account.
    typeAndCommit(field, QString());
    QVERIFY(!hint->isVisible());
    QCOMPARE(qs(h.saved().profile.payment.iban), QString());
}

void InvoiceOptionsSectionTest::logoIsCopiedIntoTheDataFolderAndRemoved() {
    UiFixture h(AppDatabase::fresh());
    ShownSection shown(*h.state, h.platform);
    QWidget& s = shown.section;
    // The space, the capitals and the upper-case extension must all vanish: the copy is called
    // logo.png whatever the picked file's name.
    const std::filesystem::path picked = h.dir / "Studio Logo.PNG";
    writeFile(picked, kPngBytes);
    // Queued before the click, since the click opens the panel and the fake platform answers it
    // from this list.
    h.platform.fake.openAnswers.push_back(picked);
    QTest::mouseClick(child<QPushButton>(s, "chooseLogoButton"), Qt::LeftButton);
    settle();

    QCOMPARE(h.platform.fake.openRequests.size(), std::size_t(1));
    // The second pair of parentheses is needed: without it the preprocessor would split the braced
    // list at its commas into several macro arguments.
    QVERIFY((h.platform.fake.openRequests[0].allowedExtensions ==
             std::vector<std::string>{"png", "jpg", "jpeg", "svg"}));
    QCOMPARE(qs(h.saved().profile.logoFile), QStringLiteral("logo.png"));
    const std::filesystem::path copy = h.databasePath().parent_path() / "logo.png";
    QVERIFY(readFile(copy) == kPngBytes);
    struct stat status {};
    QCOMPARE(::stat(copy.c_str(), &status), 0);
    // The mask keeps the permission bits and drops the file type; 0600 lets only the owner read
    // and write the copy.
    QCOMPARE(status.st_mode & 0777, mode_t(0600));
    // The profile names the copy, not the picked file: it may go away.
    std::filesystem::remove(picked);
    QCOMPARE(child<QLabel>(s, "businessLogoName")->text(), QStringLiteral("logo.png"));
    QVERIFY(child<QPushButton>(s, "removeLogoButton")->isEnabled());

    // An SVG replaces it under its own extension.
    const std::filesystem::path svg = h.dir / "mark.svg";
    writeFile(svg, "<?xml version=\"1.0\"?>\n<svg xmlns=\"http://www.w3.org/2000/svg\"/>");
    h.platform.fake.openAnswers.push_back(svg);
    QTest::mouseClick(child<QPushButton>(s, "chooseLogoButton"), Qt::LeftButton);
    settle();
    QCOMPARE(qs(h.saved().profile.logoFile), QStringLiteral("logo.svg"));
    // Cancelling the panel changes nothing.
    h.platform.fake.openAnswers.push_back(std::nullopt);
    QTest::mouseClick(child<QPushButton>(s, "chooseLogoButton"), Qt::LeftButton);
    settle();
    QCOMPARE(qs(h.saved().profile.logoFile), QStringLiteral("logo.svg"));

    QTest::mouseClick(child<QPushButton>(s, "removeLogoButton"), Qt::LeftButton);
    settle();
    QCOMPARE(qs(h.saved().profile.logoFile), QString());
    QCOMPARE(child<QLabel>(s, "businessLogoName")->text(), QStringLiteral("No logo"));
    QVERIFY(!child<QPushButton>(s, "removeLogoButton")->isEnabled());
    // The copy goes with it, and so did the PNG when the SVG replaced it.
    QVERIFY(!std::filesystem::exists(h.databasePath().parent_path() / "logo.svg"));
    QVERIFY(!std::filesystem::exists(copy));
}

void InvoiceOptionsSectionTest::unreadableOrForeignLogoIsRefusedWithAMessage() {
    AppDatabase db = AppDatabase::fresh();
    // The profile names a logo whose file is not created, so each refusal can be checked twice:
    // the name must stay, and no logo.png may turn up in the data folder.
    db.profile.logoFile = "logo.png";
    UiFixture h(db);
    ShownSection shown(*h.state, h.platform);
    QWidget& s = shown.section;
    auto* problem = child<QLabel>(s, "businessLogoProblem");

    const std::filesystem::path text = h.dir / "notes.png";
    writeFile(text, "just some words, not a picture");
    const std::filesystem::path locked = h.dir / "locked.png";
    writeFile(locked, kPngBytes);
    // With no permission bits the file exists but can't be opened, while gone.png is not there at
    // all; both lead to the same wording.
    std::filesystem::permissions(locked, std::filesystem::perms::none);
    const std::filesystem::path huge = h.dir / "huge.png";
    // The limit's worth of zero bytes after the 40 bytes of kPngBytes puts the file 40 bytes over
    // it. It still begins like a PNG, so the size is the only reason left to refuse it.
    writeFile(huge, kPngBytes + std::string(kMaxLogoBytes, '\0'));
    struct Case {
        std::filesystem::path picked;
        QString message;
    };
    const bool root = ::geteuid() == 0; // root reads a file whatever its mode
    std::vector<Case> cases = {
        {text, QStringLiteral("The file “notes.png” is not a PNG, JPEG or SVG picture.")},
        {h.dir / "gone.png", QStringLiteral("The file “gone.png” couldn’t be read.")},
        {huge, QStringLiteral("The logo “huge.png” is larger than 5 MB.")},
    };
    // For root the locked file would be accepted: no message would show and a logo.png would
    // appear, against the checks in the loop.
    if (!root) {
        cases.push_back({locked, QStringLiteral("The file “locked.png” couldn’t be read.")});
    }
    for (const Case& c : cases) {
        h.platform.fake.openAnswers.push_back(c.picked);
        QTest::mouseClick(child<QPushButton>(s, "chooseLogoButton"), Qt::LeftButton);
        settle();
        QVERIFY(problem->isVisible());
        QCOMPARE(problem->text(), c.message);
        QCOMPARE(qs(h.saved().profile.logoFile), QStringLiteral("logo.png"));
        QVERIFY(!std::filesystem::exists(h.databasePath().parent_path() / "logo.png"));
    }
    std::filesystem::permissions(locked, std::filesystem::perms::owner_all);
}

// The stored name climbs out of the data folder with "..". Removing the logo must still clear the
// name in the profile, and the file outside must keep its bytes.
void InvoiceOptionsSectionTest::removingNeverDeletesOutsideTheDataFolder() {
    AppDatabase db = AppDatabase::fresh();
    db.profile.logoFile = "../keep.png"; // a hand-edited document
    UiFixture h(db);
    writeFile(h.dir / "keep.png", kPngBytes);
    ShownSection shown(*h.state, h.platform);
    QTest::mouseClick(child<QPushButton>(shown.section, "removeLogoButton"), Qt::LeftButton);
    settle();
    QCOMPARE(qs(h.saved().profile.logoFile), QString());
    QVERIFY(readFile(h.dir / "keep.png") == kPngBytes);
}

// Starts from filled fields, then commits an IBAN with a wrong last digit, so that the picture
// also shows the hint next to a refused value.
void InvoiceOptionsSectionTest::screenshot() {
    AppDatabase db = AppDatabase::fresh();
    db.profile.vatId = "DE123456789";
    db.profile.payment.iban = "DE89 3704 0044 0532 0130 00";
    db.profile.logoFile = "logo.png";
    db.profile.invoiceOptions.paper = PaperSize::a4;
    db.profile.invoiceOptions.language = InvoiceLanguage::de;
    UiFixture h(db);
    ShownSection shown(*h.state, h.platform);
    typeAndCommit(child<QLineEdit>(shown.section, "businessIban"),
                  QStringLiteral("DE89 3704 0044 0532 0130 01"));
    QVERIFY(saveScreenshot(shown.section, QStringLiteral("business-invoice-options")));
}

// Supplies a main that creates the QApplication the widgets need and runs the slots. As the
// Q_OBJECT class lives in a .cpp file, its generated code comes in through the .moc include below;
// without that the program does not link.
QTEST_MAIN(InvoiceOptionsSectionTest)
#include "invoice_options_section_test.moc"
