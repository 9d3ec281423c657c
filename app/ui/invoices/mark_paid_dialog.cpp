/*
 * Asks for a payment day and passes it to the invoice state. Each edit of the field runs check(),
 * which lets the state judge the text and sets the hint and the confirm button to match.
 * Confirming runs apply(), which checks once more and closes the dialog only if the state takes
 * the change.
 */
#include "ui/invoices/mark_paid_dialog.h"

#include "ui/desktop/state_texts.h"
#include "ui/widgets/dialog_window.h"
#include "ui/widgets/qt_text.h"
#include "ui/widgets/style.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace tallyloom {

MarkPaidDialog::MarkPaidDialog(TallyloomAppState& state, Uuid invoice, QWidget* parent)
    : QDialog(parent)
    , state_(state)
    , invoice_(invoice) {
    setObjectName(QStringLiteral("markPaidDialog"));
    makeDialogWindow(this, parent);
    setWindowTitle(tr("Mark as Paid"));
    style::useAccentHighlight(this);
    // Null if the invoice is not found; the title is then empty but the dialog still opens. The
    // pointer is used only here, and later calls go by invoice_.
    const ExportedInvoiceRecord* record = state_.invoices().find(invoice_);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(18, 18, 18, 18);
    column->setSpacing(8);
    auto* title = new QLabel(record ? tr("When was %1 paid?").arg(qs(record->invoiceNumber)) : QString());
    title->setFont(style::font(style::TextStyle::headline));
    column->addWidget(title);
    auto* caption = new QLabel(tr("Date paid"));
    style::setTextColor(caption, style::Ink::secondary);
    column->addWidget(caption);
    field_ = new QLineEdit(qs(state_.invoices().today()));
    field_->setObjectName(QStringLiteral("datePaid"));
    field_->setAccessibleName(tr("Date paid"));
    field_->setAccessibleDescription(tr("The day the payment came in, as YYYY-MM-DD"));
    field_->setPlaceholderText(QStringLiteral("YYYY-MM-DD"));
    caption->setBuddy(field_);
    column->addWidget(field_);
    hint_ = new QLabel;
    hint_->setObjectName(QStringLiteral("datePaidHint"));
    hint_->setFont(style::font(style::TextStyle::caption));
    style::setTextColor(hint_, style::readableOn(style::warning(), style::windowBackground()));
    hint_->setWordWrap(true);
    column->addWidget(hint_);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    auto* cancel = style::borderedButton(tr("Cancel"), QString(), style::ControlSize::regular);
    cancel->setObjectName(QStringLiteral("cancelMarkPaid"));
    // With auto-default off, Return triggers Mark as Paid even while Cancel has the focus.
    cancel->setAutoDefault(false);
    confirm_ = style::prominentButton(tr("Mark as Paid"), QString(), style::ControlSize::regular);
    confirm_->setObjectName(QStringLiteral("confirmMarkPaid"));
    confirm_->setDefault(true);
    buttons->addWidget(cancel);
    buttons->addWidget(confirm_);
    column->addLayout(buttons);

    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(confirm_, &QPushButton::clicked, this, &MarkPaidDialog::apply);
    connect(field_, &QLineEdit::textChanged, this, &MarkPaidDialog::check);
    // The field got its text before textChanged was connected, so the hint and button need this
    // first call.
    check();
    field_->selectAll();
    field_->setFocus();
}

QString MarkPaidDialog::hint() const {
    return hint_->text();
}

void MarkPaidDialog::check() {
    // Trimmed just as in apply(), so the text judged is the text handed over.
    const std::optional<std::string> problem =
        state_.invoices().paidDateProblem(str(field_->text().trimmed()));
    hint_->setText(problem ? stateText(*problem) : QString());
    hint_->setVisible(problem.has_value());
    confirm_->setEnabled(!problem);
}

void MarkPaidDialog::apply() {
    // apply() is public and can run without a click on the button, so it can't rely on an earlier
    // check.
    check();
    if (!confirm_->isEnabled()) {
        return;
    }
    // If the state returns false the dialog stays open with the typed text.
    if (state_.invoices().markPaid(invoice_, str(field_->text().trimmed()))) {
        accept();
    }
}

} // namespace tallyloom
