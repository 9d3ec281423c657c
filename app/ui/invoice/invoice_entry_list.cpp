/*
 * Lists time entries as rows that can be ticked for an invoice, without copying them: the model
 * holds positions in the state's entry list, sorted by descending date, and reads entry and tick
 * from the state when asked. setRows() fills it; after the entries change, followDeltas() carries
 * the positions along and tells the view row by row, or returns false and leaves the rows to be
 * set anew. The delegate paints each row from the model's roles. The view makes itself as high as
 * its rows and reports clicks and keys through rowToggled, without changing a tick itself.
 */
#include "ui/invoice/invoice_entry_list.h"

#include "records/formatting.h"
#include "state/tallyloom_app_state.h"
#include "ui/widgets/qt_text.h"
#include "ui/widgets/style.h"
#include "ui/widgets/ui_formats.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPainter>

#include <algorithm>

namespace tallyloom {

namespace {

using style::TextStyle;

constexpr int kIconSize = 14;
constexpr int kGap = 8;
constexpr int kVerticalPadding = 3;
constexpr int kRowSpacing = 4;
// A row whose entry a change removed, for the moment until the view hears of it.
constexpr std::size_t kGone = static_cast<std::size_t>(-1);

} // namespace

InvoiceEntryListModel::InvoiceEntryListModel(TallyloomAppState& state, QObject* parent)
    : QAbstractListModel(parent)
    , state_(state) {}

// The positions must already be in comesBefore() order and inside the entry list: rowFor() does a
// binary search on them, and findClients() reads their entries at once.
void InvoiceEntryListModel::setRows(std::vector<std::size_t> positions, bool oneClient) {
    beginResetModel();
    positions_ = std::move(positions);
    oneClient_ = oneClient;
    findClients();
    endResetModel();
}

void InvoiceEntryListModel::findClients() {
    const auto& entries = state_.db().entries;
    showClients_ = false;
    if (oneClient_) {
        return;
    }
    // Comparing with the first row is enough, since two different clients cannot both equal it.
    // With no rows the loop does not run, so front() is not reached.
    for (std::size_t position : positions_) {
        if (entries[position].client != entries[positions_.front()].client) {
            showClients_ = true;
            break;
        }
    }
}

// Dates are compared as text, the greater first. Entries of one date go by position, so positions
// 3 and 8 of the same day stand as 3, 8. As the positions differ, no two rows tie and each entry
// has one possible place.
bool InvoiceEntryListModel::comesBefore(std::size_t a, std::size_t b) const {
    const auto& entries = state_.db().entries;
    const std::string& first = entries[a].date;
    const std::string& second = entries[b].date;
    return first > second || (first == second && a < b);
}

// Gives the row where the position belongs, whether or not it is listed yet. The rows must be in
// order and none may be kGone, as each one probed is looked up in the entries.
int InvoiceEntryListModel::rowFor(std::size_t position) const {
    const auto at = std::lower_bound(positions_.begin(), positions_.end(), position,
                                     [this](std::size_t row, std::size_t p) { return comesBefore(row, p); });
    return static_cast<int>(at - positions_.begin());
}

void InvoiceEntryListModel::removeRow(int row) {
    beginRemoveRows({}, row, row);
    positions_.erase(positions_.begin() + row);
    endRemoveRows();
}

bool InvoiceEntryListModel::followDeltas(const EntryDeltas& deltas,
                                         const std::function<bool(const TimeEntry&)>& belongs) {
    // Beyond a few entries (an import, a restore) one reset tells the view more cheaply.
    constexpr std::size_t kMostFollowed = 64;
    const std::vector<std::size_t> touched = touchedPositions(deltas);
    if (deltas.size() > kMostFollowed || touched.size() > kMostFollowed) {
        // No row has been altered yet, so the caller can still replace them with setRows(). 64
        // deltas are followed, 65 are not.
        return false;
    }
    // Every row's entry where it stands now; a row whose entry went reads empty until it goes.
    for (const EntryDelta& delta : deltas) {
        if (delta.kind == EntryDelta::Kind::updated) {
            continue;
        }
        // The deltas are applied in their order, each to the positions the one before has left. A
        // row at kGone has no position to carry on, so it is skipped.
        for (std::size_t& position : positions_) {
            if (position != kGone) {
                position = positionAfter(delta, position).value_or(kGone);
            }
        }
    }
    // The binary search relies on touched being sorted.
    const auto isTouched = [&touched](std::size_t position) {
        return std::binary_search(touched.begin(), touched.end(), position);
    };
    const EntryList& entries = state_.db().entries;
    // Rows whose entry went or left the list, from the last so that the rows before keep their
    // numbers; the touched entries that stay are taken out of the order and put back below.
    std::vector<std::size_t> stayed;
    for (int row = static_cast<int>(positions_.size()) - 1; row >= 0; --row) {
        const std::size_t position = positions_[static_cast<std::size_t>(row)];
        // kGone is tested first, as it must not be used as an index. Rows that no delta touched
        // stay without asking belongs().
        if (position == kGone || (isTouched(position) && !belongs(entries[position]))) {
            removeRow(row);
        } else if (isTouched(position)) {
            stayed.push_back(position);
        }
    }
    std::vector<std::size_t> joining;
    // These entries belong but have no row yet, such as one edited so that it now fits. Leaving
    // out those in stayed keeps an entry from being listed twice.
    for (std::size_t position : touched) {
        if (belongs(entries[position]) && std::find(stayed.begin(), stayed.end(), position) == stayed.end()) {
            joining.push_back(position);
        }
    }
    // A touched row stays where it is while it is in order with its neighbours; with one touched
    // row (an edit) the others are in order among themselves, so that is the whole check.
    std::vector<std::size_t> inPlace;
    // This is a plain search and not rowFor(), because a touched row may be out of order, where a
    // binary search could miss it.
    const auto rowOf = [this](std::size_t position) {
        return static_cast<int>(std::find(positions_.begin(), positions_.end(), position) -
                                positions_.begin());
    };
    const auto inOrder = [this](int row) {
        const std::size_t at = static_cast<std::size_t>(row);
        return (row == 0 || comesBefore(positions_[at - 1], positions_[at])) &&
               (at + 1 == positions_.size() || comesBefore(positions_[at], positions_[at + 1]));
    };
    bool allInOrder = true;
    for (std::size_t position : stayed) {
        allInOrder = allInOrder && inOrder(rowOf(position));
    }
    if (allInOrder) {
        inPlace = stayed;
    } else if (stayed.size() == 1) {
        // One row moved: told as a move, so that the keyboard's current row goes with it.
        const int from = rowOf(stayed.front());
        // The row is taken out so that rowFor() searches an ordered list, then put back, because
        // beginMoveRows() must be called while the model still shows the old order.
        positions_.erase(positions_.begin() + from);
        const int to = rowFor(stayed.front());
        positions_.insert(positions_.begin() + from, stayed.front());
        // Qt counts the destination in the list before the move. Of rows A B C D, B going last has
        // from 1 and to 3, found without B, so 4 is passed; D going up to second place passes 1 as
        // it is. from and to cannot be equal here, which Qt would refuse, since the row would then
        // have been in order.
        beginMoveRows({}, from, from, {}, to > from ? to + 1 : to);
        positions_.erase(positions_.begin() + from);
        positions_.insert(positions_.begin() + to, stayed.front());
        endMoveRows();
        inPlace = stayed;
    } else {
        // With several touched rows, all are removed before any is put back, so that rowFor()
        // meets only rows that are in order.
        for (std::size_t position : stayed) {
            removeRow(rowOf(position));
            joining.push_back(position);
        }
    }
    for (std::size_t position : joining) {
        const int row = rowFor(position);
        beginInsertRows({}, row, row);
        positions_.insert(positions_.begin() + row, position);
        endInsertRows();
    }
    // The rows are looked up again, as insertions may have pushed them down. Inserted rows need no
    // dataChanged, since the view reads them fresh.
    for (std::size_t position : inPlace) {
        const QModelIndex changed = index(rowOf(position));
        emit dataChanged(changed, changed);
    }
    if (!touched.empty() || !joining.empty()) {
        const bool before = showClients_;
        findClients();
        // When showClients_ flips, the client appears in or vanishes from every row, also those no
        // delta touched: one row of a second client joining ten of the first changes all eleven.
        if (before != showClients_ && !positions_.empty()) {
            emit dataChanged(index(0), index(rowCount() - 1), {ClientRole, Qt::AccessibleTextRole});
        }
    }
    return true;
}

// Serves ticks changed elsewhere in the state: the model keeps none itself, so it is enough to
// make the view ask again.
void InvoiceEntryListModel::refreshTicks() {
    if (!positions_.empty()) {
        emit dataChanged(index(0), index(rowCount() - 1), {Qt::CheckStateRole, Qt::AccessibleTextRole});
    }
}

const TimeEntry& InvoiceEntryListModel::entryAt(int row) const {
    return state_.db().entries[positions_.at(static_cast<std::size_t>(row))];
}

int InvoiceEntryListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(positions_.size());
}

