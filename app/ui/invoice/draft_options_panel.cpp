/*
 * Builds the form for one invoice draft's options and keeps it in step with the application state,
 * which holds the values; the widgets only mirror them. A user's edit goes through a handler to
 * the state's invoice part, and showDraft() writes the resulting draft back into the widgets. The
 * handlers listen to clicked and textEdited, which Qt emits for user input and not for
 * setChecked() or setText(), so showing a draft does not count as an edit. Option overrides and
 * the edited service period are stored apart, and either one makes the draft count as changed.
 */
#include "ui/invoice/draft_options_panel.h"

#include "state/tallyloom_app_state.h"
#include "ui/business/invoice_option_controls.h"
#include "ui/widgets/elided_label.h"
#include "ui/widgets/qt_text.h"
#include "ui/widgets/style.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace tallyloom {
namespace {

using style::TextStyle;

void showChecked(QCheckBox* box, bool checked) {
    if (box->isChecked() != checked) {
        box->setChecked(checked);
    }
}

} // namespace

DraftOptionsPanel::DraftOptionsPanel(TallyloomAppState& state, QWidget* parent)
    : QWidget(parent)
    , state_(state) {
    setObjectName(QStringLiteral("draftOptions"));
    auto* stack = new QVBoxLayout(this);
    stack->setContentsMargins(0, 0, 0, 0);
    stack->setSpacing(8);

    auto* head = new QHBoxLayout;
    head->setContentsMargins(0, 0, 0, 0);
    head->setSpacing(8);
    toggle_ = new QToolButton(this);
    toggle_->setObjectName(QStringLiteral("draftOptionsToggle"));
    toggle_->setText(tr("Invoice Options"));
    toggle_->setCheckable(true);
    toggle_->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    toggle_->setArrowType(Qt::RightArrow);
    toggle_->setAutoRaise(true);
    toggle_->setFocusPolicy(Qt::StrongFocus);
    // The slot uses body_, which is made further down, so the button must not be toggled before
    // the setExpanded(false) that ends the constructor.
    connect(toggle_, &QToolButton::toggled, this, &DraftOptionsPanel::setExpanded);
    // Elided: a long summary must not widen the form.
    summary_ = new ElidedLabel(this);
    summary_->setObjectName(QStringLiteral("draftOptionsSummary"));
    summary_->setFont(style::font(TextStyle::caption));
    style::setTextColor(summary_, style::Ink::secondary);
    head->addWidget(toggle_);
    head->addWidget(summary_, 1);
    stack->addLayout(head);

    body_ = new QWidget(this);
    body_->setObjectName(QStringLiteral("draftOptionsBody"));
    auto* form = new QFormLayout(body_);
    form->setContentsMargins(0, 0, 0, 0);
    form->setHorizontalSpacing(10);
    form->setVerticalSpacing(6);
    form->setLabelAlignment(Qt::AlignRight | Qt::AlignVCenter);
    form->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
    const auto addRow = [&](const QString& label, QWidget* field) {
        auto* lead = new QLabel(label, body_);
        lead->setBuddy(field);
        form->addRow(lead, field);
    };

    pickers_ = std::make_unique<LayoutPickers>(
        body_, "draft",
        [this](const std::function<void(InvoiceOptions&)>& change) { changeOptions(change); });
    auto* pickers = new QHBoxLayout;
    pickers->setContentsMargins(0, 0, 0, 0);
    pickers->setSpacing(8);
    // Paper and language share one form row, so the row's own label belongs to paper, and language
    // brings its label along inside the layout.
    pickers->addWidget(pickers_->paper);
    auto* languageLabel = new QLabel(tr("Language"), body_);
    languageLabel->setBuddy(pickers_->language);
    pickers->addWidget(languageLabel);
    pickers->addWidget(pickers_->language, 1);
    auto* paperLabel = new QLabel(tr("Paper"), body_);
    paperLabel->setBuddy(pickers_->paper);
    form->addRow(paperLabel, pickers);
    addRow(tr("Lines"), pickers_->grouping);
    addRow(tr("Rounding"), pickers_->rounding);

    // member tells which flag of InvoiceOptions the box stands for, so one lambda serves all the
    // flag boxes. It is captured by value because the connection outlives this call; the innermost
    // lambda may capture by reference, since changeOptions() runs it before returning.
    const auto checkBox = [&](const char* name, const QString& text, bool InvoiceOptions::*member) {
        auto* box = new QCheckBox(text, body_);
        box->setObjectName(QString::fromLatin1(name));
        box->setAccessibleName(text);
        connect(box, &QCheckBox::clicked, this,
                [this, member](bool on) { changeOptions([&](InvoiceOptions& o) { o.*member = on; }); });
        return box;
    };
    servicePeriod_ =
        checkBox("draftServicePeriod", tr("Print the service period"), &InvoiceOptions::printServicePeriod);
    form->addRow(QString(), servicePeriod_);
    serviceFrom_ = optionTextField(body_, "draftServiceFrom", tr("Service period from"));
    serviceTo_ = optionTextField(body_, "draftServiceTo", tr("Service period to"));
    auto* period = new QHBoxLayout;
    period->setContentsMargins(0, 0, 0, 0);
    period->setSpacing(6);
    period->addWidget(serviceFrom_, 1);
    auto* toLabel = new QLabel(tr("to"), body_);
    toLabel->setBuddy(serviceTo_);
    period->addWidget(toLabel);
    period->addWidget(serviceTo_, 1);
    auto* periodLabel = new QLabel(tr("Service period"), body_);
    periodLabel->setBuddy(serviceFrom_);
    form->addRow(periodLabel, period);
    // Both fields share one slot because a period is stored as a pair: an edit of either side
    // needs the other side's text too.
    connect(serviceFrom_, &QLineEdit::textEdited, this, &DraftOptionsPanel::editServicePeriod);
    connect(serviceTo_, &QLineEdit::textEdited, this, &DraftOptionsPanel::editServicePeriod);

    reverseCharge_ =
        checkBox("draftReverseCharge", tr("Reverse charge (no tax)"), &InvoiceOptions::reverseCharge);
    form->addRow(QString(), reverseCharge_);
    taxNote_ = optionTextField(body_, "draftTaxNote", tr("Tax note"));
    connect(taxNote_, &QLineEdit::textEdited, this, [this](const QString& text) {
        changeOptions([&](InvoiceOptions& o) { o.taxNote = str(text.trimmed()); });
    });
    addRow(tr("Tax note"), taxNote_);
    paymentQr_ =
        checkBox("draftPaymentQr", tr("Payment QR code (EUR with an IBAN)"), &InvoiceOptions::paymentQrCode);
    form->addRow(QString(), paymentQr_);
    attachFacturX_ = checkBox("draftAttachFacturX", tr("Attach e-invoice data (Factur-X)"),
                              &InvoiceOptions::attachFacturX);
    form->addRow(QString(), attachFacturX_);

    vatId_ = optionTextField(body_, "draftClientVatId", tr("Client VAT ID"));
    // The VAT ID and the buyer reference are not written through InvoiceOptions. They go straight
    // to the state, do not count as a change in showDraft(), and have no call in the reset
    // button's handler.
    connect(vatId_, &QLineEdit::textEdited, this,
            [this](const QString& text) { state_.invoice().setClientVatId(str(text)); });
    addRow(tr("Client VAT ID"), vatId_);
    buyerReference_ = optionTextField(body_, "draftBuyerReference", tr("Buyer reference"));
    buyerReference_->setPlaceholderText(tr("Leitweg-ID of public clients"));
    connect(buyerReference_, &QLineEdit::textEdited, this,
            [this](const QString& text) { state_.invoice().setBuyerReference(str(text)); });
    addRow(tr("Buyer reference"), buyerReference_);

    auto* footer = new QHBoxLayout;
    footer->setContentsMargins(0, 0, 0, 0);
    footer->setSpacing(8);
    changedNote_ = new QLabel(tr("Changed for this invoice only."), body_);
    changedNote_->setObjectName(QStringLiteral("draftOptionsChanged"));
    changedNote_->setFont(style::font(TextStyle::caption));
    style::setTextColor(changedNote_, style::Ink::secondary);
    reset_ = style::borderedButton(tr("Use Client and Business Defaults"), QString(),
                                   style::ControlSize::small, body_);
    reset_->setObjectName(QStringLiteral("draftOptionsReset"));
    // Overrides and period are separate in the state, so both have to be cleared; with either
    // left, showDraft() would still call the draft changed. The fields themselves follow at the
    // next showDraft().
    connect(reset_, &QPushButton::clicked, this, [this] {
        state_.invoice().setOptionOverrides({});
        state_.invoice().setEditedServicePeriod(std::nullopt);
    });
    footer->addWidget(changedNote_, 1);
    footer->addWidget(reset_);
    form->addRow(footer);
    stack->addWidget(body_);
    // The button starts unchecked, so this goes straight to the second half of setExpanded() and
    // hides the body.
    setExpanded(false);
}

