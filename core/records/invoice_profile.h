#pragma once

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

    InvoiceProfile() = default;
    InvoiceProfile(std::string businessName, std::string email, std::string address, std::string paymentNotes,
                   double defaultHourlyRate, std::string defaultCurrency, double defaultTaxRatePercent,
                   std::string invoicePrefix, std::int64_t nextInvoiceNumber);

    // The profile of a fresh document.
    static InvoiceProfile standard();

    std::string formattedNextInvoiceNumber() const;

    bool operator==(const InvoiceProfile&) const = default;
};

// min(value, 100) with NaN counting as missing (so NaN gives 100), then at least 0.
double clampedTaxPercent(double value);

} // namespace tallyloom
