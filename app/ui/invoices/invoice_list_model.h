#pragma once

#include "records/exported_invoice_record.h"
#include "records/uuid.h"
#include "state/tallyloom_app_state.h"

#include <QAbstractTableModel>

#include <optional>
#include <string>
#include <vector>

namespace tallyloom {

// The rows of the Invoices list: positions into the state's invoice history (InvoiceLedger::rows),
// read on demand, never copies of the records.
class InvoiceListModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Column {
        NumberColumn,
        ClientColumn,
        IssuedColumn,
        DueColumn,
        TotalColumn,
        StatusColumn,
        ColumnCount
    };
    enum Role {
        StatusRole = Qt::UserRole + 1, // the row's InvoiceStatus, as an int
    };

    InvoiceListModel(TallyloomAppState& state, QObject* parent = nullptr);

    // Takes the ledger's rows again.
    void reload();
    const ExportedInvoiceRecord* recordAt(int row) const;
    // The row that shows the invoice, or -1.
    int rowOf(const Uuid& id) const;
    InvoiceStatus statusAt(int row) const;

    // "Sent", "Overdue", "Paid", "Void".
    static QString statusName(InvoiceStatus status);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    TallyloomAppState& state_;
    std::vector<std::size_t> rows_;
    std::string today_;
};

} // namespace tallyloom
