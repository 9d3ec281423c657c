#pragma once

#include <QString>

#include <string_view>

namespace tallyloom {

// Money, hours and calendar days as the interface's locale (QLocale()) writes them: German gives
// "1.234,50 €", "1,50" and "20.12.2026", and French, Spanish, Italian and Dutch their own forms,
// the same ones their invoices print. English, and the languages the app has no catalogue for,
// keep the app's own forms ("$1,234.50", "1.50", "2026-12-20"). Only for showing: what is stored,
// exported or typed into a field is never these texts.
QString uiMoney(double amount, std::string_view currency);
QString uiHours(double hours);
// A "YYYY-MM-DD" day; any other text comes back as it is.
QString uiDate(std::string_view day);

} // namespace tallyloom
