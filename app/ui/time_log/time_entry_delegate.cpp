#include "ui/time_log/time_entry_delegate.h"

#include "records/formatting.h"
#include "state/tallyloom_app_state.h"
#include "ui/time_log/time_entry_list_model.h"
#include "ui/widgets/qt_text.h"
#include "ui/widgets/style.h"

#include <QHelpEvent>
#include <QListView>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QTextLayout>
#include <QToolTip>

#include <algorithm>
#include <cmath>

namespace tallyloom {

namespace {

constexpr int kInset = 12;     // inset list: rows keep clear of the list's edges
constexpr int kSpacing = 10;   // between the row's columns
constexpr int kRowPadding = 8; // above and below: 3 of the row plus the list's own
constexpr int kDateWidth = 82;
constexpr int kHoursWidth = 58;
constexpr int kRateWidth = 72;
constexpr int kAmountWidth = 82;
constexpr int kBadgeWidth = 78;
constexpr int kRemoveWidth = 16;
constexpr int kTitleLineGap = 2;
constexpr int kMaxNoteLines = 2;

int fixedColumnsWidth() {
    return kDateWidth + kHoursWidth + kRateWidth + kAmountWidth + kBadgeWidth + kRemoveWidth + 6 * kSpacing +
           2 * kInset;
}

QColor badgeColor(const TimeEntry& entry) {
    return entry.invoiced ? style::invoiced() : style::warning();
}

// Lays `text` out in at most `maxLines` lines of `width`, the last one cut with "…".
std::vector<QString> wrappedLines(const QString& text, const QFont& font, int width, int maxLines) {
    std::vector<QString> lines;
    if (text.isEmpty() || width <= 0)
        return lines;
    QTextLayout layout(text, font);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    layout.beginLayout();
    while (static_cast<int>(lines.size()) < maxLines) {
        QTextLine line = layout.createLine();
        if (!line.isValid())
            break;
        line.setLineWidth(width);
        const bool last = static_cast<int>(lines.size()) + 1 == maxLines;
        if (last && line.textStart() + line.textLength() < text.size()) {
            const QFontMetrics metrics(font);
            lines.push_back(
                metrics.elidedText(text.mid(line.textStart()).simplified(), Qt::ElideRight, width));
        } else {
            lines.push_back(text.mid(line.textStart(), line.textLength()).trimmed());
        }
    }
    layout.endLayout();
    return lines;
}

} // namespace

TimeEntryDelegate::TimeEntryDelegate(TallyloomAppState& state, QListView* view)
    : QStyledItemDelegate(view)
    , state_(state)
    , view_(view) {
    using style::TextStyle;
    fonts_.subheadline = style::font(TextStyle::subheadline);
    fonts_.subheadlineSemibold = style::font(TextStyle::subheadline, QFont::DemiBold);
    fonts_.subheadlineMedium = style::font(TextStyle::subheadline, QFont::Medium);
    fonts_.caption = style::font(TextStyle::caption);
    fonts_.caption2 = style::font(TextStyle::caption2);
    fonts_.caption2Medium = style::font(TextStyle::caption2, QFont::Medium);
}

QString TimeEntryDelegate::badgeText(const TimeEntry& entry) {
    if (!entry.invoiced)
        return QStringLiteral("Open");
    return entry.invoiceNumber ? qs(*entry.invoiceNumber) : QStringLiteral("Invoiced");
}

QString TimeEntryDelegate::rateText(const TimeEntry& entry) {
    if (!entry.billable)
        return QStringLiteral("Non-bill");
    return qs(Formatting::money(entry.hourlyRate, entry.currency)) + QStringLiteral("/h");
}

QString TimeEntryDelegate::hoursText(const TimeEntry& entry) {
    return qs(Formatting::hoursString(entry.hours())) + QStringLiteral(" h");
}

QString TimeEntryDelegate::amountText(const TimeEntry& entry) {
    return qs(Formatting::money(entry.amount(), entry.currency));
}

int TimeEntryDelegate::titleBlockHeight(const TimeEntry& entry, int titleWidth) const {
    const QFontMetrics first(fonts_.subheadlineSemibold);
    const QFontMetrics tag(fonts_.caption2);
    int height = std::max(first.height(), tag.height() + 2);
    if (!entry.notes.empty()) {
        const QFontMetrics notes(fonts_.caption);
        // One line when the notes fit, else wrapped to at most two.
        const QString text = qs(entry.notes);
        const bool oneLine = !text.contains(QLatin1Char('\n')) && notes.horizontalAdvance(text) <= titleWidth;
        height += kTitleLineGap + (oneLine ? 1 : kMaxNoteLines) * notes.lineSpacing();
    }
    return height;
}

TimeEntryDelegate::RowGeometry TimeEntryDelegate::geometry(const QRect& row, const TimeEntry& entry) const {
    RowGeometry g;
    const int centerY = row.center().y();
    const auto column = [&](int right, int width) {
        return QRect(right - width + 1, row.top(), width, row.height());
    };
    int right = row.right() - kInset;
    g.remove = QRect(right - kRemoveWidth + 1, centerY - kRemoveWidth / 2, kRemoveWidth, kRemoveWidth);
    right -= kRemoveWidth + kSpacing;
    g.badgeColumn = column(right, kBadgeWidth);
    right -= kBadgeWidth + kSpacing;
    g.amount = column(right, kAmountWidth);
    right -= kAmountWidth + kSpacing;
    g.rate = column(right, kRateWidth);
    right -= kRateWidth + kSpacing;
    g.hours = column(right, kHoursWidth);
    right -= kHoursWidth + kSpacing;

    const int left = row.left() + kInset;
    g.date = QRect(left, row.top(), kDateWidth, row.height());
    const int titleLeft = left + kDateWidth + kSpacing;
    const int titleWidth = std::max(0, right - titleLeft + 1);
    const int titleHeight = titleBlockHeight(entry, titleWidth);
    g.title = QRect(titleLeft, centerY - titleHeight / 2, titleWidth, titleHeight);

    const QFontMetrics badge(fonts_.caption2Medium);
    const int badgeWidth =
        std::min(kBadgeWidth, static_cast<int>(std::ceil(
                                  QFontMetricsF(fonts_.caption2Medium).horizontalAdvance(badgeText(entry)))) +
                                  14);
    const int badgeHeight = badge.height() + 4;
    g.badge = QRect(g.badgeColumn.center().x() - badgeWidth / 2 + 1, centerY - badgeHeight / 2, badgeWidth,
                    badgeHeight);
    return g;
}

QSize TimeEntryDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const {
    const auto* model = qobject_cast<const TimeEntryListModel*>(index.model());
    if (!model)
        return QStyledItemDelegate::sizeHint(option, index);
    const TimeEntry& entry = model->entryAt(index.row());
    const int width = view_ ? view_->viewport()->width() : option.rect.width();
    const int titleWidth = std::max(0, width - fixedColumnsWidth());
    const int content =
        std::max({titleBlockHeight(entry, titleWidth), QFontMetrics(fonts_.subheadline).height(),
                  QFontMetrics(fonts_.caption2Medium).height() + 4});
    return {width, content + 2 * kRowPadding};
}

void TimeEntryDelegate::paintTitleBlock(QPainter* painter, const QRect& area, const TimeEntry& entry) const {
    const QColor primary = style::primaryText();
    const QColor secondary = style::secondaryText();
    const QFontMetrics bold(fonts_.subheadlineSemibold);
    const QFontMetrics plain(fonts_.subheadline);
    const QFontMetrics tagMetrics(fonts_.caption2);
    const int firstHeight = std::max(bold.height(), tagMetrics.height() + 2);
    const QRect firstLine(area.left(), area.top(), area.width(), firstHeight);

    const QString client = qs(entry.client);
    const QString project = qs(entry.project);
    const QString task = qs(entry.task);
    const QString dot = QStringLiteral("·");
    const int gap = 6;
    int tagWidth = 0;
    if (!task.isEmpty())
        tagWidth =
            std::min(static_cast<int>(std::ceil(QFontMetricsF(fonts_.caption2).horizontalAdvance(task))) + 10,
                     area.width() * 2 / 5);
    int room = area.width() - plain.horizontalAdvance(dot) - 2 * gap - (tagWidth ? tagWidth + gap : 0);
    // Rounded up: elidedText() cuts a text whose exact width exceeds the rounded advance.
    int clientWidth =
        static_cast<int>(std::ceil(QFontMetricsF(fonts_.subheadlineSemibold).horizontalAdvance(client)));
    int projectWidth =
        static_cast<int>(std::ceil(QFontMetricsF(fonts_.subheadline).horizontalAdvance(project)));
    if (clientWidth + projectWidth > room) {
        // Share the room, giving the shorter name what it needs first.
        const int half = std::max(0, room / 2);
        if (clientWidth <= half)
            projectWidth = room - clientWidth;
        else if (projectWidth <= half)
            clientWidth = room - projectWidth;
        else
            clientWidth = projectWidth = half;
    }
    clientWidth = std::max(0, clientWidth);
    projectWidth = std::max(0, projectWidth);

    int x = firstLine.left();
    painter->setFont(fonts_.subheadlineSemibold);
    painter->setPen(primary);
    painter->drawText(QRect(x, firstLine.top(), clientWidth, firstHeight), Qt::AlignLeft | Qt::AlignVCenter,
                      bold.elidedText(client, Qt::ElideRight, clientWidth));
    x += clientWidth + gap;
    painter->setFont(fonts_.subheadline);
    painter->setPen(secondary);
    const int dotWidth = plain.horizontalAdvance(dot);
    painter->drawText(QRect(x, firstLine.top(), dotWidth, firstHeight), Qt::AlignLeft | Qt::AlignVCenter,
                      dot);
    x += dotWidth + gap;
    painter->setPen(primary);
    painter->drawText(QRect(x, firstLine.top(), projectWidth, firstHeight), Qt::AlignLeft | Qt::AlignVCenter,
                      plain.elidedText(project, Qt::ElideRight, projectWidth));
    x += projectWidth + gap;
    if (tagWidth > 0) {
        const QRect tag(x, firstLine.center().y() - (tagMetrics.height() + 2) / 2, tagWidth,
                        tagMetrics.height() + 2);
        painter->setPen(Qt::NoPen);
        painter->setBrush(style::withAlpha(secondary, secondary.alphaF() * 0.12));
        painter->drawRoundedRect(tag, 4, 4);
        painter->setFont(fonts_.caption2);
        painter->setPen(secondary);
        painter->drawText(tag.adjusted(5, 0, -5, 0), Qt::AlignCenter,
                          tagMetrics.elidedText(task, Qt::ElideRight, tagWidth - 10));
    }

    if (entry.notes.empty())
        return;
    const QFontMetrics notes(fonts_.caption);
    painter->setFont(fonts_.caption);
    painter->setPen(secondary);
    int y = firstLine.bottom() + 1 + kTitleLineGap;
    for (const QString& line : wrappedLines(qs(entry.notes), fonts_.caption, area.width(), kMaxNoteLines)) {
        painter->drawText(QRect(area.left(), y, area.width(), notes.lineSpacing()),
                          Qt::AlignLeft | Qt::AlignVCenter, line);
        y += notes.lineSpacing();
    }
}

void TimeEntryDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                              const QModelIndex& index) const {
    const auto* model = qobject_cast<const TimeEntryListModel*>(index.model());
    if (!model)
        return;
    const TimeEntry& entry = model->entryAt(index.row());
    const RowGeometry g = geometry(option.rect, entry);
    const bool hovered = option.state & QStyle::State_MouseOver;
    const QPoint mouse = view_ ? view_->viewport()->mapFromGlobal(QCursor::pos()) : QPoint(-1, -1);

    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setRenderHint(QPainter::TextAntialiasing);
    if (hovered) {
        painter->setPen(Qt::NoPen);
        painter->setBrush(style::withAlpha(style::primaryText(), 0.035));
        painter->drawRoundedRect(option.rect.adjusted(4, 1, -4, -1), 6, 6);
    }

    const QColor secondary = style::secondaryText();
    painter->setFont(fonts_.caption);
    painter->setPen(secondary);
    painter->drawText(g.date, Qt::AlignLeft | Qt::AlignVCenter, qs(entry.date));

    paintTitleBlock(painter, g.title, entry);

    painter->setFont(fonts_.subheadline);
    painter->setPen(style::primaryText());
    painter->drawText(g.hours, Qt::AlignRight | Qt::AlignVCenter, hoursText(entry));
    painter->setFont(fonts_.caption);
    painter->setPen(secondary);
    painter->drawText(
        g.rate, Qt::AlignRight | Qt::AlignVCenter,
        QFontMetrics(fonts_.caption).elidedText(rateText(entry), Qt::ElideLeft, g.rate.width()));
    painter->setFont(fonts_.subheadlineMedium);
    painter->setPen(style::primaryText());
    painter->drawText(g.amount, Qt::AlignRight | Qt::AlignVCenter,
                      QFontMetrics(fonts_.subheadlineMedium)
                          .elidedText(amountText(entry), Qt::ElideLeft, g.amount.width()));

    const QColor tone = badgeColor(entry);
    const bool badgeHovered = hovered && g.badge.contains(mouse);
    painter->setPen(Qt::NoPen);
    painter->setBrush(style::withAlpha(tone, badgeHovered ? 0.28 : 0.15));
    painter->drawRoundedRect(g.badge, g.badge.height() / 2.0, g.badge.height() / 2.0);
    painter->setFont(fonts_.caption2Medium);
    painter->setPen(tone.darker(115));
    painter->drawText(g.badge, Qt::AlignCenter,
                      QFontMetrics(fonts_.caption2Medium)
                          .elidedText(badgeText(entry), Qt::ElideRight, g.badge.width() - 8));

    const bool removeHovered = hovered && g.remove.adjusted(-3, -3, 3, 3).contains(mouse);
    const int iconSide = 12;
    const QRect icon(g.remove.center().x() - iconSide / 2 + 1, g.remove.center().y() - iconSide / 2 + 1,
                     iconSide, iconSide);
    painter->drawPixmap(icon, style::iconPixmap(QStringLiteral("trash"),
                                                removeHovered ? style::destructive() : secondary, iconSide));

    // Row separators, as an inset list draws them.
    if (index.row() + 1 < model->rowCount()) {
        painter->setPen(QPen(style::withAlpha(style::primaryText(), 0.08), 1));
        painter->drawLine(option.rect.left() + kInset, option.rect.bottom(), option.rect.right() - kInset,
                          option.rect.bottom());
    }
    painter->restore();
}

