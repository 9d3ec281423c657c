#pragma once

#include "records/invoice_draft.h"

#include <QFrame>
#include <QString>

#include <array>
#include <cstddef>

class QLabel;
class QWidget;

namespace tallyloom {

class ElidedLabel;

// A simplified on-screen picture of the invoice a draft would print: header, bill-to, the first
// lines and the totals. Built once; each draft only changes texts and visibility, so following
// every keystroke stays cheap however many entries the invoice holds.
class InvoicePreview : public QFrame {
    Q_OBJECT
public:
    static constexpr std::size_t kShownLines = 12;

    explicit InvoicePreview(QWidget* parent = nullptr);

    void showDraft(const InvoiceDraft& draft);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    struct LineRow {
        QWidget* row = nullptr;
        QLabel* date = nullptr;
        QLabel* description = nullptr;
        ElidedLabel* notes = nullptr;
        QLabel* hours = nullptr;
        QLabel* amount = nullptr;
    };

    QWidget* buildHeader();
    QWidget* buildBillTo();
    QWidget* buildLines();
    QWidget* buildTotals();

    QLabel* businessName_ = nullptr;
    QLabel* businessEmail_ = nullptr;
    QLabel* businessAddress_ = nullptr;
    QLabel* title_ = nullptr;
    QLabel* invoiceNumber_ = nullptr;
    QLabel* issueDate_ = nullptr;
    QLabel* dueDate_ = nullptr;
    QLabel* servicePeriod_ = nullptr;
    QLabel* billToTitle_ = nullptr;
    QLabel* clientName_ = nullptr;
    QLabel* clientEmail_ = nullptr;
    QLabel* amountDueTitle_ = nullptr;
    QLabel* amountDue_ = nullptr;
    std::array<LineRow, kShownLines> lines_{};
    QLabel* moreItems_ = nullptr;
    QLabel* subtotal_ = nullptr;
    QLabel* tax_ = nullptr;
    QLabel* total_ = nullptr;
};

} // namespace tallyloom
