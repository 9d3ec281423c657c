/*
 * Builds the widgets shared by the invoice option forms and translates between combo box positions
 * and option values. An item stores no value of its own: its index is the value's position in the
 * matching all…() list, so filling a box, reading a chosen index and looking up a stored value
 * must use the same list in the same order. A user's choice leaves through the `apply` callback as
 * a change to an InvoiceOptions, and stored options come back in through show().
 */
#include "ui/business/invoice_option_controls.h"

#include "ui/widgets/invoice_wheel_guard.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QLineEdit>

namespace tallyloom {

// A free function has no tr(), so the section's translation context is spelled out; strings here
// and in that class then share one set of translations.
QString paperName(PaperSize paper) {
    switch (paper) {
    case PaperSize::usLetter:
        return QCoreApplication::translate("tallyloom::InvoiceOptionsSection", "US Letter");
    case PaperSize::a4:
        return QCoreApplication::translate("tallyloom::InvoiceOptionsSection", "A4");
    }
    // Reached only by a value outside the cases above. Without a default label, compilers can warn
    // when a new enumerator has no name yet.
    return {};
}

QString languageName(InvoiceLanguage language) {
    // Not translated: a language is found under its own name.
    switch (language) {
    case InvoiceLanguage::en:
        return QStringLiteral("English");
    case InvoiceLanguage::de:
        return QStringLiteral("Deutsch");
    case InvoiceLanguage::fr:
        return QStringLiteral("Français");
    case InvoiceLanguage::es:
        return QStringLiteral("Español");
    case InvoiceLanguage::it:
        return QStringLiteral("Italiano");
    case InvoiceLanguage::nl:
        return QStringLiteral("Nederlands");
    }
    return {};
}

QString groupingName(LineGrouping grouping) {
    switch (grouping) {
    case LineGrouping::perEntry:
        return QCoreApplication::translate("tallyloom::InvoiceOptionsSection", "One per entry");
    case LineGrouping::perProject:
        return QCoreApplication::translate("tallyloom::InvoiceOptionsSection", "One per project");
    case LineGrouping::perProjectAndTask:
        return QCoreApplication::translate("tallyloom::InvoiceOptionsSection", "One per project and task");
    case LineGrouping::perDay:
        return QCoreApplication::translate("tallyloom::InvoiceOptionsSection", "One per day");
    }
    return {};
}

// The minutes go in after translation, so a translator may move %1 within the sentence: with
// roundingMinutes() at 15 the English title reads "Up to 15 min per entry".
QString roundingName(TimeRounding rounding) {
    if (rounding == TimeRounding::none) {
        return QCoreApplication::translate("tallyloom::InvoiceOptionsSection", "None");
    }
    return QCoreApplication::translate("tallyloom::InvoiceOptionsSection", "Up to %1 min per entry")
        .arg(roundingMinutes(rounding));
}

namespace {

// A picker listing `values` in their order.
template <typename T>
QComboBox* picker(QWidget* parent, const QString& name, const QString& label, const std::vector<T>& values,
                  QString (*title)(T)) {
    auto* box = new QComboBox(parent);
    box->setObjectName(name);
    box->setAccessibleName(label);
    // The item at index i stands for values[i]; sorting the box or inserting an extra item would
    // make the handlers store the wrong choice.
    for (T value : values) {
        box->addItem(title(value));
    }
    WheelGuard::install(box);
    return box;
}

} // namespace

QLineEdit* optionTextField(QWidget* parent, const char* name, const QString& label,
                           const QString& placeholder) {
    auto* field = new QLineEdit(parent);
    field->setObjectName(QString::fromLatin1(name));
    field->setAccessibleName(label);
    field->setPlaceholderText(placeholder);
    return field;
}

void showStoredText(QLineEdit* field, const QString& text) {
    // Focus alone does not protect the text: setText() clears the modified flag, so a field that
    // was merely clicked into still follows the stored value.
    if (field->hasFocus() && field->isModified()) {
        return;
    }
    // setText() moves the cursor to the end and drops the field's undo history, so it is skipped
    // when nothing would change.
    if (field->text() != text) {
        field->setText(text);
    }
}

// The boxes belong to `parent`, not to this struct. The handlers capture a copy of `apply` and not
// `this`, so they keep working after the constructor's argument is gone.
LayoutPickers::LayoutPickers(QWidget* parent, const char* prefix, const Apply& apply) {
    const QString start = QString::fromLatin1(prefix);
    paper = picker(parent, start + QStringLiteral("Paper"),
                   QCoreApplication::translate("tallyloom::InvoiceOptionsSection", "Paper"), allPaperSizes(),
                   &paperName);
    language = picker(parent, start + QStringLiteral("Language"),
                      QCoreApplication::translate("tallyloom::InvoiceOptionsSection", "Invoice language"),
                      allInvoiceLanguages(), &languageName);
    grouping = picker(parent, start + QStringLiteral("Lines"),
                      QCoreApplication::translate("tallyloom::InvoiceOptionsSection", "Lines"),
                      allLineGroupings(), &groupingName);
    rounding = picker(parent, start + QStringLiteral("Rounding"),
                      QCoreApplication::translate("tallyloom::InvoiceOptionsSection", "Rounding"),
                      allTimeRoundings(), &roundingName);
    // activated fires on a user's choice and not on setCurrentIndex(), so show() cannot trigger a
    // write. The inner change refers to `index` by reference, so `apply` has to run it before
    // returning.
    QObject::connect(paper, &QComboBox::activated, parent, [apply](int index) {
        apply([&](InvoiceOptions& o) { o.paper = allPaperSizes().at(index); });
    });
    QObject::connect(language, &QComboBox::activated, parent, [apply](int index) {
        apply([&](InvoiceOptions& o) { o.language = allInvoiceLanguages().at(index); });
    });
    QObject::connect(grouping, &QComboBox::activated, parent, [apply](int index) {
        apply([&](InvoiceOptions& o) { o.grouping = allLineGroupings().at(index); });
    });
    QObject::connect(rounding, &QComboBox::activated, parent, [apply](int index) {
        apply([&](InvoiceOptions& o) { o.rounding = allTimeRoundings().at(index); });
    });
}

// A value absent from its list gives -1, which leaves that box with no selection.
void LayoutPickers::show(const InvoiceOptions& options) const {
    paper->setCurrentIndex(indexOf(allPaperSizes(), options.paper));
    language->setCurrentIndex(indexOf(allInvoiceLanguages(), options.language));
    grouping->setCurrentIndex(indexOf(allLineGroupings(), options.grouping));
    rounding->setCurrentIndex(indexOf(allTimeRoundings(), options.rounding));
}

} // namespace tallyloom
