#pragma once

#include "records/time_entry.h"
#include "records/uuid.h"
#include "state/state_changes.h"

#include <QAbstractListModel>
#include <QListView>
#include <QStyledItemDelegate>

#include <cstddef>
#include <functional>
#include <vector>

namespace tallyloom {

class TallyloomAppState;

// The candidate entries of the invoice form, one row each: positions into the state's entries,
// read on demand. The tick of a row is its Qt::CheckStateRole, so assistive technology sees it;
// checking a row through setData() toggles it in the state's selection.
class InvoiceEntryListModel : public QAbstractListModel {
    Q_OBJECT
public:
    enum Role {
        EntryIdRole = Qt::UserRole + 1,
        DateRole,
        DescriptionRole,
        FiguresRole,
        InvoicedRole,
        ClientRole
    };

    explicit InvoiceEntryListModel(TallyloomAppState& state, QObject* parent = nullptr);

    // Shows the entries at these positions of the state's document, in this order. Rows of more
    // than one client name their client (ClientRole), so an invoice does not mix them unseen;
    // `oneClient` says they are one client's, which spares reading them to find out.
    void setRows(std::vector<std::size_t> positions, bool oneClient = false);
    // Follows a change of the entries in place of a reset: rows keep their entries through
    // insertions and removals elsewhere in the log, and each entry the change touched is told as
    // its row changed, removed, added or moved. The rows are the entries `belongs` accepts, in
    // the order setRows was given: latest day first, stored order among equal days. False when
    // the change is too large to follow this way; the rows are then to be set again.
    bool followDeltas(const EntryDeltas& deltas, const std::function<bool(const TimeEntry&)>& belongs);
    bool showsClients() const { return showClients_; }
    // Tells the view that the rows' ticks may have changed.
    void refreshTicks();
    const TimeEntry& entryAt(int row) const;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    // "{project} · {task}", the task only when it is not empty.
    static QString descriptionText(const TimeEntry& entry);
    // "{hours}h · {amount}" in the entry's own currency.
    static QString figuresText(const TimeEntry& entry);

private:
    // Whether the entry at position `a` is listed before the one at `b`.
    bool comesBefore(std::size_t a, std::size_t b) const;
    // The row the entry at `position` takes among rows in order.
    int rowFor(std::size_t position) const;
    void removeRow(int row);
    void findClients();

    TallyloomAppState& state_;
    std::vector<std::size_t> positions_;
    bool oneClient_ = false;
    bool showClients_ = false;
};

class InvoiceEntryDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    static int rowHeight(const QFont& captionFont);

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    // Clicks go to the view's rowToggled as a whole-row button; the base class would also flip
    // the check state when the click hit where a check box would be drawn.
    bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                     const QModelIndex& index) override;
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
