/*
 * Draws hours per bucket as stacked bars with an hours axis, a hover tint, tooltips and a spoken
 * description. setBuckets() takes the data, fixes the axis scale and drops the old hover;
 * painting, hit testing and tooltips then derive their geometry from plotArea() on demand, so they
 * agree after a resize. An empty flag or an empty bucket list switches painting, hit testing and
 * the description to the empty state.
 */
#include "ui/reports/report_chart.h"

#include "records/formatting.h"
#include "ui/widgets/qt_text.h"
#include "ui/widgets/style.h"
#include "ui/widgets/ui_formats.h"

#include <QDate>
#include <QHelpEvent>
#include <QLocale>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QToolTip>

#include <algorithm>
#include <cmath>

namespace tallyloom {

namespace {

constexpr double kTopPadding = 10;
constexpr double kRightPadding = 10;
constexpr double kMaxBarWidth = 28;
// An upper limit, not a fixed count: 6 hours give three steps of 2. It is also the top of the axis
// when there are no hours.
constexpr int kAxisTicks = 4;

// The chrono month and day convert only to unsigned, and only explicitly, hence the double casts.
QDate qdate(std::chrono::sys_days day) {
    const std::chrono::year_month_day ymd{day};
    return QDate(static_cast<int>(ymd.year()), static_cast<int>(static_cast<unsigned>(ymd.month())),
                 static_cast<int>(static_cast<unsigned>(ymd.day())));
}

double total(const ReportBucket& bucket) {
    return bucket.billableHours + bucket.nonBillableHours;
}

// The smallest of 1, 2, 2.5 or 5 times a power of ten that splits `maximum` into at most
// kAxisTicks steps, so the axis reads in round hours.
double niceStep(double maximum) {
    // Needs a maximum above zero, as log10 has no finite value at 0; setBuckets() handles that
    // case itself. For 9 hours, rough is 2.25 and power 1, so 1 and 2 are too small and the step
    // is 2.5.
    const double rough = maximum / kAxisTicks;
    const double power = std::pow(10.0, std::floor(std::log10(rough)));
    for (double factor : {1.0, 2.0, 2.5, 5.0, 10.0}) {
        if (factor * power >= rough) {
            return factor * power;
        }
    }
    // rough is below ten times power, so the loop normally returns first; this is left for
    // rounding in log10 or pow.
    return 10 * power;
}

QString axisNumber(double hours) {
    // Whole hours without decimals; halves and quarters as they are, with the interface's
    // decimal mark.
    return QLocale().toString(hours, 'g', 6);
}

QFont labelFont() {
    return style::font(style::TextStyle::caption2);
}

} // namespace

ReportChart::ReportChart(QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("reportChart"));
    setAccessibleName(tr("Hours chart"));
    // Without tracking, move events come only while a mouse button is held, and the hover tint
    // would not follow the pointer.
    setMouseTracking(true);
    setAttribute(Qt::WA_Hover);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    updateAccessibleText();
}

QSize ReportChart::sizeHint() const {
    return QSize(600, 220);
}

QSize ReportChart::minimumSizeHint() const {
    return QSize(240, 150);
}

void ReportChart::setBuckets(std::vector<ReportBucket> buckets, ReportBucketSize size, bool empty) {
    // The same bars keep the pointer's tooltip and cost no repaint.
    if (set_ && buckets == buckets_ && size == size_ && empty == empty_) {
        return;
    }
    // Lets the first call through even when its arguments equal the initial members.
    set_ = true;
    buckets_ = std::move(buckets);
    size_ = size;
    empty_ = empty;
    double highest = 0;
    for (const ReportBucket& bucket : buckets_) {
        highest = std::max(highest, total(bucket));
    }
    // Without hours the axis runs from 0 to 4 in steps of 1. axisMax_ and axisStep_ must stay
    // above zero, as the drawing code divides by both.
    if (highest <= 0) {
        axisStep_ = 1;
        axisMax_ = kAxisTicks;
    } else {
        axisStep_ = niceStep(highest);
        // Rounds the top up to a whole number of steps: 9 hours at step 2.5 make 3.6, so 4 steps
        // and a top of 10. The small tolerance keeps a sum that is a hair above a multiple from
        // adding an empty step.
        axisMax_ = std::ceil(highest / axisStep_ - 1e-9) * axisStep_;
    }
    // The old index may point at a different bar or past the end of the new list; the next mouse
    // move sets it again.
    hovered_.reset();
    updateAccessibleText();
    update();
}

