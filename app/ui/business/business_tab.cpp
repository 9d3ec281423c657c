/*
 * Builds the form for the invoice profile and keeps it in step with the document. Text fields
 * write to the profile with each edit; number fields wait until editing is finished, then parse
 * the text, store the value if it is acceptable and new, and show the stored one again. In the
 * other direction, a change reported by StateSignals runs refresh(), which copies the profile into
 * the controls. The handlers and setters are chosen so that a refresh does not write back to the
 * document, and the destructor commits a number that is still being typed.
 */
#include "ui/business/business_tab.h"

#include "records/formatting.h"
#include "records/number_text.h"
#include "ui/business/clients_section.h"
#include "ui/business/invoice_options_section.h"
#include "ui/business/sync_section.h"
#include "ui/business/timer_preferences_section.h"
#include "ui/sheets/restore_dialog.h"
#include "ui/widgets/invoice_growing_text_edit.h"
#include "ui/widgets/invoice_wheel_guard.h"
#include "ui/widgets/qt_text.h"
#include "ui/widgets/state_signals.h"
#include "ui/widgets/style.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include <cmath>
#include <functional>

namespace tallyloom {

namespace {

using style::TextStyle;

constexpr int kMaximumWidth = 640;

#ifdef Q_OS_MACOS
// The macro only marks the text for translation; the lookup happens when the constructor passes
// the pointer to tr(). The context given here must be this class, or tr() would not find the
// translation.
const char* const kSavedWhere = QT_TRANSLATE_NOOP("tallyloom::BusinessTab", "Saved strictly on this Mac.");
const char* const kRevealTitle = QT_TRANSLATE_NOOP("tallyloom::BusinessTab", "Reveal Data Folder in Finder");
#else
const char* const kSavedWhere =
    QT_TRANSLATE_NOOP("tallyloom::BusinessTab", "Saved strictly on this computer.");
const char* const kRevealTitle =
    QT_TRANSLATE_NOOP("tallyloom::BusinessTab", "Reveal Data Folder in File Manager");
#endif

QLabel* captionLabel(const QString& text, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setFont(style::font(TextStyle::caption));
    style::setTextColor(label, style::Ink::secondary);
    return label;
}

QLineEdit* textField(QWidget* parent, const char* name, const QString& placeholder) {
    auto* field = new QLineEdit(parent);
    field->setObjectName(QString::fromLatin1(name));
    field->setPlaceholderText(placeholder);
    // The placeholder is all the label the field has; screen readers need it as its name.
    field->setAccessibleName(placeholder);
    return field;
}

// Setting a line edit's text moves the cursor to the end and drops the selection and the field's
// own undo history, even when the text is the same. A refresh can follow the user's own keystroke,
// so without the comparison typing in the middle of a name would throw the cursor to the end.
void setTextIfDifferent(QLineEdit* field, const QString& text) {
    if (field->text() != text) {
        field->setText(text);
    }
}

// A number field shows the stored value again unless the user is in the middle of typing there.
void showNumber(QLineEdit* field, const QString& text) {
    // Both conditions are needed. Focus alone would keep a field the user only clicked into from
    // following the document, and the modified flag alone could hold back a field that was left
    // long ago.
    if (field->hasFocus() && field->isModified()) {
        return;
    }
    setTextIfDifferent(field, text);
}

} // namespace

BusinessTab::BusinessTab(TallyloomAppState& state, Platform& platform, QWidget* parent)
    : QWidget(parent)
    , state_(state)
    , platform_(platform) {
    setObjectName(QStringLiteral("businessTab"));
    // Made without a parent: the scroll area takes ownership of it in setWidget() below.
    auto* content = new QWidget;
    auto* outer = new QHBoxLayout(content);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* column = new QWidget(content);
    column->setMaximumWidth(kMaximumWidth);
    column->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    // The column takes all the width up to its maximum; only what is left goes to the filler,
    // so the form stays at the leading edge.
    outer->addWidget(column, 1000);
    outer->addStretch(1);

    auto* stack = new QVBoxLayout(column);
    stack->setContentsMargins(24, 24, 24, 24);
    stack->setSpacing(14);

    auto* senderTitle = new QLabel(tr("Invoice Sender Details"), column);
    senderTitle->setFont(style::font(TextStyle::headline));
    stack->addWidget(senderTitle);
    auto* senderHint = captionLabel(
        tr("Printed in the top-left header of your exported PDF invoices. ") + tr(kSavedWhere), column);
    senderHint->setWordWrap(true);
    stack->addWidget(senderHint);

    // The pointer to member lets one binding serve each plain text field of the profile.
    // textEdited is emitted for the user's edits only, not for setText(), so filling the fields in
    // refresh() does not write to the document.
    const auto bindText = [this](QLineEdit* field, std::string InvoiceProfile::*member) {
        connect(field, &QLineEdit::textEdited, this, [this, member](const QString& text) {
            state_.changeDatabase([&](AppDatabase& db) { db.profile.*member = str(text); });
        });
    };
    // The same binding for the multi-line editor, which is a different class with a signal of its
    // own.
    const auto bindArea = [this](GrowingTextEdit* field, std::string InvoiceProfile::*member) {
        connect(field, &GrowingTextEdit::textEdited, this, [this, member](const QString& text) {
            state_.changeDatabase([&](AppDatabase& db) { db.profile.*member = str(text); });
        });
    };

    businessName_ = textField(column, "businessName", tr("Business / Your Name"));
    businessName_->setAccessibleDescription(tr("The sender printed on your invoices"));
    bindText(businessName_, &InvoiceProfile::businessName);
    stack->addWidget(businessName_);
    email_ = textField(column, "businessEmail", tr("Billing Email"));
    email_->setAccessibleDescription(tr("Printed under the sender on your invoices"));
    bindText(email_, &InvoiceProfile::email);
    stack->addWidget(email_);
    address_ = new GrowingTextEdit(tr("Address / Tax ID (optional)"), 2, 4, column);
    address_->setObjectName(QStringLiteral("businessAddress"));
    address_->setAccessibleName(tr("Address / Tax ID (optional)"));
    bindArea(address_, &InvoiceProfile::address);
    stack->addWidget(address_);

    stack->addWidget(buildNumberRow(column));

    paymentNotes_ = new GrowingTextEdit(tr("Default Payment Notes (ACH / wire / net terms)"), 2, 4, column);
    paymentNotes_->setObjectName(QStringLiteral("businessPaymentNotes"));
    paymentNotes_->setAccessibleName(tr("Default Payment Notes (ACH / wire / net terms)"));
    bindArea(paymentNotes_, &InvoiceProfile::paymentNotes);
    stack->addWidget(paymentNotes_);

    attachFacturX_ = new QCheckBox(tr("Attach e-invoice data (Factur-X)"), column);
    attachFacturX_->setObjectName(QStringLiteral("businessAttachFacturX"));
    attachFacturX_->setAccessibleName(attachFacturX_->text());
    // Unlike textEdited, toggled is also emitted when refresh() calls setChecked(). The comparison
    // ends that round trip, since the box then already agrees with the profile.
    connect(attachFacturX_, &QCheckBox::toggled, this, [this](bool on) {
        if (on != state_.db().profile.invoiceOptions.attachFacturX) {
            state_.changeDatabase([&](AppDatabase& db) { db.profile.invoiceOptions.attachFacturX = on; });
        }
    });
    stack->addWidget(attachFacturX_);
    auto* facturXNote =
        captionLabel(tr("Exported PDFs become PDF/A-3 files that carry the invoice as EN 16931 data, which "
                        "accounting software reads without typing. They need your VAT ID and a country in "
                        "both addresses; an invoice that lacks something is not exported and says what."),
                     column);
    facturXNote->setWordWrap(true);
    stack->addWidget(facturXNote);

    stack->addWidget(style::divider(column));
    // This section and the ones after it get the state themselves and belong to the column. The
    // tab keeps no pointer to them, and refresh() sets none of their controls.
    stack->addWidget(new InvoiceOptionsSection(state_, platform_, column));
    stack->addWidget(style::divider(column));
    stack->addWidget(new ClientsSection(state_, column));
    stack->addWidget(style::divider(column));
    stack->addWidget(new TimerPreferencesSection(state_, platform_, column));
    stack->addWidget(style::divider(column));
    stack->addWidget(new SyncSection(state_, column));
    stack->addWidget(style::divider(column));

    auto* dataTitle = new QLabel(tr("Your Data (Zero Lock-In)"), column);
    dataTitle->setFont(style::font(TextStyle::headline));
    stack->addWidget(dataTitle);
    // Left empty here; refresh() writes the path into it.
    storageText_ = captionLabel(QString(), column);
    storageText_->setObjectName(QStringLiteral("businessStorageText"));
    storageText_->setWordWrap(true);
    // Lets the user select the path and copy it.
    storageText_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    stack->addWidget(storageText_);

    auto* buttons = new QHBoxLayout;
    buttons->setContentsMargins(0, 0, 0, 0);
    buttons->setSpacing(10);
    auto* backup =
        style::borderedButton(tr("Export Full CSV Backup…"), QString(), style::ControlSize::regular, column);
    backup->setObjectName(QStringLiteral("exportFullBackupButton"));
    connect(backup, &QPushButton::clicked, this, [this] { state_.exportCSVBackup(); });
    auto* reveal = style::borderedButton(tr(kRevealTitle), QString(), style::ControlSize::regular, column);
    reveal->setObjectName(QStringLiteral("revealDataFolderButton"));
    // The folder is asked for at the click, not when the form is built.
    connect(reveal, &QPushButton::clicked, this,
            [this] { platform_.revealInFileManager(state_.store().directoryURL()); });
    auto* restore =
        style::borderedButton(tr("Restore from Backup…"), QString(), style::ControlSize::regular, column);
    restore->setObjectName(QStringLiteral("restoreFromBackupButton"));
    connect(restore, &QPushButton::clicked, this, [this] { openRestoreDialog(state_, platform_, this); });
    buttons->addWidget(backup);
    buttons->addWidget(reveal);
    buttons->addWidget(restore);
    buttons->addStretch(1);
    stack->addLayout(buttons);
    stack->addStretch(1);

    auto* scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("businessScroll"));
    scroll->setWidget(content);
    // The content follows the width of the view, so the column's maximum width and the wrapped
    // labels take effect. Otherwise it would keep its own size, whatever the window's.
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // Not a Tab stop of its own (it would show no focus); it scrolls to the focused field.
    scroll->setFocusPolicy(Qt::NoFocus);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(scroll);