Qt::ItemFlags InvoiceEntryListModel::flags(const QModelIndex& index) const {
    if (!index.isValid()) {
        return Qt::NoItemFlags;
    }
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable | Qt::ItemNeverHasChildren;
}

QVariant InvoiceEntryListModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rowCount()) {
        return {};
    }
    // A position past the end only shows for the moment between a change and the catch-up.
    if (positions_[static_cast<std::size_t>(index.row())] >= state_.db().entries.size()) {
        return {};
    }
    const TimeEntry& entry = entryAt(index.row());
    switch (role) {
    case Qt::DisplayRole:
    case DescriptionRole:
        return descriptionText(entry);
    case ClientRole:
        return showClients_ ? qs(entry.client) : QString();
    case Qt::AccessibleTextRole:
        return uiDate(entry.date) + QStringLiteral(", ") +
               (showClients_ ? qs(entry.client) + QStringLiteral(", ") : QString()) + descriptionText(entry) +
               QStringLiteral(", ") + figuresText(entry) + (entry.invoiced ? tr(", billed") : QString());
    case Qt::ToolTipRole:
        return entry.notes.empty() ? QVariant() : QVariant(qs(entry.notes));
    case Qt::CheckStateRole:
        return state_.isEntrySelectedForInvoice(entry.id) ? Qt::Checked : Qt::Unchecked;
    case EntryIdRole:
        return qs(entry.id.toString());
    case DateRole:
        return uiDate(entry.date);
    case FiguresRole:
        return figuresText(entry);
    case InvoicedRole:
        return entry.invoiced;
    default:
        return {};
    }
}

