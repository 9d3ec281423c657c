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

} // namespace

InvoiceEntryListModel::InvoiceEntryListModel(TallyloomAppState& state, QObject* parent)
    : QAbstractListModel(parent)
    , state_(state) {}

void InvoiceEntryListModel::setRows(std::vector<std::size_t> positions) {
    beginResetModel();
    positions_ = std::move(positions);
    const auto& entries = state_.db().entries;
    showClients_ = false;
    for (std::size_t position : positions_) {
        if (entries[position].client != entries[positions_.front()].client) {
            showClients_ = true;
            break;
        }
    }
    endResetModel();
}

void InvoiceEntryListModel::refreshRows() {
    if (!positions_.empty()) {
        emit dataChanged(index(0), index(rowCount() - 1));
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
    if (selected == (value.value<Qt::CheckState>() == Qt::Checked)) {
        return true;
    }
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

int InvoiceEntryDelegate::rowHeight(const QFont& captionFont) {
    return QFontMetrics(captionFont).height() + 2 * kVerticalPadding + kRowSpacing;
}

QSize InvoiceEntryDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const {
    return {option.rect.width(), rowHeight(style::font(TextStyle::caption))};
}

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
    item.text.clear();
    item.features &= ~QStyleOptionViewItem::HasCheckIndicator;
    QStyle* itemStyle = option.widget ? option.widget->style() : QApplication::style();
    itemStyle->drawControl(QStyle::CE_ItemViewItem, &item, painter, option.widget);

    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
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
    return visualRect(model()->index(row, 0)).translated(viewport()->pos());
}

void InvoiceEntryListView::setModel(QAbstractItemModel* newModel) {
    if (model()) {
        disconnect(model(), nullptr, this, nullptr);
    }
    QListView::setModel(newModel);
    if (newModel) {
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
    setFixedHeight(rows * InvoiceEntryDelegate::rowHeight(style::font(TextStyle::caption)) +
                   2 * frameWidth());
}

} // namespace tallyloom
