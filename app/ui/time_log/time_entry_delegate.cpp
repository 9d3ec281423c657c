/*
 * Paints each time entry as one row of columns and turns clicks on its badge and trash icon into
 * signals. geometry() is the single source of positions: paint() draws from it, and partAt() tests
 * the mouse against it for editorEvent() and helpEvent(), so a layout change there moves drawing
 * and clicking together. Texts pass through drawText() and advance(), whose caches are filled
 * during const painting calls and keyed by the fonts the constructor sets up. Row height is fixed
 * once at construction, while the three figure columns can be widened later through
 * setFigureTextWidths().
 */
#include "ui/time_log/time_entry_delegate.h"

#include "ui/time_log/time_entry_list_model.h"
#include "ui/widgets/style.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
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
// The widest a badge may get; geometry() shrinks it to its text and centres it in this column.
constexpr int kBadgeWidth = 78;
constexpr int kRemoveWidth = 16;
constexpr int kTitleLineGap = 2;

QString text(const QModelIndex& index, TimeEntryListModel::Role role) {
    return index.data(role).toString();
}

// Enough for every distinct text of a few screens of rows; past it the caches start over.
constexpr int kCacheLimit = 4000;

} // namespace

// Pass only this delegate's long-lived fonts: a temporary's address could be reused and fetch
// another font's result. The width is part of the key because one text cut to two widths gives two
// shapes. The text comes last, so a '|' inside it cannot blur the parts before it.
QString TimeEntryDelegate::cacheKey(const QFont& font, int width, const QString& text) const {
    // The fonts are members of this delegate, so their addresses name them.
    return QString::number(reinterpret_cast<quintptr>(&font), 16) + QLatin1Char('|') +
           QString::number(width) + QLatin1Char('|') + text;
}

int TimeEntryDelegate::advance(const QFont& font, const QString& text) const {
    const QString key = cacheKey(font, 0, text);
    if (auto found = advances_.constFind(key); found != advances_.constEnd()) {
        return *found;
    }
    // The size is tested before inserting, so a cache reaches 4001 entries and the next new text
    // empties it whole.
    if (advances_.size() > kCacheLimit) {
        advances_.clear();
    }
    // Rounded up: elidedText() cuts a text whose exact width exceeds the rounded advance.
    const int width = static_cast<int>(std::ceil(QFontMetricsF(font).horizontalAdvance(text)));
    advances_.insert(key, width);
    return width;
}

// Draws one line, centred vertically in `rect`, in the painter's current pen colour, so callers
// set the pen first. `width` is where the text is elided; a negative one draws it uncut. The
// rectangle only positions the text and does not clip it.
void TimeEntryDelegate::drawText(QPainter* painter, const QFont& font, const QRect& rect,
                                 Qt::Alignment alignment, const QString& text, int width) const {
    if (text.isEmpty() || rect.width() <= 0) {
        return;
    }
    const QString key = cacheKey(font, width, text);
    auto found = shaped_.find(key);
    if (found == shaped_.end()) {
        if (shaped_.size() > kCacheLimit) {
            shaped_.clear();
        }
        QStaticText shapedText(width < 0 ? text : QFontMetrics(font).elidedText(text, Qt::ElideRight, width));
        // Client, project and notes texts come from the model; without this, Qt would guess the
        // format and could read one containing tags as rich text.
        shapedText.setTextFormat(Qt::PlainText);
        shapedText.setPerformanceHint(QStaticText::AggressiveCaching);
        // Lays the text out in the font it is drawn with, so that size() below measures that font.
        shapedText.prepare(QTransform(), font);
        // Takes the iterator anew, as the clear() above and the insertion invalidate the old one.
        found = shaped_.insert(key, shapedText);
    }
    const QSizeF size = found->size();
    qreal x = rect.left();
    if (alignment & Qt::AlignRight) {
        // QRect::right() is the last pixel inside, hence the 1. In a column from 0 to 57, a text
        // 40 wide starts at 58 - 40 = 18 and ends flush with the column.
        x = rect.right() + 1 - size.width();
    } else if (alignment & Qt::AlignHCenter) {
        x = rect.left() + (rect.width() - size.width()) / 2;
    }
    const qreal y = rect.top() + (rect.height() - size.height()) / 2;
    painter->setFont(font);
    painter->drawStaticText(QPointF(x, y), *found);
}

