/*
 * Serves a table view from the state's exported invoices while holding just a list of positions
 * and the day to judge them by. reload() fetches both inside a model reset; nothing here listens
 * to the state, so the owner has to call it after a change. recordAt() turns a row into a record
 * for data() and statusAt(), and a position that no longer fits gives no record instead of reading
 * past the end. Statuses are worked out on request from the record and the kept day.
 */
#include "ui/invoices/invoice_list_model.h"

#include "ui/widgets/qt_text.h"
#include "ui/widgets/style.h"
#include "ui/widgets/ui_formats.h"

namespace tallyloom {

InvoiceListModel::InvoiceListModel(TallyloomAppState& state, QObject* parent)
    : QAbstractTableModel(parent)
    , state_(state) {
    reload();
}

// The reset clears the view's current cell, so a caller that wants to keep its place notes the
// invoice's id first and finds it again with rowOf().
void InvoiceListModel::reload() {
    beginResetModel();
    rows_ = state_.invoices().rows();
    // Kept next to the rows so that statuses shown between two reloads are judged against the same
    // day.
    today_ = state_.invoices().today();
    endResetModel();
}

const ExportedInvoiceRecord* InvoiceListModel::recordAt(int row) const {
    const auto& records = state_.db().exportedInvoices;
    // Two bounds are tested: the row against rows_, and the position stored there against the
    // history, which may have shrunk since the last reload().
    if (row < 0 || static_cast<std::size_t>(row) >= rows_.size() ||
        rows_[static_cast<std::size_t>(row)] >= records.size()) {
        return nullptr;
    }
    // The pointer leads into the state's own storage; do not hold it across a change of the
    // history.
    return &records[rows_[static_cast<std::size_t>(row)]];
}

int InvoiceListModel::rowOf(const Uuid& id) const {
    const auto& records = state_.db().exportedInvoices;
    for (std::size_t i = 0; i < rows_.size(); ++i) {
        if (rows_[i] < records.size() && records[rows_[i]].id == id) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

InvoiceStatus InvoiceListModel::statusAt(int row) const {
    const ExportedInvoiceRecord* record = recordAt(row);
    // A row without a record also reads as sent; use recordAt() where the difference matters.
    return record ? record->status(today_) : InvoiceStatus::sent;
}

QString InvoiceListModel::statusName(InvoiceStatus status) {
    switch (status) {
    case InvoiceStatus::sent:
        return tr("Sent");
    case InvoiceStatus::overdue:
        return tr("Overdue");
    case InvoiceStatus::paid:
        return tr("Paid");
    case InvoiceStatus::voided:
        return tr("Void");
    }
    return {};
}

int InvoiceListModel::rowCount(const QModelIndex& parent) const {
    // A valid parent means a cell, and cells of a flat table have no children.
    return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

int InvoiceListModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant InvoiceListModel::data(const QModelIndex& index, int role) const {
    const ExportedInvoiceRecord* record = recordAt(index.row());
    if (!record) {
        return {};
    }
    const InvoiceStatus status = record->status(today_);
    if (role == StatusRole) {
        return static_cast<int>(status);
    }
    if (role == Qt::TextAlignmentRole) {
        return index.column() == TotalColumn ? QVariant(Qt::AlignRight | Qt::AlignVCenter)
                                             : QVariant(Qt::AlignLeft | Qt::AlignVCenter);
    }
    // Overdue and paid tint just the status cell, while void dims the whole row; an empty value
    // leaves the view's own colour.
    if (role == Qt::ForegroundRole) {
        if (index.column() == StatusColumn && status == InvoiceStatus::overdue) {
            return style::readableOn(style::warning(), style::windowBackground());
        }
        if (index.column() == StatusColumn && status == InvoiceStatus::paid) {
            return style::readableOn(style::invoiced(), style::windowBackground());
        }
        if (status == InvoiceStatus::voided) {
            return style::secondaryText();
        }
        return {};
    }
    if (role != Qt::DisplayRole && role != Qt::ToolTipRole && role != Qt::AccessibleTextRole) {
        return {};
    }
    switch (index.column()) {
    case NumberColumn:
        return qs(record->invoiceNumber);
    case ClientColumn:
        return qs(record->clientName);
    case IssuedColumn:
        return uiDate(record->issueDate);
    case DueColumn:
        return uiDate(record->dueDate);
    case TotalColumn:
        return uiMoney(record->totalAmount, record->currency);
    case StatusColumn:
        // A paid invoice without a stored date falls through to the plain "Paid".
        if (status == InvoiceStatus::paid && !record->datePaid.empty()) {
            return tr("Paid %1").arg(uiDate(record->datePaid));
        }
        return statusName(status);
    default:
        return {};
    }
}

QVariant InvoiceListModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal) {
        return {};
    }
    if (role == Qt::TextAlignmentRole) {
        return section == TotalColumn ? QVariant(Qt::AlignRight | Qt::AlignVCenter)
                                      : QVariant(Qt::AlignLeft | Qt::AlignVCenter);
    }
    if (role != Qt::DisplayRole) {
        return {};
    }
    switch (section) {
    case NumberColumn:
        return tr("Number");
    case ClientColumn:
        return tr("Client");
    case IssuedColumn:
        return tr("Issued");
    case DueColumn:
        return tr("Due");
    case TotalColumn:
        return tr("Total");
    case StatusColumn:
        return tr("Status");
    default:
        return {};
    }
}

} // namespace tallyloom
