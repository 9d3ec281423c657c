#pragma once

#include "state/reports.h"

#include <QAbstractTableModel>
#include <QStyledItemDelegate>

#include <string>
#include <vector>

namespace tallyloom {

// The breakdown table of the Reports tab: one row per group of the current report, in the
// report's order (most hours first). Holds a copy of the report's rows (one per group), not of
// the entries.
class ReportTableModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Column { GroupColumn, HoursColumn, ShareColumn, BillableColumn, OpenColumn, ColumnCount };
    enum Role {
        ShareRole = Qt::UserRole + 1, // the row's part of all hours, 0 to 1
    };

    explicit ReportTableModel(QObject* parent = nullptr);

    // `currency` (the profile's) leads the amounts of every row that has it. Under the same
    // grouping and currency the rows follow the new report in place (rows of groups gone are
    // removed, new ones inserted, the rest moved and updated), so the selection stays on its
    // group; another grouping resets the model.
    void setReport(std::vector<ReportRow> rows, double totalHours, ReportGrouping grouping,
                   std::string currency);
    const ReportRow& rowAt(int row) const { return rows_.at(static_cast<std::size_t>(row)); }
    ReportGrouping grouping() const { return grouping_; }

    // The currencies with billable time, `first` leading and the others by code, as the Time
    // Log's footer orders them.
    static std::vector<const ReportMoney*> billedCurrencies(const std::vector<ReportMoney>& money,
                                                            const std::string& first);
    // "$1,200.00 · €80.00": one amount per currency with billable time; "—" without any.
    QString billableText(const ReportRow& row) const;
    QString openText(const ReportRow& row) const;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    void follow(std::vector<ReportRow> rows, double totalHours);

    std::vector<ReportRow> rows_;
    double totalHours_ = 0;
    ReportGrouping grouping_ = ReportGrouping::client;
    std::string currency_;
};

// Draws the share column: the percentage beside a thin bar of that length.
class ReportShareDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
};

} // namespace tallyloom
