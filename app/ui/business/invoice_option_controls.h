#pragma once

#include "records/invoice_options.h"

#include <QString>

#include <functional>
#include <vector>

class QComboBox;
class QLineEdit;
class QWidget;

namespace tallyloom {

// The controls of the invoice options that the Business tab's defaults, a client's overrides and
// the Invoice tab's draft share.
//
// How the pickers name each choice.
QString paperName(PaperSize paper);
// Each language by its own name, as people look for it.
QString languageName(InvoiceLanguage language);
QString groupingName(LineGrouping grouping);
QString roundingName(TimeRounding rounding);

// The position of the value in the list, or -1.
template <typename T> int indexOf(const std::vector<T>& values, T value) {
    for (std::size_t i = 0; i < values.size(); ++i) {
        if (values[i] == value) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

// A one-line text field named for screen readers by `label`.
QLineEdit* optionTextField(QWidget* parent, const char* name, const QString& label,
                           const QString& placeholder = {});
// The stored text is shown again unless the user is typing in the field.
void showStoredText(QLineEdit* field, const QString& text);

// The pickers of how an invoice is laid out: paper, language, lines and rounding, named
// {prefix}Paper, {prefix}Language, {prefix}Lines and {prefix}Rounding. Choosing one hands the change
// to `apply`.
struct LayoutPickers {
    using Apply = std::function<void(const std::function<void(InvoiceOptions&)>& change)>;
    LayoutPickers(QWidget* parent, const char* prefix, const Apply& apply);
    // Shows the options' choices.
    void show(const InvoiceOptions& options) const;

    QComboBox* paper = nullptr;
    QComboBox* language = nullptr;
    QComboBox* grouping = nullptr;
    QComboBox* rounding = nullptr;
};

} // namespace tallyloom
