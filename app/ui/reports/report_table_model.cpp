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

namespace tallyloom {

namespace {

QString amounts(const std::vector<const ReportMoney*>& billed, double ReportMoney::*amount) {
    QStringList parts;
    for (const ReportMoney* money : billed) {
        parts << uiMoney(money->*amount, money->currency);
    }
    return parts.isEmpty() ? QStringLiteral("—") : parts.join(QStringLiteral(" · "));
}

QString percent(double share) {
    return QStringLiteral("%1%").arg(std::lround(share * 100));
}

} // namespace

ReportTableModel::ReportTableModel(QObject* parent)
    : QAbstractTableModel(parent) {}

std::vector<const ReportMoney*> ReportTableModel::billedCurrencies(const std::vector<ReportMoney>& money,
                                                                   const std::string& first) {
    std::vector<const ReportMoney*> billed;
    for (const ReportMoney& m : money) {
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
    beginResetModel();
    currency_ = std::move(currency);
    rows_ = std::move(rows);
    totalHours_ = totalHours;
    const bool headerChanged = grouping_ != grouping;
    grouping_ = grouping;
    endResetModel();
    if (headerChanged) {
        emit headerDataChanged(Qt::Horizontal, GroupColumn, GroupColumn);
    }
}

QString ReportTableModel::billableText(const ReportRow& row) const {
    return amounts(billedCurrencies(row.currencies, currency_), &ReportMoney::billableAmount);
}

QString ReportTableModel::openText(const ReportRow& row) const {
    return amounts(billedCurrencies(row.currencies, currency_), &ReportMoney::openAmount);
}

int ReportTableModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

int ReportTableModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant ReportTableModel::data(const QModelIndex& index, int role) const {
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid)) {
        return {};
    }
    const ReportRow& row = rows_[static_cast<std::size_t>(index.row())];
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
        return share;
    default:
        return {};
    }
}

QVariant ReportTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || section < 0 || section >= ColumnCount) {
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
        painter->drawRoundedRect(QRectF(track.left(), track.top(), std::max(4.0, track.width() * share), 4),
                                 2, 2);
    }
    painter->setPen(style::primaryText());
    painter->setFont(option.font);
    painter->drawText(textBox, Qt::AlignRight | Qt::AlignVCenter, text);
    painter->restore();
}

} // namespace tallyloom