// Both colours are in the key, so a change of palette looks up a new entry instead of returning a
// stale colour.
QColor TimeEntryDelegate::badgeTextColor(const QColor& tone, const QColor& background, bool hovered) const {
    const QString key = QString::number(quint64(tone.rgba64()), 16) + QLatin1Char('|') +
                        QString::number(quint64(background.rgba64()), 16) +
                        (hovered ? QLatin1Char('h') : QLatin1Char('-'));
    if (auto found = badgeTexts_.constFind(key); found != badgeTexts_.constEnd()) {
        return *found;
    }
    if (badgeTexts_.size() > 64) {
        badgeTexts_.clear();
    }
    const QColor text = style::badgeText(tone, background, hovered);
    badgeTexts_.insert(key, text);
    return text;
}

TimeEntryDelegate::TimeEntryDelegate(QAbstractItemView* view)
    : QStyledItemDelegate(view)
    , view_(view) {
    using style::TextStyle;
    fonts_.subheadline = style::font(TextStyle::subheadline);
    fonts_.subheadlineSemibold = style::font(TextStyle::subheadline, QFont::DemiBold);
    fonts_.subheadlineMedium = style::font(TextStyle::subheadline, QFont::Medium);
    fonts_.caption = style::font(TextStyle::caption);
    fonts_.caption2 = style::font(TextStyle::caption2);
    fonts_.caption2Medium = style::font(TextStyle::caption2, QFont::Medium);
    // The constants are the starting widths and also the floor that setFigureTextWidths() keeps.
    figures_ = {kHoursWidth, kRateWidth, kAmountWidth};

    // The 2 is the task tag's padding, one pixel above and one below. geometry() and
    // paintTitleBlock() compute the same first line; change all three together or the text shifts
    // within the row.
    const int firstLine = std::max(QFontMetrics(fonts_.subheadlineSemibold).height(),
                                   QFontMetrics(fonts_.caption2).height() + 2);
    const int titleBlock = firstLine + kTitleLineGap + QFontMetrics(fonts_.caption).lineSpacing();
    // Counts the notes line even for entries without notes, so every row has the same height. The
    // 4 matches the badge's padding in geometry().
    contentHeight_ = std::max({titleBlock, QFontMetrics(fonts_.subheadline).height(),
                               QFontMetrics(fonts_.caption2Medium).height() + 4});
}

// Columns widen to fit the given texts but never go below their constants: hours of 50 stay at 58,
// hours of 70 become 70.
void TimeEntryDelegate::setFigureTextWidths(const FigureWidths& widths) {
    const FigureWidths next{std::max(kHoursWidth, widths.hours), std::max(kRateWidth, widths.rate),
                            std::max(kAmountWidth, widths.amount)};
    if (next.hours == figures_.hours && next.rate == figures_.rate && next.amount == figures_.amount) {
        return;
    }
    figures_ = next;
    if (view_) {
        // A repaint is enough, because the figure widths affect neither row height nor row width.
        view_->viewport()->update();
    }
}

// What a row needs besides its title: six gaps between seven columns and an inset on both sides.
// At the smallest figure widths that is 388 + 60 + 24 = 472, so a row 800 wide leaves geometry()
// 328 for the title.
int TimeEntryDelegate::fixedColumnsWidth() const {
    return kDateWidth + figures_.hours + figures_.rate + figures_.amount + kBadgeWidth + kRemoveWidth +
           6 * kSpacing + 2 * kInset;
}