    // Parented to the tab, so it goes when the tab goes. Only the kinds of change listed here lead
    // to a refresh.
    connect(new StateSignals(state_, {Change::profile, Change::preferences, Change::invoices, Change::rates},
                             this),
            &StateSignals::changed, this, &BusinessTab::refresh);
    // The first fill, since the signal tells only of later changes. It must come after all the
    // controls are built, because refresh() uses their pointers without checking them.
    refresh();
}

// Creates the four line edits and the currency box that refresh(), the commit methods and the
// destructor rely on, so the constructor has to call it before the first refresh.
QWidget* BusinessTab::buildNumberRow(QWidget* parent) {
    auto* numbers = new QWidget(parent);
    auto* row = new QHBoxLayout(numbers);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(10);
    const auto addColumn = [&](const QString& title, QWidget* control, int width) {
        auto* column = new QVBoxLayout;
        column->setContentsMargins(0, 0, 0, 0);
        column->setSpacing(4);
        auto* label = captionLabel(title, numbers);
        label->setBuddy(control);
        // Named by its caption: the placeholder ("100", "INV-") says nothing of its purpose.
        if (qobject_cast<QLineEdit*>(control)) {
            // Replaces the name that textField() took from the placeholder. The currency box is no
            // line edit and was given its name where it was built.
            control->setAccessibleName(title);
        }
        control->setFixedWidth(width);
        column->addWidget(label);
        column->addWidget(control);
        row->addLayout(column);
    };

    rate_ = textField(numbers, "businessDefaultRate", QStringLiteral("100"));
    // Storing at each keystroke would make 1 and then 12 the default rate on the way to 120.
    // editingFinished comes with Return or when the field loses focus.
    connect(rate_, &QLineEdit::editingFinished, this, &BusinessTab::commitRate);
    currency_ = new QComboBox(numbers);
    currency_->setObjectName(QStringLiteral("businessCurrency"));
    currency_->setAccessibleName(tr("Currency"));
    for (const std::string& code : Formatting::supportedCurrencies()) {
        currency_->addItem(qs(code));
    }
    WheelGuard::install(currency_);
    // activated is emitted only when the user picks an item, not when refresh() sets the index, so
    // no comparison with the stored currency is needed.
    connect(currency_, &QComboBox::activated, this, [this](int index) {
        const std::string code = str(currency_->itemText(index));
        state_.changeDatabase([&](AppDatabase& db) { db.profile.defaultCurrency = code; });
    });
    tax_ = textField(numbers, "businessDefaultTax", QStringLiteral("0"));
    connect(tax_, &QLineEdit::editingFinished, this, &BusinessTab::commitTax);
    prefix_ = textField(numbers, "businessPrefix", QStringLiteral("INV-"));
    // A prefix has no half-typed state that could fail to parse, so it is stored at each edit like
    // the other text fields.
    connect(prefix_, &QLineEdit::textEdited, this, [this](const QString& text) {
        state_.changeDatabase([&](AppDatabase& db) { db.profile.invoicePrefix = str(text); });
    });
    nextNumber_ = textField(numbers, "businessNextNumber", QStringLiteral("1001"));
    connect(nextNumber_, &QLineEdit::editingFinished, this, &BusinessTab::commitNextNumber);

    addColumn(tr("Default Rate/hr"), rate_, 110);
    addColumn(tr("Currency"), currency_, 80);
    addColumn(tr("Default Tax %"), tax_, 90);
    addColumn(tr("Prefix"), prefix_, 90);
    addColumn(tr("Next #"), nextNumber_, 100);
    row->addStretch(1);
    return numbers;
}

