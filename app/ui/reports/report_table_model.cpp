/*
 * Turns a finished report into table cells and keeps an attached view in step as one report
 * replaces another. setReport resets the model when the grouping or currency differs, does nothing
 * when rows and total are equal, and otherwise lets follow match old and new rows by key. Rows are
 * added, removed or reordered inside Qt's paired signals, which lets a selection stay on its
 * group. data answers from the stored rows and total and works out the share on demand; the
 * delegate at the end fetches that share through its own role and paints it as a bar.
 */
#include "ui/reports/report_table_model.h"

#include "records/formatting.h"
#include "ui/desktop/state_texts.h"
#include "ui/widgets/qt_text.h"
#include "ui/widgets/style.h"
#include "ui/widgets/ui_formats.h"

#include <QPainter>
#include <QStringList>

#include <algorithm>
#include <cmath>
#include <unordered_map>

namespace tallyloom {

namespace {

// The member pointer picks which amount is shown, so the billable and open texts of a row list the
// same currencies in the same order. A currency whose picked amount is zero still gets its part;
// the dash appears only when no currency was billed.
QString amounts(const std::vector<const ReportMoney*>& billed, double ReportMoney::*amount) {
    QStringList parts;
    for (const ReportMoney* money : billed) {
        parts << uiMoney(money->*amount, money->currency);
    }
    return parts.isEmpty() ? QStringLiteral("—") : parts.join(QStringLiteral(" · "));
}

// Rounds to a whole percent, halves away from zero: 0.625 gives 63%. Each row rounds by itself, so
// three equal groups read 33% each and add up to 99.
QString percent(double share) {
    return QStringLiteral("%1%").arg(std::lround(share * 100));
}

} // namespace

ReportTableModel::ReportTableModel(QObject* parent)
    : QAbstractTableModel(parent) {}

std::vector<const ReportMoney*> ReportTableModel::billedCurrencies(const std::vector<ReportMoney>& money,
                                                                   const std::string& first) {
    // The pointers refer into `money`, so the result must not outlive that vector or be used after
    // it changes.
    std::vector<const ReportMoney*> billed;
    for (const ReportMoney& m : money) {
        // Either sign of billing is enough: hours billed at a zero rate still list their currency,
        // and so does an amount without hours.
        if (m.billableHours > 0 || m.billableAmount != 0) {
            billed.push_back(&m);
        }
    }
    std::stable_sort(billed.begin(), billed.end(), [&](const ReportMoney* a, const ReportMoney* b) {
        return billedCurrencyComesFirst(a->currency, b->currency, first);
    });
    return billed;
}

void ReportTableModel::setReport(std::vector<ReportRow> rows, double totalHours, ReportGrouping grouping,
                                 std::string currency) {
    // The currency decides the order of amounts inside the cells of any row, and another grouping
    // gives rows with other meanings, so neither can be matched against the old rows.
    if (grouping != grouping_ || currency != currency_) {
        beginResetModel();
        currency_ = std::move(currency);
        rows_ = std::move(rows);
        totalHours_ = totalHours;
        // Compared before grouping_ is overwritten on the next line; a change of currency alone
        // leaves the header text as it was.
        const bool headerChanged = grouping_ != grouping;
        grouping_ = grouping;
        endResetModel();
        if (headerChanged) {
            emit headerDataChanged(Qt::Horizontal, GroupColumn, GroupColumn);
        }
        return;
    }
    // An equal report emits no signals, so the view neither repaints nor loses its state.
    if (rows == rows_ && totalHours == totalHours_) {
        return;
    }
    follow(std::move(rows), totalHours);
}

namespace {

// What names a row within one grouping; the texts the group stands for tell apart two groups
// that read alike.
std::string rowKey(const ReportRow& row) {
    // The separators keep the parts apart: client "AB" with project "C" differs from client "A"
    // with project "BC". The grouping is not in the key because setReport resets the model before
    // rows of two groupings could meet.
    std::string key = row.client;
    key += '\x1f';
    key += row.project;
    key += '\x1f';
    key += row.task;
    return key;
}

} // namespace

// Works in four steps: drop, append, reorder, then report changed cells. With rows A, B, C and a
// new report C, A, D, B is removed, D is appended, and `target` becomes 1, 0, 2 for A, C, D, so a
// selection on A moves from row 0 to row 1. Each key should occur once per report, since `target`
// has to give every row its own place.
void ReportTableModel::follow(std::vector<ReportRow> rows, double totalHours) {
    std::unordered_map<std::string, int> wanted;
    wanted.reserve(rows.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        wanted.emplace(rowKey(rows[i]), static_cast<int>(i));
    }
    // Groups gone leave in runs, from the end so that the earlier rows keep their numbers.
    std::vector<int> target; // the new row of each row kept, in the current order
    for (int end = static_cast<int>(rows_.size()); end > 0;) {
        int first = end - 1;
        if (wanted.count(rowKey(rows_[static_cast<std::size_t>(first)])) != 0) {
            --end;
            continue;
        }
        while (first > 0 && wanted.count(rowKey(rows_[static_cast<std::size_t>(first - 1)])) == 0) {
            --first;
        }
        // A whole run goes in one signal pair; the last row in Qt's call is inclusive while `end`
        // is one past it.
        beginRemoveRows({}, first, end - 1);
        rows_.erase(rows_.begin() + first, rows_.begin() + end);
        endRemoveRows();
        end = first;
    }
    // Built after the removals, so each remaining key is found and at() cannot throw.
    std::vector<bool> present(rows.size(), false);
    for (const ReportRow& row : rows_) {
        const int at = wanted.at(rowKey(row));
        target.push_back(at);
        present[static_cast<std::size_t>(at)] = true;
    }
    // New groups come in at the end, then every row moves to its place.
    std::vector<int> added;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (!present[i]) {
            added.push_back(static_cast<int>(i));
        }
    }
    if (!added.empty()) {
        const int first = static_cast<int>(rows_.size());
        beginInsertRows({}, first, first + static_cast<int>(added.size()) - 1);
        for (int i : added) {
            rows_.push_back(rows[static_cast<std::size_t>(i)]);
            target.push_back(i);
        }
        endInsertRows();
    }
    // Starts as an empty range, first above last, so nothing is announced unless a row differs.
    // Positions are those in the new order, because the signal goes out after the move.
    int firstChanged = static_cast<int>(rows.size());
    int lastChanged = -1;
    for (std::size_t i = 0; i < rows_.size(); ++i) {
        const int to = target[i];
        if (!(rows_[i] == rows[static_cast<std::size_t>(to)])) {
            firstChanged = std::min(firstChanged, to);
            lastChanged = std::max(lastChanged, to);
        }
    }
    bool moved = false;
    for (std::size_t i = 0; i < target.size(); ++i) {
        moved |= target[i] != static_cast<int>(i);
    }
    if (moved) {
        emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
        // Read after the signal above, because views and selection models may create persistent
        // indexes in answer to it.
        const QModelIndexList persistent = persistentIndexList();
        for (const QModelIndex& index : persistent) {
            changePersistentIndex(index,
                                  createIndex(target[static_cast<std::size_t>(index.row())], index.column()));
        }
        rows_ = std::move(rows);
        emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
    } else {
        rows_ = std::move(rows);
    }
    // Every row's share moves with the total.
    if (totalHours != totalHours_) {
        totalHours_ = totalHours;
        // Widens the range to the whole table; with no rows it ends at -1 and stays empty.
        firstChanged = 0;
        lastChanged = static_cast<int>(rows_.size()) - 1;
    }
    if (lastChanged >= firstChanged) {
        emit dataChanged(index(firstChanged, 0), index(lastChanged, ColumnCount - 1));
    }
}

