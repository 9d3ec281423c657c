#pragma once

#include "state/platform.h"
#include "state/tallyloom_app_state.h"

#include <QString>
#include <QWidget>

#include <cstdint>
#include <optional>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;

namespace tallyloom {

class GrowingTextEdit;

// The invoice sender's details and the invoice defaults, edited in place in the document's
// profile and saved with every change, plus direct access to the data on disk.
class BusinessTab : public QWidget {
    Q_OBJECT
public:
    BusinessTab(TallyloomAppState& state, Platform& platform, QWidget* parent = nullptr);
    ~BusinessTab() override;

    // Reads the state now; each burst of state changes calls it once, from the event loop.
    void refresh();

    // How the number fields show and read their values: the user's locale (QLocale()), with
    // grouping. A reading is a value only when the whole text is a finite number.
    static QString decimalText(double value);
    static QString integerText(std::int64_t value);
    static std::optional<double> readDecimal(const QString& text);
    static std::optional<std::int64_t> readInteger(const QString& text);

private:
    QWidget* buildNumberRow(QWidget* parent);
    void commitRate();
    void commitTax();
    void commitNextNumber();

    TallyloomAppState& state_;
    Platform& platform_;

    QLineEdit* businessName_ = nullptr;
    QLineEdit* email_ = nullptr;
    GrowingTextEdit* address_ = nullptr;
    QLineEdit* rate_ = nullptr;
    QComboBox* currency_ = nullptr;
    QLineEdit* tax_ = nullptr;
    QLineEdit* prefix_ = nullptr;
    QLineEdit* nextNumber_ = nullptr;
    GrowingTextEdit* paymentNotes_ = nullptr;
    QCheckBox* attachFacturX_ = nullptr;
    QLabel* storageText_ = nullptr;
};

} // namespace tallyloom
