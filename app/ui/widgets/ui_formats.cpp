/*
 * Turns amounts, hours and days into text for the screen by picking an invoice wording for the
 * current language and converting what it returns to a QString. The choice is made anew on each
 * call, so nothing here holds on to a language.
 */
#include "ui/widgets/ui_formats.h"

#include "records/formatting.h"
#include "records/invoice_wording.h"
#include "ui/widgets/qt_text.h"

#include <QLocale>

namespace tallyloom {
namespace {

// The invoice's wording already carries the exact ICU formats of the five languages.
const InvoiceWording& wording() {
    // Only the language of the default locale counts, not its country: de_AT and de_DE both take
    // the de wording.
    switch (QLocale().language()) {
    case QLocale::German:
        return InvoiceWording::forLanguage(InvoiceLanguage::de);
    case QLocale::French:
        return InvoiceWording::forLanguage(InvoiceLanguage::fr);
    case QLocale::Spanish:
        return InvoiceWording::forLanguage(InvoiceLanguage::es);
    case QLocale::Italian:
        return InvoiceWording::forLanguage(InvoiceLanguage::it);
    case QLocale::Dutch:
        return InvoiceWording::forLanguage(InvoiceLanguage::nl);
    default:
        return InvoiceWording::forLanguage(InvoiceLanguage::en);
    }
}

} // namespace

QString uiMoney(double amount, std::string_view currency) {
    return qs(wording().money(amount, currency));
}

QString uiHours(double hours) {
    return qs(wording().hours(hours));
}

QString uiDate(std::string_view day) {
    return qs(wording().date(day));
}

} // namespace tallyloom