// Defined here because the header only forward-declares LayoutPickers, and unique_ptr needs the
// complete type to delete it.
DraftOptionsPanel::~DraftOptionsPanel() = default;

// The button's checked state is the only record of being open. A call that changes it returns
// early, and the toggled signal runs this method again to set arrow and body, so a click and a
// call from code end in the same steps.
void DraftOptionsPanel::setExpanded(bool expanded) {
    if (toggle_->isChecked() != expanded) {
        toggle_->setChecked(expanded); // comes back here through toggled
        return;
    }
    toggle_->setArrowType(expanded ? Qt::DownArrow : Qt::RightArrow);
    body_->setVisible(expanded);
}

bool DraftOptionsPanel::isExpanded() const {
    return toggle_->isChecked();
}

// The change is applied to a copy of the whole current options, so whatever it does not name keeps
// its present value, be that a default or an earlier override.
void DraftOptionsPanel::changeOptions(const std::function<void(InvoiceOptions&)>& change) {
    InvoiceOptions options = state_.currentInvoiceDraft().options;
    change(options);
    state_.invoice().setDraftOptions(options);
}

void DraftOptionsPanel::editServicePeriod() {
    // An empty side keeps what the entries give for it; a period the entries give anyway is left to
    // them, so that it follows the selection again.
    const QString from = serviceFrom_->text().trimmed();
    const QString to = serviceTo_->text().trimmed();
    const ServicePeriod derived = state_.currentInvoiceDraft().derivedServicePeriod();
    // With 3 to 28 March derived, typing 5 March as the start and leaving the end empty gives 5 to
    // 28 March. Clearing the start again gives the derived period itself, so nullopt is stored and
    // not a fixed copy of it.
    const ServicePeriod typed{from.isEmpty() ? derived.from : str(from), to.isEmpty() ? derived.to : str(to)};
    state_.invoice().setEditedServicePeriod(typed == derived ? std::nullopt : std::optional(typed));
}