TimeEntryDelegate::RowGeometry TimeEntryDelegate::geometry(const QRect& row, const QModelIndex& index) const {
    RowGeometry g;
    const int centerY = row.center().y();
    // `right` is the column's last pixel, inclusive, as in QRect; each step below moves it left
    // past one column and one gap.
    const auto column = [&](int right, int width) {
        return QRect(right - width + 1, row.top(), width, row.height());
    };
    int right = row.right() - kInset;
    g.remove = QRect(right - kRemoveWidth + 1, centerY - kRemoveWidth / 2, kRemoveWidth, kRemoveWidth);
    right -= kRemoveWidth + kSpacing;
    g.badgeColumn = column(right, kBadgeWidth);
    right -= kBadgeWidth + kSpacing;
    g.amount = column(right, figures_.amount);
    right -= figures_.amount + kSpacing;
    g.rate = column(right, figures_.rate);
    right -= figures_.rate + kSpacing;
    g.hours = column(right, figures_.hours);
    right -= figures_.hours + kSpacing;

    const int left = row.left() + kInset;
    g.date = QRect(left, row.top(), kDateWidth, row.height());
    const int titleLeft = left + kDateWidth + kSpacing;
    // The title takes what the fixed columns leave. A row too narrow for them gives it zero width,
    // not a negative one.
    const int titleWidth = std::max(0, right - titleLeft + 1);
    const int firstLine = std::max(QFontMetrics(fonts_.subheadlineSemibold).height(),
                                   QFontMetrics(fonts_.caption2).height() + 2);
    // Without notes the block is only the first line, which then sits centred in the row.
    const int titleHeight = firstLine + (text(index, TimeEntryListModel::NotesRole).isEmpty()
                                             ? 0
                                             : kTitleLineGap + QFontMetrics(fonts_.caption).lineSpacing());
    g.title = QRect(titleLeft, centerY - titleHeight / 2, titleWidth, titleHeight);

    // A text 40 wide gets a badge of 54. The cap of 78 sets in above 64, yet texts up to 70 still
    // show whole, since paint() elides at the badge width less 8.
    const int badgeWidth = std::min(
        kBadgeWidth, advance(fonts_.caption2Medium, text(index, TimeEntryListModel::BadgeTextRole)) + 14);
    const int badgeHeight = QFontMetrics(fonts_.caption2Medium).height() + 4;
    // The centre of an even width rounds left, and the 1 makes up for it: a badge of 54 in the
    // column of 78 has 12 pixels free on both sides.
    g.badge = QRect(g.badgeColumn.center().x() - badgeWidth / 2 + 1, centerY - badgeHeight / 2, badgeWidth,
                    badgeHeight);
    return g;
}

int TimeEntryDelegate::rowHeight() const {
    return contentHeight_ + 2 * kRowPadding;
}

// Ignores the index, as all rows are equally high, and spans the viewport so that the right-hand
// columns reach the list's edge.
QSize TimeEntryDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const {
    const int width = view_ ? view_->viewport()->width() : option.rect.width();
    return {width, rowHeight()};
}

void TimeEntryDelegate::paintTitleBlock(QPainter* painter, const QRect& area,
                                        const QModelIndex& index) const {
    const QColor primary = style::primaryText();
    const QColor secondary = style::secondaryText();
    const QFontMetrics bold(fonts_.subheadlineSemibold);
    const QFontMetrics tagMetrics(fonts_.caption2);
    const int firstHeight = std::max(bold.height(), tagMetrics.height() + 2);
    const QRect firstLine(area.left(), area.top(), area.width(), firstHeight);

    const QString client = text(index, TimeEntryListModel::ClientRole);
    const QString project = text(index, TimeEntryListModel::ProjectRole);
    const QString task = text(index, TimeEntryListModel::TaskRole);
    const QString dot = QStringLiteral("·");
    const int gap = 6;
    int tagWidth = 0;
    if (!task.isEmpty()) {
        // The tag has 5 pixels of padding on each side and takes at most two fifths of the line:
        // 131 of 328.
        tagWidth = std::min(advance(fonts_.caption2, task) + 10, area.width() * 2 / 5);
    }
    const int dotWidth = advance(fonts_.subheadline, dot);
    // The room for both names, after the dot with a gap on either side and, where there is a task,
    // the tag with its gap.
    int room = area.width() - dotWidth - 2 * gap - (tagWidth ? tagWidth + gap : 0);
    int clientWidth = advance(fonts_.subheadlineSemibold, client);
    int projectWidth = advance(fonts_.subheadline, project);
    if (clientWidth + projectWidth > room) {
        // Share the room, giving the shorter name what it needs first.
        const int half = std::max(0, room / 2);
        // With room for 200, names of 60 and 180 become 60 and 140, while 150 and 120 both exceed
        // half and get 100 each.
        if (clientWidth <= half) {
            projectWidth = room - clientWidth;
        } else if (projectWidth <= half) {
            clientWidth = room - projectWidth;
        } else {
            clientWidth = projectWidth = half;
        }
    }
    // On a very narrow row `room` is negative and so can be the remainder computed above;
    // drawText() skips a zero width.
    clientWidth = std::max(0, clientWidth);
    projectWidth = std::max(0, projectWidth);

    int x = firstLine.left();
    painter->setPen(primary);
    drawText(painter, fonts_.subheadlineSemibold, QRect(x, firstLine.top(), clientWidth, firstHeight),
             Qt::AlignLeft, client, clientWidth);
    x += clientWidth + gap;
    painter->setPen(secondary);
    drawText(painter, fonts_.subheadline, QRect(x, firstLine.top(), dotWidth, firstHeight), Qt::AlignLeft,
             dot);
    x += dotWidth + gap;
    painter->setPen(primary);
    drawText(painter, fonts_.subheadline, QRect(x, firstLine.top(), projectWidth, firstHeight), Qt::AlignLeft,
             project, projectWidth);
    x += projectWidth + gap;
    if (tagWidth > 0) {
        const QRect tag(x, firstLine.center().y() - (tagMetrics.height() + 2) / 2, tagWidth,
                        tagMetrics.height() + 2);
        painter->setPen(Qt::NoPen);
        painter->setBrush(style::withAlpha(secondary, secondary.alphaF() * 0.12));
        painter->drawRoundedRect(tag, 4, 4);
        painter->setPen(secondary);
        drawText(painter, fonts_.caption2, tag.adjusted(5, 0, -5, 0), Qt::AlignHCenter, task, tagWidth - 10);
    }

    const QString notes = text(index, TimeEntryListModel::NotesRole);
    if (notes.isEmpty()) {
        return;
    }
    painter->setPen(secondary);
    const int y = firstLine.bottom() + 1 + kTitleLineGap;
    drawText(painter, fonts_.caption,
             QRect(area.left(), y, area.width(), QFontMetrics(fonts_.caption).lineSpacing()), Qt::AlignLeft,
             notes, area.width());
}

