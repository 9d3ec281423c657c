/*
 * Builds the invoice defaults form and keeps it in step with the profile held by the app state. An
 * edit is compared with the stored value first and reaches changeDatabase() only when it differs;
 * refresh() then redraws the widgets from the profile whenever a profile change is signalled.
 * Plain text fields share one path through a list of field and member bindings, while the IBAN has
 * its own because it is checked before it is stored. The logo involves a file in the store's
 * directory as well as its name in the profile, so the order of those two steps matters.
 */
#include "ui/business/invoice_options_section.h"

#include "database/file_operations.h"
#include "database/logo_import.h"
#include "records/iban.h"
#include "records/logo_file.h"
#include "state/tallyloom_app_state.h"
#include "ui/business/invoice_option_controls.h"
#include "ui/widgets/invoice_wheel_guard.h"
#include "ui/widgets/qt_text.h"
#include "ui/widgets/state_signals.h"
#include "ui/widgets/style.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <filesystem>
#include <system_error>

namespace tallyloom {
namespace {

using style::TextStyle;

} // namespace

InvoiceOptionsSection::InvoiceOptionsSection(TallyloomAppState& state, Platform& platform, QWidget* parent)
    : QWidget(parent)
    , state_(state)
    , platform_(platform) {
    setObjectName(QStringLiteral("invoiceOptions"));
    auto* stack = new QVBoxLayout(this);
    stack->setContentsMargins(0, 0, 0, 0);
    stack->setSpacing(10);

    auto* title = new QLabel(tr("Invoices"), this);
    title->setFont(style::font(TextStyle::headline));
    stack->addWidget(title);
    auto* intro =
        new QLabel(tr("Defaults for every new invoice, and the details European invoices carry."), this);
    intro->setFont(style::font(TextStyle::caption));
    intro->setWordWrap(true);
    style::setTextColor(intro, style::Ink::secondary);
    stack->addWidget(intro);

    auto* form = new QFormLayout;
    form->setContentsMargins(0, 0, 0, 0);
    form->setHorizontalSpacing(12);
    form->setVerticalSpacing(8);
    form->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
    stack->addLayout(form);

    // The buddy ties the label to its field for mnemonics and assistive tools.
    const auto addRow = [&](const QString& label, QWidget* field) {
        auto* lead = new QLabel(label, this);
        lead->setBuddy(field);
        form->addRow(lead, field);
    };
    // Copied into handlers that outlive this constructor, so it captures `this` and none of the
    // locals.
    const auto setOptions = [this](const std::function<void(InvoiceOptions&)>& change) {
        InvoiceOptions options = state_.db().profile.invoiceOptions;
        change(options);
        // Picking the item that is already selected still fires activated; stopping here keeps
        // such a choice from becoming a database change.
        if (options == state_.db().profile.invoiceOptions) {
            return;
        }
        state_.changeDatabase([&](AppDatabase& db) { db.profile.invoiceOptions = options; });
    };

    pickers_ = std::make_unique<LayoutPickers>(this, "invoice", setOptions);
    addRow(tr("Paper"), pickers_->paper);
    addRow(tr("Invoice language"), pickers_->language);
    addRow(tr("Lines"), pickers_->grouping);
    addRow(tr("Rounding"), pickers_->rounding);

    // The member pointer lets one handler serve several flags: the box for
    // &InvoiceOptions::reverseCharge writes exactly that field and leaves the other options as
    // stored.
    const auto checkBox = [&](const char* name, const QString& text, bool InvoiceOptions::*member) {
        auto* box = new QCheckBox(text, this);
        box->setObjectName(QString::fromLatin1(name));
        box->setAccessibleName(text);
        // clicked comes from the user alone, whereas toggled would also fire on the setChecked()
        // calls in refresh() and write back what was just read.
        connect(box, &QCheckBox::clicked, this,
                [setOptions, member](bool on) { setOptions([&](InvoiceOptions& o) { o.*member = on; }); });
        form->addRow(QString(), box);
        return box;
    };
    servicePeriod_ =
        checkBox("invoiceServicePeriod", tr("Print the service period"), &InvoiceOptions::printServicePeriod);
    reverseCharge_ = checkBox("invoiceReverseCharge", tr("Reverse charge by default (no tax)"),
                              &InvoiceOptions::reverseCharge);
    paymentQr_ = checkBox("invoicePaymentQr", tr("Payment QR code (EUR invoices with an IBAN)"),
                          &InvoiceOptions::paymentQrCode);

    // `member` returns a reference into whichever profile it is given, so the same binding serves
    // for reading, comparing and writing. The field is not connected here; the loop after the last
    // addText() call does that.
    const auto addText = [&](const char* name, const QString& label, const QString& placeholder,
                             std::function<std::string&(InvoiceProfile&)> member) {
        QLineEdit* field = optionTextField(this, name, label, placeholder);
        addRow(label, field);
        texts_.push_back({field, std::move(member)});
        return field;
    };
    addText("invoiceTaxNote", tr("Tax note"), tr("e.g. a small-business exemption"),
            [](InvoiceProfile& p) -> std::string& { return p.invoiceOptions.taxNote; });
    addText("businessVatId", tr("VAT ID"), QStringLiteral("DE123456789"),
            [](InvoiceProfile& p) -> std::string& { return p.vatId; });
    addText("businessTaxNumber", tr("Tax number"), QString(),
            [](InvoiceProfile& p) -> std::string& { return p.taxNumber; });

    // Kept out of texts_, whose fields are stored without a check. The calls around it fix the row
    // order: the IBAN lands between the tax number and the BIC.
    iban_ = optionTextField(this, "businessIban", tr("IBAN"), QStringLiteral("DE89 3704 0044 0532 0130 00"));
    ibanHint_ = new QLabel(this);
    ibanHint_->setObjectName(QStringLiteral("businessIbanHint"));
    ibanHint_->setFont(style::font(TextStyle::caption));
    ibanHint_->setWordWrap(true);
    style::setTextColor(ibanHint_, style::warning());
    ibanHint_->hide();
    // Field and hint share one form row, so the hint sits directly under the number. The row is
    // added by hand because addRow() would make the container the label's buddy instead of the
    // field.
    auto* ibanColumn = new QWidget(this);
    auto* ibanStack = new QVBoxLayout(ibanColumn);
    ibanStack->setContentsMargins(0, 0, 0, 0);
    ibanStack->setSpacing(4);
    ibanStack->addWidget(iban_);
    ibanStack->addWidget(ibanHint_);
    auto* ibanLabel = new QLabel(tr("IBAN"), this);
    ibanLabel->setBuddy(iban_);
    form->addRow(ibanLabel, ibanColumn);
    connect(iban_, &QLineEdit::editingFinished, this, &InvoiceOptionsSection::commitIban);
    // The hint goes as soon as the number is right; it appears only once the user is done typing.
    connect(iban_, &QLineEdit::textEdited, this, [this](const QString& text) {
        // Typing can only hide the hint; showing it is left to commitIban(), which runs on Return
        // or focus loss.
        if (text.trimmed().isEmpty() || iban::check(str(text)).valid()) {
            ibanHint_->hide();
        }
    });

    addText("businessBic", tr("BIC"), tr("optional"),
            [](InvoiceProfile& p) -> std::string& { return p.payment.bic; });
    addText("businessAccountHolder", tr("Account holder"), tr("the business name"),
            [](InvoiceProfile& p) -> std::string& { return p.payment.accountHolder; });
    // Runs after the last addText(), since a binding added later would get no handler. Each
    // handler looks its binding up by index when it fires, so the order of texts_ must not change
    // afterwards.
    for (std::size_t i = 0; i < texts_.size(); ++i) {
        connect(texts_[i].field, &QLineEdit::editingFinished, this, [this, i] { commitText(texts_[i]); });
    }

    auto* logoRow = new QWidget(this);
    auto* logoLine = new QHBoxLayout(logoRow);
    logoLine->setContentsMargins(0, 0, 0, 0);
    logoLine->setSpacing(8);
    logoName_ = new QLabel(logoRow);
    logoName_->setObjectName(QStringLiteral("businessLogoName"));
    auto* choose = style::borderedButton(tr("Choose Logo…"), QString(), style::ControlSize::regular, logoRow);
    choose->setObjectName(QStringLiteral("chooseLogoButton"));
    removeLogo_ = style::borderedButton(tr("Remove"), QString(), style::ControlSize::regular, logoRow);
    removeLogo_->setObjectName(QStringLiteral("removeLogoButton"));
    removeLogo_->setAccessibleName(tr("Remove Logo"));
    logoLine->addWidget(logoName_);
    logoLine->addWidget(choose);
    logoLine->addWidget(removeLogo_);
    logoLine->addStretch(1);
    auto* logoLabel = new QLabel(tr("Logo"), this);
    logoLabel->setBuddy(choose);
    form->addRow(logoLabel, logoRow);
    logoProblem_ = new QLabel(this);
    logoProblem_->setObjectName(QStringLiteral("businessLogoProblem"));
    logoProblem_->setFont(style::font(TextStyle::caption));
    logoProblem_->setWordWrap(true);
    style::setTextColor(logoProblem_, style::warning());
    logoProblem_->hide();
    form->addRow(QString(), logoProblem_);
    // Extra height goes below the form, never between the title and its rows.
    stack->addStretch(1);
    connect(choose, &QPushButton::clicked, this, &InvoiceOptionsSection::chooseLogo);
    connect(removeLogo_, &QPushButton::clicked, this, &InvoiceOptionsSection::removeLogo);

    // The listener is a child of the section and is deleted with it.
    connect(new StateSignals(state_, Change::profile, this), &StateSignals::changed, this,
            &InvoiceOptionsSection::refresh);
    // Comes last because refresh() uses the pickers, boxes, fields and logo widgets without
    // checking for null.
    refresh();
}

InvoiceOptionsSection::~InvoiceOptionsSection() {
    // Tearing down the base QWidget moves the focus away, and the focused field would then emit
    // editingFinished into a half-destroyed section: commit what is being typed while it is whole.
    disconnect(iban_, &QLineEdit::editingFinished, this, nullptr);
    for (const TextBinding& binding : texts_) {
        disconnect(binding.field, &QLineEdit::editingFinished, this, nullptr);
    }
    // The commits below write through state_, so the state must outlive this section. An invalid
    // IBAN is not stored here either; the text being typed is then lost with the field.
    if (iban_->hasFocus()) {
        commitIban();
    }
    // If Return has already saved the text, commitText() finds it equal and changes nothing.
    for (const TextBinding& binding : texts_) {
        if (binding.field->hasFocus()) {
            commitText(binding);
        }
    }
}

// Stores the trimmed text, so " 12/345 " becomes "12/345". An empty field is stored too, which is
// how a value is cleared.
void InvoiceOptionsSection::commitText(const TextBinding& binding) {
    const std::string text = str(binding.field->text().trimmed());
    // A copy, because the binding takes a non-const profile and the stored one can only be read
    // here.
    InvoiceProfile profile = state_.db().profile;
    if (binding.member(profile) == text) {
        return;
    }
    // The binding is applied again to the live database, so one member is written rather than the
    // whole copied profile.
    state_.changeDatabase([&](AppDatabase& db) { binding.member(db.profile) = text; });
}

// Blank text clears the stored number, valid text is stored in its print form, and anything else
// stays in the field with a hint while the profile keeps the old number.
void InvoiceOptionsSection::commitIban() {
    const std::string typed = str(iban_->text());
    const iban::IbanCheck result = iban::check(typed);
    const bool empty = iban_->text().trimmed().isEmpty();
    if (!empty && !result.valid()) {
        // A wrong number is never saved: the QR code would send the client's money nowhere.
        showIbanHint();
        return;
    }
    ibanHint_->hide();
    const std::string stored = empty ? std::string() : iban::printForm(typed);
    // Compares the print form, not the typed text, because that form is what the profile holds.
    if (stored != state_.db().profile.payment.iban) {
        state_.changeDatabase([&](AppDatabase& db) { db.profile.payment.iban = stored; });
    }
    // Needed even when nothing was stored: it replaces the typed spelling with the stored one and
    // clears the modified flag, which would otherwise make refresh() skip this field while it has
    // focus.
    iban_->setText(qs(state_.db().profile.payment.iban));
}

void InvoiceOptionsSection::showIbanHint() {
    ibanHint_->setText(qs(iban::hint(iban::check(str(iban_->text())))));
    ibanHint_->show();
}

// The file is imported first, then named in the profile, and only then is the old copy deleted, so
// a failed import leaves the current logo in place.
void InvoiceOptionsSection::chooseLogo() {
    const std::optional<std::filesystem::path> picked =
        platform_.chooseFileToOpen({"Choose a Logo", {"png", "jpg", "jpeg", "svg"}, {}});
    if (!picked) {
        return;
    }
    const LogoImport imported =
        importLogo(*PosixFileOperations::shared(), state_.store().directoryURL(), *picked);
    // An empty file name marks a failed import; `error` then holds the text to show.
    if (imported.fileName.empty()) {
        logoProblem_->setText(qs(imported.error));
        logoProblem_->show();
        return;
    }
    logoProblem_->hide();
    // Taken by value, since the change below overwrites the profile's string while the old name is
    // still needed for the cleanup.
    const std::string previous = state_.db().profile.logoFile;
    // The profile already names this file. Going on would pass that same name to deleteLogoCopy()
    // and remove the logo just imported.
    if (imported.fileName == previous) {
        return;
    }
    state_.changeDatabase([&](AppDatabase& db) { db.profile.logoFile = imported.fileName; });
    // A logo of another kind leaves no stale copy behind.
    deleteLogoCopy(previous);
}

void InvoiceOptionsSection::removeLogo() {
    logoProblem_->hide();
    // A copy again: a reference would be empty after clear(), and the file would not be found.
    const std::string previous = state_.db().profile.logoFile;
    if (previous.empty()) {
        return;
    }
    state_.changeDatabase([&](AppDatabase& db) { db.profile.logoFile.clear(); });
    deleteLogoCopy(previous);
}

void InvoiceOptionsSection::deleteLogoCopy(const std::string& fileName) {
    // Only a name this section writes: the document's text must never point elsewhere.
    for (LogoKind kind : {LogoKind::png, LogoKind::jpeg, LogoKind::svg}) {
        // An exact match is required, so a name such as "../notes.txt" equals none of the three
        // and deletes nothing. The empty name passed when a first logo is chosen falls through the
        // same way.
        if (fileName == logoFileName(kind)) {
            // With an error code, remove() reports failure instead of throwing; a file that is
            // already gone or cannot be deleted does not interrupt the edit.
            std::error_code ignored;
            std::filesystem::remove(state_.store().directoryURL() / fileName, ignored);
        }
    }
}

// The setters used here do not emit the signals the handlers listen to (activated, clicked,
// textEdited, editingFinished), so redrawing does not write to the state.
void InvoiceOptionsSection::refresh() {
    const InvoiceProfile& profile = state_.db().profile;
    const InvoiceOptions& options = profile.invoiceOptions;
    pickers_->show(options);
    servicePeriod_->setChecked(options.printServicePeriod);
    reverseCharge_->setChecked(options.reverseCharge);
    paymentQr_->setChecked(options.paymentQrCode);
    // The bindings need a non-const profile; reading through a copy leaves the stored one
    // untouched.
    InvoiceProfile copy = profile;
    for (const TextBinding& binding : texts_) {
        showStoredText(binding.field, qs(binding.member(copy)));
    }
    // A refused number left behind gives way to the stored one, and its hint with it.
    if (!(iban_->hasFocus() && iban_->isModified()) && iban_->text() != qs(profile.payment.iban)) {
        iban_->setText(qs(profile.payment.iban));
        ibanHint_->hide();
    }
    logoName_->setText(profile.logoFile.empty() ? tr("No logo") : qs(profile.logoFile));
    removeLogo_->setEnabled(!profile.logoFile.empty());
}

} // namespace tallyloom