QRectF ReportChart::plotArea() const {
    const QFontMetricsF metrics(labelFont());
    // The left margin is measured on the top label, the one that paintEvent() draws with the unit.
    const double labelWidth = metrics.horizontalAdvance(axisNumber(axisMax_) + tr(" hrs"));
    const double left = std::ceil(labelWidth) + 10;
    const double bottom = std::ceil(metrics.height()) + 8;
    // At least one pixel each way, so a tiny widget can't give a zero or negative slot width to
    // divide by.
    return QRectF(left, kTopPadding, std::max(1.0, width() - left - kRightPadding),
                  std::max(1.0, height() - kTopPadding - bottom));
}

QRectF ReportChart::barRect(int index) const {
    if (index < 0 || static_cast<std::size_t>(index) >= buckets_.size()) {
        return {};
    }
    const QRectF plot = plotArea();
    const double slot = plot.width() / static_cast<double>(buckets_.size());
    // Bars take 70% of their slot up to the maximum width. With 560 pixels and 7 buckets the slot
    // is 80, the bar is cut from 56 to 28, and 26 pixels stay free on either side.
    const double barWidth = std::clamp(slot * 0.7, 1.0, kMaxBarWidth);
    // Capped because the tolerance in setBuckets() can leave a total slightly above axisMax_.
    const double height = plot.height() * std::min(1.0, total(buckets_[index]) / axisMax_);
    const double x = plot.left() + slot * index + (slot - barWidth) / 2;
    return QRectF(x, plot.bottom() - height, barWidth, height);
}

// The whole slot answers for its bar over the full plot height, so low bars and buckets without
// hours can be pointed at too.
std::optional<int> ReportChart::barAt(QPointF point) const {
    if (empty_ || buckets_.empty()) {
        return std::nullopt;
    }
    const QRectF plot = plotArea();
    // The right edge is excluded, since it would divide to an index one past the last bucket.
    if (point.x() < plot.left() || point.x() >= plot.right() || point.y() < plot.top() ||
        point.y() > plot.bottom()) {
        return std::nullopt;
    }
    const double slot = plot.width() / static_cast<double>(buckets_.size());
    const int index = static_cast<int>((point.x() - plot.left()) / slot);
    // Catches a division that rounds up to the bucket count just inside the right edge.
    if (index < 0 || static_cast<std::size_t>(index) >= buckets_.size()) {
        return std::nullopt;
    }
    return index;
}

QString ReportChart::toolTipText(int index) const {
    if (index < 0 || static_cast<std::size_t>(index) >= buckets_.size()) {
        return {};
    }
    const ReportBucket& bucket = buckets_[index];
    QString days = uiDate(dayText(bucket.first));
    // A bucket of one day shows a single date instead of a range.
    if (bucket.last != bucket.first) {
        days += QStringLiteral(" – ") + uiDate(dayText(bucket.last));
    }
    return tr("%1: %2 hrs, %3 billable").arg(days, uiHours(total(bucket)), uiHours(bucket.billableHours));
}

QString ReportChart::axisLabel(int index) const {
    if (index < 0 || static_cast<std::size_t>(index) >= buckets_.size()) {
        return {};
    }
    // Month names in the interface's language (QDate's own formats are always English).
    const QDate first = qdate(buckets_[index].first);
    return size_ == ReportBucketSize::month ? QLocale().toString(first, QStringLiteral("MMM yyyy"))
                                            : QLocale().toString(first, QStringLiteral("MMM d"));
}

