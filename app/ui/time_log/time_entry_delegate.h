#pragma once

// Qt first: moc 6.4 cannot parse <concepts> when it meets it before Qt's own headers.
#include <QColor>
#include <QFont>
#include <QHash>
#include <QPersistentModelIndex>
#include <QStaticText>
#include <QStyledItemDelegate>

class QAbstractItemView;

namespace tallyloom {

// Paints one Time Log row (date, title block, hours, rate, amount, status badge, delete) and
// reports clicks on the badge and the trash icon as requests; the tab carries them out. Rows are
// read through the model's roles only, so a proxy model in between works. All rows share one
// height (title line plus one line of notes), so a list of a hundred thousand rows is laid out
// without measuring each; rows without notes centre their title.
class TimeEntryDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    struct RowGeometry {
        QRect date, title, hours, rate, amount, badgeColumn, badge, remove;
    };
    // Widths of the figure columns; each is at least its standard width.
    struct FigureWidths {
        int hours = 0, rate = 0, amount = 0;
    };

    explicit TimeEntryDelegate(QAbstractItemView* view);

    // The height of every row: the title line and one line of notes.
    int rowHeight() const;

    // Where each part of the row at `index` lies inside `row`.
    RowGeometry geometry(const QRect& row, const QModelIndex& index) const;
    // Widens the figure columns so that texts of these widths show whole (never narrower than
    // their standard widths).
    void setFigureTextWidths(const FigureWidths& widths);
    FigureWidths figureWidths() const { return figures_; }
    // The fonts of the figure columns, to measure texts with.
    const QFont& hoursFont() const { return fonts_.subheadline; }
    const QFont& rateFont() const { return fonts_.caption; }
    const QFont& amountFont() const { return fonts_.subheadlineMedium; }

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                     const QModelIndex& index) override;
    bool helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                   const QModelIndex& index) override;

signals:
    void toggleInvoicedRequested(const QModelIndex& index);
    void deleteRequested(const QModelIndex& index);

private:
    struct Fonts {
        QFont subheadline, subheadlineSemibold, subheadlineMedium, caption, caption2, caption2Medium;
    };
    enum class Part { none, badge, remove };
    Part partAt(const QPoint& point, const QStyleOptionViewItem& option, const QModelIndex& index) const;
    int fixedColumnsWidth() const;
    void paintTitleBlock(QPainter* painter, const QRect& area, const QModelIndex& index) const;

    // Texts laid out once per font, text and width: a repaint would otherwise shape each of a
    // row's dozen texts again, which costs more than everything else in painting it.
    int advance(const QFont& font, const QString& text) const;
    // Draws `text` in `font`, cut with "…" at the right to `width` (or left whole when negative),
    // aligned in `rect`.
    void drawText(QPainter* painter, const QFont& font, const QRect& rect, Qt::Alignment alignment,
                  const QString& text, int width = -1) const;
    QString cacheKey(const QFont& font, int width, const QString& text) const;
    mutable QHash<QString, QStaticText> shaped_;
    mutable QHash<QString, int> advances_;
    // The badge's text colour for a tone, background and hover: finding a readable colour takes a
    // contrast search, the same for every row of a tone.
    QColor badgeTextColor(const QColor& tone, const QColor& background, bool hovered) const;
    mutable QHash<QString, QColor> badgeTexts_;

    QAbstractItemView* view_;
    Fonts fonts_;
    FigureWidths figures_;
    int contentHeight_ = 0;
    QPersistentModelIndex pressed_;
    Part pressedPart_ = Part::none;
};

} // namespace tallyloom
