#pragma once

#include <QWidget>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace tallyloom {

class Platform;
class TallyloomAppState;
struct InvoiceProfile;
struct LayoutPickers;

// The Business tab's "Invoices" section: the defaults every new invoice starts from (paper,
// language, lines, rounding, service period, reverse charge, tax note, payment QR code), the
// sender's tax ids and bank account, and the logo. Text fields save on Return or focus loss,
// pickers and boxes at once, all through the state so that they save and undo like the rest.
class InvoiceOptionsSection : public QWidget {
    Q_OBJECT

public:
    InvoiceOptionsSection(TallyloomAppState& state, Platform& platform, QWidget* parent = nullptr);
    ~InvoiceOptionsSection() override;

private:
    struct TextBinding {
        QLineEdit* field;
        std::function<std::string&(InvoiceProfile&)> member;
    };

    void refresh();
    void commitText(const TextBinding& binding);
    void commitIban();
    void showIbanHint();
    void chooseLogo();
    void removeLogo();
    void deleteLogoCopy(const std::string& fileName);

    TallyloomAppState& state_;
    Platform& platform_;
    std::unique_ptr<LayoutPickers> pickers_;
    QCheckBox* servicePeriod_ = nullptr;
    QCheckBox* reverseCharge_ = nullptr;
    QCheckBox* paymentQr_ = nullptr;
    QLineEdit* iban_ = nullptr;
    QLabel* ibanHint_ = nullptr;
    QLabel* logoName_ = nullptr;
    QLabel* logoProblem_ = nullptr;
    QPushButton* removeLogo_ = nullptr;
    std::vector<TextBinding> texts_;
};

} // namespace tallyloom