void ReportChart::updateAccessibleText() {
    if (empty_ || buckets_.empty()) {
        setAccessibleDescription(tr("No entries in this range"));
        return;
    }
    double hours = 0;
    double billable = 0;
    std::size_t busiest = 0;
    for (std::size_t i = 0; i < buckets_.size(); ++i) {
        hours += total(buckets_[i]);
        billable += buckets_[i].billableHours;
        // Strictly greater, so the earliest of equally busy buckets is named.
        if (total(buckets_[i]) > total(buckets_[busiest])) {
            busiest = i;
        }
    }
    const QString sentence = size_ == ReportBucketSize::day
                                 ? tr("Hours per day from %1 to %2: %3 hrs, %4 billable. Most: %5")
                             : size_ == ReportBucketSize::week
                                 ? tr("Hours per week from %1 to %2: %3 hrs, %4 billable. Most: %5")
                                 : tr("Hours per month from %1 to %2: %3 hrs, %4 billable. Most: %5");
    // Passing all the texts in one arg() call fills the places in a single pass, so a percent sign
    // and digit inside one text is not taken for a place. The range is right only if the buckets
    // are in date order.
    setAccessibleDescription(sentence.arg(uiDate(dayText(buckets_.front().first)),
                                          uiDate(dayText(buckets_.back().last)), uiHours(hours),
                                          uiHours(billable), toolTipText(static_cast<int>(busiest))));
}

void ReportChart::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);

    if (empty_ || buckets_.empty()) {
        // The empty state: the tab's symbol, a headline and a hint, centred.
        const int iconSize = 36;
        const QFont headline = style::font(style::TextStyle::headline);
        const QFont hint = style::font(style::TextStyle::subheadline);
        const QString headlineText = tr("No entries in this range");
        const QString hintText = tr("Choose another range or client, or add time in the Time Log.");
        const double headlineHeight = QFontMetricsF(headline).height();
        const double hintHeight = QFontMetricsF(hint).height();
        // Icon, gap, headline, gap and hint as one block. With text heights of 20 and 16 it is 90
        // tall, so in a widget 220 high it starts at 65.
        const double block = iconSize + 12 + headlineHeight + 6 + hintHeight;
        double y = (height() - block) / 2;
        painter.drawPixmap(QPointF((width() - iconSize) / 2.0, y),
                           style::iconPixmap(QStringLiteral("chart.bar"), style::secondaryText(), iconSize,
                                             devicePixelRatioF()));
        y += iconSize + 12;
        painter.setFont(headline);
        painter.setPen(style::primaryText());
        painter.drawText(QRectF(0, y, width(), headlineHeight), Qt::AlignHCenter | Qt::AlignTop,
                         headlineText);
        y += headlineHeight + 6;
        painter.setFont(hint);
        painter.setPen(style::secondaryText());
        painter.drawText(QRectF(0, y, width(), hintHeight), Qt::AlignHCenter | Qt::AlignTop, hintText);
        return;
    }

    const QRectF plot = plotArea();
    const QFont font = labelFont();
    const QFontMetricsF metrics(font);
    painter.setFont(font);

    // Grid lines and the hours axis.
    const QColor grid = style::withAlpha(style::primaryText(), 0.10);
    const QColor labels = style::secondaryText();
    // axisMax_ is a whole multiple of axisStep_, but the quotient may come out just below the
    // whole number; truncating would lose the top line.
    const int steps = static_cast<int>(std::lround(axisMax_ / axisStep_));
    for (int i = 0; i <= steps; ++i) {
        const double value = axisStep_ * i;
        // The half pixel puts a one-pixel line on the middle of a pixel row, so antialiasing does
        // not smear it over two rows at normal scale.
        const double y = std::round(plot.bottom() - plot.height() * value / axisMax_) + 0.5;
        painter.setPen(QPen(i == 0 ? style::withAlpha(style::primaryText(), 0.25) : grid, 1));
        painter.drawLine(QPointF(plot.left(), y), QPointF(plot.right(), y));
        painter.setPen(labels);
        const QString text = axisNumber(value) + (i == steps ? tr(" hrs") : QString());
        painter.drawText(QRectF(0, y - metrics.height() / 2, plot.left() - 6, metrics.height()),
                         Qt::AlignRight | Qt::AlignVCenter, text);
    }

    // The index needs no range check here: barAt() produced it and setBuckets() clears it whenever
    // the buckets change.
    if (hovered_) {
        // The pointed column, lightly tinted behind its bar.
        const double slot = plot.width() / static_cast<double>(buckets_.size());
        painter.fillRect(QRectF(plot.left() + slot * *hovered_, plot.top(), slot, plot.height()),
                         style::withAlpha(style::primaryText(), 0.06));
    }

    // Bars: billable at the foot in the accent, the rest stacked above in grey.
    const QColor billableInk = style::accent();
    const QColor otherInk =
        style::over(style::withAlpha(style::secondaryText(), 0.45), style::windowBackground());
    for (std::size_t i = 0; i < buckets_.size(); ++i) {
        const ReportBucket& bucket = buckets_[i];
        const QRectF bar = barRect(static_cast<int>(i));
        if (bar.height() <= 0) {
            continue;
        }
        // Uses the same scale and cap as barRect(), so the billable part fits its bar. On an axis
        // to 10 and a plot 200 high, 6 billable of 8 hours fill the lower 120 of 160 pixels.
        const double billableHeight = plot.height() * std::min(1.0, bucket.billableHours / axisMax_);
        const double radius = std::min(3.0, bar.width() / 3);
        QPainterPath column;
        // The shape reaches one radius below the baseline and the clip cuts that off, so only the
        // top corners look rounded.
        column.addRoundedRect(bar.adjusted(0, 0, 0, radius), radius, radius);
        painter.save();
        painter.setClipRect(QRectF(bar.left() - 1, bar.top() - 1, bar.width() + 2, bar.height() + 1));
        painter.setPen(Qt::NoPen);
        painter.setBrush(otherInk);
        painter.drawPath(column);
        // This replaces the first clip instead of narrowing it. The same shape is painted again,
        // showing only the billable foot, so a fully billable bar keeps its rounded top.
        painter.setClipRect(
            QRectF(bar.left() - 1, plot.bottom() - billableHeight, bar.width() + 2, billableHeight));
        painter.setBrush(billableInk);
        painter.drawPath(column);
        // Drops the clip, which would otherwise hide the next bars and the labels.
        painter.restore();
    }

    // Bucket labels, spaced so that they do not touch.
    const double slot = plot.width() / static_cast<double>(buckets_.size());
    double widest = 0;
    for (std::size_t i = 0; i < buckets_.size(); ++i) {
        widest = std::max(widest, metrics.horizontalAdvance(axisLabel(static_cast<int>(i))));
    }
    // Labels every n-th bucket: a widest label of 40 pixels needs 52 with its gap, so slots of 18
    // get every third label.
    const int every = std::max(1, static_cast<int>(std::ceil((widest + 12) / slot)));
    painter.setPen(labels);
    for (std::size_t i = 0; i < buckets_.size(); i += static_cast<std::size_t>(every)) {
        const double centre = plot.left() + slot * (static_cast<double>(i) + 0.5);
        QRectF box(centre - widest / 2 - 6, plot.bottom() + 4, widest + 12, metrics.height());
        // The first and last labels stay inside the widget.
        if (box.left() < 0) {
            box.moveLeft(0);
        }
        if (box.right() > width()) {
            box.moveRight(width());
        }
        painter.drawText(box, Qt::AlignHCenter | Qt::AlignTop, axisLabel(static_cast<int>(i)));
    }
}