bool InvoiceEntryListModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (role != Qt::CheckStateRole || !index.isValid() || index.row() >= rowCount()) {
        return false;
    }
    const Uuid id = entryAt(index.row()).id;
    const bool selected = state_.isEntrySelectedForInvoice(id);
    // A tick that is already as asked counts as success; toggling it would reverse it.
    if (selected == (value.value<Qt::CheckState>() == Qt::Checked)) {
        return true;
    }
    // The second argument is the state before the change, not the wanted one.
    state_.toggleInvoiceSelection(id, selected);
    emit dataChanged(index, index, {Qt::CheckStateRole});
    return true;
}

QString InvoiceEntryListModel::descriptionText(const TimeEntry& entry) {
    QString text = qs(entry.project);
    if (!entry.task.empty()) {
        text += QStringLiteral(" \u00B7 ") + qs(entry.task);
    }
    return text;
}

QString InvoiceEntryListModel::figuresText(const TimeEntry& entry) {
    return uiHours(entry.hours()) + QStringLiteral("h \u00B7 ") + uiMoney(entry.amount(), entry.currency);
}

// sizeHint() and fitHeight() both use this and must agree, or rows would be cut off, as the view
// shows no scroll bars. A font height of 15 gives 15 + 6 + 4 = 25.
int InvoiceEntryDelegate::rowHeight(const QFont& captionFont) {
    return QFontMetrics(captionFont).height() + 2 * kVerticalPadding + kRowSpacing;
}

QSize InvoiceEntryDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const {
    return {option.rect.width(), rowHeight(style::font(TextStyle::caption))};
}

