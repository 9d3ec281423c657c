#include "ui/invoice/invoice_preview.h"

#include "invoice_pdf/invoice_texts.h"
#include "records/formatting.h"
#include "ui/widgets/elided_label.h"
#include "ui/widgets/one_line_text.h"
#include "ui/widgets/qt_text.h"
#include "ui/widgets/style.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPalette>
#include <QVBoxLayout>

#include <cmath>
#include <optional>

namespace tallyloom {

namespace {

using style::TextStyle;

constexpr int kLineColumnWidth = 68;

QString money(double amount, const std::string& currency) {
    return QString::fromStdString(Formatting::money(amount, currency));
}

QLabel* makeLabel(QWidget* parent, const char* name, const QFont& font, std::optional<style::Ink> ink = {}) {
    auto* label = new QLabel(parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setFont(font);
    label->setTextFormat(Qt::PlainText);
    if (ink) {
        style::setTextColor(label, *ink);
    }
    return label;
}

// The invoice title sits a step above the business name, like a document heading.
QFont title2Font() {
    QFont f = style::font(TextStyle::title3, QFont::Bold);
    f.setPixelSize(20);
    return f;
}

QVBoxLayout* column(int spacing) {
    auto* layout = new QVBoxLayout;
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(spacing);
    return layout;
}

} // namespace

InvoicePreview::InvoicePreview(QWidget* parent)
    : QFrame(parent) {
    setObjectName(QStringLiteral("invoicePreview"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(18, 18, 18, 18);
    layout->setSpacing(10);
    layout->addWidget(buildHeader());
    layout->addWidget(style::divider(this));
    layout->addWidget(buildBillTo());
    layout->addWidget(style::divider(this));
    layout->addWidget(buildLines());
    layout->addWidget(style::divider(this));
    layout->addWidget(buildTotals());
}

QWidget* InvoicePreview::buildHeader() {
    auto* header = new QWidget(this);
    auto* row = new QHBoxLayout(header);
    row->setContentsMargins(0, 0, 0, 0);

    auto* left = column(2);
    businessName_ = makeLabel(header, "previewBusinessName", style::font(TextStyle::title3, QFont::Bold));
    businessEmail_ =
        makeLabel(header, "previewBusinessEmail", style::font(TextStyle::caption), style::Ink::secondary);
    businessAddress_ =
        makeLabel(header, "previewBusinessAddress", style::font(TextStyle::caption), style::Ink::secondary);
    businessName_->setWordWrap(true);
    left->addWidget(businessName_);
    left->addWidget(businessEmail_);
    left->addWidget(businessAddress_);
    left->addStretch(1);

    auto* right = column(2);
    auto* title = makeLabel(header, "previewTitle", title2Font());
    title->setText(QStringLiteral("INVOICE"));
    invoiceNumber_ =
        makeLabel(header, "previewInvoiceNumber", style::font(TextStyle::caption, QFont::DemiBold));
    issueDate_ =
        makeLabel(header, "previewIssueDate", style::font(TextStyle::caption2), style::Ink::secondary);
    dueDate_ = makeLabel(header, "previewDueDate", style::font(TextStyle::caption2), style::Ink::secondary);
    for (QLabel* label : {title, invoiceNumber_, issueDate_, dueDate_}) {
        label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        right->addWidget(label, 0, Qt::AlignRight);
    }
    right->addStretch(1);

    row->addLayout(left, 1);
    row->addSpacing(12);
    row->addLayout(right, 0);
    return header;
}

QWidget* InvoicePreview::buildBillTo() {
    auto* billTo = new QWidget(this);
    auto* row = new QHBoxLayout(billTo);
    row->setContentsMargins(0, 0, 0, 0);

    auto* left = column(2);
    auto* title = makeLabel(billTo, "previewBillToTitle", style::font(TextStyle::caption2, QFont::DemiBold),
                            style::Ink::secondary);
    title->setText(QStringLiteral("BILL TO"));
    clientName_ =
        makeLabel(billTo, "previewClientName", style::font(TextStyle::subheadline, QFont::DemiBold));
    clientName_->setWordWrap(true);
    clientEmail_ =
        makeLabel(billTo, "previewClientEmail", style::font(TextStyle::caption), style::Ink::secondary);
    left->addWidget(title);
    left->addWidget(clientName_);
    left->addWidget(clientEmail_);
    left->addStretch(1);

    auto* right = column(2);
    amountDueTitle_ = makeLabel(billTo, "previewAmountDueTitle",
                                style::font(TextStyle::caption2, QFont::DemiBold), style::Ink::secondary);
    amountDue_ = makeLabel(billTo, "previewAmountDue", style::font(TextStyle::title3, QFont::Bold));
    // The figure in the accent itself, as printed: no shade taken for contrast.
    style::setFixedTextColor(amountDue_, style::accent());
    for (QLabel* label : {amountDueTitle_, amountDue_}) {
        label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        right->addWidget(label, 0, Qt::AlignRight);
    }
    right->addStretch(1);

    row->addLayout(left, 1);
    row->addSpacing(12);
    row->addLayout(right, 0);
    return billTo;
}

QWidget* InvoicePreview::buildLines() {
    auto* lines = new QWidget(this);
    auto* stack = column(6);
    lines->setLayout(stack);
    for (LineRow& line : lines_) {
        line.row = new QWidget(lines);
        line.row->setObjectName(QStringLiteral("previewLine"));
        auto* row = new QHBoxLayout(line.row);
        row->setContentsMargins(0, 0, 0, 0);
        row->setSpacing(8);

        line.date =
            makeLabel(line.row, "previewLineDate", style::font(TextStyle::caption2), style::Ink::secondary);
        line.date->setFixedWidth(kLineColumnWidth);
        line.date->setAlignment(Qt::AlignLeft | Qt::AlignTop);

        auto* text = column(1);
        line.description =
            makeLabel(line.row, "previewLineDescription", style::font(TextStyle::caption, QFont::Medium));
        line.description->setWordWrap(true);
        line.notes = new ElidedLabel(line.row);
        line.notes->setObjectName(QStringLiteral("previewLineNotes"));
        line.notes->setFont(style::font(TextStyle::caption2));
        style::setTextColor(line.notes, style::Ink::secondary);
        text->addWidget(line.description);
        text->addWidget(line.notes);

        line.hours =
            makeLabel(line.row, "previewLineHours", style::font(TextStyle::caption), style::Ink::secondary);
        line.hours->setAlignment(Qt::AlignRight | Qt::AlignTop);
        line.amount = makeLabel(line.row, "previewLineAmount", style::font(TextStyle::caption));
        line.amount->setMinimumWidth(kLineColumnWidth);
        line.amount->setAlignment(Qt::AlignRight | Qt::AlignTop);

        row->addWidget(line.date, 0, Qt::AlignTop);
        row->addLayout(text, 1);
        row->addWidget(line.hours, 0, Qt::AlignTop);
        row->addWidget(line.amount, 0, Qt::AlignTop);
        stack->addWidget(line.row);
    }
    moreItems_ =
        makeLabel(lines, "previewMoreItems", style::font(TextStyle::caption2), style::Ink::secondary);
    stack->addWidget(moreItems_);
    return lines;
}

QWidget* InvoicePreview::buildTotals() {
    auto* totals = new QWidget(this);
    auto* stack = column(4);
    totals->setLayout(stack);
    subtotal_ = makeLabel(totals, "previewSubtotal", style::font(TextStyle::caption), style::Ink::secondary);
    tax_ = makeLabel(totals, "previewTax", style::font(TextStyle::caption), style::Ink::secondary);
    total_ = makeLabel(totals, "previewTotal", style::font(TextStyle::headline));
    for (QLabel* label : {subtotal_, tax_, total_}) {
        label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        stack->addWidget(label, 0, Qt::AlignRight);
    }
    return totals;
}

void InvoicePreview::showDraft(const InvoiceDraft& draft) {
    const InvoiceProfile& profile = draft.profile;
    businessName_->setText(profile.businessName.empty() ? QStringLiteral("Your Business Name")
                                                        : qs(profile.businessName));
    businessEmail_->setText(qs(profile.email));
    businessEmail_->setVisible(!profile.email.empty());
    businessAddress_->setText(qs(profile.address));
    businessAddress_->setVisible(!profile.address.empty());

    invoiceNumber_->setText(qs(draft.invoiceNumber));
    issueDate_->setText(QStringLiteral("Issue: ") + qs(draft.issueDate));
    dueDate_->setText(QStringLiteral("Due: ") + qs(draft.dueDate));

    clientName_->setText(qs(draft.clientName));
    clientEmail_->setText(qs(draft.clientEmail));
    clientEmail_->setVisible(!draft.clientEmail.empty());
    amountDueTitle_->setText(QStringLiteral("AMOUNT DUE (%1)").arg(qs(draft.currency)));
    const double subtotal = draft.subtotal();
    const double taxAmount = draft.taxAmount();
    const double total = draft.total();
    amountDue_->setText(money(total, draft.currency));

    for (std::size_t i = 0; i < lines_.size(); ++i) {
        LineRow& line = lines_[i];
        const bool shown = i < draft.entries.size();
        line.row->setVisible(shown);
        if (!shown) {
            continue;
        }
        const TimeEntry& entry = draft.entries[i];
        line.date->setText(qs(entry.date));
        QString description = qs(entry.project);
        if (!entry.task.empty()) {
            description += QStringLiteral(" \u2014 ") + qs(entry.task);
        }
        line.description->setText(description);
        line.notes->setText(oneLineText(qs(entry.notes)));
        line.notes->setVisible(!entry.notes.empty());
        line.hours->setText(qs(Formatting::hoursString(entry.hours())) + QLatin1Char('h'));
        line.amount->setText(money(entry.amount(), draft.currency));
    }
    const std::size_t hidden = draft.entries.size() > kShownLines ? draft.entries.size() - kShownLines : 0;
    moreItems_->setVisible(hidden > 0);
    moreItems_->setText(QStringLiteral("+ %1 more items (all included across PDF pages)").arg(hidden));

    subtotal_->setText(QStringLiteral("Subtotal: ") + money(subtotal, draft.currency));
    tax_->setVisible(draft.taxRatePercent > 0);
    // Worded as the PDF's tax line, so the preview never shows a rounder rate than the invoice.
    tax_->setText(qs(invoice_pdf::taxLabel(draft.taxRatePercent)) + QStringLiteral(": ") +
                  money(taxAmount, draft.currency));
    total_->setText(QStringLiteral("Total: ") + money(total, draft.currency));
}

void InvoicePreview::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    QPainterPath path;
    path.addRoundedRect(box, 8, 8);
    painter.fillPath(path, palette().color(QPalette::Base));
    painter.setPen(QPen(style::withAlpha(style::secondaryText(), 0.2), 1));
    painter.drawPath(path);
    QFrame::paintEvent(event);
}

} // namespace tallyloom
