/*
 * Shows an invoice draft as a card of labels that are created once and then only rewritten. The
 * constructor stacks four sections, each made by its own builder, and the builders leave their
 * labels in members. showDraft() is where data comes in: it words the draft's figures and dates
 * through the InvoiceWording of the draft's language and sets the texts and visibility of those
 * labels. The card keeps nothing of the draft, so each call has to set or hide whatever can differ
 * between two drafts. paintEvent() adds only the background and border behind the labels.
 */
#include "ui/invoice/invoice_preview.h"

#include "invoice_pdf/invoice_texts.h"
#include "records/formatting.h"
#include "records/invoice_wording.h"
#include "ui/widgets/elided_label.h"
#include "ui/widgets/one_line_text.h"
#include "ui/widgets/qt_text.h"
#include "ui/widgets/style.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPaintEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPalette>
#include <QVBoxLayout>

#include <cmath>
#include <optional>

namespace tallyloom {

namespace {

using style::TextStyle;

// Pixels for a line's date (fixed) and its amount (at least). Each row has a layout of its own, so
// shared widths are what line the columns up from row to row.
constexpr int kLineColumnWidth = 68;

// Without an ink the label keeps the colour of its palette. The parent owns the label.
QLabel* makeLabel(QWidget* parent, const char* name, const QFont& font, std::optional<style::Ink> ink = {}) {
    auto* label = new QLabel(parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setFont(font);
    // By default QLabel guesses whether a text is markup; a client or project called
    // "<b>Studio</b>" has to appear exactly as typed.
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

// Has no parent yet: the caller hands it to a widget or to another layout, which then owns it.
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
    // The call order is the order on the card from top to bottom. All four have to run here,
    // because showDraft() writes to their labels without checking for null.
    layout->addWidget(buildHeader());
    layout->addWidget(style::divider(this));
    layout->addWidget(buildBillTo());
    layout->addWidget(style::divider(this));
    layout->addWidget(buildLines());
    layout->addWidget(style::divider(this));
    layout->addWidget(buildTotals());
}

// The sender's column takes the spare width (stretch 1), while the title and dates keep the width
// their texts need.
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
    // A long name breaks into further lines instead of forcing the whole card wider.
    businessName_->setWordWrap(true);
    left->addWidget(businessName_);
    left->addWidget(businessEmail_);
    left->addWidget(businessAddress_);
    // Holds these labels at the top when the right column is the taller one.
    left->addStretch(1);

    auto* right = column(2);
    title_ = makeLabel(header, "previewTitle", title2Font());
    // Stands only until the first draft; showDraft() puts the title of the invoice's language
    // here.
    title_->setText(QStringLiteral("INVOICE"));
    invoiceNumber_ =
        makeLabel(header, "previewInvoiceNumber", style::font(TextStyle::caption, QFont::DemiBold));
    issueDate_ =
        makeLabel(header, "previewIssueDate", style::font(TextStyle::caption2), style::Ink::secondary);
    dueDate_ = makeLabel(header, "previewDueDate", style::font(TextStyle::caption2), style::Ink::secondary);
    servicePeriod_ =
        makeLabel(header, "previewServicePeriod", style::font(TextStyle::caption2), style::Ink::secondary);
    // Two alignments are at work: the label's own places the text inside it, and the one given to
    // addWidget() keeps the label at its natural width against the right edge of the column.
    for (QLabel* label : {title_, invoiceNumber_, issueDate_, dueDate_, servicePeriod_}) {
        label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        right->addWidget(label, 0, Qt::AlignRight);
    }
    right->addStretch(1);

    row->addLayout(left, 1);
    row->addSpacing(12);
    row->addLayout(right, 0);
    return header;
}

// Laid out like the header: the client's side stretches and wraps, the amount due keeps its
// natural width at the right.
QWidget* InvoicePreview::buildBillTo() {
    auto* billTo = new QWidget(this);
    auto* row = new QHBoxLayout(billTo);
    row->setContentsMargins(0, 0, 0, 0);

    auto* left = column(2);
    billToTitle_ = makeLabel(billTo, "previewBillToTitle", style::font(TextStyle::caption2, QFont::DemiBold),
                             style::Ink::secondary);
    billToTitle_->setText(QStringLiteral("BILL TO"));
    clientName_ =
        makeLabel(billTo, "previewClientName", style::font(TextStyle::subheadline, QFont::DemiBold));
    clientName_->setWordWrap(true);
    clientEmail_ =
        makeLabel(billTo, "previewClientEmail", style::font(TextStyle::caption), style::Ink::secondary);
    left->addWidget(billToTitle_);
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

// Makes all kShownLines rows at once, so that no widget is created or destroyed while the user
// types. showDraft() hides the rows a draft does not fill, and the layout leaves no gap for hidden
// ones.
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
        // Fixed, so that descriptions start at the same place in each row, whatever the date looks
        // like in the invoice's language.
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
        // A minimum and not a fixed width: an amount wider than 68 pixels still shows in full, at
        // the cost of the description beside it.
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

// The labels start out empty; their wording and figures, and whether the tax line shows at all,
// come from showDraft().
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
    // The preview reads in the invoice's language and formats; English keeps its own texts.
    const InvoiceWording& wording = InvoiceWording::forLanguage(draft.options.language);
    const bool english = draft.options.language == InvoiceLanguage::en;
    const auto money = [&](double amount) {
        return qs(wording.money(amount, draft.currency));
    };
    const auto day = [&](const std::string& text) {
        return qs(wording.date(text));
    };

    // An empty name is replaced by the wording's fallback, whereas an empty email or address below
    // removes its label.
    businessName_->setText(profile.businessName.empty() ? qs(std::string(wording.businessNameFallback()))
                                                        : qs(profile.businessName));
    businessEmail_->setText(qs(profile.email));
    // Hidden and not just emptied, since an empty label would still take up height and spacing in
    // the column.
    businessEmail_->setVisible(!profile.email.empty());
    businessAddress_->setText(qs(profile.address));
    businessAddress_->setVisible(!profile.address.empty());

    title_->setText(qs(std::string(wording.title())));
    invoiceNumber_->setText(qs(draft.invoiceNumber));
    // English prints the date as the draft holds it, "Issue: 2026-12-20"; other languages take
    // both the label and the form of the date from the wording. The due date follows the same
    // rule.
    issueDate_->setText(english ? QStringLiteral("Issue: ") + qs(draft.issueDate)
                                : qs(std::string(wording.issueDateLabel())) + QStringLiteral(": ") +
                                      day(draft.issueDate));
    dueDate_->setText(english ? QStringLiteral("Due: ") + qs(draft.dueDate)
                              : qs(std::string(wording.dueDateLabel())) + QStringLiteral(": ") +
                                    day(draft.dueDate));
    servicePeriod_->setVisible(draft.options.printServicePeriod && !draft.entries.empty());
    servicePeriod_->setText(qs(wording.servicePeriodLine(draft.servicePeriod())));

    billToTitle_->setText(qs(std::string(wording.billToLabel())));
    clientName_->setText(qs(draft.clientName));
    clientEmail_->setText(qs(draft.clientEmail));
    clientEmail_->setVisible(!draft.clientEmail.empty());
    amountDueTitle_->setText(qs(wording.amountDueLabel(draft.currency)));
    // Each figure is read once. The total appears twice, as the amount due and in the totals, and
    // both texts come from this one value.
    const double subtotal = draft.subtotal();
    const double taxAmount = draft.taxAmount();
    const double total = draft.total();
    amountDue_->setText(money(total));

    // One row per entry is the plain invoice, and cheap; grouped or rounded lines are the PDF's.
    const bool plainLines =
        draft.options.grouping == LineGrouping::perEntry && draft.options.rounding == TimeRounding::none;
    const std::vector<InvoiceLine> grouped = plainLines ? std::vector<InvoiceLine>() : draft.lines();
    // Counts what will be listed, which need not be the entries: 30 entries grouped into 5 lines
    // fill five rows and leave the note about more items hidden.
    const std::size_t count = plainLines ? draft.entries.size() : grouped.size();
    for (std::size_t i = 0; i < lines_.size(); ++i) {
        LineRow& line = lines_[i];
        const bool shown = i < count;
        line.row->setVisible(shown);
        // A hidden row keeps its old texts. That does no harm, because a row is rewritten here
        // whenever it is shown again.
        if (!shown) {
            continue;
        }
        QString notes;
        if (plainLines) {
            const TimeEntry& entry = draft.entries[i];
            line.date->setText(day(entry.date));
            QString description = qs(entry.project);
            // "Website — Design" with a task, plain "Website" without one, so no dash is left
            // hanging.
            if (!entry.task.empty()) {
                description += QStringLiteral(" \u2014 ") + qs(entry.task);
            }
            line.description->setText(description);
            notes = oneLineText(qs(entry.notes));
            line.hours->setText(qs(Formatting::hoursString(entry.hours())) + QLatin1Char('h'));
            line.amount->setText(money(entry.amount()));
        } else {
            const InvoiceLine& grouping = grouped[i];
            line.date->setText(day(grouping.firstDate));
            line.description->setText(qs(grouping.description));
            QStringList listed;
            for (const std::string& note : grouping.notes) {
                listed << oneLineText(qs(note));
            }
            // Notes that the grouped line counts but does not list become one last item, giving
            // "first; second;" and then the wording for the rest.
            if (grouping.moreNotes > 0) {
                listed << qs(wording.moreNotes(grouping.moreNotes));
            }
            notes = listed.join(QStringLiteral("; "));
            line.hours->setText(qs(wording.hours(grouping.hours())) + QLatin1Char('h'));
            line.amount->setText(money(grouping.amount));
        }
        line.notes->setText(notes);
        // A line without notes gives their height back to the list.
        line.notes->setVisible(!notes.isEmpty());
    }
    // The sizes are unsigned, so the comparison has to come before the subtraction: 5 − 12 would
    // wrap round to an enormous number. With 15 lines, 3 are hidden; with exactly 12, none.
    const std::size_t hidden = count > kShownLines ? count - kShownLines : 0;
    moreItems_->setVisible(hidden > 0);
    moreItems_->setText(QStringLiteral("+ %1 more items (all included across PDF pages)").arg(hidden));

    subtotal_->setText(qs(std::string(wording.subtotalLabel())) + QStringLiteral(": ") + money(subtotal));
    // Reverse charge prints no tax line.
    const double appliedRate = draft.appliedTaxRatePercent();
    // At a rate of 0 the line goes away and the subtotal is followed directly by the total.
    tax_->setVisible(appliedRate > 0);
    // Worded as the PDF's tax line, so the preview never shows a rounder rate than the invoice.
    tax_->setText(qs(english ? invoice_pdf::taxLabel(appliedRate) : wording.taxLabel(appliedRate)) +
                  QStringLiteral(": ") + money(taxAmount));
    total_->setText((english ? QStringLiteral("Total") : qs(wording.totalLabel(draft.currency))) +
                    QStringLiteral(": ") + money(total));
}

// Paints in two passes. Two overlapping rectangles and four straight lines cover all but the
// corners, without antialiasing; then each corner is cut out of one rounded path. The labels are
// child widgets and paint themselves on top afterwards.
void InvoicePreview::paintEvent(QPaintEvent* event) {
    // The card is filled plainly and smoothed at its corners only: a smooth fill of the whole card
    // is what repainting it after each choice of client would wait for.
    constexpr int kRadius = 8;
    const QColor base = palette().color(QPalette::Base);
    const QColor edge = style::withAlpha(style::secondaryText(), 0.2);
    const int w = width();
    const int h = height();
    QPainter painter(this);
    // Keeps the painting to the part that needs it, so a changed label costs only the background
    // behind it.
    painter.setClipRegion(event->region());
    // On a card of 400 by 300 pixels this covers x 8 to 391 at full height and the next one y 8 to
    // 291 at full width, which leaves just the four 8 by 8 corners.
    painter.fillRect(QRect(kRadius, 0, w - 2 * kRadius, h), base);
    painter.fillRect(QRect(0, kRadius, w, h - 2 * kRadius), base);
    // Width 0 is Qt's cosmetic pen, one pixel wide at any scale. The lines end where the corner
    // squares begin, so no border pixel is blended twice with the translucent edge colour.
    painter.setPen(QPen(edge, 0));
    painter.drawLine(kRadius, 0, w - 1 - kRadius, 0);
    painter.drawLine(kRadius, h - 1, w - 1 - kRadius, h - 1);
    painter.drawLine(0, kRadius, 0, h - 1 - kRadius);
    painter.drawLine(w - 1, kRadius, w - 1, h - 1 - kRadius);

    // Moved in by half a pixel, the middle of the 1-pixel pen runs through pixel centres, so the
    // curves meet the straight lines without a blurred step.
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    QPainterPath path;
    path.addRoundedRect(box, kRadius, kRadius);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(edge, 1));
    for (const QRect& corner :
         {QRect(0, 0, kRadius, kRadius), QRect(w - kRadius, 0, kRadius, kRadius),
          QRect(0, h - kRadius, kRadius, kRadius), QRect(w - kRadius, h - kRadius, kRadius, kRadius)}) {
        if (!event->region().intersects(corner)) {
            continue;
        }
        // The clip has to be undone after each corner: intersected with the previous corner's
        // square, the next one would be empty. IntersectClip also keeps the event's region in
        // force.
        painter.save();
        painter.setClipRect(corner, Qt::IntersectClip);
        painter.fillPath(path, base);
        painter.drawPath(path);
        painter.restore();
    }
    // Leaves the card as painted, since a QFrame starts without a frame shape and the constructor
    // sets none.
    QFrame::paintEvent(event);
}

} // namespace tallyloom
