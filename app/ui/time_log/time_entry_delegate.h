#pragma once

// Qt first: moc 6.4 cannot parse <concepts> when it meets it before Qt's own headers.
#include <QFont>
#include <QStyledItemDelegate>

#include "records/time_entry.h"

#include <optional>

class QListView;

namespace tallyloom {

class TallyloomAppState;

// Paints one Time Log row (date, title block, hours, rate, amount, status badge, delete) and
// turns clicks on the badge and the trash icon into the state's edits. One painter for all
// rows keeps a log of ten thousand entries as light as a hundred.
class TimeEntryDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    struct RowGeometry {
        QRect date, title, hours, rate, amount, badgeColumn, badge, remove;
    };

    TimeEntryDelegate(TallyloomAppState& state, QListView* view);

    // Where each part of the row for `entry` lies inside `row`.
    RowGeometry geometry(const QRect& row, const TimeEntry& entry) const;
    static QString badgeText(const TimeEntry& entry);
    static QString rateText(const TimeEntry& entry);
    static QString hoursText(const TimeEntry& entry);
    static QString amountText(const TimeEntry& entry);

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                     const QModelIndex& index) override;
    bool helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                   const QModelIndex& index) override;

private:
    struct Fonts {
        QFont subheadline, subheadlineSemibold, subheadlineMedium, caption, caption2, caption2Medium;
    };
    enum class Part { none, badge, remove };
    Part partAt(const QPoint& point, const QStyleOptionViewItem& option, const QModelIndex& index) const;

    int titleBlockHeight(const TimeEntry& entry, int titleWidth) const;
    void paintTitleBlock(QPainter* painter, const QRect& area, const TimeEntry& entry) const;

    TallyloomAppState& state_;
    QListView* view_;
    Fonts fonts_;
    std::optional<Uuid> pressedId_;
    Part pressedPart_ = Part::none;
};

} // namespace tallyloom
