#pragma once

#include "records/exported_invoice_record.h"
#include "records/uuid.h"
#include "state/tallyloom_app_state.h"

#include "ui/invoices/mark_paid_dialog.h"

#include <QMessageBox>
#include <QPointer>
#include <QWidget>

#include <optional>

class QComboBox;
class QLabel;
class QMenu;
class QPushButton;
class QTableView;

namespace tallyloom {

class InvoiceListModel;
class StateSignals;

// The Invoices tab: every exported invoice, most recent first, filtered by state and client,
// with the money outstanding, overdue and paid per currency, and the actions on the chosen
// invoice: Mark as Paid…, Mark as Unpaid, Void…, Open PDF, Show in Folder, Duplicate as New
// Draft. Return on a row opens its PDF; the context menu holds the same actions.
class InvoicesTab : public QWidget {
    Q_OBJECT
public:
    explicit InvoicesTab(TallyloomAppState& state, QWidget* parent = nullptr);

    QTableView* table() const { return table_; }
    InvoiceListModel* model() const { return model_; }
    // The invoice of the current row.
    std::optional<Uuid> currentInvoice() const;
    void selectInvoice(const Uuid& id);

    // The actions on the current invoice, as the buttons and the context menu call them.
    void markPaid();
    void markUnpaid();
    void voidInvoice();
    void openPDF();
    void showInFolder();
    void duplicateAsDraft();

    // The open question (void, a missing copy) or Mark as Paid dialog, for tests and screenshots.
    QMessageBox* question() const { return question_; }
    MarkPaidDialog* markPaidDialog() const { return markPaidDialog_; }

    // Reads the state now when shown; a hidden tab only remembers to catch up when it is shown.
    void refresh();

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    enum class CopyAction { open, show };
    QWidget* buildFilters();
    QWidget* buildTotals();
    QWidget* buildActions();
    void refreshFilters();
    void refreshTotals();
    void refreshActions();
    void useArchivedCopy(CopyAction action);
    void showContextMenu(const QPoint& at);

    TallyloomAppState& state_;
    StateSignals* signals_;
    QComboBox* statusPicker_ = nullptr;
    QComboBox* clientPicker_ = nullptr;
    QLabel* outstanding_ = nullptr;
    QLabel* overdue_ = nullptr;
    QLabel* paid_ = nullptr;
    QPushButton* markPaid_ = nullptr;
    QPushButton* markUnpaid_ = nullptr;
    QPushButton* void_ = nullptr;
    QPushButton* openPDF_ = nullptr;
    QPushButton* showInFolder_ = nullptr;
    QPushButton* duplicate_ = nullptr;
    QTableView* table_ = nullptr;
    InvoiceListModel* model_ = nullptr;
    QLabel* empty_ = nullptr;
    QPointer<QMessageBox> question_;
    QPointer<MarkPaidDialog> markPaidDialog_;
    bool stale_ = false;
};

} // namespace tallyloom
