#pragma once

#include "records/invoice_draft.h"

#include <QWidget>

#include <functional>
#include <memory>
#include <vector>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;

namespace tallyloom {

class ElidedLabel;
class TallyloomAppState;
struct LayoutPickers;

// The Invoice tab's options of the draft, behind a disclosure: paper, language, lines, rounding,
// service period, reverse charge, tax note, QR code, e-invoice data, and the client's VAT ID and
// buyer reference. It starts from what the profile and the client give; a change applies to this
// draft alone, and the button beside the title takes the draft back to them.
class DraftOptionsPanel : public QWidget {
    Q_OBJECT
public:
    explicit DraftOptionsPanel(TallyloomAppState& state, QWidget* parent = nullptr);
    ~DraftOptionsPanel() override;

    // Shows the draft the tab has just built (the tab builds it once per redraw).
    void showDraft(const InvoiceDraft& draft);
    void setExpanded(bool expanded);
    bool isExpanded() const;

private:
    void changeOptions(const std::function<void(InvoiceOptions&)>& change);
    void editServicePeriod();

    TallyloomAppState& state_;
    QToolButton* toggle_ = nullptr;
    ElidedLabel* summary_ = nullptr;
    QWidget* body_ = nullptr;
    std::unique_ptr<LayoutPickers> pickers_;
    QCheckBox* servicePeriod_ = nullptr;
    QLineEdit* serviceFrom_ = nullptr;
    QLineEdit* serviceTo_ = nullptr;
    QCheckBox* reverseCharge_ = nullptr;
    QLineEdit* taxNote_ = nullptr;
    QCheckBox* paymentQr_ = nullptr;
    QCheckBox* attachFacturX_ = nullptr;
    QLineEdit* vatId_ = nullptr;
    QLineEdit* buyerReference_ = nullptr;
    QPushButton* reset_ = nullptr;
    QLabel* changedNote_ = nullptr;
};

} // namespace tallyloom
