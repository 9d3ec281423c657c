#pragma once

#include "records/time_entry.h"
#include "records/uuid.h"

#include <QAbstractListModel>
#include <QListView>
#include <QStyledItemDelegate>

#include <functional>
#include <vector>

namespace tallyloom {

// The candidate entries of the invoice form, one row each. The model holds copies of the rows it
// shows and asks `isSelected` when painting, so a selection change only needs a repaint.
class InvoiceEntryListModel : public QAbstractListModel {
    Q_OBJECT
public:
    enum Role { SelectedRole = Qt::UserRole + 1, EntryIdRole };

    explicit InvoiceEntryListModel(std::function<bool(const Uuid&)> isSelected, QObject* parent = nullptr);

    // Replaces the rows when they differ from the shown ones, otherwise only repaints them; a
    // keystroke elsewhere in the form then costs no copy of the list.
    void setEntries(const std::vector<const TimeEntry*>& entries);
    const std::vector<TimeEntry>& entries() const { return entries_; }
    const TimeEntry& entryAt(int row) const { return entries_.at(static_cast<std::size_t>(row)); }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

    // "{project} · {task}", the task only when it is not empty.
    static QString descriptionText(const TimeEntry& entry);
    // "{hours}h · {amount}" in the entry's own currency.
    static QString figuresText(const TimeEntry& entry);

private:
    std::vector<TimeEntry> entries_;
    std::function<bool(const Uuid&)> isSelected_;
};

class InvoiceEntryDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    static int rowHeight(const QFont& captionFont);

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};

// A list as tall as its rows, so that it scrolls together with the form above it; painting
// and hit-testing stay per visible row, which keeps ten thousand candidates cheap.
class InvoiceEntryListView : public QListView {
    Q_OBJECT
public:
    explicit InvoiceEntryListView(QWidget* parent = nullptr);

    // The rectangle of a row in this widget's coordinates (for tests and accessibility).
    QRect rowRect(int row) const;

    void setModel(QAbstractItemModel* model) override;

signals:
    void rowToggled(int row);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void fitHeight();
};

} // namespace tallyloom