// Paints from back to front: the style's background, the hover tint, the focus frame, the columns,
// then the separator.
void TimeEntryDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                              const QModelIndex& index) const {
    const RowGeometry g = geometry(option.rect, index);
    const bool hovered = option.state & QStyle::State_MouseOver;
    // The option tells only that the row is hovered, so the pointer is read here to find which
    // button it is over. Moving within a row therefore shows only once the row is repainted.
    const QPoint mouse = view_ ? view_->viewport()->mapFromGlobal(QCursor::pos()) : QPoint(-1, -1);

    // The style draws the item's own background: selection and the keyboard's current row.
    QStyleOptionViewItem item = option;
    initStyleOption(&item, index);
    // initStyleOption() fills in the model's display text; left there, the style would draw it
    // beneath the columns.
    item.text.clear();
    const QWidget* widget = option.widget;
    QStyle* itemStyle = widget ? widget->style() : QApplication::style();
    itemStyle->drawControl(QStyle::CE_ItemViewItem, &item, painter, widget);

    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setRenderHint(QPainter::TextAntialiasing);
    if (hovered) {
        painter->setPen(Qt::NoPen);
        painter->setBrush(style::withAlpha(style::primaryText(), 0.035));
        painter->drawRoundedRect(option.rect.adjusted(4, 1, -4, -1), 6, 6);
    }
    if (option.state & QStyle::State_HasFocus) {
        painter->setPen(QPen(style::accent(), 1.5));
        painter->setBrush(Qt::NoBrush);
        // The pen is 1.5 wide and reaches 0.75 outwards, so the frame's outer edge lies at 4 and 1
        // pixels, exactly around the hover tint.
        painter->drawRoundedRect(QRectF(option.rect).adjusted(4.75, 1.75, -4.75, -1.75), 6, 6);
    }

    const QColor secondary = style::secondaryText();
    painter->setPen(secondary);
    drawText(painter, fonts_.caption, g.date, Qt::AlignLeft, text(index, TimeEntryListModel::DateRole),
             g.date.width());

    paintTitleBlock(painter, g.title, index);

    // Figures elide at the right if ever wider than their column, so the leading digits stay.
    painter->setPen(style::primaryText());
    drawText(painter, fonts_.subheadline, g.hours, Qt::AlignRight,
             text(index, TimeEntryListModel::HoursTextRole), g.hours.width());
    painter->setPen(secondary);
    drawText(painter, fonts_.caption, g.rate, Qt::AlignRight, text(index, TimeEntryListModel::RateTextRole),
             g.rate.width());
    painter->setPen(style::primaryText());
    drawText(painter, fonts_.subheadlineMedium, g.amount, Qt::AlignRight,
             text(index, TimeEntryListModel::AmountTextRole), g.amount.width());

    const QColor tone =
        index.data(TimeEntryListModel::InvoicedRole).toBool() ? style::invoiced() : style::warning();
    const bool badgeHovered = hovered && g.badge.contains(mouse);
    const QColor rowBackground = style::controlBackground();
    painter->setPen(Qt::NoPen);
    painter->setBrush(style::badgeFill(tone, rowBackground, badgeHovered));
    painter->drawRoundedRect(g.badge, g.badge.height() / 2.0, g.badge.height() / 2.0);
    painter->setPen(badgeTextColor(tone, rowBackground, badgeHovered));
    drawText(painter, fonts_.caption2Medium, g.badge, Qt::AlignHCenter,
             text(index, TimeEntryListModel::BadgeTextRole), g.badge.width() - 8);

    // The same 3-pixel margin as in partAt(); keep them equal so that the icon lights up exactly
    // where a click deletes.
    const bool removeHovered = hovered && g.remove.adjusted(-3, -3, 3, 3).contains(mouse);
    const int iconSide = 12;
    // Centres the icon of 12 in the square of 16, leaving 2 pixels on every side.
    const QRect icon(g.remove.center().x() - iconSide / 2 + 1, g.remove.center().y() - iconSide / 2 + 1,
                     iconSide, iconSide);
    painter->drawPixmap(icon, style::iconPixmap(QStringLiteral("trash"),
                                                removeHovered ? style::destructive() : secondary, iconSide));

    // Row separators, as an inset list draws them: one whole pixel row, filled rather than
    // stroked (an antialiased stroke is most of a row's painting).
    if (index.row() + 1 < index.model()->rowCount(index.parent())) {
        painter->fillRect(
            QRect(option.rect.left() + kInset, option.rect.bottom(), option.rect.width() - 2 * kInset, 1),
            style::withAlpha(style::primaryText(), 0.08));
    }
    painter->restore();
}

