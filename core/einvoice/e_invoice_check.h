#pragma once

#include "einvoice/e_invoice.h"

#include <string>
#include <string_view>
#include <vector>

namespace tallyloom {

// One rule of EN 16931 (or of the XRechnung CIUS) that an invoice breaks, with a sentence that
// says what to fill in or what does not add up.
struct EInvoiceIssue {
    std::string rule; // "BR-CO-10", "BR-DE-15"; a business term ("BT-34") for plain cardinality
    std::string message;

    bool operator==(const EInvoiceIssue&) const = default;
};

// Every rule the invoice breaks, in the order of the document (header, parties, lines, VAT,
// totals, payment); empty when the XML may be written.
std::vector<EInvoiceIssue> checkEInvoice(const EInvoice& invoice, EInvoiceFormat format);

// "YYYY-MM-DD" naming a real day of the Gregorian calendar.
bool isCalendarDay(std::string_view text);
// Two upper-case letters of ISO 3166-1 alpha-2 (as ICU lists them).
bool isCountryCode(std::string_view text);
// Three upper-case letters of ISO 4217 (as ICU lists them).
bool isCurrencyCode(std::string_view text);

} // namespace tallyloom
