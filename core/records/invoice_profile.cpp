/*
 * Builds a sender profile with its numeric fields forced into range, and derives the next invoice
 * number's text and the name of the account holder from it.
 */
#include "records/invoice_profile.h"

#include "records/text.h"
#include "records/time_entry.h"

#include <cmath>

namespace tallyloom {

// Limits a rate to 0 through 100: 120 becomes 100 and -5 becomes 0. NaN becomes 100, since fmin
// returns its other operand.
double clampedTaxPercent(double value) {
    double capped = std::fmin(value, 100.0);
    return capped < 0 ? 0.0 : capped;
}

// Out-of-range numbers are corrected, not rejected: a negative or NaN hourly rate becomes 0, and
// an invoice number below 1 becomes 1.
InvoiceProfile::InvoiceProfile(std::string businessName, std::string email, std::string address,
                               std::string paymentNotes, double defaultHourlyRate,
                               std::string defaultCurrency, double defaultTaxRatePercent,
                               std::string invoicePrefix, std::int64_t nextInvoiceNumber)
    : businessName(std::move(businessName))
    , email(std::move(email))
    , address(std::move(address))
    , paymentNotes(std::move(paymentNotes))
    , defaultHourlyRate(defaultHourlyRate >= 0 ? defaultHourlyRate : 0.0)
    , defaultCurrency(normalizedCurrency(defaultCurrency))
    , defaultTaxRatePercent(clampedTaxPercent(defaultTaxRatePercent))
    , invoicePrefix(std::move(invoicePrefix))
    , nextInvoiceNumber(nextInvoiceNumber < 1 ? 1 : nextInvoiceNumber) {}

InvoiceProfile InvoiceProfile::standard() {
    return InvoiceProfile(
        "", "", "", "Payment due within 14 days via bank transfer (ACH / wire). Thank you for your business.",
        100, "USD", 0, "INV-", 1001);
}

// Only formats the number, such as "INV-1001" for the standard profile; it does not advance the
// counter.
std::string InvoiceProfile::formattedNextInvoiceNumber() const {
    return invoicePrefix + std::to_string(nextInvoiceNumber);
}

// An account holder of white space alone counts as empty. The result is empty when the business
// name is blank too.
std::string InvoiceProfile::paymentAccountHolder() const {
    std::string_view holder = text::trimWhiteSpace(payment.accountHolder);
    if (holder.empty()) {
        holder = text::trimWhiteSpace(businessName);
    }
    return std::string(holder);
}

} // namespace tallyloom