void DraftOptionsPanel::showDraft(const InvoiceDraft& draft) {
    const InvoiceOptions& options = draft.options;
    pickers_->show(options);
    showChecked(servicePeriod_, options.printServicePeriod);
    showChecked(reverseCharge_, options.reverseCharge);
    showChecked(paymentQr_, options.paymentQrCode);
    showChecked(attachFacturX_, options.attachFacturX);
    showStoredText(taxNote_, qs(options.taxNote));
    showStoredText(vatId_, qs(state_.invoice().clientVatId()));
    showStoredText(buyerReference_, qs(state_.invoice().buyerReference()));

    const std::optional<ServicePeriod>& edited = state_.invoice().editedServicePeriod();
    const ServicePeriod derived = draft.derivedServicePeriod();
    // The placeholders show the derived dates, which is what an empty field stands for in
    // editServicePeriod().
    serviceFrom_->setPlaceholderText(qs(derived.from));
    serviceTo_->setPlaceholderText(qs(derived.to));
    showStoredText(serviceFrom_, edited ? qs(edited->from) : QString());
    showStoredText(serviceTo_, edited ? qs(edited->to) : QString());

    const bool changed = !state_.invoice().optionOverrides().isEmpty() || edited.has_value();
    changedNote_->setVisible(changed);
    reset_->setEnabled(changed);

    // What the options come to, readable with the disclosure closed.
    QStringList parts{paperName(options.paper), languageName(options.language)};
    // Grouping and rounding are named only when they differ from one line per entry and no
    // rounding, so a plain unchanged draft reads as paper and language alone. With reverse charge
    // switched on for this invoice there are at least four parts.
    if (options.grouping != LineGrouping::perEntry) {
        parts << groupingName(options.grouping);
    }
    if (options.rounding != TimeRounding::none) {
        parts << roundingName(options.rounding);
    }
    if (options.reverseCharge) {
        parts << tr("Reverse charge");
    }
    if (changed) {
        parts << tr("changed for this invoice");
    }
    summary_->setText(parts.join(QStringLiteral(" \u00B7 ")));
}

} // namespace tallyloom