QString ReportTableModel::billableText(const ReportRow& row) const {
    return amounts(billedCurrencies(row.currencies, currency_), &ReportMoney::billableAmount);
}

QString ReportTableModel::openText(const ReportRow& row) const {
    return amounts(billedCurrencies(row.currencies, currency_), &ReportMoney::openAmount);
}

int ReportTableModel::rowCount(const QModelIndex& parent) const {
    // A flat table: a valid parent is a cell, and cells have no children.
    return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

int ReportTableModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant ReportTableModel::data(const QModelIndex& index, int role) const {
    // Also keeps the unchecked access to rows_ below within bounds.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid)) {
        return {};
    }
    const ReportRow& row = rows_[static_cast<std::size_t>(index.row())];
    // A total of zero gives a share of zero instead of a division by zero.
    const double share = totalHours_ > 0 ? row.hours / totalHours_ : 0.0;
    switch (role) {
    case Qt::DisplayRole:
    case Qt::AccessibleTextRole:
        switch (index.column()) {
        case GroupColumn:
            return qs(row.group);
        case HoursColumn:
            return uiHours(row.hours);
        case ShareColumn:
            return percent(share);
        case BillableColumn:
            return billableText(row);
        case OpenColumn:
            return openText(row);
        }
        return {};
    case Qt::ToolTipRole:
        if (index.column() == GroupColumn) {
            return tr("%1 — shows its entries in the Time Log").arg(qs(row.group));
        }
        return {};
    case Qt::TextAlignmentRole:
        if (index.column() == GroupColumn) {
            return QVariant::fromValue(Qt::AlignLeft | Qt::AlignVCenter);
        }
        return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
    case ShareRole:
        // The unrounded fraction, so the bar's length does not jump in whole percents as the text
        // does.
        return share;
    default:
        return {};
    }
}