TimeEntryDelegate::Part TimeEntryDelegate::partAt(const QPoint& point, const QStyleOptionViewItem& option,
                                                  const QModelIndex& index) const {
    const auto* model = qobject_cast<const TimeEntryListModel*>(index.model());
    if (!model)
        return Part::none;
    const RowGeometry g = geometry(option.rect, model->entryAt(index.row()));
    if (g.badge.adjusted(-2, -3, 2, 3).contains(point))
        return Part::badge;
    if (g.remove.adjusted(-3, -3, 3, 3).contains(point))
        return Part::remove;
    return Part::none;
}

bool TimeEntryDelegate::editorEvent(QEvent* event, QAbstractItemModel* model,
                                    const QStyleOptionViewItem& option, const QModelIndex& index) {
    auto* entries = qobject_cast<TimeEntryListModel*>(model);
    if (!entries || !index.isValid())
        return false;
    if (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick) {
        auto* mouse = static_cast<QMouseEvent*>(event);
        pressedPart_ = mouse->button() == Qt::LeftButton ? partAt(mouse->position().toPoint(), option, index)
                                                         : Part::none;
        pressedId_ = entries->entryAt(index.row()).id;
        return pressedPart_ != Part::none;
    }
    if (event->type() == QEvent::MouseButtonRelease) {
        auto* mouse = static_cast<QMouseEvent*>(event);
        const Part part = partAt(mouse->position().toPoint(), option, index);
        const Uuid id = entries->entryAt(index.row()).id;
        // A click counts where the press and the release hit the same button of the same row.
        const bool click = mouse->button() == Qt::LeftButton && part != Part::none && part == pressedPart_ &&
                           pressedId_ == id;
        pressedPart_ = Part::none;
        pressedId_.reset();
        if (!click)
            return false;
        if (part == Part::badge)
            state_.toggleInvoiced(id);
        else
            state_.deleteEntry(id);
        return true;
    }
    return false;
}

bool TimeEntryDelegate::helpEvent(QHelpEvent* event, QAbstractItemView* view,
                                  const QStyleOptionViewItem& option, const QModelIndex& index) {
    if (event->type() != QEvent::ToolTip)
        return QStyledItemDelegate::helpEvent(event, view, option, index);
    switch (partAt(event->pos(), option, index)) {
    case Part::badge:
        QToolTip::showText(event->globalPos(), QStringLiteral("Toggle invoiced status"), view);
        return true;
    case Part::remove:
        QToolTip::showText(event->globalPos(), QStringLiteral("Delete entry"), view);
        return true;
    case Part::none:
        QToolTip::hideText();
        return true;
    }
    return false;
}

} // namespace tallyloom