// Returning false without calling the base class keeps QStyledItemDelegate from flipping the tick
// through setData(), so rowToggled stays the view's one way to report a click or a key.
bool InvoiceEntryDelegate::editorEvent(QEvent*, QAbstractItemModel*, const QStyleOptionViewItem&,
                                       const QModelIndex&) {
    return false;
}

void InvoiceEntryDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                 const QModelIndex& index) const {
    const bool selected = index.data(Qt::CheckStateRole).value<Qt::CheckState>() == Qt::Checked;
    const bool invoiced = index.data(InvoiceEntryListModel::InvoicedRole).toBool();

    // The style draws the item's background: the keyboard's current row and any selection.
    QStyleOptionViewItem item = option;
    initStyleOption(&item, index);
    // initStyleOption() has filled in text and tick from the model; both are taken out, or the
    // style would draw them under the painting below.
    item.text.clear();
    item.features &= ~QStyleOptionViewItem::HasCheckIndicator;
    QStyle* itemStyle = option.widget ? option.widget->style() : QApplication::style();
    itemStyle->drawControl(QStyle::CE_ItemViewItem, &item, painter, option.widget);

    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    // Half the spacing goes above and half below. An item 25 high leaves 21 for the hover shape
    // and, after the padding, 15 for the text.
    QRect row = option.rect.adjusted(0, kRowSpacing / 2, 0, -kRowSpacing / 2);
    if (option.state & QStyle::State_MouseOver) {
        painter->setPen(Qt::NoPen);
        painter->setBrush(style::withAlpha(style::secondaryText(), 0.08));
        painter->drawRoundedRect(row, 4, 4);
    }
    row = row.adjusted(2, kVerticalPadding, -2, -kVerticalPadding);

    const QPixmap icon =
        selected ? style::iconPixmap(QStringLiteral("checkmark.square.fill"), style::accent(), kIconSize)
                 : style::iconPixmap(QStringLiteral("square"), style::secondaryText(), kIconSize);
    painter->drawPixmap(QRect(row.left(), row.center().y() - kIconSize / 2 + 1, kIconSize, kIconSize), icon);
    int x = row.left() + kIconSize + kGap;

    const QFont caption = style::font(TextStyle::caption);
    const QFontMetrics captionMetrics(caption);
    painter->setFont(caption);

    // The figures are placed first, from the right and at full width; the room up to textRight is
    // then shared by the other parts.
    const QString figures = index.data(InvoiceEntryListModel::FiguresRole).toString();
    const int figuresWidth = captionMetrics.horizontalAdvance(figures);
    painter->setPen(style::primaryText());
    painter->drawText(QRect(row.right() - figuresWidth, row.top(), figuresWidth, row.height()),
                      Qt::AlignRight | Qt::AlignVCenter, figures);
    const int textRight = row.right() - figuresWidth - kGap;

    const QString date = index.data(InvoiceEntryListModel::DateRole).toString();
    const int dateWidth = captionMetrics.horizontalAdvance(date);
    painter->setPen(style::secondaryText());
    painter->drawText(QRect(x, row.top(), dateWidth, row.height()), Qt::AlignLeft | Qt::AlignVCenter, date);
    x += dateWidth + kGap;

    int billedWidth = 0;
    const QFont caption2 = style::font(TextStyle::caption2);
    const QString billed = tr("billed");
    if (invoiced) {
        billedWidth = QFontMetrics(caption2).horizontalAdvance(billed) + kGap;
    }

    // With entries of several clients listed, each row starts with its client.
    const QString client = index.data(InvoiceEntryListModel::ClientRole).toString();
    if (!client.isEmpty()) {
        QFont bold = caption;
        bold.setWeight(QFont::DemiBold);
        const QFontMetrics boldMetrics(bold);
        // A long client gets at most a third of the room left, so that the description keeps some:
        // with x at 100 and textRight at 400, that is 100 pixels. In a row too narrow the
        // difference is negative, and max() makes it 0.
        const QString shown =
            boldMetrics.elidedText(client, Qt::ElideRight, std::max(0, (textRight - x) / 3));
        painter->setFont(bold);
        painter->setPen(style::primaryText());
        painter->drawText(QRect(x, row.top(), boldMetrics.horizontalAdvance(shown), row.height()),
                          Qt::AlignLeft | Qt::AlignVCenter, shown);
        x += boldMetrics.horizontalAdvance(shown);
        const QString dot = QStringLiteral(" \u00B7 ");
        painter->setFont(caption);
        painter->setPen(style::secondaryText());
        painter->drawText(QRect(x, row.top(), captionMetrics.horizontalAdvance(dot), row.height()),
                          Qt::AlignLeft | Qt::AlignVCenter, dot);
        x += captionMetrics.horizontalAdvance(dot);
    }

    // With x at 190, textRight at 400 and a billedWidth of 40 (32 of text and the gap), the
    // description gets 170. A full one moves x to 190 + 170 + 8 = 368, and the 32 of text end at
    // 400.
    const int descriptionWidth = std::max(0, textRight - x - billedWidth);
    const QString description = captionMetrics.elidedText(
        index.data(InvoiceEntryListModel::DescriptionRole).toString(), Qt::ElideRight, descriptionWidth);
    painter->setPen(style::primaryText());
    painter->drawText(QRect(x, row.top(), descriptionWidth, row.height()), Qt::AlignLeft | Qt::AlignVCenter,
                      description);
    x += captionMetrics.horizontalAdvance(description) + kGap;

    if (invoiced) {
        painter->setFont(caption2);
        painter->setPen(
            style::readableOn(style::invoiced(), option.palette.color(QPalette::Base), style::kTextContrast));
        painter->drawText(QRect(x, row.top(), billedWidth, row.height()), Qt::AlignLeft | Qt::AlignVCenter,
                          billed);
    }
    painter->restore();
}