// Both buttons react slightly beyond their drawn shape. The gap of 10 between their columns keeps
// the enlarged areas at least 5 pixels apart, so their order here does not matter.
TimeEntryDelegate::Part TimeEntryDelegate::partAt(const QPoint& point, const QStyleOptionViewItem& option,
                                                  const QModelIndex& index) const {
    if (!index.isValid()) {
        return Part::none;
    }
    const RowGeometry g = geometry(option.rect, index);
    if (g.badge.adjusted(-2, -3, 2, 3).contains(point)) {
        return Part::badge;
    }
    if (g.remove.adjusted(-3, -3, 3, 3).contains(point)) {
        return Part::remove;
    }
    return Part::none;
}

bool TimeEntryDelegate::editorEvent(QEvent* event, QAbstractItemModel*, const QStyleOptionViewItem& option,
                                    const QModelIndex& index) {
    if (!index.isValid()) {
        return false;
    }
    // The second press of a fast double click arrives as a double-click event; handled as a press,
    // it lets its release count as a click too.
    if (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick) {
        auto* mouse = static_cast<QMouseEvent*>(event);
        pressedPart_ = mouse->button() == Qt::LeftButton ? partAt(mouse->position().toPoint(), option, index)
                                                         : Part::none;
        // A persistent index follows its row if the model inserts or removes others before the
        // release.
        pressed_ = index;
        return pressedPart_ != Part::none;
    }
    if (event->type() == QEvent::MouseButtonRelease) {
        auto* mouse = static_cast<QMouseEvent*>(event);
        const Part part = partAt(mouse->position().toPoint(), option, index);
        // A click counts where the press and the release hit the same button of the same row.
        const bool click = mouse->button() == Qt::LeftButton && part != Part::none && part == pressedPart_ &&
                           pressed_ == index;
        // Forgotten before any signal goes out, so a press yields at most one click and nothing
        // stale remains if a receiver changes the model.
        pressedPart_ = Part::none;
        pressed_ = QPersistentModelIndex();
        if (!click) {
            return false;
        }
        if (part == Part::badge) {
            emit toggleInvoicedRequested(index);
        } else {
            emit deleteRequested(index);
        }
        return true;
    }
    return false;
}

// Tooltips are answered entirely here, so one supplied by the model is not shown; other help
// events go to the base class.
bool TimeEntryDelegate::helpEvent(QHelpEvent* event, QAbstractItemView* view,
                                  const QStyleOptionViewItem& option, const QModelIndex& index) {
    if (event->type() != QEvent::ToolTip) {
        return QStyledItemDelegate::helpEvent(event, view, option, index);
    }
    switch (partAt(event->pos(), option, index)) {
    case Part::badge:
        QToolTip::showText(event->globalPos(), tr("Toggle invoiced status"), view);
        return true;
    case Part::remove:
        QToolTip::showText(event->globalPos(), tr("Delete entry"), view);
        return true;
    case Part::none:
        // Removes the button's tooltip once the pointer rests elsewhere in the row.
        QToolTip::hideText();
        return true;
    }
    return false;
}

} // namespace tallyloom