// Gives the fewest digits that still read back as the same number, in the user's locale: 92.5 is
// "92.5" in English and "92,5" in German, and 100 has no trailing zeros. The exact way back
// matters, because the commit methods compare the value read with the stored one; a rounded text
// would look like a new value.
QString BusinessTab::decimalText(double value) {
    return QLocale().toString(value, 'f', QLocale::FloatingPointShortest);
}

QString BusinessTab::integerText(std::int64_t value) {
    // An invoice number is a label, not an amount: "1002", never "1,002" (typed with a
    // separator it still reads).
    QLocale locale;
    // Adds to the options the locale already has instead of replacing them.
    locale.setNumberOptions(locale.numberOptions() | QLocale::OmitGroupSeparator);
    return locale.toString(static_cast<qlonglong>(value));
}

// Reads with the same default locale that decimalText() writes with. Empty or unreadable text
// gives nothing, which the commit methods take as "keep the stored value".
std::optional<double> BusinessTab::readDecimal(const QString& text) {
    bool ok = false;
    const double value = QLocale().toDouble(text, &ok);
    // "inf" and "nan" read as numbers, but a non-finite rate or tax could never be saved.
    if (!ok || !std::isfinite(value)) {
        return std::nullopt;
    }
    return value;
}

// Empty text, a fraction such as "1002.5" and a number beyond 64 bits all give nothing.
std::optional<std::int64_t> BusinessTab::readInteger(const QString& text) {
    bool ok = false;
    const qlonglong value = QLocale().toLongLong(text, &ok);
    if (!ok) {
        return std::nullopt;
    }
    return static_cast<std::int64_t>(value);
}