InvoiceEntryListView::InvoiceEntryListView(QWidget* parent)
    : QListView(parent) {
    setObjectName(QStringLiteral("invoiceEntryList"));
    setAccessibleName(tr("Line items"));
    setUniformItemSizes(true);
    // Ticks take the place of a selection; the current row still moves with the arrow keys, and
    // keyPressEvent() acts on it.
    setSelectionMode(QAbstractItemView::NoSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setFrameShape(QFrame::NoFrame);
    setMouseTracking(true);
    setAttribute(Qt::WA_Hover);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    viewport()->setAutoFillBackground(false);
    setAttribute(Qt::WA_TranslucentBackground);
    setStyleSheet(QStringLiteral("QListView { background: transparent; }"));
    setItemDelegate(new InvoiceEntryDelegate(this));
    connect(this, &QListView::clicked, this,
            [this](const QModelIndex& index) { emit rowToggled(index.row()); });
    fitHeight();
}

QRect InvoiceEntryListView::rowRect(int row) const {
    if (!model()) {
        return {};
    }
    // visualRect() answers in viewport coordinates; the shift turns them into the view's own.
    return visualRect(model()->index(row, 0)).translated(viewport()->pos());
}

void InvoiceEntryListView::setModel(QAbstractItemModel* newModel) {
    if (model()) {
        disconnect(model(), nullptr, this, nullptr);
    }
    QListView::setModel(newModel);
    if (newModel) {
        // The height depends on the number of rows alone, so moves and dataChanged are not
        // connected.
        connect(newModel, &QAbstractItemModel::modelReset, this, &InvoiceEntryListView::fitHeight);
        connect(newModel, &QAbstractItemModel::rowsInserted, this, &InvoiceEntryListView::fitHeight);
        connect(newModel, &QAbstractItemModel::rowsRemoved, this, &InvoiceEntryListView::fitHeight);
    }
    fitHeight();
}

void InvoiceEntryListView::keyPressEvent(QKeyEvent* event) {
    if ((event->key() == Qt::Key_Space || event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) &&
        currentIndex().isValid()) {
        emit rowToggled(currentIndex().row());
        return;
    }
    QListView::keyPressEvent(event);
}

void InvoiceEntryListView::fitHeight() {
    const int rows = model() ? model()->rowCount() : 0;
    // Five rows of 25 without a frame give 125; with no model the height is the frame alone.
    setFixedHeight(rows * InvoiceEntryDelegate::rowHeight(style::font(TextStyle::caption)) +
                   2 * frameWidth());
}

} // namespace tallyloom
