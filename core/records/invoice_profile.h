#pragma once

#include "records/invoice_options.h"

#include <cstdint>
#include <string>

namespace tallyloom {

// The sender's details and the defaults for new timers, entries and invoices.
struct InvoiceProfile {
    std::string businessName;
    std::string email;
    std::string address;
    std::string paymentNotes;
    double defaultHourlyRate = 0;
    std::string defaultCurrency;
    double defaultTaxRatePercent = 0;
    std::string invoicePrefix;
    std::int64_t nextInvoiceNumber = 1;

    // Beyond the nine above: each reads as its default when the document lacks it, and the
    // nine-field constructor leaves them at their defaults.
    std::string vatId;     // the sender's VAT identification number, printed under the address
    std::string taxNumber; // the sender's national tax number
    PaymentDetails payment;
    // File name of the logo copied into the data folder ("logo.png"); empty for none.
    std::string logoFile;
    // Defaults of every new invoice; the client directory and the draft may override them.
    InvoiceOptions invoiceOptions;

    InvoiceProfile() = default;
    InvoiceProfile(std::string businessName, std::string email, std::string address, std::string paymentNotes,
                   double defaultHourlyRate, std::string defaultCurrency, double defaultTaxRatePercent,
                   std::string invoicePrefix, std::int64_t nextInvoiceNumber);

    // The profile of a fresh document.
    static InvoiceProfile standard();

    std::string formattedNextInvoiceNumber() const;
    // The name the bank account is held in: the account holder, else the business name, trimmed.
    std::string paymentAccountHolder() const;

    bool operator==(const InvoiceProfile&) const = default;
};

// min(value, 100) with NaN counting as missing (so NaN gives 100), then at least 0.
double clampedTaxPercent(double value);

} // namespace tallyloom