QVariant ReportTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || section < 0 || section >= ColumnCount) {
        // Row headers and sections out of range get Qt's default answer.
        return QAbstractTableModel::headerData(section, orientation, role);
    }
    if (role == Qt::TextAlignmentRole) {
        return QVariant::fromValue((section == GroupColumn ? Qt::AlignLeft : Qt::AlignRight) |
                                   Qt::AlignVCenter);
    }
    if (role != Qt::DisplayRole) {
        return {};
    }
    switch (section) {
    case GroupColumn:
        return stateText(reportGroupingName(grouping_));
    case HoursColumn:
        return tr("Hours");
    case ShareColumn:
        return tr("Share");
    case BillableColumn:
        return tr("Billable Amount");
    case OpenColumn:
        return tr("Open Amount");
    }
    return {};
}

void ReportShareDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                const QModelIndex& index) const {
    // The row's background and focus as the view draws every other cell, without the text.
    QStyleOptionViewItem base = option;
    initStyleOption(&base, index);
    base.text.clear();
    QStyle* viewStyle = base.widget ? base.widget->style() : nullptr;
    if (viewStyle) {
        viewStyle->drawControl(QStyle::CE_ItemViewItem, &base, painter, base.widget);
    }

    const double share = std::clamp(index.data(ReportTableModel::ShareRole).toDouble(), 0.0, 1.0);
    const QString text = index.data(Qt::DisplayRole).toString();
    const QRect cell = option.rect.adjusted(8, 0, -8, 0);
    const QFontMetrics metrics(option.font);
    // Room for the widest percentage is kept in each row, so the tracks end at the same place
    // whatever the text.
    const int textWidth = metrics.horizontalAdvance(QStringLiteral("100%"));
    const QRect textBox(cell.right() - textWidth, cell.top(), textWidth, cell.height());
    const QRectF track(cell.left(), cell.center().y() - 2, std::max(0, cell.width() - textWidth - 8), 4);

    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setPen(Qt::NoPen);
    painter->setBrush(style::withAlpha(style::primaryText(), 0.10));
    painter->drawRoundedRect(track, 2, 2);
    if (share > 0) {
        painter->setBrush(style::accent());
        // At least 4 pixels, the bar's own height, so a small share stays visible: on a track of
        // 112 pixels a share of 0.25 fills 28, while 0.01 would fill about 1 and is drawn as 4.
        painter->drawRoundedRect(QRectF(track.left(), track.top(), std::max(4.0, track.width() * share), 4),
                                 2, 2);
    }
    painter->setPen(style::primaryText());
    painter->setFont(option.font);
    painter->drawText(textBox, Qt::AlignRight | Qt::AlignVCenter, text);
    painter->restore();
}

} // namespace tallyloom