bool ReportChart::event(QEvent* event) {
    if (event->type() == QEvent::ToolTip) {
        auto* help = static_cast<QHelpEvent*>(event);
        if (const std::optional<int> bar = barAt(help->pos())) {
            const QRectF plot = plotArea();
            const double slot = plot.width() / static_cast<double>(buckets_.size());
            // The tooltip belongs to this column and hides once the pointer leaves it, so the next
            // bar gets its own text.
            const QRect column =
                QRectF(plot.left() + slot * *bar, plot.top(), slot, plot.height()).toAlignedRect();
            QToolTip::showText(help->globalPos(), toolTipText(*bar), this, column);
        } else {
            QToolTip::hideText();
            // An ignored tooltip event goes on to the parent widget, which may have a tip of its
            // own.
            event->ignore();
        }
        return true;
    }
    return QWidget::event(event);
}

void ReportChart::mouseMoveEvent(QMouseEvent* event) {
    const std::optional<int> bar = barAt(event->position());
    // Repaints only when the pointer enters another slot or leaves the plot, not on each move.
    if (bar != hovered_) {
        hovered_ = bar;
        update();
    }
    QWidget::mouseMoveEvent(event);
}

void ReportChart::leaveEvent(QEvent* event) {
    // No move event arrives once the pointer is outside, so the tint would stay without this.
    if (hovered_) {
        hovered_.reset();
        update();
    }
    QWidget::leaveEvent(event);
}

} // namespace tallyloom