BusinessTab::~BusinessTab() {
    // Tearing down the base QWidget moves the focus away, and the focused number field would
    // then emit editingFinished into a half-destroyed tab. Commit what is being typed while the
    // tab is whole (quitting from the keyboard must not lose it), then stop listening.
    QLineEdit* const numberFields[] = {rate_, tax_, nextNumber_};
    for (QLineEdit* field : numberFields) {
        // The null slot removes every connection from this signal to the tab, so the commit
        // methods run from here only by the direct calls below.
        disconnect(field, &QLineEdit::editingFinished, this, nullptr);
    }
    // At most one field can have the focus, so one commit is enough. The text fields need none:
    // their edits are already in the document.
    if (rate_->hasFocus()) {
        commitRate();
    } else if (tax_->hasFocus()) {
        commitTax();
    } else if (nextNumber_->hasFocus()) {
        commitNextNumber();
    }
}

// Stores the rate only if it reads as a number, is in range and differs, and then shows the stored
// one in any case. With 100 stored, "abc" changes nothing and the field returns to 100, while
// "120" is stored and shown.
void BusinessTab::commitRate() {
    // A rate beyond any real one would overflow the invoice totals, as in every other rate field.
    if (const auto value = readDecimal(rate_->text());
        value && numbers::isReadableRate(*value) && *value != state_.db().profile.defaultHourlyRate) {
        state_.changeDatabase([&](AppDatabase& db) { db.profile.defaultHourlyRate = *value; });
    }
    // Set without comparing, because setText() also clears the modified flag. Return finishes the
    // editing but leaves the focus in the field; with the flag still set, showNumber() would then
    // hold back values that change elsewhere.
    rate_->setText(decimalText(state_.db().profile.defaultHourlyRate));
}

void BusinessTab::commitTax() {
    // Return on an untouched field also emits editingFinished; comparing with the stored value
    // keeps that from counting as a change to the document.
    if (const auto value = readDecimal(tax_->text());
        value && *value != state_.db().profile.defaultTaxRatePercent) {
        state_.changeDatabase([&](AppDatabase& db) { db.profile.defaultTaxRatePercent = *value; });
    }
    tax_->setText(decimalText(state_.db().profile.defaultTaxRatePercent));
}

void BusinessTab::commitNextNumber() {
    if (const auto value = readInteger(nextNumber_->text());
        value && *value != state_.db().profile.nextInvoiceNumber) {
        state_.changeDatabase([&](AppDatabase& db) { db.profile.nextInvoiceNumber = *value; });
    }
    // In an English locale a typed "1,002" is read as 1002 and comes back here as "1002".
    nextNumber_->setText(integerText(state_.db().profile.nextInvoiceNumber));
}

// The profile is held by reference throughout, which works because no setter here leads to a
// database change: setText() does not emit textEdited, setCurrentIndex() does not emit activated,
// and the check box handler finds its value already stored. A new control has to keep to this, or
// a refresh would start another change.
void BusinessTab::refresh() {
    const InvoiceProfile& profile = state_.db().profile;
    // Text fields need no guard for typing in progress: each edit is already stored, so the field
    // being typed in compares equal and is left alone.
    setTextIfDifferent(businessName_, qs(profile.businessName));
    setTextIfDifferent(email_, qs(profile.email));
    address_->setTextIfDifferent(qs(profile.address));
    // A number being typed is not stored yet, so showNumber() keeps it from being overwritten by
    // the old value.
    showNumber(rate_, decimalText(profile.defaultHourlyRate));
    // A currency that is not in the list gives -1, which leaves the box blank; the profile keeps
    // its code until the user picks another.
    currency_->setCurrentIndex(currency_->findText(qs(profile.defaultCurrency), Qt::MatchExactly));
    showNumber(tax_, decimalText(profile.defaultTaxRatePercent));
    setTextIfDifferent(prefix_, qs(profile.invoicePrefix));
    showNumber(nextNumber_, integerText(profile.nextInvoiceNumber));
    paymentNotes_->setTextIfDifferent(qs(profile.paymentNotes));
    if (attachFacturX_->isChecked() != profile.invoiceOptions.attachFacturX) {
        attachFacturX_->setChecked(profile.invoiceOptions.attachFacturX);
    }

#ifdef Q_OS_MACOS
    const QString where = QStringLiteral("~/Library/Application Support/Tallyloom/database.json");
#else
    const QString where = style::displayPath(state_.store().fileURL());
#endif
    // The path goes in after the translation, so that the text looked up stays constant and a
    // translator can move %1 within the sentence.
    storageText_->setText(tr("All records are stored as plain JSON at %1 with an automatic .bak backup on "
                             "every save.")
                              .arg(where));
}

} // namespace tallyloom
